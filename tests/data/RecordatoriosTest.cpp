/*
 * Checks which matches of a feed yield a reminder, what time it carries and what it says. Each
 * test builds a feed text with the helpers of Soporte.h, loads it through cargar with a chosen
 * language, current time and reminder switch, and reads the reminders from the returned result.
 * The matches themselves land in the model and are checked separately through partidos(). Two
 * parameterized suites repeat one load per language and per match status.
 */
#include "Soporte.h"

namespace {

using namespace soporte;

TEST_F(ModeloTest, OneReminderPerComingMatchAMinuteBeforeKickOff) {
    const std::int64_t ahora = utc("2016-06-04T20:00:00Z");
    const auto cuerpo = documento(json::array({
        fixture("2016-06-04T19:59:59Z", kCopa, "Pasado", "X"),  // one second late
        fixture("2016-06-04T20:00:00Z", kCopa, "Ahora", "X"),   // not later than now
        fixture("2016-06-04T20:00:30Z", kCopa, "Pronto", "X"),  // reminder 30 s in the past
        fixture("2016-06-10T01:00:00Z", kCopa, "Perú", "Brasil"),
        fixture("2016-06-10T02:00:00Z", "Eurocopa", "Filtrado", "X"),  // not in the model
    }));
    const auto r = cargar(cuerpo, "es", ahora);
    ASSERT_TRUE(r.ok);
    // Three of the five remain: the match one second in the past and the one of another stage drop
    // out, while a kick-off equal to ahora still counts.
    ASSERT_EQ(r.recordatorios.size(), 3u);
    EXPECT_EQ(r.recordatorios[0].utcEpochSeconds, ahora - 60);
    EXPECT_EQ(r.recordatorios[0].alert, "El partido va a comenzar!\nAHORA VS. X");
    // Kick-off at ahora + 30 less 60 seconds gives ahora - 30; a reminder time already past is
    // still returned, not dropped or moved to now.
    EXPECT_EQ(r.recordatorios[1].utcEpochSeconds, ahora - 30);
    EXPECT_EQ(r.recordatorios[2].utcEpochSeconds, utc("2016-06-10T01:00:00Z") - 60);
    // Upper-casing changes ASCII letters only, so the accented letter keeps its lower-case form.
    EXPECT_EQ(r.recordatorios[2].alert, "El partido va a comenzar!\nPERú VS. BRASIL");
    for (const auto& rec : r.recordatorios) EXPECT_EQ(rec.badge, 1);
}

struct CasoAviso {
    const char* idioma;
    const char* texto;
};

class AvisoTest : public ModeloTest, public testing::WithParamInterface<CasoAviso> {};

TEST_P(AvisoTest, AlertTextInTheLoadLanguage) {
    // No current time is passed, so the default of 0 makes this 2016 match a coming one.
    const auto r = cargar(documento(json::array({fixture("2016-06-10T01:00:00Z", kCopa, "Peru", "Chile")})),
                          GetParam().idioma);
    ASSERT_EQ(r.recordatorios.size(), 1u);
    EXPECT_EQ(r.recordatorios[0].alert, GetParam().texto);
}

INSTANTIATE_TEST_SUITE_P(Idiomas, AvisoTest,
                         testing::Values(CasoAviso{"es", "El partido va a comenzar!\nPERU VS. CHILE"},
                                         CasoAviso{"en", "The match is going to start!\nPERU VS. CHILE"},
                                         CasoAviso{"pt", "O jogo vai começar!\nPERU VS. CHILE"}),
                         [](const testing::TestParamInfo<CasoAviso>& info) { return std::string(info.param.idioma); });

struct CasoEstado {
    const char* estado;
    bool recordado;
};

class EstadoRecordatorioTest : public ModeloTest, public testing::WithParamInterface<CasoEstado> {};

TEST_P(EstadoRecordatorioTest, FinishedAndPostponedMatchesGetNone) {
    const auto r = cargar(
        documento(json::array({fixture("2030-06-10T01:00:00Z", kCopa, "Peru", "Chile", GetParam().estado)})));
    ASSERT_TRUE(r.ok);
    // The match is loaded whatever its status; the status decides only about the reminder.
    EXPECT_EQ(partidos().size(), 1u);
    EXPECT_EQ(r.recordatorios.size(), GetParam().recordado ? 1u : 0u);
}

// The status is compared case-sensitively: "finished" is not "FINISHED" and keeps its reminder.
INSTANTIATE_TEST_SUITE_P(Estados, EstadoRecordatorioTest,
                         testing::Values(CasoEstado{"TIMED", true}, CasoEstado{"TBD", true},
                                         CasoEstado{"LIVE", true}, CasoEstado{"SCHEDULED", true},
                                         CasoEstado{"POSTPONED", false}, CasoEstado{"FINISHED", false},
                                         CasoEstado{"finished", true}),
                         [](const testing::TestParamInfo<CasoEstado>& info) { return std::string(info.param.estado); });

TEST_F(ModeloTest, ReminderSettingOffSchedulesNothingButStillLoads) {
    const auto r = cargar(documento(json::array({fixture("2030-06-10T01:00:00Z")})), "es", 0, false);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(partidos().size(), 1u);
    EXPECT_TRUE(r.recordatorios.empty());
}

TEST_F(ModeloTest, ReminderFollowsTheRealKickOffAcrossAClockChange) {
    const auto cuerpo =
        documento(json::array({fixture("2019-06-14T21:30:00Z"), fixture("2019-06-20T21:30:00Z")}));
    // The first zone rule starts summer time on the third Sunday of June, 16 June 2019, between
    // the two kick-offs. The other two zones have half-hour offsets. A reminder computed through
    // local time could be off by an hour or by thirty minutes.
    for (const char* tz : {"XST3XDT,M6.3.0/2,M10.1.0", "Asia/Kolkata", "America/St_Johns"}) {
        Zona z(tz);
        const auto r = cargar(cuerpo, "es", utc("2019-06-10T00:00:00Z"));
        ASSERT_EQ(r.recordatorios.size(), 2u) << tz;
        EXPECT_EQ(r.recordatorios[0].utcEpochSeconds, utc("2019-06-14T21:29:00Z")) << tz;
        EXPECT_EQ(r.recordatorios[1].utcEpochSeconds, utc("2019-06-20T21:29:00Z")) << tz;
    }
}

}  // namespace

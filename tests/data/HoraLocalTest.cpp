/*
 * Checks how a UTC kick-off from the feed becomes a local date and hour, which date texts are
 * accepted, and how dates are worded in each language. Most cases go the same way: a Zona puts a
 * time zone in force where one matters, cargar() fills the shared model from a one-match document,
 * and partidos() and dias() are read back. The zone has to be set before the load, since the local
 * values are worked out during it. The offset function and the date reader are also called
 * directly, without a model. A last group rewords a model that is already loaded and compares it
 * with a fresh load.
 */
#include <cctype>

#include "Soporte.h"

#include "tests/support/NombresDeCasos.h"

namespace {

using namespace soporte;
using cargarData::leerFechaFeed;

// One instant and what it must read as in the zone tz: fecha and hora are the expected local date
// and hour, with the seconds kept.
struct CasoZona {
    const char* tz;
    const char* date;  // UTC, as the feed sends it
    const char* fecha;
    const char* hora;
};

// ModeloTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class ZonaTest : public ModeloTest, public testing::WithParamInterface<CasoZona> {};

// The kick-off in the device's zone at the match date.
TEST_P(ZonaTest, LocalKickOff) {
    const CasoZona& c = GetParam();
    Zona z(c.tz);
    ASSERT_TRUE(cargar(documento(json::array({fixture(c.date)}))).ok);
    ASSERT_EQ(partidos().size(), 1u);
    EXPECT_EQ(partidos()[0].fecha, c.fecha);
    EXPECT_EQ(partidos()[0].hora, c.hora);
    ASSERT_EQ(dias().size(), 1u);
    // The day a match is listed under follows the local date, not the UTC one: 01:00 UTC on 4 June
    // belongs to 3 June in Bogota.
    EXPECT_EQ(dias()[0].fecha, c.fecha);
    EXPECT_EQ(dias()[0].hora, c.hora);
}

// The zone and the UTC instant without their signs, e.g. AmericaBogota_20160604T010000Z.
std::string nombreZona(const testing::TestParamInfo<CasoZona>& info) {
    // One object serves all the calls for this suite. The instant is part of the name because
    // zones repeat (Asia/Kolkata is there twice) and gtest refuses two cases with the same name.
    static apptest::NombresDeCasos nombres;
    std::string zona = info.param.tz;
    std::string instante = info.param.date;
    // gtest takes only letters, digits and underscores in a case name. The cast is needed because
    // isalnum is undefined for a negative char.
    for (std::string* t : {&zona, &instante})
        std::erase_if(*t, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return nombres({zona, instante});
}

// In the XST3XDT rule the 3 means three hours behind UTC, as POSIX counts westwards. 21:30 UTC is
// thus 18:30 on 14 June and, two hours behind after the change, 19:30 on 20 June. The last two
// cases are one second apart: 01:59:59 is followed by 03:00:00, because the hour from 02:00 is
// skipped.
INSTANTIATE_TEST_SUITE_P(
    Zonas, ZonaTest,
    testing::Values(CasoZona{"America/Bogota", "2016-06-04T01:00:00Z", "2016-06-03", "20:00:00"},
                    CasoZona{"Europe/Moscow", "2016-06-30T22:00:00Z", "2016-07-01", "01:00:00"},
                    // Half-hour zones keep their minutes, on either side of UTC.
                    CasoZona{"Asia/Kolkata", "2016-06-04T01:00:00Z", "2016-06-04", "06:30:00"},
                    CasoZona{"Asia/Kolkata", "2016-06-04T20:45:10Z", "2016-06-05", "02:15:10"},
                    CasoZona{"America/St_Johns", "2016-06-04T01:00:00Z", "2016-06-03", "22:30:00"},
                    // Month, year and leap-day ends.
                    CasoZona{"Asia/Tokyo", "2016-05-31T20:00:00Z", "2016-06-01", "05:00:00"},
                    CasoZona{"America/Bogota", "2017-01-01T03:00:00Z", "2016-12-31", "22:00:00"},
                    CasoZona{"Europe/Moscow", "2016-12-31T22:00:00Z", "2017-01-01", "01:00:00"},
                    CasoZona{"America/Bogota", "2016-03-01T02:00:00Z", "2016-02-29", "21:00:00"},
                    CasoZona{"UTC0", "2019-06-14T21:30:00Z", "2019-06-14", "21:30:00"},
                    // Casablanca left its summer hour on 9 June 2019: +00 before, +01 after.
                    CasoZona{"Africa/Casablanca", "2019-06-05T20:00:00Z", "2019-06-05", "20:00:00"},
                    CasoZona{"Africa/Casablanca", "2019-06-10T20:00:00Z", "2019-06-10", "21:00:00"},
                    // A rule that moves the clock on the third Sunday of June 2019 (16 June, 02:00 local).
                    CasoZona{"XST3XDT,M6.3.0/2,M10.1.0", "2019-06-14T21:30:00Z", "2019-06-14", "18:30:00"},
                    CasoZona{"XST3XDT,M6.3.0/2,M10.1.0", "2019-06-20T21:30:00Z", "2019-06-20", "19:30:00"},
                    CasoZona{"XST3XDT,M6.3.0/2,M10.1.0", "2019-06-16T04:59:59Z", "2019-06-16", "01:59:59"},
                    CasoZona{"XST3XDT,M6.3.0/2,M10.1.0", "2019-06-16T05:00:00Z", "2019-06-16", "03:00:00"}),
    nombreZona);

TEST_F(ModeloTest, EachMatchUsesTheOffsetInForceAtItsOwnDateWithinOneLoad) {
    Zona z("XST3XDT,M6.3.0/2,M10.1.0");
    const auto cuerpo =
        documento(json::array({fixture("2019-06-20T21:30:00Z"), fixture("2019-06-14T21:30:00Z")}));
    // The load happens before the change; the later match still gets the later offset.
    ASSERT_TRUE(cargar(cuerpo, "es", utc("2019-06-10T00:00:00Z")).ok);
    ASSERT_EQ(partidos().size(), 2u);
    // The feed lists the later match first, but the model holds them by kick-off, so 14 June is at
    // 0. One offset taken at load time would give 18:30 for both.
    EXPECT_EQ(partidos()[0].hora, "18:30:00");
    EXPECT_EQ(partidos()[1].hora, "19:30:00");
}

TEST_F(ModeloTest, AnInjectedOffsetSourceReplacesTheSystemRules) {
    Zona z("Asia/Kolkata");
    cargarData::OpcionesCarga op;
    op.idioma = "en";
    std::vector<std::int64_t> preguntados;
    // The function gets the UTC instant and returns the seconds to add to it. Here that is -12600,
    // so 01:00 becomes 21:30 of the day before; the zone in force would have given 06:30.
    op.desfase = [&](std::int64_t instante) {
        preguntados.push_back(instante);
        return std::int64_t{-(3 * 3600 + 30 * 60)};
    };
    ASSERT_TRUE(cargarData::cargarPartidos(documento(json::array({fixture("2016-06-04T01:00:00Z")})), op).ok);
    // Asked exactly once for the single match, and with its kick-off, not with the time of the
    // load.
    EXPECT_EQ(preguntados, std::vector<std::int64_t>{utc("2016-06-04T01:00:00Z")});
    EXPECT_EQ(partidos()[0].fecha, "2016-06-03");
    EXPECT_EQ(partidos()[0].hora, "21:30:00");
}

TEST(DesfaseSistema, FollowsTzAtTheInstantAsked) {
    Zona z("XST3XDT,M6.3.0/2,M10.1.0");
    EXPECT_EQ(cargarData::desfaseSistema(utc("2019-06-14T21:30:00Z")), -3 * 3600);
    EXPECT_EQ(cargarData::desfaseSistema(utc("2019-06-20T21:30:00Z")), -2 * 3600);
    // A second zone laid over the first must count at once, so desfaseSistema cannot hold on to
    // the rules of an earlier call.
    Zona k("Asia/Kolkata");
    EXPECT_EQ(cargarData::desfaseSistema(utc("2019-06-20T21:30:00Z")), 5 * 3600 + 30 * 60);
}

struct CasoFecha {
    const char* texto;
    // Empty means the text must be refused. A plain number could not say so, because -1 is a valid
    // result: the last second of 1969.
    std::optional<std::int64_t> utc;
};

class LeerFechaFeedTest : public testing::TestWithParam<CasoFecha> {};

TEST_P(LeerFechaFeedTest, OnlyFeedForm) {
    EXPECT_EQ(leerFechaFeed(GetParam().texto), GetParam().utc);
}

// The refused texts each break one rule: a day its month lacks (29 February passes in 2016, not in
// 2015), a field out of range, a missing leading zero, a wrong separator, a cut text, a letter
// among digits. "+016" is there because a general number parser would accept the sign.
INSTANTIATE_TEST_SUITE_P(
    Formas, LeerFechaFeedTest,
    testing::Values(
        CasoFecha{"2016-06-04T01:00:00Z", 1465002000}, CasoFecha{"2016-06-04 01:00:00", 1465002000},
        CasoFecha{"2016-06-04T01:00:00.000+02:00", 1465002000},  // only characters 1-19 count
        CasoFecha{"1969-12-31T23:59:59Z", -1}, CasoFecha{"2016-02-29T00:00:00Z", 1456704000},
        CasoFecha{"2015-02-29T00:00:00Z", std::nullopt}, CasoFecha{"2016-06-31T00:00:00Z", std::nullopt},
        CasoFecha{"2016-13-01T00:00:00Z", std::nullopt}, CasoFecha{"2016-00-01T00:00:00Z", std::nullopt},
        CasoFecha{"2016-06-04T24:00:00Z", std::nullopt}, CasoFecha{"2016-06-04T01:60:00Z", std::nullopt},
        CasoFecha{"2016-06-04T01:00:60Z", std::nullopt}, CasoFecha{"2016-6-04T01:00:00Z", std::nullopt},
        CasoFecha{"2016/06/04T01:00:00Z", std::nullopt}, CasoFecha{"2016-06-04T01:00", std::nullopt},
        CasoFecha{"2016-06-04T01:0a:00Z", std::nullopt}, CasoFecha{"+016-06-04T01:00:00Z", std::nullopt},
        CasoFecha{"", std::nullopt}),
    [](const testing::TestParamInfo<CasoFecha>& info) {
        static apptest::NombresDeCasos nombres;
        return nombres({info.param.texto});
    });

struct CasoIdioma {
    const char* idioma;
    const char* date;
    const char* fecha_formato;
    // The expected text starts with a space, which is part of the value.
    const char* fecha_detalles;
};

class FormatoFechaTest : public ModeloTest, public testing::WithParamInterface<CasoIdioma> {};

TEST_P(FormatoFechaTest, HeadingAndDetailDateInTheLoadLanguage) {
    const CasoIdioma& c = GetParam();
    ASSERT_TRUE(cargar(documento(json::array({fixture(c.date)})), c.idioma).ok);
    ASSERT_EQ(dias().size(), 1u);
    EXPECT_EQ(dias()[0].fecha_formato, c.fecha_formato);
    EXPECT_EQ(partidos()[0].fecha_detalles, c.fecha_detalles);
}

// A model built in another language, put into this one (a language chosen while the load ran):
// the same texts as a load in it.
TEST_P(FormatoFechaTest, RetranslatedFromAnotherLanguage) {
    const CasoIdioma& c = GetParam();
    // The first language must differ from the wanted one, or traducirModelo would have nothing to
    // do and return no reminders.
    const std::string otro = std::string(c.idioma) == "pt" ? "en" : "pt";
    ASSERT_TRUE(cargar(documento(json::array({fixture(c.date)})), otro).ok);
    cargarData::OpcionesCarga op;
    op.idioma = c.idioma;
    const auto recordatorios = cargarData::traducirModelo(op);
    // These texts are read before the second load below, which would write the right ones itself
    // and hide a failed translation.
    EXPECT_EQ(dias()[0].fecha_formato, c.fecha_formato);
    EXPECT_EQ(partidos()[0].fecha_detalles, c.fecha_detalles);
    // The reminder as a load in that language schedules it.
    const auto en_el_idioma = cargar(documento(json::array({fixture(c.date)})), c.idioma);
    ASSERT_TRUE(recordatorios);
    ASSERT_EQ(recordatorios->size(), 1u);
    EXPECT_EQ(*recordatorios, en_el_idioma.recordatorios);
    EXPECT_EQ(cargarData::traducirModelo(op), std::nullopt) << "the model speaks it already";
}

// Both tests of the fixture run over this list. The unknown language "xx" must give the English
// texts.
INSTANTIATE_TEST_SUITE_P(
    Idiomas, FormatoFechaTest,
    testing::Values(CasoIdioma{"en", "2016-06-04T20:00:00Z", "Saturday 04, June 2016", " 04 June 2016"},
                    CasoIdioma{"es", "2016-06-04T20:00:00Z", "SÁbado 04, Junio 2016", " 04 Junio 2016"},
                    CasoIdioma{"pt", "2016-06-04T20:00:00Z", "SÁbado 04, Junho 2016", " 04 Junho 2016"},
                    CasoIdioma{"en", "2019-07-07T20:00:00Z", "Sunday 07, July 2019", " 07 July 2019"},
                    CasoIdioma{"es", "2019-07-07T20:00:00Z", "Domingo 07, Julio 2019", " 07 Julio 2019"},
                    // "May" alone is in the Spanish exact table.
                    CasoIdioma{"es", "2019-05-01T20:00:00Z", "MiÉrcoles 01, Mayo 2019", " 01 Mayo 2019"},
                    CasoIdioma{"xx", "2016-06-04T20:00:00Z", "Saturday 04, June 2016", " 04 June 2016"}),
    [](const testing::TestParamInfo<CasoIdioma>& info) {
        static apptest::NombresDeCasos nombres;
        // Takes the year and the month from the date, "2019" and "05" from 2019-05-01. Spanish has
        // two cases in 2019, so the year alone would not tell them apart.
        return nombres({info.param.idioma, std::string_view(info.param.date).substr(0, 4),
                        std::string_view(info.param.date).substr(5, 2)});
    });

}  // namespace

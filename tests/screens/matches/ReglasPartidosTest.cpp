/*
 * Tests the rules behind the matches screen as plain functions, without engine, store or scene.
 * The time and the zone offset are passed in, so results do not depend on the machine's clock. The
 * reference dates come first: the window of days shown and the day headings are decided against
 * them. Other rules order the stages of a day, choose the centre and the extra of a row, and find
 * where the list opens. Many cases sit right beside a limit or set two rules against each other,
 * so that a change of precedence shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/matches/ReglasPartidos.h"

namespace {

using namespace ReglasPartidos;

constexpr std::int64_t ahora = 1718884800;  // 2024-06-20 12:00:00 UTC
constexpr std::int64_t bogota = -5 * 3600;

// Uses one offset for every instant. It is 07:00 on 20 June in Bogotá at this moment, so the local
// date and the UTC date agree.
FechasReferencia enBogota() {
    return fechasReferencia(ahora, [](std::int64_t) { return bogota; });
}

TEST(FechasReferencia, LocalDatesAroundNow) {
    const FechasReferencia r = enBogota();
    EXPECT_EQ(r.hoy, "2024-06-20");
    EXPECT_EQ(r.manana, "2024-06-21");
    // 365 days back is not a calendar year here: 29 February 2024 lies in between, so the result
    // is the 21st and not the 20th.
    EXPECT_EQ(r.desde, "2023-06-21");
    // 100 days on: 10 to the end of June, 31 in July, 31 in August and 28 in September.
    EXPECT_EQ(r.hasta, "2024-09-28");
}

TEST(FechasReferencia, TheLocalDateFollowsTheOffset) {
    // 03:00 UTC is still the evening before in Bogotá, already the morning in Tokyo.
    const std::int64_t madrugada = ahora - 9 * 3600;
    EXPECT_EQ(fechaLocal(madrugada, bogota), "2024-06-19");
    EXPECT_EQ(fechaLocal(madrugada, 9 * 3600), "2024-06-20");
    EXPECT_EQ(fechaLocal(0, 0), "1970-01-01");
    // Times before 1970 have to round down to their day. A division that cuts towards zero would
    // put -1 second in day 0 and give 1970-01-01.
    EXPECT_EQ(fechaLocal(-1, 0), "1969-12-31");
    // Midnight on a leap day in a century year, which exists because 2000 divides by 400.
    EXPECT_EQ(fechaLocal(951782400, 0), "2000-02-29");

    // Each bound takes the offset in force at its own instant.
    const FechasReferencia r =
        fechasReferencia(madrugada, [&](std::int64_t t) { return t == madrugada ? bogota : 0; });
    // Today is 03:00 UTC less five hours, 22:00 on the 19th. The instant a day later takes offset
    // 0 and falls on the 21st; with Bogotá's offset it would be the 20th. The jump of two dates is
    // therefore expected.
    EXPECT_EQ(r.hoy, "2024-06-19");
    EXPECT_EQ(r.manana, "2024-06-21");
}

// The bounds themselves are out: 2023-06-21 equals desde and 2024-09-28 equals hasta, and the days
// next to them on the inner side are the first and last ones shown.
TEST(VentanaFechas, BothBoundsAreExclusive) {
    const FechasReferencia r = enBogota();
    struct Caso {
        const char* fecha;
        bool dentro;
    } casos[] = {
        {"2023-06-20", false}, {"2023-06-21", false},                        // 365 days back
        {"2023-06-22", true},  {"2024-06-20", true},  {"2024-09-27", true},  // 99 days ahead
        {"2024-09-28", false},                                               // 100 days ahead
        {"2025-01-01", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(diaEnVentana(c.fecha, r), c.dentro) << c.fecha;
}

TEST(EncabezadoDia, TodayAndTomorrowInEveryLanguage) {
    const FechasReferencia r = enBogota();
    struct Caso {
        const char* idioma;
        const char* hoy;
        const char* manana;
    } casos[] = {
        {"es", "- HOY -", "- MAÑANA -"},
        {"en", "- TODAY -", "- TOMORROW -"},
        {"pt", "- HOJE -", "- AMANHÃ -"},
    };
    for (const Caso& c : casos) {
        // The long date is in English for all three languages, because the headings for today and
        // tomorrow have words of their own and drop the text handed in.
        EXPECT_EQ(encabezadoDia(c.idioma, "2024-06-20", "Thursday 20, June 2024", r), c.hoy) << c.idioma;
        EXPECT_EQ(encabezadoDia(c.idioma, "2024-06-21", "Friday 21, June 2024", r), c.manana) << c.idioma;
    }
}

// Only the letters a to z are raised. Accented letters lie outside that range and pass through
// unchanged: the Á that arrives as a capital stays one, and the é in Miércoles stays small among
// capitals.
TEST(EncabezadoDia, OtherDaysShowTheLongDateWithOnlyPlainLettersUpperCased) {
    const FechasReferencia r = enBogota();
    EXPECT_EQ(encabezadoDia("es", "2024-06-22", "SÁbado 22, Junio 2024", r), "- SÁBADO 22, JUNIO 2024 -");
    EXPECT_EQ(encabezadoDia("es", "2024-06-26", "Miércoles 26, Junio 2024", r),
              "- MIéRCOLES 26, JUNIO 2024 -");
    EXPECT_EQ(encabezadoDia("en", "2024-06-19", "Wednesday 19, June 2024", r), "- WEDNESDAY 19, JUNE 2024 -");
}

// False and false stand for an empty list, true and false for a list with nothing in the window.
// With both true there is nothing to explain, and the result holds no value.
TEST(TextoSinPartidos, EmptyListAndEmptyWindow) {
    EXPECT_EQ(textoSinPartidos("es", false, false), "No tienes favoritos seleccionados.");
    EXPECT_EQ(textoSinPartidos("en", false, false), "You have no favorites selected.");
    EXPECT_EQ(textoSinPartidos("es", true, false), "Ninguno de los favoritos que sigues juega hoy.");
    EXPECT_EQ(textoSinPartidos("en", true, false), "None of the favorites you follow are playing today.");
    EXPECT_FALSE(textoSinPartidos("es", true, true));
}

// The views are declared before partidos because members are initialised in order of declaration
// and the list is built from them. The order of the vector stands for the order of play, so the
// last matching entry is the latest match.
class ClasificacionFases : public ::testing::Test {
  protected:
    const std::string_view dia = "2024-06-20";
    const std::string_view grupo_a = "Copa América | Grupo A";
    const std::string_view grupo_b = "Copa América | Grupo B";
    std::vector<PartidoFase> partidos{
        {"2024-06-19", grupo_b, "TIMED"},  // another day: ignored
        {"2024-06-20", grupo_a, "FINISHED"},
        {"2024-06-20", grupo_b, "LIVE"},  // an earlier match does not decide
        {"2024-06-20", grupo_a, "FINISHED"},
        {"2024-06-20", grupo_b, "POSTPONED"},  // the latest decides
    };
};

// In these cases the status of the deciding match is reduced to two marks: FINISHED and POSTPONED
// give FINISHED, TIMED and TBD give TIMED.
TEST_F(ClasificacionFases, TheLatestMatchOfTheStageThatDayDecides) {
    EXPECT_EQ(estadoFase(dia, grupo_a, partidos), "FINISHED");
    EXPECT_EQ(estadoFase(dia, grupo_b, partidos), "FINISHED");
    // One match added at the end is enough to turn a finished stage into a pending one.
    partidos.push_back({"2024-06-20", grupo_a, "TIMED"});
    EXPECT_EQ(estadoFase(dia, grupo_a, partidos), "TIMED");
    partidos.push_back({"2024-06-20", grupo_a, "TBD"});
    EXPECT_EQ(estadoFase(dia, grupo_a, partidos), "TIMED");
    EXPECT_EQ(estadoFase("2024-06-19", grupo_b, partidos), "TIMED");
    // A stage without a match on that day gets an empty mark, which ordenFases treats as pending.
    EXPECT_EQ(estadoFase(dia, "Copa América | Final", partidos), "");
}

// The result lists the old positions in their new order. In the third case the pending stages 1
// and 3 come first and then the finished 0 and 2, each pair in the order it had before.
TEST(OrdenFases, PendingStagesComeFirstEachGroupInItsOrder) {
    struct Caso {
        std::vector<std::string_view> estados;
        std::vector<std::size_t> orden;
    } casos[] = {
        {{"FINISHED", "TIMED"}, {1, 0}},
        {{"TIMED", "FINISHED"}, {0, 1}},
        {{"FINISHED", "", "FINISHED", "TIMED"}, {1, 3, 0, 2}},  // unmarked counts as pending
        {{"FINISHED", "FINISHED"}, {0, 1}},
        {{}, {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(ordenFases(c.estados), c.orden);
}

TEST(EstiloNombreEquipo, NarrowScreens) {
    // The limit is a width of 500: 499 still gets the small text and box, 500 already the larger
    // ones.
    EXPECT_EQ(estiloNombreEquipo(499).tamano, 14);
    EXPECT_DOUBLE_EQ(estiloNombreEquipo(499).ancho_caja, 114);
    EXPECT_EQ(estiloNombreEquipo(500).tamano, 16);
    EXPECT_DOUBLE_EQ(estiloNombreEquipo(500).ancho_caja, 130);
}

TEST(TextoCentro, FirstRuleThatApplies) {
    const std::optional<std::string_view> sin;
    const std::optional<std::string_view> dos = "2", uno = "1";
    // TBD and TIMED win even when a score is present. POSTPONED needs both halves of a score to
    // show its own word, the other statuses need both to show the score, and without them the time
    // is shown.
    struct Caso {
        const char* estado;
        std::optional<std::string_view> local, visita;
        TipoCentro tipo;
        const char* es;
        const char* en;
    } casos[] = {
        {"TBD", dos, uno, TipoCentro::PorDefinir, "Horario a definir", "To be defined"},
        {"TBD", sin, sin, TipoCentro::PorDefinir, "Horario a definir", "To be defined"},
        {"TIMED", dos, uno, TipoCentro::Hora, "20:30", "20:30"},
        {"TIMED", sin, sin, TipoCentro::Hora, "20:30", "20:30"},
        {"POSTPONED", sin, sin, TipoCentro::Hora, "20:30", "20:30"},
        {"POSTPONED", dos, uno, TipoCentro::Pospuesto, "Pospuesto", "Postponed"},
        {"FINISHED", dos, uno, TipoCentro::Marcador, "2 - 1", "2 - 1"},
        {"LIVE", sin, sin, TipoCentro::Hora, "20:30", "20:30"},
        {"LIVE", dos, uno, TipoCentro::Marcador, "2 - 1", "2 - 1"},
        {"SUSPENDED", dos, uno, TipoCentro::Marcador, "2 - 1", "2 - 1"},
        {"SUSPENDED", sin, sin, TipoCentro::Hora, "20:30", "20:30"},
        {"FINISHED", dos, sin, TipoCentro::Hora, "20:30", "20:30"},  // half a score is no score
        {"POSTPONED", dos, sin, TipoCentro::Hora, "20:30", "20:30"},
    };
    for (const Caso& c : casos) {
        // The time comes in with seconds and is expected without them: 20:30:00 becomes 20:30.
        const TextoCentro es = textoCentro("es", c.estado, c.local, c.visita, "20:30:00");
        EXPECT_EQ(es.tipo, c.tipo) << c.estado;
        EXPECT_EQ(es.texto, c.es) << c.estado;
        EXPECT_EQ(textoCentro("en", c.estado, c.local, c.visita, "20:30:00").texto, c.en) << c.estado;
    }
}

TEST(TextoCentro, StyleOfEachRule) {
    const TextoCentro tbd = textoCentro("es", "TBD", std::nullopt, std::nullopt, "20:30:00");
    EXPECT_EQ(tbd.tamano, 20);
    EXPECT_DOUBLE_EQ(tbd.ancho_caja, 110);
    const TextoCentro hora = textoCentro("es", "TIMED", std::nullopt, std::nullopt, "20:30:00");
    EXPECT_EQ(hora.tamano, 27);
    EXPECT_TRUE(hora.negrita);
    EXPECT_FLOAT_EQ(hora.color.b, 1.0f);
    // A score of 0 is still a score, so the postponed rule applies here; only a missing value
    // would lead to the time.
    const TextoCentro pospuesto = textoCentro("es", "POSTPONED", "0", "0", "20:30:00");
    EXPECT_TRUE(pospuesto.oblicua);
    EXPECT_FLOAT_EQ(pospuesto.color.r, 0.9f);
    EXPECT_FLOAT_EQ(pospuesto.color.g, 0.4f);
    const TextoCentro marcador = textoCentro("es", "FINISHED", "0", "0", "20:30:00");
    EXPECT_TRUE(marcador.negrita);
    EXPECT_FLOAT_EQ(marcador.color.r, 0.65f);
    EXPECT_FLOAT_EQ(marcador.color.b, 0.87f);
    // A short time text is taken as it stands.
    EXPECT_EQ(textoCentro("es", "TIMED", std::nullopt, std::nullopt, "9:5").texto, "9:5");
}

TEST(PresentacionFila, MessageOrLiveMinute) {
    // While the match is live the minute wins over a message: the text is passed in, but it is
    // neither chosen as the extra nor kept in mensaje.
    const PresentacionFila vivo = presentacionFila("en", "LIVE", "1", "0", "20:30:00", "Rain delay");
    EXPECT_TRUE(vivo.panel_en_vivo);
    EXPECT_EQ(vivo.extra, ExtraFila::MinutoEnVivo);
    EXPECT_TRUE(vivo.mensaje.empty());
    EXPECT_EQ(vivo.centro.texto, "1 - 0");
    EXPECT_FLOAT_EQ(vivo.centro.color.r, 1.0f);  // white while the clock runs

    const PresentacionFila terminado = presentacionFila("es", "FINISHED", "1", "0", "20:30:00", "Demorado");
    EXPECT_FALSE(terminado.panel_en_vivo);
    EXPECT_EQ(terminado.extra, ExtraFila::Mensaje);
    EXPECT_EQ(terminado.centro.texto, "1 - 0");
    EXPECT_EQ(terminado.mensaje, "Demorado");
    // The message follows the language of the screen: Demorado stays as it is in Spanish and
    // becomes Delayed in English.
    EXPECT_EQ(presentacionFila("en", "FINISHED", "1", "0", "20:30:00", "Demorado").mensaje, "Delayed");

    // Extra time and penalties get the live panel but neither clock nor, without a message, anything else.
    for (const char* estado : {"EXTRATIME", "PENALTIES"}) {
        const PresentacionFila f = presentacionFila("es", estado, "1", "1", "20:30:00", std::nullopt);
        EXPECT_TRUE(f.panel_en_vivo) << estado;
        EXPECT_EQ(f.extra, ExtraFila::Ninguno) << estado;
        EXPECT_EQ(presentacionFila("es", estado, "1", "1", "20:30:00", "x").extra, ExtraFila::Mensaje)
            << estado;
    }
    EXPECT_EQ(presentacionFila("es", "TIMED", std::nullopt, std::nullopt, "20:30:00", std::nullopt).extra,
              ExtraFila::Ninguno);
}

// Takes the first row whose date is not before hoy, given rows in date order. Without such a row
// there is no result, and the scene then opens at its top.
TEST(FilaObjetivo, FirstRowOfTodayOrLater) {
    const std::string_view hoy = "2024-06-20";
    const std::vector<std::string_view> pasadas{"2024-06-18", "2024-06-19"};
    EXPECT_FALSE(filaObjetivo(pasadas, hoy));
    const std::vector<std::string_view> con_hoy{"2024-06-19", "2024-06-20", "2024-06-20", "2024-06-21"};
    // Two rows are dated today, at 1 and 2, and the earlier one is the target.
    EXPECT_EQ(filaObjetivo(con_hoy, hoy), 1u);
    const std::vector<std::string_view> futuras{"2024-06-22", "2024-06-23"};
    EXPECT_EQ(filaObjetivo(futuras, hoy), 0u);
    EXPECT_FALSE(filaObjetivo({}, hoy));
}

TEST(DesplazamientoObjetivo, TargetCentreLandsBelowTheTopEdge) {
    // The target's centre goes 135 below the top edge: 1000 - 135 = 865.
    EXPECT_DOUBLE_EQ(desplazamientoObjetivo(1000, 5000, 800), 865);
    // 100 - 135 would be negative, so the result is held at 0.
    EXPECT_DOUBLE_EQ(desplazamientoObjetivo(100, 5000, 800), 0);      // near the top
    // 4900 - 135 = 4765 would scroll past the end; the furthest offset is 5000 - 800 = 4200.
    EXPECT_DOUBLE_EQ(desplazamientoObjetivo(4900, 5000, 800), 4200);  // near the end
    // Here the furthest offset would be 400 - 800 = -400, so the limit at 0 has to win over the
    // limit at the end.
    EXPECT_DOUBLE_EQ(desplazamientoObjetivo(500, 400, 800), 0);       // shorter than the list
}

}  // namespace

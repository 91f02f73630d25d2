/*
 * Checks the texts of the match details: the stage lines, the score, the date, the notice, the
 * stadium and the information lines. The functions work on the values passed in, among them the
 * language, the match state and even today's date, so the results do not depend on a clock. Feed
 * values may be absent, and the cases show which of them lead to a placeholder, a fallback or no
 * line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/matches/DetallesTextos.h"

namespace {

using namespace DetallesTextos;

// The separator is the bar with a blank on both sides, so "Copa América|Final" stays whole. The
// stage is the second piece alone: "Jornada 1" after another bar is dropped.
TEST(DetallesTextos, StageLinesSplitAtTheBar) {
    struct Caso {
        const char* fase;
        const char* competencia;
        const char* etapa;
    } casos[] = {
        {"Copa América | Group Stage", "Copa América", "Group Stage"},
        {"Copa América | Grupo A | Jornada 1", "Copa América", "Grupo A"},
        {"Copa América", "Copa América", ""},
        {"Copa América|Final", "Copa América|Final", ""},
        {" | Final", "", "Final"},
        {"", "", ""},
    };
    for (const Caso& c : casos) {
        const LineasFase l = lineasFase(c.fase);
        EXPECT_EQ(l.competencia, c.competencia) << c.fase;
        EXPECT_EQ(l.etapa, c.etapa) << c.fase;
    }
}

// The state is decided first: a TIMED match shows the placeholder even though goals are passed. In
// a started match one missing goal is enough for the placeholder, so half a score is never shown.
TEST(DetallesTextos, ScoreFormByState) {
    EXPECT_EQ(textoMarcador("FINISHED", "2", "1"), "2 - 1");
    for (const char* vivo : {"LIVE", "EXTRATIME", "PENALTIES"})
        EXPECT_EQ(textoMarcador(vivo, "2", "1"), "2-1");
    for (const char* otro : {"TIMED", "TBD", "POSTPONED", "SUSPENDED"}) {
        EXPECT_EQ(textoMarcador(otro, "2", "1"), "-- : --") << otro;
    }
    EXPECT_EQ(textoMarcador("FINISHED", std::nullopt, std::nullopt), "-- : --");
    EXPECT_EQ(textoMarcador("LIVE", "1", std::nullopt), "-- : --");
}

// The date is compared with the two days passed in; otherwise the month is translated and the day
// is kept as written, so "04" keeps its zero. The year is left out.
TEST(DetallesTextos, DateLineOfAScheduledMatch) {
    const std::string_view hoy = "2024-06-20", manana = "2024-06-21";
    EXPECT_EQ(lineaFecha("es", "2024-06-20", hoy, manana), "Hoy");
    EXPECT_EQ(lineaFecha("en", "2024-06-20", hoy, manana), "Today");
    EXPECT_EQ(lineaFecha("pt", "2024-06-20", hoy, manana), "Hoje");
    EXPECT_EQ(lineaFecha("es", "2024-06-21", hoy, manana), "Mañana");
    EXPECT_EQ(lineaFecha("en", "2024-06-21", hoy, manana), "Tomorrow");
    EXPECT_EQ(lineaFecha("en", "2024-06-14", hoy, manana), "June 14");
    EXPECT_EQ(lineaFecha("es", "2024-06-04", hoy, manana), "Junio 04");
    EXPECT_EQ(lineaFecha("pt", "2024-07-04", hoy, manana), "Julho 04");
    EXPECT_EQ(lineaFecha("es", "2024-12-31", hoy, manana), "Diciembre 31");
    // Months the dictionary knows only as a whole text are translated too.
    EXPECT_EQ(lineaFecha("es", "2024-05-14", hoy, manana), "Mayo 14");
    EXPECT_EQ(lineaFecha("pt", "2024-05-14", hoy, manana), "Maio 14");
    EXPECT_EQ(lineaFecha("pt", "2024-08-04", hoy, manana), "Agosto 04");
    EXPECT_EQ(lineaFecha("en", "2024-05-14", hoy, manana), "May 14");
    // Month and day need two digits each. Another form gives an empty result, which the caller
    // must check before using it.
    EXPECT_FALSE(lineaFecha("es", "2024-6-4", hoy, manana));
}

// In a FINISHED or LIVE match a true flag suppresses the notice, while a postponed match reports
// its state regardless.
TEST(DetallesTextos, NoticesOfTheMatchPanel) {
    EXPECT_EQ(avisoPartido("es", "FINISHED", false), "El juego terminó 0 - 0.");
    EXPECT_EQ(avisoPartido("es", "LIVE", false), "El partido está en juego.");
    EXPECT_EQ(avisoPartido("es", "PENALTIES", false), "El partido está en juego.");
    EXPECT_FALSE(avisoPartido("es", "FINISHED", true));
    EXPECT_FALSE(avisoPartido("es", "LIVE", true));
    EXPECT_EQ(avisoPartido("es", "POSTPONED", true), "El partido ha sido pospuesto.");
    EXPECT_EQ(avisoPartido("es", "TIMED", false), "El partido no ha empezado.");
    EXPECT_EQ(avisoPartido("es", "TBD", false), "El partido no ha empezado.");
    // This pins no English wording, just that the Spanish text is not returned.
    EXPECT_NE(avisoPartido("en", "TIMED", false), "El partido no ha empezado.");
    EXPECT_TRUE(esNoIniciado("TBD"));
    EXPECT_FALSE(esNoIniciado("LIVE"));
    EXPECT_FALSE(esIniciado("SUSPENDED"));
}

// An empty stadium counts as absent, like nullopt. The home club is then looked up, and a team
// without a row ends in the Spanish fallback text, still untranslated.
TEST(DetallesTextos, StadiumFallsBackToTheHomeClub) {
    EXPECT_EQ(estadioResuelto("Estadio Azteca", "MéXICO"), "Estadio Azteca");
    EXPECT_EQ(estadioResuelto("", "BOCA JUNIORS"), "La Bombonera");
    EXPECT_EQ(estadioResuelto(std::nullopt, "BOCA JUNIORS"), "La Bombonera");
    EXPECT_EQ(estadioResuelto(std::nullopt, "ARGENTINA"), "Sin información");
}

TEST(DetallesTextos, InformationLines) {
    // The seconds of the time are replaced by 00, so 20:30:15 reads 20:30:00. The date is appended
    // as it comes, and its leading blank gives the two blanks after "Fecha:".
    const std::vector<std::string> es =
        lineasInformacion("es", "FINISHED", "Caracol TV", " 14 Junio 2024", "20:30:15", "Sin información");
    const std::vector<std::string> esperado_es{"Canal de TV: Caracol TV", "Fecha:  14 Junio 2024",
                                               "Hora: 20:30:00", "Estadio: Sin información"};
    EXPECT_EQ(es, esperado_es);

    // The channel line only in Spanish; unknown texts stand as they are.
    const std::vector<std::string> en =
        lineasInformacion("en", "FINISHED", "Caracol TV", " 14 June 2024", "20:30:15", "Sin información");
    const std::vector<std::string> esperado_en{"Date:  14 June 2024", "Hour: 20:30:00",
                                               "Stadium: No information"};
    EXPECT_EQ(en, esperado_en);

    // Without a channel that line is left out and the others move up, so the hour sits at index 1
    // instead of 2. The TBD state replaces the given time. The size check must stop the test
    // before the index is used.
    const std::vector<std::string> tbd =
        lineasInformacion("es", "TBD", std::nullopt, " 14 Junio 2024", "20:30:15", "La Bombonera");
    ASSERT_EQ(tbd.size(), 3u);
    EXPECT_EQ(tbd[1], "Hora: Por definir");
    EXPECT_EQ(lineasInformacion("en", "TBD", std::nullopt, "", "", "")[1], "Hour: To be defined");
}

}  // namespace

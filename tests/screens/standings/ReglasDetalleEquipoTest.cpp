/*
 * Checks the calculations and texts of the team detail screen: goal averages, the opening scroll
 * position of the match list, and the wording of each match row. The scroll tests come in layers:
 * the offset formula is fixed by numbers first, then the choice of record is compared through that
 * formula, and the limiting of an offset to the list's range is tested by itself. The text tests
 * pass language, stage and state directly, so no model or screen is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "screens/standings/ReglasDetalleEquipo.h"

namespace {

using namespace ReglasDetalleEquipo;

struct CasoPromedio {
    const char* nombre;
    double valor;
    const char* texto;
};

class Promedio : public testing::TestWithParam<CasoPromedio> {};

// Printing with one decimal would not meet these rows. The double nearest 0.15 lies slightly below
// it and would print as 0.1, yet 0.2 is expected, and 1.25 must give 1.3. A whole result loses its
// decimal, so 2.96 gives "3". NaN, infinity and 1e300 give a dash.
TEST_P(Promedio, RoundsToOneDecimalHalvesUp) { EXPECT_EQ(textoPromedio(GetParam().valor), GetParam().texto); }

INSTANTIATE_TEST_SUITE_P(
    Casos, Promedio,
    testing::Values(CasoPromedio{"whole", 2, "2"}, CasoPromedio{"zero", 0, "0"},
                    CasoPromedio{"twoThirds", 1.6666, "1.7"}, CasoPromedio{"halfUp", 1.25, "1.3"},
                    CasoPromedio{"justUnderHalf", 1.2499, "1.2"}, CasoPromedio{"threeTwentieths", 3.0 / 20, "0.2"},
                    CasoPromedio{"roundsUpToWhole", 2.96, "3"}, CasoPromedio{"oneDecimal", 0.5, "0.5"},
                    CasoPromedio{"fiveGoalsInThree", 5.0 / 3, "1.7"}, CasoPromedio{"manyGoals", 12.34, "12.3"},
                    CasoPromedio{"noMatchPlayed", std::numeric_limits<double>::quiet_NaN(), "-"},
                    CasoPromedio{"goalsWithoutMatch", std::numeric_limits<double>::infinity(), "-"},
                    CasoPromedio{"hugeValue", 1e300, "-"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// With a height of 50, each record takes 50 + 81 = 131. For record 6 that makes -786 + 590 = -196.
// The result is not limited here: record 1 gives +459, which is above the top of the list.
TEST(Desplazamiento, FollowsTheFormulaWith81PerRecord) {
    EXPECT_DOUBLE_EQ(desplazamiento(6, 50, 700), -(50 + 81) * 6 + (700 - 110));
    EXPECT_DOUBLE_EQ(desplazamiento(1, 50, 700), -131 + 590);
    EXPECT_DOUBLE_EQ(desplazamiento(0, 40, 500), 390);
}

constexpr std::int64_t ahora = 1'560'000'000;
constexpr double h = 50, H = 700;

// n records, the first `pasados` started an hour apart before now, the rest in the future.
std::vector<std::optional<std::int64_t>> inicios(int n, int pasados) {
    std::vector<std::optional<std::int64_t>> v;
    // Starts ascend in both parts, and the last past one is an hour before now. For n = 8 and
    // pasados = 6 they lie at -6 to -1 hours, then at +7 and +8.
    for (int k = 0; k < n; ++k) v.push_back(k < pasados ? ahora - 3600 * (pasados - k) : ahora + 3600 * (k + 1));
    return v;
}

// The expected record is counted from 1. If all six have started, it is the last one; with eight,
// it is the first still to come, so six started gives 7. When that first one is the fourth or the
// first, the list stays at its top, as it does with five records or fewer.
struct CasoInicio {
    const char* nombre;
    int n;
    int pasados;
    std::optional<int> k;  // nothing: the list stays at its top
};

class ScrollInicial : public testing::TestWithParam<CasoInicio> {};

TEST_P(ScrollInicial, OpensWhereTheRulesSay) {
    const CasoInicio& c = GetParam();
    const auto v = inicios(c.n, c.pasados);
    const std::optional<double> r = desplazamientoInicial(v, ahora, h, H);
    if (!c.k) {
        EXPECT_FALSE(r.has_value()) << *r;
    } else {
        ASSERT_TRUE(r.has_value());
        // Comparing through the formula makes this a test of which record is chosen, not of the
        // arithmetic.
        EXPECT_DOUBLE_EQ(*r, desplazamiento(*c.k, h, H));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ScrollInicial,
    testing::Values(CasoInicio{"fivePlayed", 5, 5, std::nullopt}, CasoInicio{"fiveToCome", 5, 0, std::nullopt},
                    CasoInicio{"sixAllStarted", 6, 6, 6}, CasoInicio{"eightSixStarted", 8, 6, 7},
                    CasoInicio{"eightThreeStarted", 8, 3, std::nullopt},
                    CasoInicio{"eightOnlyLastToCome", 8, 7, 8}, CasoInicio{"eightFiveStarted", 8, 5, 6},
                    CasoInicio{"eightNoneStarted", 8, 0, std::nullopt}, CasoInicio{"emptyList", 0, 0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Both comparisons with now are strict. Treating equality as started would select the seventh
// record, as in the case where all have started.
TEST(ScrollInicial, ARecordStartingNowIsNeitherBeforeNorAfter) {
    auto v = inicios(7, 6);
    v.back() = ahora;  // the last record neither lies before now nor after it: no b, the list stays up
    EXPECT_FALSE(desplazamientoInicial(v, ahora, h, H).has_value());
}

// The same lists without the gap give records 7 and 6. An unknown start is skipped in the search
// for the next match, but it also prevents the list from counting as fully started.
TEST(ScrollInicial, UnreadableStartsCountNeitherWay) {
    auto v = inicios(8, 6);
    v[6] = std::nullopt;  // b skips it and lands on the eighth
    EXPECT_DOUBLE_EQ(*desplazamientoInicial(v, ahora, h, H), desplazamiento(8, h, H));
    auto w = inicios(6, 6);
    w.back() = std::nullopt;  // the last start unknown: rule 2 does not hold, no start after now
    EXPECT_FALSE(desplazamientoInicial(w, ahora, h, H).has_value());
}

// The range runs from visible height minus content height up to 0, here 700 - 770 = -70. With
// content of 500 that lower end would be +200, above the upper one, so 0 has to win.
TEST(DentroDelRecorrido, KeepsTheListInsideItsRange) {
    EXPECT_DOUBLE_EQ(dentroDelRecorrido(-196, 770, 700), -70);  // past the end: at the end
    EXPECT_DOUBLE_EQ(dentroDelRecorrido(-40, 770, 700), -40);
    EXPECT_DOUBLE_EQ(dentroDelRecorrido(30, 770, 700), 0);      // above the top: at the top
    EXPECT_DOUBLE_EQ(dentroDelRecorrido(-10, 500, 700), 0);     // content shorter than the list
}

TEST(LineaCompetencia, TheStageUpToItsFirstSeparatorTranslated) {
    EXPECT_EQ(lineaCompetencia("en", "Copa América | Fase de Grupos"), "Copa América");
    EXPECT_EQ(lineaCompetencia("en", "Fase de Grupos"), "Group Stage");  // whole stage, translated
    EXPECT_EQ(lineaCompetencia("es", "A | B | C"), "A");
    EXPECT_EQ(lineaCompetencia("es", std::nullopt), "");
}

// Only the first separator splits the stage, so "B | C" stays whole. The date is appended
// untouched, and its own leading space causes the double space in the first expected text.
TEST(EncabezadoPartido, PhaseTranslatedOnlyAfterTheSeparator) {
    EXPECT_EQ(encabezadoPartido("en", "Copa América | Fase de Grupos", " 15 Junio 2019"),
              "Group Stage |  15 Junio 2019");
    EXPECT_EQ(encabezadoPartido("pt", "Copa América | Cuartos de Final", "x"), "Quartas de Final | x");
    EXPECT_EQ(encabezadoPartido("en", "Fase de Grupos", "x"), "Fase de Grupos | x");  // untranslated
    EXPECT_EQ(encabezadoPartido("es", "A | B | C", "x"), "B | C | x");
}

// A running match still shows its starting time even when a result is present. The smaller size 21
// goes with the longer text for an undefined time; the rest use 28.
TEST(CentroPartido, TimeUnlessFinishedOrToBeDefined) {
    EXPECT_EQ(centroPartido("es", "TBD", "", "20:00").texto, "Horario a definir");
    EXPECT_EQ(centroPartido("en", "TBD", "", "20:00").texto, "To be defined");
    EXPECT_EQ(centroPartido("pt", "TBD", "", "20:00").texto, "A ser definido");
    EXPECT_EQ(centroPartido("en", "TBD", "", "20:00").tamano, 21);
    EXPECT_EQ(centroPartido("es", "FINISHED", "2 - 1", "20:00").texto, "2 - 1");
    EXPECT_EQ(centroPartido("es", "FINISHED", "2 - 1", "20:00").tamano, 28);
    for (const char* estado : {"LIVE", "EXTRATIME", "PENALTIES", "TIMED", "POSTPONED", "SCHEDULED"}) {
        EXPECT_EQ(centroPartido("es", estado, "1 - 0", "20:00").texto, "20:00") << estado;
        EXPECT_EQ(centroPartido("es", estado, "1 - 0", "20:00").tamano, 28) << estado;
    }
}

}  // namespace

/*
 * Runs the match clock's text function over rows of elapsed seconds and match state, and compares
 * the Spanish and English results with fixed strings. Both tables feed one parameterized test,
 * which calls the function twice per row, and each row is reported under a name built from its own
 * data. Separate tests cover the other languages, the minutes and seconds formatting, and the path
 * from a date and time text to a UTC instant.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "screens/matches/RelojPartido.h"

namespace {

using RelojPartido::textoReloj;

// The two offsets to keep in mind when changing a row: up to 2700 the clock shows e + 1 seconds
// (2699 gives 45:00), while from 3780 to 6480 it shows e - 1080 (3780 gives 2700 s, so 45:00
// again). Added time counts started minutes: 2760 is 60 s past 2700, and 60 / 60 + 1 gives 45+2'.
struct Caso {
    std::int64_t e;
    const char* estado;
    const char* es;
    const char* en;
};

// Every boundary of the regular table, both sides of it.
const Caso tabla_regular[] = {
    {-3600, "LIVE", "En Vivo", "Live"},
    {-1, "LIVE", "En Vivo", "Live"},
    {-1, "EXTRATIME", "En Vivo", "Live"},
    {-1, "PENALTIES", "Penalties", "Penalties"},
    {0, "LIVE", "00:01", "00:01"},
    {59, "LIVE", "01:00", "01:00"},
    {2699, "LIVE", "45:00", "45:00"},
    {2700, "LIVE", "45:01", "45:01"},
    {2701, "LIVE", "45+1'", "45+1'"},
    {2730, "LIVE", "45+1'", "45+1'"},
    {2759, "LIVE", "45+1'", "45+1'"},
    {2760, "LIVE", "45+2'", "45+2'"},
    {2819, "LIVE", "45+2'", "45+2'"},
    {2820, "LIVE", "45+3'", "45+3'"},
    {2879, "LIVE", "45+3'", "45+3'"},
    {2880, "LIVE", "ET'", "half-time"},
    {3000, "LIVE", "ET'", "half-time"},
    {3779, "LIVE", "ET'", "half-time"},
    {3780, "LIVE", "45:00", "45:00"},
    {3781, "LIVE", "45:01", "45:01"},
    {6479, "LIVE", "89:59", "89:59"},
    {6480, "LIVE", "90:00", "90:00"},
    {6481, "LIVE", "90+1'", "90+1'"},
    {6500, "LIVE", "90+1'", "90+1'"},
    {6539, "LIVE", "90+1'", "90+1'"},
    {6540, "LIVE", "90+2'", "90+2'"},
    {6599, "LIVE", "90+2'", "90+2'"},
    {6600, "LIVE", "90+3'", "90+3'"},
    {6659, "LIVE", "90+3'", "90+3'"},
    {6660, "LIVE", "En Vivo", "Live"},
    {7000, "LIVE", "En Vivo", "Live"},
    {6660, "PENALTIES", "Penalties", "Penalties"},
    {20000, "PENALTIES", "Penalties", "Penalties"},
    {6660, "FINISHED", "En Vivo", "Live"},
    // The first 111 minutes do not depend on the state.
    {2000, "PENALTIES", "33:21", "33:21"},
    {2000, "EXTRATIME", "33:21", "33:21"},
    {6600, "EXTRATIME", "90+3'", "90+3'"},
};

// Extra time, state "EXTRATIME" from 6,660 s on.
const Caso tabla_prorroga[] = {
    {6660, "EXTRATIME", "ET'", "half-time"},  {6959, "EXTRATIME", "ET'", "half-time"},
    {6960, "EXTRATIME", "90:00", "90:00"},    {7000, "EXTRATIME", "90:40", "90:40"},
    {7859, "EXTRATIME", "104:59", "104:59"},  {7860, "EXTRATIME", "ET'", "half-time"},
    {8039, "EXTRATIME", "ET'", "half-time"},  {8040, "EXTRATIME", "105:00", "105:00"},
    {8939, "EXTRATIME", "119:59", "119:59"},  {8940, "EXTRATIME", "En Vivo", "Live"},
    {100000, "EXTRATIME", "En Vivo", "Live"},
};

class TablaReloj : public ::testing::TestWithParam<Caso> {};

TEST_P(TablaReloj, TextInSpanishAndEnglish) {
    const Caso& c = GetParam();
    EXPECT_EQ(textoReloj("es", c.estado, c.e), c.es) << c.estado << " e=" << c.e;
    EXPECT_EQ(textoReloj("en", c.estado, c.e), c.en) << c.estado << " e=" << c.e;
}

// The state and the elapsed seconds, e.g. LIVE_2700s.
std::string nombreCaso(const ::testing::TestParamInfo<Caso>& info) {
    const std::int64_t e = info.param.e;
    return std::string(info.param.estado) + "_" + (e < 0 ? "Minus" : "") + std::to_string(e < 0 ? -e : e) + "s";
}

INSTANTIATE_TEST_SUITE_P(Regular, TablaReloj, ::testing::ValuesIn(tabla_regular), nombreCaso);
INSTANTIATE_TEST_SUITE_P(Prorroga, TablaReloj, ::testing::ValuesIn(tabla_prorroga), nombreCaso);

// An unknown language does not fall back to a single one: "fr" gets the Spanish live text but the
// English text for the break.
TEST(RelojPartido, PortugueseAndUnknownLanguages) {
    EXPECT_EQ(textoReloj("pt", "LIVE", -5), "Ao Vivo");
    EXPECT_EQ(textoReloj("pt", "LIVE", 100), "01:41");
    EXPECT_EQ(textoReloj("fr", "LIVE", -5), "En Vivo");
    EXPECT_EQ(textoReloj("fr", "LIVE", 3000), "half-time");
}

// Minutes run on past 59 without an hours field: 6299 is 104 * 60 + 59.
TEST(RelojPartido, ClockOfSeconds) {
    EXPECT_EQ(RelojPartido::relojDe(0), "00:00");
    EXPECT_EQ(RelojPartido::relojDe(2701), "45:01");
    EXPECT_EQ(RelojPartido::relojDe(6299), "104:59");
    EXPECT_EQ(RelojPartido::relojDe(600), "10:00");
}

TEST(RelojPartido, KickOffReadAsLocalTime) {
    const auto inicio = RelojPartido::leerFechaHora("2016-06-03", "20:00:00");
    ASSERT_TRUE(inicio);
    // 20:00 at UTC-5 is 01:00 UTC the next day: 2016-06-04T01:00:00Z.
    EXPECT_EQ(RelojPartido::instanteUtc(*inicio, -5 * 3600), 1465002000);
    // The offset is subtracted from the local reading, so the same text read at offset 0 lies five
    // hours earlier than at UTC-5.
    EXPECT_EQ(RelojPartido::instanteUtc(*inicio, 0), 1465002000 - 5 * 3600);
    const auto bisiesto = RelojPartido::leerFechaHora("2024-02-29", "23:59:59");
    ASSERT_TRUE(bisiesto);
    EXPECT_EQ(RelojPartido::instanteUtc(*bisiesto, 0), 1709251199);
}

// Each pair breaks one rule: two-digit fields, seconds present, dashes as separators, a real
// calendar day, hours below 24, digits only. "+1:00:00" has the right length and would pass a
// number parser that takes a sign.
TEST(RelojPartido, KickOffOfAnotherFormIsNotRead) {
    const char* fechas_horas[][2] = {
        {"2016-6-03", "20:00:00"},  {"2016-06-03", "20:00"},    {"", ""},
        {"2016/06/03", "20:00:00"}, {"2016-13-01", "20:00:00"}, {"2015-02-29", "20:00:00"},
        {"2016-06-03", "24:00:00"}, {"2016-06-03", "2a:00:00"}, {"2016-06-03", "+1:00:00"},
    };
    for (const auto& fh : fechas_horas) {
        EXPECT_FALSE(RelojPartido::leerFechaHora(fh[0], fh[1])) << fh[0] << " " << fh[1];
    }
}

}  // namespace

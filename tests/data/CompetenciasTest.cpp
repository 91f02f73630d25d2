// The other competitions' tables come from optional keys of the fixtures document: a document
// without them still loads, a bad one empties only its own list.
#include <algorithm>

#include "Soporte.h"

namespace {

using namespace soporte;

// Builds the smallest document that loads, with one match, one group of one row and one scorer,
// and lays the extra top-level keys over it. A key that is already there is replaced whole, not
// merged. The result is a json value, so callers still have to dump() it before cargar().
json conCompetencias(json extra) {
    const json fila = {{"teamName", "Perú"}, {"playedGames", 1}, {"goals", 1}, {"goalsAgainst", 0}, {"points", 3}};
    const json goleador = {{"player", "Uno"}, {"team", "Perú"}, {"goals", 2}};
    json grupos = json::array();
    // The tables are a list of groups and each group is a list of rows, so the single row is
    // wrapped twice.
    grupos.push_back(json::array({fila}));
    json d = json::parse(documento(json::array({fixture("2019-06-15T00:30:00Z")}), grupos, json::array({goleador})));
    for (auto& [k, v] : extra.items()) d[k] = v;
    return d;
}

// Adds no state of its own: cargar() and log come from ModeloTest, and the cases read the model
// back through the retornar functions.
class CompetenciasTest : public ModeloTest {};

TEST_F(CompetenciasTest, WithoutTheirKeysTheLoadSucceedsAndOnlyTheTournamentsListsFill) {
    ASSERT_TRUE(cargar(conCompetencias(json::object()).dump()).ok);
    // The addresses are compared, not the contents: both names must return the same list, and an
    // equal copy would fail here.
    EXPECT_EQ(&cargarData::retornarPosicionesCopaAmerica(), &cargarData::retornarPosiciones());
    EXPECT_EQ(&cargarData::retornarGoleadoresCopaAmerica(), &cargarData::retornarGoleadores());
    EXPECT_EQ(cargarData::retornarPosicionesCopaAmerica().size(), 1u);
    EXPECT_TRUE(cargarData::retornarPosicionesChampions().empty());
    EXPECT_TRUE(cargarData::retornarPosicionesLibertadores().empty());
    EXPECT_TRUE(cargarData::retornarGoleadoresChampions().empty());
    EXPECT_TRUE(cargarData::retornarGoleadoresLibertadores().empty());
    EXPECT_TRUE(cargarData::retornarGoleadoresSudamericana().empty());
    EXPECT_TRUE(cargarData::retornarReclasificacion().empty());
    EXPECT_TRUE(cargarData::retornarCociente().empty());
    EXPECT_TRUE(cargarData::retornarPlayoffs().empty());
    // The league's table is its own: the tournament's groups are not the league.
    EXPECT_TRUE(cargarData::retornarPosicionesColombia().empty());
    EXPECT_TRUE(cargarData::retornarGoleadoresColombia().empty());
    // A missing key is no error, so it must leave no line in the log, unlike the unreadable keys
    // of the last test.
    for (const auto& linea : log) EXPECT_EQ(linea.find("Champions"), std::string::npos) << linea;
}

TEST_F(CompetenciasTest, TheirKeysFillTheirListsInFeedOrderWithValuesUnchanged) {
    // The values mix texts and numbers for the same kind of field: goals comes as "3" and as 9,
    // quotient as "1.184" and as 1.25. One document therefore checks both forms as well as the
    // lists they land in.
    const json extra = {
        {"standingsChampions", json::array({json::array({{{"teamName", "Chile"}, {"goals", 1}, {"goalsAgainst", 1},
                                                          {"points", 1}},
                                                         {{"teamName", "PERÚ"}, {"goals", 3}, {"goalsAgainst", 0},
                                                          {"points", 3}}})})},
        {"topScorersSudamericana", json::array({{{"player", "B"}, {"team", "Chile"}, {"goals", 1}},
                                                {{"player", "A"}, {"team", "Perú"}, {"goals", 4}}})},
        {"reclassificationColombia", json::array({{{"teamName", "Perú"}, {"playedGames", 40},
                                                   {"goalDifference", "+12"}, {"points", 80}}})},
        {"quotientColombia", json::array({{{"teamName", "Chile"}, {"points", 90}, {"playedGames", 76},
                                           {"quotient", "1.184"}},
                                          {{"teamName", "Perú"}, {"points", 95}, {"playedGames", 76},
                                           {"quotient", 1.25}}})},
        {"standingsColombia", json::array({json::array({{{"teamName", "Junior"}, {"playedGames", 19}, {"goals", 30},
                                                         {"goalsAgainst", 15}, {"points", 38}}})})},
        {"topScorersColombia", json::array({{{"player", "C"}, {"team", "Junior"}, {"goals", 9}}})},
        {"playoffsColombia", json::array({json::array({{{"teamName", "Bolivia"}, {"playedGames", 6}, {"goals", "3"},
                                                        {"goalsAgainst", 9}, {"points", 3}}}),
                                          json::array()})},
    };
    ASSERT_TRUE(cargar(conCompetencias(extra).dump()).ok);
    // A cup's groups sort as the tournament's do.
    ASSERT_EQ(cargarData::retornarPosicionesChampions().size(), 1u);
    // The feed gives Chile with 1 point first and PERÚ with 3 second, so the expected row shows
    // that the group was sorted. Lower-casing touches only the ASCII letters: "PERÚ" becomes
    // "perÚ", with its accented capital kept.
    EXPECT_EQ(cargarData::retornarPosicionesChampions()[0][0].equipos, "perÚ");
    // The size is asserted before the list is indexed: a short list ends the test here instead of
    // reading past its end.
    ASSERT_EQ(cargarData::retornarGoleadoresSudamericana().size(), 2u);
    // B with 1 goal comes first in the feed and A with 4 goals second, yet A must lead the list.
    EXPECT_EQ(cargarData::retornarGoleadoresSudamericana()[0].jugador, "A");
    ASSERT_EQ(cargarData::retornarReclasificacion().size(), 1u);
    EXPECT_EQ(cargarData::retornarReclasificacion()[0].equipo, "perú");
    // The plus sign survives only because the value is kept as the text it came in; a trip through
    // a number would give "12".
    EXPECT_EQ(cargarData::retornarReclasificacion()[0].diferencia_gol.comoTexto(), "+12");
    // The quotient list keeps the feed's order; nothing is ranked or rounded.
    ASSERT_EQ(cargarData::retornarCociente().size(), 2u);
    // Chile's 1.184 is lower than the 1.25 of Perú, and Chile still stays in front.
    EXPECT_EQ(cargarData::retornarCociente()[0].equipo, "chile");
    EXPECT_EQ(cargarData::retornarCociente()[0].cociente.comoTexto(), "1.184");
    // The feed's points land in total, and a value sent as a number can be read back as text.
    EXPECT_EQ(cargarData::retornarCociente()[1].total.comoTexto(), "95");
    ASSERT_EQ(cargarData::retornarPlayoffs().size(), 2u);
    // The reverse of the total above: goals came as the text "3" and reads as the number 3.
    EXPECT_EQ(cargarData::retornarPlayoffs()[0][0].goles_favor.comoNumero(), 3);
    // An empty group keeps its place in the list, so the positions of the other groups do not
    // shift.
    EXPECT_TRUE(cargarData::retornarPlayoffs()[1].empty());
    ASSERT_EQ(cargarData::retornarPosicionesColombia().size(), 1u);
    EXPECT_EQ(cargarData::retornarPosicionesColombia()[0][0].equipos, "junior");
    ASSERT_EQ(cargarData::retornarGoleadoresColombia().size(), 1u);
    EXPECT_EQ(cargarData::retornarGoleadoresColombia()[0].cantidad_goles, 9);
    EXPECT_EQ(cargarData::retornarPosiciones()[0][0].equipos, "perú") << "the tournament keeps its own table";

    // The next load without them empties them again.
    ASSERT_TRUE(cargar(conCompetencias(json::object()).dump()).ok);
    EXPECT_TRUE(cargarData::retornarPosicionesChampions().empty());
    EXPECT_TRUE(cargarData::retornarCociente().empty());
    EXPECT_TRUE(cargarData::retornarPlayoffs().empty());
    EXPECT_TRUE(cargarData::retornarPosicionesColombia().empty());
}

// Covers two kinds of damage: a key that is not an array (a text, an object) loses its whole list,
// while an array with bad entries loses only those entries. The load must report ok in both cases.
TEST_F(CompetenciasTest, AnUnreadableKeyEmptiesOnlyItsOwnListAndTheLoadGoesOn) {
    const json extra = {
        {"standingsLibertadores", "no"},
        {"quotientColombia", json::array({42, {{"points", 1}}, {{"teamName", "Perú"}, {"points", 1}}})},
        {"playoffsColombia", json::object()},
        {"topScorersChampions", json::array({{{"player", "C"}, {"team", "Chile"}, {"goals", 1}}})},
    };
    ASSERT_TRUE(cargar(conCompetencias(extra).dump()).ok);
    EXPECT_TRUE(cargarData::retornarPosicionesLibertadores().empty());
    EXPECT_TRUE(cargarData::retornarPlayoffs().empty());
    ASSERT_EQ(cargarData::retornarCociente().size(), 1u);  // the rows without a team name are left out
    // Of the three entries, 42 is not an object and the second has no teamName, so only the row of
    // Perú is left.
    EXPECT_EQ(cargarData::retornarCociente()[0].equipo, "perú");
    // A good key beside the bad ones still fills its list, and so does the tournament's own table
    // below.
    EXPECT_EQ(cargarData::retornarGoleadoresChampions().size(), 1u);
    EXPECT_EQ(cargarData::retornarPosiciones().size(), 1u);
    // Looks for a fragment anywhere in a line, so the rest of the message may change without
    // breaking the test. It asks for at least one such line, not for one per bad row.
    const auto tiene = [&](const std::string& fragmento) {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(fragmento) != std::string::npos; });
    };
    EXPECT_TRUE(tiene("standingsLibertadores no es una lista"));
    EXPECT_TRUE(tiene("playoffsColombia no es una lista"));
    EXPECT_TRUE(tiene("quotientColombia, teamName no es un texto"));
}

}  // namespace

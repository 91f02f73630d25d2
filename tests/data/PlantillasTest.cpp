/*
 * Loads squad documents through cargarPlantillas and checks the list that retornarEquipos then
 * returns. A good document replaces the list, even with an empty one, while a refused document
 * leaves it as it was and gives a single log line. Inside an accepted document, items that are not
 * objects are dropped and counted, and position texts of the wrong type become empty.
 */
#include "Soporte.h"

namespace {

using namespace soporte;

// The feed's "defensores" is read into defensas; the other positions keep their names. Brasil
// sends an empty text, Chile a null and a number, and all of these read as "".
TEST_F(ModeloTest, SquadsInFeedOrderWithTheirTexts) {
    const json squads = {{"squads", json::array({
                                        {{"team", "Perú"},
                                         {"date", "Última convocatoria: 20/05/2016"},
                                         {"porteros", "Gallese (Veracruz), Cáceda (Municipal)"},
                                         {"defensores", "Corzo (Universitario)"},
                                         {"centrocampistas", "Yotún (Malmö)"},
                                         {"delanteros", "Guerrero (Flamengo)"},
                                         {"coach", "Gareca"}},
                                        {{"team", "Brasil"}, {"porteros", ""}},
                                        {{"team", "Chile"}, {"porteros", nullptr}, {"delanteros", 9}},
                                    })}};
    ASSERT_TRUE(cargarData::cargarPlantillas(squads.dump()).ok);
    const auto& e = cargarData::retornarEquipos();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].equipo, "Perú");
    EXPECT_EQ(e[0].fecha, "Última convocatoria: 20/05/2016");
    EXPECT_EQ(e[0].porteros, "Gallese (Veracruz), Cáceda (Municipal)");
    EXPECT_EQ(e[0].defensas, "Corzo (Universitario)");
    EXPECT_EQ(e[0].centrocampistas, "Yotún (Malmö)");
    EXPECT_EQ(e[0].delanteros, "Guerrero (Flamengo)");
    EXPECT_EQ(e[1].equipo, "Brasil");
    EXPECT_EQ(e[1].porteros, "");
    EXPECT_EQ(e[2].porteros, "");
    EXPECT_EQ(e[2].delanteros, "");
}

// The text alone cannot tell an empty position from one that was not sent, so each has a hay_
// flag. It is true for "" and false for a missing member, a null or a number.
TEST_F(ModeloTest, SquadPositionsKnowAbsentFromEmpty) {
    const json squads = {{"squads", json::array({
                                        {{"team", "A"}, {"porteros", "X"}, {"defensores", ""}},
                                        {{"team", "B"}, {"porteros", nullptr}, {"delanteros", 9}},
                                    })}};
    ASSERT_TRUE(cargarData::cargarPlantillas(squads.dump()).ok);
    const auto& e = cargarData::retornarEquipos();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_TRUE(e[0].hay_porteros);
    EXPECT_TRUE(e[0].hay_defensas);
    EXPECT_FALSE(e[0].hay_centrocampistas);
    EXPECT_FALSE(e[0].hay_delanteros);
    EXPECT_FALSE(e[1].hay_porteros);  // null
    EXPECT_FALSE(e[1].hay_delanteros);  // not a text
    EXPECT_EQ(e[1].delanteros, "");
}

TEST_F(ModeloTest, EmptySquadsArrayLoadsAnEmptyList) {
    ASSERT_TRUE(cargarData::cargarPlantillas(R"({"squads": [{"team": "A"}, {"team": "B"}]})").ok);
    // An empty list is a valid document: the two squads of the first load go away, where a body
    // without "squads" would have left them in place.
    ASSERT_TRUE(cargarData::cargarPlantillas(R"({"squads": []})").ok);
    EXPECT_TRUE(cargarData::retornarEquipos().empty());
}

TEST_F(ModeloTest, BadSquadsBodyLeavesTheSquadsAsTheyWere) {
    ASSERT_TRUE(cargarData::cargarPlantillas(R"({"squads": [{"team": "A"}]})").ok);
    log.clear();
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"", "Datos nulos"},
        {"null", "Datos nulos"},
        {R"({"squads": [{"team")", "Datos inválidos: no es JSON"},
        {R"({"fixtures": []})", "Datos inválidos: falta squads"},
        {R"({"squads": "none"})", "Datos inválidos: squads no es una lista"},
        {R"("squads")", "Datos inválidos: no es un objeto"},
    };
    // Squad A is loaded once, before the loop, so it has to survive the refusals one after
    // another. Clearing the log on each turn lets the comparison prove one line per body.
    for (const auto& [cuerpo, linea] : casos) {
        log.clear();
        const auto r = cargarData::cargarPlantillas(cuerpo);
        EXPECT_FALSE(r.ok) << cuerpo;
        EXPECT_EQ(r.linea_log, linea) << cuerpo;
        EXPECT_EQ(log, std::vector<std::string>{linea}) << cuerpo;
        ASSERT_EQ(cargarData::retornarEquipos().size(), 1u) << cuerpo;
        EXPECT_EQ(cargarData::retornarEquipos()[0].equipo, "A");
    }
}

// Skipping closes the gap: C moves up to index 1. The position in the list is therefore not the
// position in the feed.
TEST_F(ModeloTest, SquadThatIsNotAnObjectIsSkippedAndCounted) {
    ASSERT_TRUE(cargarData::cargarPlantillas(R"({"squads": [{"team": "A"}, [], {"team": "C"}]})").ok);
    ASSERT_EQ(cargarData::retornarEquipos().size(), 2u);
    EXPECT_EQ(cargarData::retornarEquipos()[1].equipo, "C");
    EXPECT_EQ(log, std::vector<std::string>{"Documento de plantillas: 1 omitidos (plantilla, no es un objeto: 1)"});
}

}  // namespace

/*
 * Checks how standings rows and scorers are read, sorted and filtered when a document is loaded.
 * Helpers build rows whose values can be given any JSON type, cargar loads them with an empty
 * fixtures list, and the tests read retornarPosiciones and retornarGoleadores. Rows are sorted by
 * values computed on loading, while the values sent by the feed stay readable as they came. Bad
 * rows are dropped and counted in one log line for the document.
 */
#include "Soporte.h"

namespace {

using namespace soporte;

// The values are taken as JSON so that a test can send text or null where a number belongs. A null
// diferencia, the default, is sent as 0, so this helper cannot produce a row with a null
// goalDifference.
json fila(const char* equipo, json puntos, json goles, json contra, json diferencia = nullptr) {
    json f = {{"teamName", equipo},
              {"playedGames", 3},
              {"goals", goles},
              {"goalsAgainst", contra},
              {"points", puntos}};
    f["goalDifference"] = diferencia.is_null() ? json(0) : diferencia;
    return f;
}

// Both lists are in sorted order, and posiciones holds places counted from 1. In MasGolesDesempata
// both teams have 6 points and a difference of 3 (4-1 and 5-2); Cinco wins with 5 goals to 4 and
// was second in the feed, hence {2, 1}.
struct CasoGrupo {
    const char* nombre;
    json grupo;
    std::vector<std::string> orden;  // equipos after sorting
    std::vector<int> posiciones;     // their feed places
};

class PosicionesTest : public ModeloTest, public testing::WithParamInterface<CasoGrupo> {};

// By points, then computed goal difference, then goals scored, then the feed's place.
TEST_P(PosicionesTest, RowOrder) {
    ASSERT_TRUE(cargar(documento(json::array(), json::array({GetParam().grupo}), json::array())).ok);
    ASSERT_EQ(cargarData::retornarPosiciones().size(), 1u);
    std::vector<std::string> orden;
    std::vector<int> posiciones;
    for (const auto& f : cargarData::retornarPosiciones()[0]) {
        orden.push_back(f.equipos);
        posiciones.push_back(f.posicion);
    }
    EXPECT_EQ(orden, GetParam().orden);
    EXPECT_EQ(posiciones, GetParam().posiciones);
}

// Text goals are compared as numbers: "10" beats 9, though as text it would sort before it. The
// feed's own difference is ignored: Dice claims 10 but has 2-1 = 1, Calcula claims -5 but has 3-1
// = 2 and goes first. Fractions count: Mas has 0.5, ahead of Cero with 0 and Menos with -3; cut to
// whole numbers, Mas would tie with Cero and lose on goals. Lower-casing is ASCII only, so "PERÚ"
// becomes "perÚ".
INSTANTIATE_TEST_SUITE_P(
    Grupos, PosicionesTest,
    testing::Values(CasoGrupo{"MasGolesDesempata",
                              json::array({fila("Cuatro", 6, 4, 1), fila("Cinco", 6, 5, 2)}),
                              {"cinco", "cuatro"},
                              {2, 1}},
                    CasoGrupo{"IgualesMantienenElOrden",
                              json::array({fila("B", 4, 3, 3), fila("A", 4, 3, 3), fila("C", 4, 3, 3)}),
                              {"b", "a", "c"},
                              {1, 2, 3}},
                    CasoGrupo{"PuntosAntesQueDiferencia",
                              json::array({fila("Seis", 6, 9, 0), fila("Siete", 7, 3, 2)}),
                              {"siete", "seis"},
                              {2, 1}},
                    CasoGrupo{"GolesEnTextoComoNumeros",
                              json::array({fila("Nueve", 4, 9, 6), fila("Diez", 4, "10", "7")}),
                              {"diez", "nueve"},
                              {2, 1}},
                    CasoGrupo{"DiferenciaDelFeedIgnorada",
                              json::array({fila("Dice", 3, 2, 1, 10), fila("Calcula", 3, 3, 1, -5)}),
                              {"calcula", "dice"},
                              {2, 1}},
                    CasoGrupo{"DiferenciaNegativa",
                              json::array({fila("Menos", 1, 1, 4), fila("Cero", 1, 2, 2),
                                           fila("Mas", 1, "0.5", "0")}),
                              {"mas", "cero", "menos"},
                              {3, 2, 1}},
                    CasoGrupo{"SoloMinusculasAscii",
                              json::array({fila("PERÚ", 0, 0, 0), fila("Côte D'Ivoire", 0, 0, 0)}),
                              {"perÚ", "côte d'ivoire"},
                              {1, 2}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ModeloTest, StandingsRowsWithWrongTypesAreSkippedAndCounted) {
    json sin_nombre = fila("X", 3, 1, 0);
    sin_nombre["teamName"] = 7;
    json sin_puntos = fila("X", 3, 1, 0);
    sin_puntos.erase("points");
    // Goals may come as text, but the whole text must be a finite number: "diez", "1e999", "" and
    // "2 " all fail, while "2" in the last row passes. Points are stricter, and the text "3" is
    // refused.
    const json grupo1 =
        json::array({fila("A", 3, 1, 0), "fila", sin_nombre, fila("X", 3, "diez", 0),
                     fila("X", 3, 1, nullptr), fila("X", "3", 1, 0), sin_puntos, fila("X", 3, "1e999", 0),
                     fila("X", 3, "", 0), fila("X", 3, "2 ", 0), fila("B", 1, "2", 0)});
    const auto cuerpo = documento(
        json::array(), json::array({grupo1, "grupo", json::array({fila("C", 0, 0, 0)})}), json::array());
    ASSERT_TRUE(cargar(cuerpo).ok);
    const auto& grupos = cargarData::retornarPosiciones();
    ASSERT_EQ(grupos.size(), 3u);
    ASSERT_EQ(grupos[0].size(), 2u);
    EXPECT_EQ(grupos[0][0].equipos, "a");
    EXPECT_EQ(grupos[0][1].equipos, "b");
    // Places count the skipped rows too: B is the second row kept but the eleventh sent.
    EXPECT_EQ(grupos[0][1].posicion, 11);
    EXPECT_TRUE(grupos[1].empty());  // kept in place so the next group stays third
    ASSERT_EQ(grupos[2].size(), 1u);
    EXPECT_EQ(grupos[2][0].equipos, "c");
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Documento de partidos: 10 omitidos (fila, no es un objeto: 1; fila, teamName no es un "
                       "texto: 1; fila, goals no es un número: 4; fila, goalsAgainst no es un número: 1; "
                       "fila, points no es un número: 2; grupo, no es una lista: 1)"}));
}

// Sorting needs numbers, but the row keeps what was sent: "5" remains a text and "+4" keeps its
// sign. comoTexto works for both kinds, giving "7" for the number 7.
TEST_F(ModeloTest, StandingsKeepTheFeedValuesAsSent) {
    ASSERT_TRUE(cargar(documento(json::array(), json::array({json::array({fila("Peru", 7, "5", 1, "+4")})}),
                                 json::array()))
                    .ok);
    const auto& f = cargarData::retornarPosiciones()[0][0];
    EXPECT_EQ(f.goles_favor.texto(), "5");
    EXPECT_EQ(f.goles_contra.numero(), 1.0);
    EXPECT_EQ(f.diferencia_gol.comoTexto(), "+4");
    EXPECT_EQ(f.puntos.comoTexto(), "7");
    EXPECT_EQ(f.partidos_jugados.comoTexto(), "3");
}

// Parameters are JSON so that a test can put a wrong type in any of the three members.
json goleador(json jugador, json goles, json equipo = "Perú") {
    return {{"player", jugador}, {"team", equipo}, {"goals", goles}};
}

// Names are compared byte by byte and keep their case, unlike the team names in the standings, so
// "Alfa" and "alfa" are two scorers with Zeta between them.
TEST_F(ModeloTest, ScorersByGoalsThenNameBytes) {
    const auto cuerpo =
        documento(json::array(), json::array(),
                  json::array({goleador("Zeta", 3), goleador("Alfa", 3), goleador("Cuatro", 4),
                               goleador("alfa", 3), goleador("Ángel", 3), goleador("Uno", 1)}));
    ASSERT_TRUE(cargar(cuerpo).ok);
    std::vector<std::string> orden;
    for (const auto& g : cargarData::retornarGoleadores()) orden.push_back(g.jugador);
    // Upper-case ASCII before lower-case, multi-byte letters after both.
    EXPECT_EQ(orden, (std::vector<std::string>{"Cuatro", "Alfa", "Zeta", "alfa", "Ángel", "Uno"}));
    EXPECT_EQ(cargarData::retornarGoleadores()[0].cantidad_goles, 4);
    EXPECT_EQ(cargarData::retornarGoleadores()[0].equipo, "Perú");
}

TEST_F(ModeloTest, ScorersWithWrongTypesAreSkippedAndCounted) {
    // Goals must be a whole number: "2" is a text and 2.5 has a fraction. 1e12 is whole but
    // refused as well, being beyond a 32-bit int, while 2.0 is accepted as 2. A and F then tie on
    // goals and are ordered by name.
    const auto cuerpo = documento(
        json::array(), json::array(),
        json::array({goleador("A", 2), 4, goleador(nullptr, 2), goleador("B", 2, 5), goleador("C", "2"),
                     goleador("D", 2.5), goleador("E", 1e12), goleador("F", 2.0)}));
    ASSERT_TRUE(cargar(cuerpo).ok);
    ASSERT_EQ(cargarData::retornarGoleadores().size(), 2u);
    EXPECT_EQ(cargarData::retornarGoleadores()[0].jugador, "A");
    EXPECT_EQ(cargarData::retornarGoleadores()[1].jugador, "F");
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Documento de partidos: 6 omitidos (goleador, no es un objeto: 1; goleador, player no es "
                       "un texto: 1; goleador, team no es un texto: 1; goleador, goals no es un número entero: 3)"}));
}

}  // namespace

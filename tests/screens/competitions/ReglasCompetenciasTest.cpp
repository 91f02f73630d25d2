// The rules of the competition screens: the members' table, the markers of every kind of table,
// the relegation table's count-down and a team's goal average.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Escenas.h"
#include "data/NodoFeed.h"
#include "screens/competitions/ReglasCompetencias.h"

namespace {

namespace R = ReglasCompetencias;
using R::Marcador;

// One table length with the list rows, counted from 1, that should carry the strip. filas must be
// at least 1, because the test reads the first and last number.
struct CasoDescenso {
    const char* nombre;
    std::size_t filas;
    std::vector<std::size_t> marcadas;  // list rows with the red strip
};

class Descenso : public testing::TestWithParam<CasoDescenso> {};

// Row i of n shows n - i + 1: of 20 rows, row 1 shows 20 and row 20 shows 1. The marker rule sees
// the row alone, not the length, so rows 25 and 26 get the strip just where the table reaches
// them: with 26 rows, but not with 20 or 24.
TEST_P(Descenso, CountsDownFromTheRowCountAndMarksTheEnds) {
    const CasoDescenso& c = GetParam();
    std::vector<std::size_t> numeros, marcadas;
    for (std::size_t i = 1; i <= c.filas; ++i) {
        numeros.push_back(R::numeroDescenso(i, c.filas));
        if (R::marcadorDescenso(i) == Marcador::descenso) marcadas.push_back(i);
    }
    EXPECT_EQ(numeros.front(), c.filas);
    EXPECT_EQ(numeros.back(), 1u);
    for (std::size_t i = 1; i < numeros.size(); ++i) EXPECT_EQ(numeros[i], numeros[i - 1] - 1);
    EXPECT_EQ(marcadas, c.marcadas);
}

INSTANTIATE_TEST_SUITE_P(Filas, Descenso,
                         testing::Values(CasoDescenso{"twenty", 20, {1, 2}},
                                         CasoDescenso{"twentyFour", 24, {1, 2}},
                                         CasoDescenso{"twentySix", 26, {1, 2, 25, 26}}),
                         [](const auto& info) { return std::string(info.param.nombre); });

struct CasoMarcador {
    const char* nombre;
    // A plain function pointer lets one test body run the three rules. It takes the place alone,
    // so such a rule cannot depend on how many teams the table holds.
    Marcador (*regla)(std::size_t);
    std::vector<Marcador> esperados;  // places 1, 2, ...
};

class Marcadores : public testing::TestWithParam<CasoMarcador> {};

TEST_P(Marcadores, FollowThePlace) {
    const CasoMarcador& c = GetParam();
    // The list counts from 0 and the places from 1, hence i + 1. Places past the end of esperados
    // are not compared, so a list must run beyond the last marker to pin where the markers stop.
    for (std::size_t i = 0; i < c.esperados.size(); ++i)
        EXPECT_EQ(c.regla(i + 1), c.esperados[i]) << "place " << i + 1;
}

constexpr Marcador kC = Marcador::clasificado, kS = Marcador::segundo, kN = Marcador::ninguno;
INSTANTIATE_TEST_SUITE_P(
    Tablas, Marcadores,
    testing::Values(CasoMarcador{"cupGroup", R::marcadorCopa, {kC, kC, kS, kN, kN}},
                    CasoMarcador{"leagueTable", R::marcadorLiga, {kC, kC, kC, kC, kC, kC, kC, kC, kN, kN, kN}},
                    CasoMarcador{"playoffGroup", R::marcadorCuadrangular, {kC, kN, kN, kN}}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoMiembro {
    const char* modulo;
    R::Clase clase;
    // Accessors are compared by address and not called here. A nullptr stands for a member without
    // that list.
    std::vector<std::vector<cargarData::FilaPosicion>>& (*posiciones)();
    std::vector<cargarData::Goleador>& (*goleadores)();
    std::string segunda_leyenda, fase;
    R::Cuadro cuadro;
};

class Miembros : public testing::TestWithParam<CasoMiembro> {};

TEST_P(Miembros, CarryTheirAccessorsAndTexts) {
    const CasoMiembro& c = GetParam();
    const R::Miembro* m = R::miembro(c.modulo);
    ASSERT_NE(m, nullptr);
    EXPECT_NE(Escenas::buscar(c.modulo), nullptr) << "not in the scene registry";
    EXPECT_EQ(m->clase, c.clase);
    EXPECT_EQ(m->posiciones, c.posiciones);
    EXPECT_EQ(m->goleadores, c.goleadores);
    EXPECT_EQ(m->segunda_leyenda, c.segunda_leyenda);
    EXPECT_EQ(m->fase, c.fase);
    // The cup and league rows leave cuadro value-initialised with {}, so comparing it there would
    // mean nothing.
    if (c.clase == R::Clase::eliminatoria) {
        EXPECT_EQ(m->cuadro, c.cuadro);
    }
}

using namespace cargarData;
INSTANTIATE_TEST_SUITE_P(
    Tabla, Miembros,
    testing::Values(
        CasoMiembro{"TablaCopaAmerica", R::Clase::copa, retornarPosicionesCopaAmerica, retornarGoleadoresCopaAmerica,
                    "Clasificado como posible mejor tercero", "Copa América", {}},
        CasoMiembro{"TablaChampions", R::Clase::copa, retornarPosicionesChampions, retornarGoleadoresChampions,
                    "Clasificado para la Europa League", "Champions League", {}},
        CasoMiembro{"TablaLibertadores", R::Clase::copa, retornarPosicionesLibertadores,
                    retornarGoleadoresLibertadores, "Clasificado para la Copa Sudamericana", "Copa Libertadores", {}},
        CasoMiembro{"TablaColombia", R::Clase::liga, retornarPosicionesColombia, retornarGoleadoresColombia, "",
                    "Liga Águila", {}},
        CasoMiembro{"TablaSudamericana", R::Clase::eliminatoria, nullptr, retornarGoleadoresSudamericana, "", "",
                    R::Cuadro::con_goleadores},
        CasoMiembro{"TablaCopaColombia", R::Clase::eliminatoria, nullptr, nullptr, "", "", R::Cuadro::solo},
        CasoMiembro{"TablaTipoCopa", R::Clase::eliminatoria, nullptr, nullptr, "", "", R::Cuadro::con_edicion}),
    [](const auto& info) { return std::string(info.param.modulo); });

// "Tabla" is a prefix of the seven module names, so its miss shows that the lookup wants the whole
// name. Adding a member breaks the count, which is the cue to extend the cases above too.
TEST(MiembrosTabla, HoldsTheSevenAndNothingElse) {
    EXPECT_EQ(R::miembros().size(), 7u);
    EXPECT_EQ(R::miembro("Tabla"), nullptr);
    EXPECT_EQ(R::miembro(""), nullptr);
}

// 10 goals in 4 matches give 2.5, and 5 in 3 stay 5/3. A number sent as JSON text counts like a
// number. With 0 matches or an absent goals value the result is not finite, so callers must test
// for that before showing it.
TEST(Promedio, IsGoalsPerMatchUnroundedAndNotFiniteWithoutAMatch) {
    const auto valor = [](const char* json) { return cargarData::crearValor(nlohmann::json::parse(json)); };
    EXPECT_DOUBLE_EQ(R::promedio(valor("10"), valor("4")), 2.5);
    EXPECT_DOUBLE_EQ(R::promedio(valor("\"5\""), valor("3")), 5.0 / 3);
    EXPECT_FALSE(std::isfinite(R::promedio(valor("3"), valor("0"))));
    EXPECT_FALSE(std::isfinite(R::promedio(cargarData::ValorFeed(), valor("2"))));
}

TEST(Titulo, PutsTheNameIntoCapitalsAccentsIncluded) {
    EXPECT_EQ(R::titulo("es", "Liga Colombiana"), "LIGA COLOMBIANA");
    EXPECT_EQ(R::titulo("es", "Copa América"), "COPA AMÉRICA");
}

// A name is refused when it is empty, holds a slash or backslash, or begins with a dot.
TEST(NombreImagen, StaysInsideTheDocumentsFolder) {
    EXPECT_TRUE(R::nombreImagenValido("img_copaamerica"));
    for (const char* malo : {"", "../db", "a/b", "a\\b", ".oculto", ".."}) EXPECT_FALSE(R::nombreImagenValido(malo)) << malo;
}

}  // namespace

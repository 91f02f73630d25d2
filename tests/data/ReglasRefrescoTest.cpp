// When the live refresh asks again, and what a new document changed in the match list.
#include "data/ReglasRefresco.h"

#include <gtest/gtest.h>

#include "Soporte.h"

namespace {

using soporte::json;
using soporte::utc;

constexpr const char* kInicio = "2019-06-15T22:00:00Z";

class CuandoRefrescar : public soporte::ModeloTest {
  protected:
    // Returns a copy of the match list, so that a test can hold several states side by side
    // although each load replaces the model.
    std::vector<cargarData::Partido> modelo(const json& fixtures) {
        EXPECT_TRUE(cargar(soporte::documento(fixtures)).ok);
        return partidos();
    }
};

// proximaConsulta takes the matches, the present time, the number of failures so far and the
// normal period, here 30 seconds. It returns the seconds to wait, or nothing when there is no
// reason to ask again. An hour before kick-off that is 3600 - 600 = 3000.
TEST_F(CuandoRefrescar, EnVivoOPorEmpezarPideElPeriodoYSinoEsperaHastaDiezMinutosAntes) {
    const std::int64_t inicio = utc(kInicio);
    const auto programado = modelo(json::array({soporte::fixture(kInicio)}));
    struct Caso {
        const char* nombre;
        std::int64_t ahora;
        std::optional<std::int64_t> espera;
    };
    const Caso casos[] = {
        {"una hora antes: hasta diez minutos antes", inicio - 3600, 3000},
        {"diez minutos antes: el periodo", inicio - 600, 30},
        {"empezado y aún sin estado en vivo", inicio + 60, 30},
        {"tres horas después sin noticias: nada", inicio + 3 * 3600, std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ReglasRefresco::proximaConsulta(programado, c.ahora, 0, 30), c.espera) << c.nombre;

    const auto vivo = modelo(json::array({soporte::fixture(kInicio, soporte::kCopa, "Peru", "Chile", "LIVE")}));
    EXPECT_EQ(ReglasRefresco::proximaConsulta(vivo, inicio + 9 * 3600, 0, 30), 30) << "live is live, whenever";
    const auto terminado =
        modelo(json::array({soporte::fixture(kInicio, soporte::kCopa, "Peru", "Chile", "FINISHED")}));
    // The status outweighs the clock: one minute after kick-off a match still marked as scheduled
    // asks every 30 seconds, a finished one not at all.
    EXPECT_FALSE(ReglasRefresco::hayPartidoEnJuego(terminado, inicio + 60));
    EXPECT_EQ(ReglasRefresco::proximaConsulta(terminado, inicio + 60, 0, 30), std::nullopt);
}

TEST_F(CuandoRefrescar, TrasUnFalloEspera30_60_120YLuegoCincoMinutosAunSinPartido) {
    const int fallos[] = {1, 2, 3, 4, 9};
    const std::int64_t esperas[] = {30, 60, 120, 300, 300};
    // The wait doubles from 30 to 120 and then stays at 300. The match list is empty here, so the
    // failure alone is what makes proximaConsulta return a wait.
    for (std::size_t i = 0; i < std::size(fallos); ++i) {
        EXPECT_EQ(ReglasRefresco::esperaTrasFallo(fallos[i]), esperas[i]) << fallos[i];
        EXPECT_EQ(ReglasRefresco::proximaConsulta({}, 0, fallos[i], 30), esperas[i]) << fallos[i];
    }
}

TEST_F(CuandoRefrescar, SoloUnaEliminatoriaQueTerminaPideDeNuevoPlantillasYCuadro) {
    const std::string cuartos = "Copa América | Cuartos de Final";
    const std::string grupos = "Copa América | Fase de Grupos";
    // Only phase and status differ between the lists. Two calls inside one expression may run in
    // either order, which does no harm because each returns its own copy.
    const auto con = [&](const std::string& fase, const char* estado) {
        return modelo(json::array({soporte::fixture(kInicio, fase, "Brasil", "Paraguay", estado)}));
    };
    // The arguments are the state before and the state after: what counts is the step into
    // FINISHED, not being finished.
    EXPECT_TRUE(ReglasRefresco::terminoEliminatoria(con(cuartos, "PENALTIES"), con(cuartos, "FINISHED")));
    EXPECT_FALSE(ReglasRefresco::terminoEliminatoria(con(cuartos, "FINISHED"), con(cuartos, "FINISHED")));
    EXPECT_FALSE(ReglasRefresco::terminoEliminatoria(con(grupos, "LIVE"), con(grupos, "FINISHED")));
    EXPECT_FALSE(ReglasRefresco::terminoEliminatoria(con(cuartos, "LIVE"), con(cuartos, "LIVE")));
}

TEST_F(CuandoRefrescar, SoloLasFilasQueCambianYLaListaEnteraSiSuFormaCambia) {
    json a = soporte::fixture("2019-06-15T19:00:00Z", soporte::kCopa, "Peru", "Chile", "LIVE");
    json b = soporte::fixture(kInicio, soporte::kCopa, "Argentina", "Colombia", "LIVE");
    a["result"] = {{"goalsHomeTeam", 0}, {"goalsAwayTeam", 0}};
    b["result"] = {{"goalsHomeTeam", 0}, {"goalsAwayTeam", 0}};
    const auto antes = modelo(json::array({a, b}));
    EXPECT_TRUE(ReglasRefresco::compararPartidos(antes, modelo(json::array({a, b}))).vacio());

    // Changes are made on copies, so a and b stay the common starting point at 0-0.
    json b_gol = b;
    b_gol["result"]["goalsAwayTeam"] = 1;
    const auto gol = ReglasRefresco::compararPartidos(antes, modelo(json::array({a, b_gol})));
    EXPECT_FALSE(gol.estructura);
    // The matches are reported by numbers that start at 1: a, the earlier one, is 1 and b is 2.
    EXPECT_EQ(gol.partidos, std::vector<int>{2});

    json a_evento = a;
    // A red card leaves score and status alone, yet the row still has to be reported.
    a_evento["events"] = json::array({{{"red", "L-30' Carlos Zambrano"}}});
    json a_fin = a;
    a_fin["status"] = "FINISHED";
    EXPECT_EQ(ReglasRefresco::compararPartidos(antes, modelo(json::array({a_evento, b}))).partidos,
              std::vector<int>{1});
    EXPECT_EQ(ReglasRefresco::compararPartidos(antes, modelo(json::array({a_fin, b_gol}))).partidos,
              (std::vector<int>{1, 2}));

    // The number of matches and their order stay the same, but b moves to another day, and that
    // alone counts as a change of structure. So does a match that disappears.
    json b_movido = b;
    b_movido["date"] = "2019-06-16T22:00:00Z";
    EXPECT_TRUE(ReglasRefresco::compararPartidos(antes, modelo(json::array({a, b_movido}))).estructura);
    EXPECT_TRUE(ReglasRefresco::compararPartidos(antes, modelo(json::array({a}))).estructura);
}

}  // namespace

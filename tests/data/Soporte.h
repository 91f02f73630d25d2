/*
 * Puts the model tests on a common footing: the model is emptied before and after each one, and
 * short builders supply the feed text. A test makes matches with fixture, wraps them with
 * documento, passes the text to cargar, then checks the result, the log or the lists behind
 * partidos and dias. Those two return references, so a test sees the loaded model itself.
 */
#pragma once
// Shared pieces of the model tests: a fresh module, captured log lines, a time zone, feed builders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/Lectores.h"
#include "data/Modelo.h"
#include "engine/core/Log.h"
#include "tests/support/ZonaHoraria.h"

namespace soporte {

using nlohmann::json;

inline const std::string kCopa = "Copa América 2016 | Fase de Grupos";

using apptest::Zona;

inline json fixture(const std::string& date, const std::string& stage = kCopa,
                    const std::string& local = "Peru", const std::string& visitante = "Chile",
                    const std::string& status = "TIMED") {
    return {{"homeTeamName", local},
            {"awayTeamName", visitante},
            {"date", date},
            {"status", status},
            {"stage", stage}};
}

// The last two arguments default to empty arrays, so a feed with matches only still carries all
// three keys.
inline std::string documento(json fixtures, json standings = json::array(), json scorers = json::array()) {
    return json{{"fixtures", std::move(fixtures)},
                {"standingsCopaAmerica", std::move(standings)},
                {"topScorersCopaAmerica", std::move(scorers)}}
        .dump();
}

inline std::int64_t utc(const std::string& date) { return cargarData::leerFechaFeed(date).value(); }

// Every test starts from an empty model in UTC and keeps the log lines it caused.
class ModeloTest : public testing::Test {
  protected:
    void SetUp() override {
        cargarData::reiniciarModelo();
        // The line is copied because a string_view does not own its text. The sink also holds
        // this, so TearDown has to replace it before the fixture is destroyed.
        engine::setLogSink([this](std::string_view l) { log.emplace_back(l); });
    }
    void TearDown() override {
        engine::setLogSink({});
        cargarData::reiniciarModelo();
    }

    cargarData::ResultadoPartidos cargar(const std::string& cuerpo, const std::string& idioma = "es",
                                         std::int64_t ahora = 0, bool recordatorios = true) {
        cargarData::OpcionesCarga op;
        op.idioma = idioma;
        op.ahora_utc = ahora;
        op.recordatorios = recordatorios;
        return cargarData::cargarPartidos(cuerpo, op);
    }

    static std::vector<cargarData::Partido>& partidos() { return cargarData::retornarPartidos().second; }
    static std::vector<cargarData::DiaPartidos>& dias() { return cargarData::retornarPartidos().first; }

    // Built before SetUp and destroyed after TearDown, so both resets also run in this zone.
    Zona zona{"UTC0"};
    std::vector<std::string> log;
};

}  // namespace soporte

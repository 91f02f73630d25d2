// The fixtures step against a bare parse of the same body: the step decodes once and moves the
// feed values into the model, so it should cost little more than the parse itself.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "data/Lectores.h"
#include "data/Modelo.h"
#include "engine/core/Log.h"

namespace {

using nlohmann::json;

// Builds one squad whose names depend on semilla: seed 3 numbers its players 33 to 43. Callers
// pass 2i and 2i+1 for match i, so no two squads in the document share a player name.
json alineacion(int semilla) {
    json jugadores = json::array();
    for (int i = 0; i < 11; ++i) {
        // The positions add up to the 4-4-2 stated below: index 0 is the keeper, 1 to 4 defend, 5
        // to 8 play midfield, 9 and 10 attack.
        jugadores.push_back({{"name", "Jugador Apellido " + std::to_string(semilla * 11 + i)},
                             {"number", i + 1},
                             {"position", i == 0 ? "GK" : (i < 5 ? "DF" : (i < 9 ? "MF" : "FW"))},
                             {"x", 0.1 * i},
                             {"y", 0.05 * (i % 4)}});
    }
    json suplentes = json::array();
    for (int i = 0; i < 5; ++i)
        suplentes.push_back(
            {{"name", "Suplente Apellido " + std::to_string(semilla * 5 + i)}, {"number", 12 + i}});
    return {{"formation", "4-4-2"},
            {"coach", "Director Técnico"},
            {"players", jugadores},
            {"substitutes", suplentes}};
}

// Everything is derived from the loop indices with no randomness, so each run measures exactly the
// same bytes.
std::string documentoSintetico(int n_partidos) {
    const char* fases[] = {"Copa América 2019 | Fase de Grupos", "Copa América 2019 | Cuartos de Final",
                           "Copa América 2019 | Semifinales", "Copa América 2019 | Final"};
    const char* estados[] = {"FINISHED", "TIMED", "LIVE", "POSTPONED", "TBD"};
    json fixtures = json::array();
    for (int i = 0; i < n_partidos; ++i) {
        json eventos = json::array();
        for (int e = 0; e < 12; ++e) {
            // Minutes run from 3' to 58', and the three types take turns, which gives four events
            // of each type per match.
            eventos.push_back({{"minute", std::to_string(3 + e * 5) + "'"},
                               {"type", e % 3 == 0 ? "goal" : (e % 3 == 1 ? "yellowCard" : "substitution")},
                               {"team", e % 2 + 1},
                               {"player", "Jugador Apellido " + std::to_string(i * 12 + e)},
                               {"detail", "Asistencia de Otro Jugador"}});
        }
        char fecha[32];
        // Days stay within 1 to 28, so they exist in any month, and the month stays valid up to
        // 14000 matches. Match 4999 gets month 6+2, day 1+62%28, hour 34993%24 and minute 3*15:
        // 2019-08-07T01:45:00Z.
        std::snprintf(fecha, sizeof fecha, "2019-%02d-%02dT%02d:%02d:00Z", 6 + (i / 2000), 1 + (i / 80) % 28,
                      (i * 7) % 24, (i % 4) * 15);
        fixtures.push_back(
            {{"homeTeamName", "Selección Local " + std::to_string(i % 40)},
             {"awayTeamName", "Selección Visitante " + std::to_string((i + 7) % 40)},
             {"result", {{"goalsHomeTeam", i % 4}, {"goalsAwayTeam", i % 3}}},
             {"date", fecha},
             {"status", estados[i % 5]},
             {"stage", fases[(i / 7) % 4]},
             {"message", "Partido número " + std::to_string(i)},
             {"nextRound", i % 2 + 1},
             {"events", eventos},
             {"posession", {{"local", "54%"}, {"visitor", "46%"}}},
             {"localSquad", alineacion(2 * i)},
             {"visitorSquad", alineacion(2 * i + 1)},
             {"stadium", "Estadio Nacional " + std::to_string(i % 12)},
             {"tv", "Canal Uno, Canal Dos, Canal Tres"},
             {"penalties", {{"local", json::array({1, 1, 0, 1})}, {"visitor", json::array({1, 0, 1, 0})}}},
             {"place", "Ciudad"},
             {"goals", json::array()}});
    }
    json grupos = json::array();
    for (int g = 0; g < 12; ++g) {
        json filas = json::array();
        for (int f = 0; f < 4; ++f) {
            // Odd rows carry goals as text and even rows as a number, so the load meets both
            // forms: row 1 has "2", row 2 has 4. The difference agrees with the other two fields:
            // row 3 scores 6, concedes 0 and gets 6.
            filas.push_back({{"teamName", "Equipo " + std::to_string(g * 4 + f)},
                             {"playedGames", 3},
                             {"goals", f % 2 ? json(std::to_string(f * 2)) : json(f * 2)},
                             {"goalsAgainst", 3 - f},
                             {"goalDifference", f * 2 - 3 + f},
                             {"points", (f * 5) % 9}});
        }
        grupos.push_back(filas);
    }
    json goleadores = json::array();
    for (int i = 0; i < 200; ++i)
        goleadores.push_back(
            {{"player", "Goleador " + std::to_string(i)}, {"team", "Equipo"}, {"goals", i % 9}});
    return json{
        {"fixtures", fixtures}, {"standingsCopaAmerica", grupos}, {"topScorersCopaAmerica", goleadores}}
        .dump();
}

const std::string& cuerpo() {
    // Built once, on the first call. Both benchmarks ask for it ahead of their timed loop, so
    // generating it is never part of a measurement.
    static const std::string c = documentoSintetico(5000);
    return c;
}

// The reference figure: parsing the text and destroying the resulting tree, with no model
// involved.
void BM_ParseSolo(benchmark::State& state) {
    const std::string& c = cuerpo();
    for (auto _ : state) {
        json j = json::parse(c);
        // Keeps the optimizer from discarding a result that nothing else reads.
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(c.size()));
    state.counters["MB"] = static_cast<double>(c.size()) / 1e6;
}

void BM_CargarPartidos(benchmark::State& state) {
    const std::string& c = cuerpo();
    // Log lines are swallowed so that writing them does not count as load time.
    engine::setLogSink([](std::string_view) {});
    // Done once, outside the loop: the first iteration fills an empty model, and later ones load
    // over the result of the one before.
    cargarData::reiniciarModelo();
    cargarData::OpcionesCarga op;
    op.idioma = "es";
    op.ahora_utc = 0;  // every match still to come: a reminder each
    std::size_t recordatorios = 0;
    for (auto _ : state) {
        auto r = cargarData::cargarPartidos(c, op);
        // A refused body is reported as an error, since its short time would otherwise pass for a
        // fast load.
        if (!r.ok) state.SkipWithError("load failed");
        recordatorios = r.recordatorios.size();
        benchmark::DoNotOptimize(r);
    }
    // Uses the same body size as the bare parse, so the two throughput figures can be compared
    // directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(c.size()));
    // The model has to be counted before the reset below empties it.
    state.counters["partidos"] = static_cast<double>(cargarData::retornarPartidos().second.size());
    state.counters["recordatorios"] = static_cast<double>(recordatorios);
    cargarData::reiniciarModelo();
    engine::setLogSink({});
}

BENCHMARK(BM_ParseSolo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CargarPartidos)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

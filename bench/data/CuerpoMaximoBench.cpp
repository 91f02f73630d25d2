// The largest body the HTTP client accepts (16 MiB), of several shapes, through the fixtures step:
// the peak of heap memory while it is parsed and the model built, against a 200 MB budget.
// Heap bytes are counted by this program's own operator new, so each case is measured alone.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <nlohmann/json.hpp>
#include <string>

#include "data/Lectores.h"
#include "data/Modelo.h"
#include "engine/core/Log.h"
#include "engine/services/Http.h"

namespace {

// enUso holds the bytes requested and not yet freed, and pico the highest value seen since it was
// last set. They are atomic because the replaced operator new serves every thread.
std::atomic<std::size_t> enUso{0}, pico{0};

// Puts a header in front of each block to remember its size, which liberar needs to subtract the
// same amount. The header is a full max_align_t, so the pointer handed out keeps malloc's
// alignment. If that type takes 32 bytes, a request for 100 allocates 132 and counts 100.
void* reservar(std::size_t n) {
    void* p = std::malloc(n + sizeof(std::max_align_t));
    if (!p) throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = n;
    const std::size_t ahora = enUso += n;
    std::size_t visto = pico.load();
    // A failed exchange reloads visto with the current peak, so the loop ends either when this
    // thread stores its value or when another has stored one at least as high.
    while (ahora > visto && !pico.compare_exchange_weak(visto, ahora)) {
    }
    return static_cast<char*>(p) + sizeof(std::max_align_t);
}

void liberar(void* p) {
    // Deleting null is legal, and there is no header in front of it to read.
    if (!p) return;
    void* base = static_cast<char*>(p) - sizeof(std::max_align_t);
    enUso -= *static_cast<std::size_t*>(base);
    std::free(base);
}

}  // namespace

// These replace the global operators for the whole program, libraries linked into it included. New
// and delete must stay paired, because liberar expects the header that reservar wrote. Direct
// malloc calls and over-aligned allocations are not counted.
void* operator new(std::size_t n) { return reservar(n); }
void* operator new[](std::size_t n) { return reservar(n); }
void operator delete(void* p) noexcept { liberar(p); }
void operator delete[](void* p) noexcept { liberar(p); }
void operator delete(void* p, std::size_t) noexcept { liberar(p); }
void operator delete[](void* p, std::size_t) noexcept { liberar(p); }

namespace {

using nlohmann::json;

constexpr double presupuestoMb = 200;
// Taken from the client's default settings, so the bodies follow that limit if it changes.
const std::size_t limite = static_cast<std::size_t>(engine::http::Settings{}.maxBodyBytes);

// `{"fixtures": [<item>, <item>, ...]}` filled up to the limit.
std::string lleno(const std::string& antes, const std::string& item, const std::string& despues) {
    std::string s = antes;
    s.reserve(limite);
    // Each step leaves room for the item, its comma and the closing text. Dropping the last comma
    // then makes the body at least one byte shorter than the limit.
    while (s.size() + item.size() + 1 + despues.size() <= limite) {
        s += item;
        s += ',';
    }
    if (s.back() == ',') s.pop_back();
    return s + despues;
}

std::string fixtureReal(int i) {
    json eventos = json::array();
    for (int e = 0; e < 12; ++e)
        eventos.push_back({{"minute", std::to_string(3 + e * 5) + "'"},
                           {"type", "goal"},
                           {"team", e % 2 + 1},
                           {"player", "Jugador Apellido " + std::to_string(e)}});
    json jugadores = json::array();
    for (int j = 0; j < 11; ++j) jugadores.push_back({{"name", "Jugador " + std::to_string(j)}, {"number", j + 1}});
    return json{{"homeTeamName", "Local " + std::to_string(i % 40)},
                {"awayTeamName", "Visitante"},
                {"result", {{"goalsHomeTeam", 1}, {"goalsAwayTeam", 0}}},
                {"date", "2019-06-14T20:00:00Z"},
                {"status", "FINISHED"},
                {"stage", "Copa América 2019 | Fase de Grupos"},
                {"events", eventos},
                {"localSquad", {{"players", jugadores}}},
                {"visitorSquad", {{"players", jugadores}}},
                {"tv", "Canal Uno"}}
        .dump();
}

// The shapes stress different ratios of text to parsed values. Shapes 3 and 4 put all their items
// into the events of a single match; the others repeat items of the fixtures list itself.
std::string cuerpo(int forma) {
    const std::string copa = R"({"stage": "Copa América 2019 | Final", "date": "2019-07-07T20:00:00Z", "events": [)";
    switch (forma) {
        case 0: return lleno(R"({"fixtures": [)", fixtureReal(1), "]}");
        case 1: return lleno(R"({"fixtures": [)", "{}", "]}");
        case 2: return lleno(R"({"fixtures": [)", R"({"stage": "Copa Oro 2019 | Final"})", "]}");
        case 3: return lleno(R"({"fixtures": [)" + copa, "{}", "]}]}");
        case 4: return lleno(R"({"fixtures": [)" + copa, "0", "]}]}");
        default: return lleno(R"({"fixtures": [)", R"("x")", "]}");
    }
}

// Indexed by forma, so the order must follow the cases in cuerpo, with the default as the last
// entry.
const char* const nombres[] = {"real fixtures", "empty items", "another competition", "empty events",
                               "numbers in events", "texts as items"};

void BM_CuerpoMaximo(benchmark::State& state) {
    const int forma = static_cast<int>(state.range(0));
    state.SetLabel(nombres[forma]);
    engine::setLogSink([](std::string_view) {});
    cargarData::OpcionesCarga op;
    op.idioma = "es";
    bool ok = false;
    std::size_t bytes = 0, partidos = 0;
    double picoMb = 0;
    for (auto _ : state) {
        // Clearing the model and building up to 16 MiB of text stay outside the timing.
        state.PauseTiming();
        cargarData::reiniciarModelo();
        std::string c = cuerpo(forma);
        bytes = c.size();
        // Read once the body exists, and the peak restarts from here; otherwise the temporary
        // copies made while building the text would count as the load's peak. The body is thus
        // part of base, which is why its size is added back below: a base of 20 MB and a peak of
        // 120 MB give 100 plus the body.
        const std::size_t base = enUso.load();
        pico = base;
        state.ResumeTiming();
        auto r = cargarData::cargarPartidos(c, op);
        ok = r.ok;
        partidos = cargarData::retornarPartidos().second.size();
        // The body itself is counted too: the app holds it while it parses.
        picoMb = double(pico.load() - base + bytes) / 1e6;
        benchmark::DoNotOptimize(r);
    }
    cargarData::reiniciarModelo();
    engine::setLogSink({});
    // These are units of a million bytes, so a full 16 MiB body shows as about 16.78.
    state.counters["body_MB"] = double(bytes) / 1e6;
    state.counters["peak_heap_MB"] = picoMb;
    state.counters["accepted"] = ok ? 1 : 0;
    state.counters["matches"] = double(partidos);
    if (picoMb > presupuestoMb) {
        static std::string mensaje;
        mensaje = std::string(nombres[forma]) + ": peak heap " + std::to_string(int(picoMb)) +
                  " MB, over the 200 MB budget";
        state.SkipWithError(mensaje.c_str());
    }
}

}  // namespace

// The range supplies forma 0 to 5, one run per entry of nombres. One iteration is enough, since
// the figure of interest is the peak and not an average time.
BENCHMARK(BM_CuerpoMaximo)->DenseRange(0, 5)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

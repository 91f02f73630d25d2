// Whole-process start-up against the floor, headless, on the demo feed over loopback.
//
// One interleaved run of three programs, round after round, so machine noise hits them alike:
//   - the floor (suelo): a bare SDL2 process that makes the same software renderer, loads one
//     font, draws one text and one picture and writes the PNG. Writing a PNG costs what its
//     content costs, so there are two floors, each with the picture that dominates the frame it is
//     held against: the splash logo for the first frame, the full-screen background for the list;
//   - the app to its first frame: spawn, the first frame drawn and written as PNG, exit;
//   - the app to the drawn matches list: spawn, frames until the list is drawn, PNG, exit.
// Prints min, median and max of each wall time, the median CPU time (user and system) and, apart,
// the PNG write that both hold; the ratios to the floor (taken within a round) of wall and CPU
// time, and the peak resident memory; exits 2 when a median CPU ratio or the peak misses its target.
// bench_arranque_suelo [--runs N]   (N rounds, default 15, after one warm-up round)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/Demo.h"
#include "bench/support/Hijo.h"
#include "engine/harness/Commands.h"
#include "engine/platform/Fonts.h"
#include "engine/platform/Platform.h"
#include "tools/feed/Server.h"

#ifndef SUELO_PROGRAMA
#error "SUELO_PROGRAMA names the floor program"
#endif

namespace {

constexpr double objetivo_lista = 2.0;          // times the floor
constexpr double objetivo_primer_cuadro = 1.3;  // times the floor
constexpr double objetivo_pico_mb = 36;
const char* const kAhora = "2019-06-28T19:30:00Z";

// ---- The child: the app with one bench line in its script.

// The PNG write timed apart: it costs what the picture's content costs, the same for the floor.
bool guardarPng(const std::string& archivo) {
    auto* p = engine::platform::current();
    const double antes = bench::monotonicoMs();
    const bool bien = p && p->saveScreenPng(archivo);
    std::printf("png-ms %f\n", bench::monotonicoMs() - antes);
    std::fflush(stdout);
    return bien;
}

void registrarLineas(const engine::RunOptions&) {
    using engine::harness::Command;
    engine::harness::addCommand("bench-primer-cuadro", [](const Command& c) -> std::string {
        engine::harness::advance(0);  // runs the posted start: the splash is built
        return guardarPng(c.rest) ? "" : "bench-primer-cuadro: no picture";
    });
    // The splash runs on virtual time and nothing is drawn until the list is there, as a headless
    // script would: what is timed is the work and the waiting on the way to the list.
    engine::harness::addCommand("bench-lista", [](const Command& c) -> std::string {
        auto* p = engine::platform::current();
        const double limite = bench::monotonicoMs() + 30'000;
        while (p && bench::monotonicoMs() < limite) {
            engine::harness::advance(16);
            if (bench::listaDibujada()) return guardarPng(c.rest) ? "" : "bench-lista: no picture";
        }
        return "bench-lista: no list within 30 s";
    });
}

// ---- The parent.

// Wall and CPU time, the PNG write they hold, and the peak memory, per round.
struct Serie {
    const char* nombre;
    std::vector<double> ms, cpu_ms, png_ms, pico_mb;
};

double pngMs(const std::string& salida) {
    const auto linea = bench::resultado(salida, "png-ms ");
    return linea ? std::atof(linea->c_str()) : -1;
}

void informeTiempo(const Serie& s) {
    auto m = [](const std::vector<double>& v) { return bench::percentil(v, 0.5); };
    std::printf("%-40s wall min %6.1f median %6.1f max %6.1f ms  cpu median %6.1f ms  png %5.1f ms  "
                "peak memory median %5.1f MB (max %5.1f)\n",
                s.nombre, bench::percentil(s.ms, 0), m(s.ms), bench::percentil(s.ms, 1), m(s.cpu_ms), m(s.png_ms),
                m(s.pico_mb), bench::percentil(s.pico_mb, 1));
}

// Ratios within a round, of wall time and of CPU time; the verdict is on CPU time, which the
// machine's load does not stretch (wall ratios moved from 1.3 to 2 with other work running).
bool informeRazon(const char* nombre, const Serie& s, const Serie& suelo, double objetivo) {
    std::vector<double> pared, cpu;
    for (std::size_t i = 0; i < s.ms.size(); ++i) {
        pared.push_back(s.ms[i] / suelo.ms[i]);
        cpu.push_back(s.cpu_ms[i] / suelo.cpu_ms[i]);
    }
    const double mediana = bench::percentil(cpu, 0.5);
    const bool bien = mediana <= objetivo;
    std::printf("%-40s wall median %5.2fx (min %5.2fx, max %5.2fx)  cpu median %5.2fx (min %5.2fx, max %5.2fx)"
                "   target %.1fx  %s\n",
                nombre, bench::percentil(pared, 0.5), bench::percentil(pared, 0), bench::percentil(pared, 1), mediana,
                bench::percentil(cpu, 0), bench::percentil(cpu, 1), objetivo, bien ? "ok" : "MISSED");
    return bien;
}

int padre(int rondas) {
    feed::Server servidor;
    const std::string url = bench::arrancarFeedDemo(servidor, "2019-06-28", kAhora);
    if (url.empty()) return 1;
    const std::string fuente = engine::platform::fontFile(engine::platform::Face::bold);
    engine::platform::closeFonts();
    const std::string imagenes = std::string(GOLMUNDO_RESOURCE_DIR) + "/images/";
    namespace fs = std::filesystem;
    const fs::path dir = bench::carpeta("suelo");
    auto guion = [&](const std::string& nombre, const std::string& linea) {
        const std::string archivo = (dir / nombre).string();
        std::ofstream(archivo) << linea << ' ' << (dir / (nombre + ".png")).string() << "\nquit\n";
        return archivo;
    };
    auto app = [&](const std::string& script) {
        return bench::procesoApp({.script = script, .ahora = kAhora, .feed = url,
                                  .documentos = (dir / "documents").string(), .salida = script + ".out"});
    };
    auto suelo = [&](const std::string& imagen) {
        bench::Proceso p;
        p.argumentos = {SUELO_PROGRAMA, fuente, imagenes + imagen, (dir / "suelo.png").string()};
        p.salida = (dir / (imagen + ".out")).string();
        return p;
    };
    const bench::Proceso suelo_logo = suelo("splash_logo.png"), suelo_fondo = suelo("background.jpg");
    const bench::Proceso primero = app(guion("primer", "bench-primer-cuadro"));
    const bench::Proceso lista = app(guion("lista", "bench-lista"));

    Serie s_logo{"floor, splash logo"}, s_fondo{"floor, background"}, s_primero{"app to its first frame"},
        s_lista{"app to the drawn list"};
    for (int ronda = 0; ronda <= rondas; ++ronda) {  // round 0 warms the caches and the store
        const std::pair<const bench::Proceso*, Serie*> programas[] = {
            {&suelo_logo, &s_logo}, {&primero, &s_primero}, {&suelo_fondo, &s_fondo}, {&lista, &s_lista}};
        for (auto [p, s] : programas) {
            const bench::Resultado r = bench::correr(*p);
            const double png = pngMs(p->salida);
            if (!r.ok || png < 0) {
                std::fprintf(stderr, "%s failed (wait status %d)\n", s->nombre, r.estado);
                return 1;
            }
            if (ronda == 0) continue;
            s->ms.push_back(r.total_ms);
            s->cpu_ms.push_back(r.cpu_ms);
            s->png_ms.push_back(png);
            s->pico_mb.push_back(r.pico_mb);
        }
    }
    fs::remove_all(dir);

    std::printf("whole process, headless 768x1024, demo feed on loopback, %d interleaved rounds\n", rondas);
    for (const Serie* s : {&s_logo, &s_primero, &s_fondo, &s_lista}) informeTiempo(*s);
    bool bien = informeRazon("first frame / floor with the logo", s_primero, s_logo, objetivo_primer_cuadro);
    bien = informeRazon("drawn list / floor with the background", s_lista, s_fondo, objetivo_lista) && bien;
    const double pico = bench::percentil(s_lista.pico_mb, 1);
    const bool pico_bien = pico < objetivo_pico_mb;
    std::printf("%-40s %5.1f MB   target under %.0f MB  %s\n", "peak memory, app to the list (max)", pico,
                objetivo_pico_mb, pico_bien ? "ok" : "MISSED");
    return bien && pico_bien ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::principal(argc, argv, {.registrar = registrarLineas, .padre = padre, .veces = 15});
}

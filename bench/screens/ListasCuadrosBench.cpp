// Frame times of every list screen, headless against the World Cup 2026 import on loopback (the
// league table against the demo feed, since the import has no league), at
// 1080x1920 and 1440x3200: the first frame after the screen opens, and the frames while a finger
// drags its list up and down and lets it glide. Per screen and size it prints
//   SCREEN@WxH first X ms                       (median over the runs)
//   SCREEN@WxH scroll median X ms p99 Y ms      (over every scrolling frame of every run)
// and exits 2 when a target is missed: at 1440x3200 scroll median 8.3 ms and p99 12 ms; first
// frame 16.7 ms at 1080x1920 and 33 ms at 1440x3200.
// bench_listas_cuadros [--runs N]   (N app runs per screen and size, default 3)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/Demo.h"
#include "bench/support/Hijo.h"
#include "bench/support/Pasos.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Commands.h"
#include "tools/feed/Server.h"

namespace {

const char* const kHoy = "2026-07-19";
const char* const kAhora = "2026-07-19T17:00:00Z";
const char* const kAhoraDemo = "2019-06-28T19:30:00Z";
const char* const kResultado = "bench-listas";

struct Pantalla {
    const char* nombre;
    const char* abrir;  // script lines that open it over the drawn matches list
    bool demo = false;  // on the demo feed: the import has no league, whose table shows empty
};
// Each screen as a fan reaches it; the matches list is the one the app starts on.
const Pantalla kPantallas[] = {
    {"matches", ""},
    {"standings", "open Tabla\n"},
    {"scorers", "open Goleadores\n"},
    {"teams", "open Equipos\n"},
    {"squad", "open Equipos\nwait-idle 30000\nopen DetallePlantilla Argentina\n"},
    {"favourites", "open Favoritos\n"},
    {"league", "open Tabla\nwait-idle 30000\nopen TablaColombia \"Liga Colombiana\" img_colombia\n", true},
};

struct Tiempos {
    double lista = -1;  // the frame that first held the drawn matches list
    double primero = -1;
    std::vector<double> desplazar;
};
Tiempos& tiempos() {
    static Tiempos t;
    return t;
}

void registrarLineas(const engine::RunOptions&) {
    using engine::harness::Command;
    engine::harness::addCommand("bench-lista-dibujada", [](const Command&) -> std::string {
        const double limite = bench::monotonicoMs() + 30'000;
        while (bench::monotonicoMs() < limite) {
            engine::harness::advance(16);
            const double ms = bench::cuadroMs();
            if (bench::listaDibujada()) {
                tiempos().lista = ms;
                return {};
            }
        }
        return "bench-lista-dibujada: no list within 30 s";
    });
    // The frame right after the screen's opener ran: its texts and pictures are made then. For
    // the matches list, the frame that first held it.
    engine::harness::addCommand("bench-primer-cuadro", [](const Command& c) -> std::string {
        tiempos().primero = c.rest == "lista" ? tiempos().lista : bench::cuadroMs();
        return {};
    });
    // In the middle of the visible area, down the list and back, a frame drawn at every step.
    engine::harness::addCommand("bench-desplazar", [](const Command&) -> std::string {
        const engine::Bounds area = engine::visibleArea();
        const double x = area.x + area.width / 2, medio = area.y + area.height * 0.6;
        bench::cuadroMs();
        for (double sentido : {-1.0, 1.0}) {
            double y = medio;
            bench::tocar(engine::TouchPhase::began, x, y);
            for (int i = 0; i < 25; ++i) {
                engine::harness::advance(16);
                bench::tocar(engine::TouchPhase::moved, x, y += sentido * 14);
                tiempos().desplazar.push_back(bench::cuadroMs());
            }
            bench::tocar(engine::TouchPhase::ended, x, y);
            for (int i = 0; i < 30; ++i) {
                engine::harness::advance(16);
                tiempos().desplazar.push_back(bench::cuadroMs());
            }
        }
        return {};
    });
}

void informar() {
    std::printf("%s %f", kResultado, tiempos().primero);
    for (double d : tiempos().desplazar) std::printf(" %f", d);
    std::printf("\n");
}

bool leer(const std::string& archivo, std::vector<double>& primeros, std::vector<double>& desplazar) {
    const auto linea = bench::resultado(archivo, kResultado);
    if (!linea) return false;
    std::istringstream campos(*linea);
    double primero = -1;
    campos >> primero;
    primeros.push_back(primero);
    for (double d; campos >> d;) desplazar.push_back(d);
    return primero >= 0;
}

std::string guion(const Pantalla& p) {
    std::string s = "bench-lista-dibujada\nwait-idle 30000\n";
    if (*p.abrir) s += std::string(p.abrir) + "bench-primer-cuadro\nwait-idle 30000\n";
    else s += "bench-primer-cuadro lista\n";
    return s + "bench-desplazar\nquit\n";
}

int padre(int corridas) {
    namespace fs = std::filesystem;
    const fs::path fuente = fs::path(GOLMUNDO_SOURCE_DIR) / "tools/feed/open/worldcup-2026";
    if (!fs::exists(fuente / "worldcup.json")) {
        std::printf("skipped: no World Cup 2026 data at tools/feed/open/worldcup-2026\n");
        return 0;
    }
    feed::Server servidor;
    feed::Options o;
    o.importSource = fuente.string();
    o.today = kHoy;
    o.now = kAhora;
    const std::string url = bench::arrancarFeed(servidor, o);
    if (url.empty()) return 1;
    feed::Server demo;
    const std::string urlDemo = bench::arrancarFeedDemo(demo, "2019-06-28", kAhoraDemo);
    if (urlDemo.empty()) return 1;
    const fs::path dir = bench::carpeta("listas");
    const std::string ajustes = (dir / "ajustes.conf").string();
    std::ofstream(ajustes) << "torneo = World Cup\n";
    bool bien = true;
    std::printf("frames, headless, World Cup 2026 import on loopback, %d runs per screen and size\n",
                corridas);
    for (const char* tamano : {"1080x1920", "1440x3200"}) {
        const bool grande = std::string(tamano) == "1440x3200";
        for (const Pantalla& p : kPantallas) {
            const std::string script = (dir / (std::string(p.nombre) + ".txt")).string();
            std::ofstream(script) << guion(p);
            std::vector<double> primeros, desplazar;
            for (int i = 0; i < corridas; ++i) {
                bench::Hija hija{.script = script, .ahora = p.demo ? kAhoraDemo : kAhora,
                                 .feed = p.demo ? urlDemo : url,
                                 .documentos = (dir / ("documents-" + std::to_string(i))).string(),
                                 .salida = (dir / "salida.txt").string(), .pantalla = tamano};
                if (!p.demo) hija.mas = {"--settings", ajustes};
                const bench::Proceso proceso = bench::procesoApp(hija);
                if (!bench::correr(proceso).ok || !leer(proceso.salida, primeros, desplazar)) {
                    std::fprintf(stderr, "%s@%s run %d failed\n", p.nombre, tamano, i + 1);
                    return 1;
                }
            }
            const double primero = bench::percentil(primeros, 0.5);
            const double mediana = bench::percentil(desplazar, 0.5), p99 = bench::percentil(desplazar, 0.99);
            std::printf("%s@%s scroll median %.2f ms p99 %.2f ms\n", p.nombre, tamano, mediana, p99);
            std::printf("%s@%s first %.2f ms\n", p.nombre, tamano, primero);
            std::fflush(stdout);
            bien = bien && primero <= (grande ? 33.0 : 16.7);
            if (grande) bien = bien && mediana <= 8.3 && p99 <= 12.0;
        }
    }
    fs::remove_all(dir);
    std::printf("%s\n", bien ? "every target met" : "a target was MISSED");
    return bien ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::principal(argc, argv,
                            {.registrar = registrarLineas, .informar = informar, .padre = padre, .veces = 3});
}

// Frame times of every list screen, headless against the World Cup 2026 import on loopback (the
// league table against the demo feed, since the import has no league), at
// 1080x1920 and 1440x3200: the first frame after the screen opens, and the frames while a finger
// drags its list up and down and lets it glide. Per screen and size it prints
//   SCREEN@WxH first X ms                       (median over the runs)
//   SCREEN@WxH scroll median X ms p99 Y ms      (over every scrolling frame of every run)
// and exits 2 when a target is missed: at 1440x3200 scroll median 8.3 ms and p99 12 ms; first
// frame 16.7 ms at 1080x1920 and 33 ms at 1440x3200.
// bench_listas_cuadros [--runs N]   (N app runs per screen and size, default 3)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Opciones.h"
#include "app/main.h"
#include "bench/support/Demo.h"
#include "bench/support/Proceso.h"
#include "engine/harness/App.h"
#include "engine/core/Loop.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Commands.h"
#include "engine/harness/Dump.h"
#include "engine/platform/Platform.h"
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

double cuadro() {
    const double a = bench::monotonicoMs();
    engine::platform::current()->renderFrame(false);
    return bench::monotonicoMs() - a;
}

void tocar(engine::TouchPhase fase, double x, double y) {
    engine::TouchEvent e;
    e.phase = fase;
    e.pos = {x, y};
    engine::loop::dispatchTouch(e);
}

struct Tiempos {
    double lista = -1;  // the frame that first held the drawn matches list
    double primero = -1;
    std::vector<double> desplazar;
};
Tiempos& tiempos() {
    static Tiempos t;
    return t;
}

void registrarLineas() {
    using engine::harness::Command;
    engine::harness::addCommand("bench-lista-dibujada", [](const Command&) -> std::string {
        const double limite = bench::monotonicoMs() + 30'000;
        while (bench::monotonicoMs() < limite) {
            engine::harness::advance(16);
            const double ms = cuadro();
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
        tiempos().primero = c.rest == "lista" ? tiempos().lista : cuadro();
        return {};
    });
    // In the middle of the visible area, down the list and back, a frame drawn at every step.
    engine::harness::addCommand("bench-desplazar", [](const Command&) -> std::string {
        const engine::Bounds area = engine::visibleArea();
        const double x = area.x + area.width / 2, medio = area.y + area.height * 0.6;
        cuadro();
        for (double sentido : {-1.0, 1.0}) {
            double y = medio;
            tocar(engine::TouchPhase::began, x, y);
            for (int i = 0; i < 25; ++i) {
                engine::harness::advance(16);
                tocar(engine::TouchPhase::moved, x, y += sentido * 14);
                tiempos().desplazar.push_back(cuadro());
            }
            tocar(engine::TouchPhase::ended, x, y);
            for (int i = 0; i < 30; ++i) {
                engine::harness::advance(16);
                tiempos().desplazar.push_back(cuadro());
            }
        }
        return {};
    });
}

int hijo(int argc, char** argv) {
    engine::RunOptions opciones;
    int salida = 0;
    if (!app::Opciones::leer(argc, argv, opciones, salida)) return salida;
    registrarLineas();
    const int codigo = engine::runApp(opciones, app::main::arrancar);
    std::printf("%s %f", kResultado, tiempos().primero);
    for (double d : tiempos().desplazar) std::printf(" %f", d);
    std::printf("\n");
    std::fflush(stdout);
    return codigo;
}

bool leer(const std::string& archivo, std::vector<double>& primeros, std::vector<double>& desplazar) {
    std::ifstream in(archivo);
    for (std::string linea; std::getline(in, linea);) {
        if (linea.rfind(kResultado, 0) != 0) continue;
        std::istringstream campos(linea.substr(std::string(kResultado).size()));
        double primero = -1;
        campos >> primero;
        primeros.push_back(primero);
        for (double d; campos >> d;) desplazar.push_back(d);
        return primero >= 0;
    }
    return false;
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
    o.port = 0;
    o.importSource = fuente.string();
    o.today = kHoy;
    o.now = kAhora;
    o.log = [](const std::string&) {};
    const feed::StartResult r = servidor.start(o);
    if (!r.ok()) {
        std::fprintf(stderr, "feed server: %s\n", r.error.c_str());
        return 1;
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(r.port);
    feed::Server demo;
    const std::string urlDemo = bench::arrancarFeedDemo(demo, "2019-06-28", kAhoraDemo);
    if (urlDemo.empty()) return 1;
    const fs::path dir = fs::temp_directory_path() / ("golmundo-listas-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string ajustes = (dir / "ajustes.conf").string();
    std::ofstream(ajustes) << "torneo = World Cup\n";
    const std::string yo = fs::read_symlink("/proc/self/exe").string();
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
                bench::Proceso proceso;
                proceso.argumentos = {yo, "--app", "--headless", "--screen", tamano, "--script", script,
                                      "--now", p.demo ? kAhoraDemo : kAhora, "--feed", p.demo ? urlDemo : url,
                                      "--locale", "es-CO", "--documents",
                                      (dir / ("documents-" + std::to_string(i))).string()};
                if (!p.demo) proceso.argumentos.insert(proceso.argumentos.end(), {"--settings", ajustes});
                proceso.entorno = {"TZ=UTC0"};
                proceso.salida = (dir / "salida.txt").string();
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
    if (argc > 1 && std::string(argv[1]) == "--app") {
        argv[1] = argv[0];
        return hijo(argc - 1, argv + 1);
    }
    int corridas = 3;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--runs") corridas = std::max(1, std::atoi(argv[i + 1]));
    return padre(corridas);
}

// Frame times of the two heaviest moments, headless against the demo feed over loopback, at
// 768x1024 and 1080x1920:
//   - the first frame that holds the matches list (its texts and pictures are made then);
//   - a frame while a finger scrolls the match detail, open over the list.
// Prints min, median and max per screen size; exits 2 when a median at 1080x1920 misses its
// target (first list frame within one frame at 60 fps, detail scroll within 5 ms).
// bench_partidos_cuadros [--runs N]   (N app runs per screen size, default 5)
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

constexpr double objetivo_primera_lista_ms = 16.7;
constexpr double objetivo_desplazar_detalle_ms = 5;
const char* const kAhora = "2019-06-28T19:30:00Z";
const char* const kResultado = "bench-cuadros";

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

std::vector<double>& desplazamientos() {
    static std::vector<double> v;
    return v;
}
double& primeraLista() {
    static double v = -1;
    return v;
}

void registrarLineas() {
    using engine::harness::Command;
    engine::harness::addCommand("bench-primera-lista", [](const Command&) -> std::string {
        // Every frame drawn, as the real-time loop does: the splash and the loading overlay first.
        const double limite = bench::monotonicoMs() + 30'000;
        while (bench::monotonicoMs() < limite) {
            engine::harness::advance(16);
            if (bench::listaDibujada()) {
                primeraLista() = cuadro();
                return {};
            }
            cuadro();
        }
        return "bench-primera-lista: no list within 30 s";
    });
    // Up the detail's panel and back down, a frame drawn at every step.
    engine::harness::addCommand("bench-desplazar-detalle", [](const Command&) -> std::string {
        cuadro();  // the detail's own first frame is not a scrolling one
        for (double sentido : {-1.0, 1.0}) {
            double y = sentido < 0 ? 900 : 600;
            tocar(engine::TouchPhase::began, 384, y);
            for (int i = 0; i < 25; ++i) {
                engine::harness::advance(16);
                tocar(engine::TouchPhase::moved, 384, y += sentido * 12);
                desplazamientos().push_back(cuadro());
            }
            tocar(engine::TouchPhase::ended, 384, y);
            for (int i = 0; i < 30; ++i) {
                engine::harness::advance(16);
                desplazamientos().push_back(cuadro());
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
    std::printf("%s %f", kResultado, primeraLista());
    for (double d : desplazamientos()) std::printf(" %f", d);
    std::printf("\n");
    std::fflush(stdout);
    return codigo;
}

struct Medidas {
    std::vector<double> primera, desplazar;
};

bool leer(const std::string& archivo, Medidas& m) {
    std::ifstream in(archivo);
    for (std::string linea; std::getline(in, linea);) {
        if (linea.rfind(kResultado, 0) != 0) continue;
        std::istringstream campos(linea.substr(std::string(kResultado).size()));
        double primera = -1;
        campos >> primera;
        m.primera.push_back(primera);
        for (double d; campos >> d;) m.desplazar.push_back(d);
        return primera >= 0;
    }
    return false;
}

bool informe(const char* que, const std::vector<double>& v, double objetivo, bool cuenta) {
    const double mediana = bench::percentil(v, 0.5);
    const bool bien = !cuenta || mediana <= objetivo;
    std::printf("  %-28s min %6.2f  median %6.2f  max %6.2f ms  (n=%zu)", que, bench::percentil(v, 0),
                mediana, bench::percentil(v, 1), v.size());
    if (cuenta) std::printf("  target %.1f ms  %s", objetivo, bien ? "ok" : "MISSED");
    std::printf("\n");
    return bien;
}

int padre(int corridas) {
    feed::Server servidor;
    const std::string url = bench::arrancarFeedDemo(servidor, "2019-06-28", kAhora);
    if (url.empty()) return 1;
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("golmundo-cuadros-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << "bench-primera-lista\nwait-idle 30000\nopen Detalles 1\nwait-idle 30000\n"
                             "bench-desplazar-detalle\nquit\n";
    const std::string yo = fs::read_symlink("/proc/self/exe").string();
    bool bien = true;
    std::printf("frames, headless, demo feed on loopback, %d runs per size\n", corridas);
    for (const char* pantalla : {"768x1024", "1080x1920"}) {
        const bool cuenta = std::string(pantalla) == "1080x1920";
        Medidas m;
        for (int i = 0; i < corridas; ++i) {
            bench::Proceso p;
            p.argumentos = {yo,         "--app",       "--headless",
                            "--screen", pantalla,      "--script",
                            script,     "--now",       kAhora,
                            "--feed",   url,           "--locale",
                            "es-CO",    "--documents", (dir / ("documents-" + std::to_string(i))).string()};
            p.entorno = {"TZ=UTC0"};
            p.salida = (dir / "salida.txt").string();
            if (!bench::correr(p).ok || !leer(p.salida, m)) {
                std::fprintf(stderr, "run %d at %s failed\n", i + 1, pantalla);
                return 1;
            }
        }
        std::printf("%s\n", pantalla);
        bien = informe("first list frame", m.primera, objetivo_primera_lista_ms, cuenta) && bien;
        bien = informe("detail scrolling frame", m.desplazar, objetivo_desplazar_detalle_ms, cuenta) && bien;
    }
    fs::remove_all(dir);
    return bien ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--app") {
        argv[1] = argv[0];
        return hijo(argc - 1, argv + 1);
    }
    int corridas = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--runs") corridas = std::max(1, std::atoi(argv[i + 1]));
    return padre(corridas);
}

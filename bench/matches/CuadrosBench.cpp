// Frame times of the two heaviest moments, headless against the demo feed over loopback, at
// 768x1024 and 1080x1920:
//   - the first frame that holds the matches list (its texts and pictures are made then);
//   - a frame while a finger scrolls the match detail, open over the list.
// Prints min, median and max per screen size; exits 2 when a median at 1080x1920 misses its
// target (first list frame within one frame at 60 fps, detail scroll within 5 ms).
// bench_partidos_cuadros [--runs N]   (N app runs per screen size, default 5)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/Demo.h"
#include "bench/support/Hijo.h"
#include "bench/support/Pasos.h"
#include "engine/harness/Commands.h"
#include "tools/feed/Server.h"

namespace {

// One executable plays two roles. The parent starts the feed server, writes a script and spawns
// itself with --app for each run; the child runs the app, and the script's bench commands drive
// and time it. The commands leave their times in function-level statics, which the child prints as
// one line of stdout once the app has ended. The parent finds that line by its prefix, pools the
// samples per screen size and judges the medians.
constexpr double objetivo_primera_lista_ms = 16.7;
constexpr double objetivo_desplazar_detalle_ms = 5;
const char* const kAhora = "2019-06-28T19:30:00Z";
const char* const kResultado = "bench-cuadros";

std::vector<double>& desplazamientos() {
    static std::vector<double> v;
    return v;
}
// Stays at -1 until the list has been drawn, and leer treats a negative value as a failed run.
double& primeraLista() {
    static double v = -1;
    return v;
}

void registrarLineas(const engine::RunOptions&) {
    using engine::harness::Command;
    engine::harness::addCommand("bench-primera-lista", [](const Command&) -> std::string {
        // Every frame drawn, as the real-time loop does: the splash and the loading overlay first.
        const double limite = bench::monotonicoMs() + 30'000;
        while (bench::monotonicoMs() < limite) {
            engine::harness::advance(16);
            if (bench::listaDibujada()) {
                primeraLista() = bench::cuadroMs();
                return {};
            }
            bench::cuadroMs();
        }
        return "bench-primera-lista: no list within 30 s";
    });
    // Up the detail's panel and back down, a frame drawn at every step.
    engine::harness::addCommand("bench-desplazar-detalle", [](const Command&) -> std::string {
        bench::cuadroMs();  // the detail's own first frame is not a scrolling one
        for (double sentido : {-1.0, 1.0}) {
            double y = sentido < 0 ? 900 : 600;
            bench::tocar(engine::TouchPhase::began, 384, y);
            for (int i = 0; i < 25; ++i) {
                engine::harness::advance(16);
                bench::tocar(engine::TouchPhase::moved, 384, y += sentido * 12);
                desplazamientos().push_back(bench::cuadroMs());
            }
            bench::tocar(engine::TouchPhase::ended, 384, y);
            for (int i = 0; i < 30; ++i) {
                engine::harness::advance(16);
                desplazamientos().push_back(bench::cuadroMs());
            }
        }
        return {};
    });
}

void informar() {
    std::printf("%s %f", kResultado, primeraLista());
    for (double d : desplazamientos()) std::printf(" %f", d);
    std::printf("\n");
}

struct Medidas {
    std::vector<double> primera, desplazar;
};

bool leer(const std::string& archivo, Medidas& m) {
    const auto linea = bench::resultado(archivo, kResultado);
    if (!linea) return false;
    std::istringstream campos(*linea);
    double primera = -1;
    campos >> primera;
    m.primera.push_back(primera);
    for (double d; campos >> d;) m.desplazar.push_back(d);
    return primera >= 0;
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
    const fs::path dir = bench::carpeta("cuadros");
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << "bench-primera-lista\nwait-idle 30000\nopen Detalles 1\nwait-idle 30000\n"
                             "bench-desplazar-detalle\nquit\n";
    bool bien = true;
    std::printf("frames, headless, demo feed on loopback, %d runs per size\n", corridas);
    for (const char* pantalla : {"768x1024", "1080x1920"}) {
        const bool cuenta = std::string(pantalla) == "1080x1920";
        Medidas m;
        for (int i = 0; i < corridas; ++i) {
            const bench::Proceso p = bench::procesoApp(
                {.script = script, .ahora = kAhora, .feed = url,
                 .documentos = (dir / ("documents-" + std::to_string(i))).string(),
                 .salida = (dir / "salida.txt").string(), .pantalla = pantalla});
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
    return bench::principal(argc, argv,
                            {.registrar = registrarLineas, .informar = informar, .padre = padre, .veces = 5});
}

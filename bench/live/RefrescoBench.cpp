// What the live refresh costs, in one app run headless at 1080x1920 against two demo feeds on
// loopback, both standing still on Argentina - Colombia: one six seconds before Colombia's goal
// of the 71st minute, one after it.
//   - an unchanged refresh (the feed answers 304): the event thread's CPU time from the request
//     to its handled answer, libcurl's work on it included, the waits for the network left out;
//   - a refresh that changes that one score: the event thread's time in the frame the answer is
//     handled, that frame drawn included, and how many match rows were drawn again;
//   - resident memory after three hours of refreshes on virtual time (every 30 s, the feed
//     switched every two, so half the answers are a changed document, with its goal alert, and
//     half are 304) against memory after the first.
// Prints each figure and exits 2 when one misses its target (304 median under 1 ms; a changed
// score applied and drawn within 16.7 ms at the median, always one row drawn again; memory
// within 1 MB).
// bench_refresco [--refrescos N]   (N refreshes of each kind, default 50)
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/Demo.h"
#include "bench/support/Hijo.h"
#include "core/Configuracion.h"
#include "data/Refresco.h"
#include "engine/core/Loop.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Commands.h"
#include "engine/platform/Platform.h"
#include "tools/feed/Server.h"

namespace {

constexpr double objetivo_304_ms = 1;
constexpr double objetivo_cambio_ms = 16.7;
constexpr double objetivo_memoria_kb = 1024;
const char* const kAntes = "2019-06-15T23:28:24Z";
const char* const kDespues = "2019-06-15T23:29:00Z";
const char* const kResultado = "bench-refresco";

struct Medidas {
    std::vector<double> no_modificado, cambio;
    std::vector<int> filas;
    double memoria_primera_kb = -1, memoria_final_kb = -1;
};

Medidas& medidas() {
    static Medidas m;
    return m;
}

// The two feeds' addresses, from the command line after "--".
std::string& feedA() {
    static std::string s;
    return s;
}
std::string& feedB() {
    static std::string s;
    return s;
}

// This thread's CPU time: blocking in poll costs nothing, libcurl's and the app's work does.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double residenteKb() {
    std::ifstream f("/proc/self/statm");
    long total = 0, residente = 0;
    f >> total >> residente;
    return static_cast<double>(residente) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// The match rows drawn now, by the groups the list made for them.
std::vector<std::weak_ptr<engine::DisplayObject>> filasDibujadas() {
    std::vector<std::weak_ptr<engine::DisplayObject>> v;
    std::vector<const engine::Group*> pendientes{&engine::stage()};
    while (!pendientes.empty()) {
        const engine::Group* g = pendientes.back();
        pendientes.pop_back();
        for (const auto& c : g->children()) {
            if (c->name.rfind("partido ", 0) == 0) v.push_back(c);
            if (auto* sub = dynamic_cast<const engine::Group*>(c.get())) pendientes.push_back(sub);
        }
    }
    return v;
}

// One refresh asked now and stepped through frame by frame until handled. Without dibujar: the
// event thread's CPU time over all of it. With dibujar: the wall time of the frame that handles
// the answer, drawing it included.
double refrescar(bool dibujar) {
    engine::Millis t = engine::nowMs();
    const double cpu = cpuMs();
    Refresco::consultarAhora();
    const double limite = bench::monotonicoMs() + 10'000;
    while (Refresco::consultando() && bench::monotonicoMs() < limite) {
        engine::waitForEvents(16);
        const double a = bench::monotonicoMs();
        engine::loop::advanceTo(++t);
        if (!Refresco::consultando() && dibujar) {
            engine::platform::current()->renderFrame(false);
            return bench::monotonicoMs() - a;
        }
    }
    return cpuMs() - cpu;
}

void usarFeed(const std::string& url) { Configuracion::asignar("feed_base", url); }

void registrarLineas(const engine::RunOptions& opciones) {
    for (std::size_t i = 0; i + 1 < opciones.extra.size(); ++i) {
        if (opciones.extra[i] == "--feed-a") feedA() = opciones.extra[i + 1];
        if (opciones.extra[i] == "--feed-b") feedB() = opciones.extra[i + 1];
    }
    using engine::harness::Command;
    engine::harness::addCommand("bench-304", [](const Command& c) -> std::string {
        const int n = std::atoi(c.rest.c_str());
        usarFeed(feedA());
        refrescar(false);  // takes the validators of feed A
        for (int i = 0; i < n; ++i) medidas().no_modificado.push_back(refrescar(false));
        return {};
    });
    engine::harness::addCommand("bench-cambio", [](const Command& c) -> std::string {
        const int n = std::atoi(c.rest.c_str());
        for (int i = 0; i < n; ++i) {
            // Back before the goal, then the goal: the second is the measured one.
            usarFeed(feedA());
            refrescar(false);
            engine::harness::advance(100);
            const auto antes = filasDibujadas();
            usarFeed(feedB());
            medidas().cambio.push_back(refrescar(true));
            int rehechas = 0;
            for (const auto& f : antes) rehechas += f.expired() ? 1 : 0;
            medidas().filas.push_back(rehechas);
            engine::harness::advance(100);
        }
        return {};
    });
    // Three hours on virtual time: the refresh runs on its own timer.
    engine::harness::addCommand("bench-memoria", [](const Command& c) -> std::string {
        const int n = std::atoi(c.rest.c_str());
        usarFeed(feedA());
        engine::harness::advance(31'000);
        medidas().memoria_primera_kb = residenteKb();
        for (int i = 0; i < n; ++i) {
            usarFeed((i / 2) % 2 ? feedB() : feedA());
            engine::harness::advance(30'000);
        }
        medidas().memoria_final_kb = residenteKb();
        return {};
    });
}

void informar() {
    const Medidas& m = medidas();
    std::printf("%s %f %f", kResultado, m.memoria_primera_kb, m.memoria_final_kb);
    std::printf(" 304");
    for (double d : m.no_modificado) std::printf(" %f", d);
    std::printf(" cambio");
    for (std::size_t i = 0; i < m.cambio.size(); ++i) std::printf(" %f:%d", m.cambio[i], m.filas[i]);
    std::printf("\n");
}

bool leer(const std::string& archivo, Medidas& m) {
    const auto linea = bench::resultado(archivo, kResultado);
    if (!linea) return false;
    std::istringstream campos(*linea);
    campos >> m.memoria_primera_kb >> m.memoria_final_kb;
    std::string palabra;
    campos >> palabra;  // "304"
    while (campos >> palabra && palabra != "cambio") m.no_modificado.push_back(std::stod(palabra));
    while (campos >> palabra) {
        const auto dos = palabra.find(':');
        m.cambio.push_back(std::stod(palabra.substr(0, dos)));
        m.filas.push_back(std::stoi(palabra.substr(dos + 1)));
    }
    return m.memoria_final_kb >= 0 && !m.no_modificado.empty() && !m.cambio.empty();
}

void informe(const char* que, const std::vector<double>& v) {
    std::printf("  %-36s min %6.3f  median %6.3f  p90 %6.3f  max %6.3f ms  (n=%zu)\n", que, bench::percentil(v, 0),
                bench::percentil(v, 0.5), bench::percentil(v, 0.9), bench::percentil(v, 1), v.size());
}

int padre(int refrescos) {
    feed::Server antes, despues;
    const std::string a = bench::arrancarFeedDemo(antes, "2019-06-15", kAntes);
    const std::string b = bench::arrancarFeedDemo(despues, "2019-06-15", kDespues);
    if (a.empty() || b.empty()) return 1;
    namespace fs = std::filesystem;
    const fs::path dir = bench::carpeta("refresco");
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << "wait-idle 30000\nbench-304 " << refrescos << "\nbench-cambio " << refrescos
                          << "\nbench-memoria 360\nquit\n";
    const bench::Proceso p =
        bench::procesoApp({.script = script, .ahora = kAntes, .feed = a, .documentos = (dir / "documents").string(),
                           .salida = (dir / "salida.txt").string(), .pantalla = "1080x1920",
                           .mas = {"--", "--feed-a", a, "--feed-b", b}});
    Medidas m;
    if (!bench::correr(p).ok || !leer(p.salida, m)) {
        std::fprintf(stderr, "the app run failed (%s)\n", p.salida.c_str());
        return 1;
    }
    if (!std::getenv("GOLMUNDO_KEEP_TEST_FILES")) fs::remove_all(dir);

    std::printf("live refresh, headless at 1080x1920, demo feeds on loopback\n");
    informe("unchanged refresh (304), CPU", m.no_modificado);
    informe("changed score, handled and drawn", m.cambio);
    int filas_max = 0, filas_min = 1 << 30;
    for (int f : m.filas) filas_max = std::max(filas_max, f), filas_min = std::min(filas_min, f);
    std::printf("  match rows drawn again per changed score: min %d, max %d\n", filas_min, filas_max);
    const double delta = m.memoria_final_kb - m.memoria_primera_kb;
    std::printf("  resident memory: %.0f KB after the first refresh, %.0f KB after 3 h (360 refreshes): %+.0f KB\n",
                m.memoria_primera_kb, m.memoria_final_kb, delta);
    const bool bien = bench::percentil(m.no_modificado, 0.5) < objetivo_304_ms &&
                      bench::percentil(m.cambio, 0.5) <= objetivo_cambio_ms && filas_max == 1 && filas_min == 1 &&
                      delta <= objetivo_memoria_kb;
    std::printf("targets: 304 median < %.0f ms, changed score median <= %.1f ms with one row each, memory <= %.0f KB: %s\n",
                objetivo_304_ms, objetivo_cambio_ms, objetivo_memoria_kb, bien ? "ok" : "MISSED");
    return bien ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::principal(argc, argv,
                            {.registrar = registrarLineas,
                             .informar = informar,
                             .padre = padre,
                             .bandera = "--refrescos",
                             .veces = 50});
}

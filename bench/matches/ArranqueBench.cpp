// Start-up and scrolling of the matches list, headless, against the demo feed server on loopback.
//
// Run without arguments: starts the feed server, then runs itself as the app N times (--runs N,
// default 10) and reports, per measure, the median, minimum and maximum against its target:
//   - process start (just before the spawn) to the end of the first rendered frame: the splash;
//   - the end of the splash to the end of the first rendered frame that holds the drawn list;
//   - the time of one frame (clock step, input and render) while a finger drags the list and it
//     coasts to rest: on the first pass, when rows come into view for the first time (their texts
//     are rasterised then), and on later passes over the same rows.
// Each child is the real app (the same start-up as golmundo) with a script whose bench lines
// render a frame at every step, as the real-time loop does.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/Demo.h"
#include "bench/support/Hijo.h"
#include "bench/support/Pasos.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "engine/harness/Commands.h"
#include "engine/harness/Dump.h"
#include "engine/platform/Platform.h"
#include "tools/feed/Server.h"

namespace {

constexpr double objetivo_primer_cuadro_ms = 150;
constexpr double objetivo_lista_ms = 300;
constexpr double objetivo_cuadro_ms = 0.25 * 16.7;
const char* const kAhora = "2026-06-20T19:30:00Z";
const char* const kResultado = "bench-result";

// ---- The child: the app with three bench lines in its script.

struct Medidas {
    double inicio = 0;  // parent's clock just before the spawn
    double primer_cuadro = -1;
    double fin_splash = -1;
    double lista = -1;
    std::vector<double> cuadros, cuadros_despues;
};

Medidas& medidas() {
    static Medidas m;
    return m;
}

void cuadro() {
    if (auto* p = engine::platform::current()) p->renderFrame(false);
}

bool hayImagen(const std::string& nombre) {
    for (const auto& s : engine::harness::shownObjects())
        if (s.object->kind() == engine::Kind::image &&
            static_cast<const engine::Image*>(s.object)->path == nombre)
            return true;
    return false;
}

bool listaDibujada() {
    for (const auto& s : engine::harness::shownObjects())
        if (s.path.rfind("stage/scenes/Partidos/content/partido ", 0) == 0) return true;
    return false;
}

engine::ScrollView* listaPartidos() {
    auto vista = engine::scenes::view("Partidos").lock();
    if (!vista) return nullptr;
    for (const auto& c : vista->children())
        if (auto* s = dynamic_cast<engine::ScrollView*>(c.get())) return s;
    return nullptr;
}

void registrarLineas(const engine::RunOptions&) {
    if (const char* t0 = std::getenv("GOLMUNDO_BENCH_T0")) medidas().inicio = std::atof(t0);
    using engine::harness::Command;
    engine::harness::addCommand("bench-primer-cuadro", [](const Command&) -> std::string {
        engine::harness::advance(0);  // runs the posted start: the splash is built
        cuadro();
        medidas().primer_cuadro = bench::monotonicoMs() - medidas().inicio;
        return {};
    });
    engine::harness::addCommand("bench-lista", [](const Command&) -> std::string {
        Medidas& m = medidas();
        const double limite = bench::monotonicoMs() + 30'000;
        while (bench::monotonicoMs() < limite) {
            engine::harness::advance(16);
            if (m.fin_splash < 0 && !hayImagen("images/splash_logo.png"))
                m.fin_splash = bench::monotonicoMs();
            const bool lista = m.fin_splash >= 0 && listaDibujada();
            cuadro();
            if (lista) {
                m.lista = bench::monotonicoMs() - m.fin_splash;
                return {};
            }
        }
        return "bench-lista: no list within 30 s";
    });
    // "bench-desplazar" for the first pass, "bench-desplazar otra" for a later one.
    engine::harness::addCommand("bench-desplazar", [](const Command& c) -> std::string {
        engine::ScrollView* lista = listaPartidos();
        if (!lista) return "bench-desplazar: no list";
        Medidas& m = medidas();
        std::vector<double>& destino = c.words.empty() ? m.cuadros : m.cuadros_despues;
        auto paso = [&](auto&& entrada) {
            const double a = bench::monotonicoMs();
            engine::harness::advance(16);
            entrada();
            cuadro();
            destino.push_back(bench::monotonicoMs() - a);
        };
        // Up the list and back down, each stroke ending in a fling that coasts out.
        for (double sentido : {-1.0, 1.0}) {
            double y = sentido < 0 ? 800 : 300;
            bench::tocar(engine::TouchPhase::began, 384, y);
            for (int i = 0; i < 40; ++i)
                paso([&] { bench::tocar(engine::TouchPhase::moved, 384, y += sentido * 12); });
            bench::tocar(engine::TouchPhase::ended, 384, y);
            for (int i = 0; i < 80 && lista->moving(); ++i) paso([] {});
        }
        return {};
    });
}

std::string lista(const std::vector<double>& v) {
    std::ostringstream s;
    for (std::size_t i = 0; i < v.size(); ++i) s << (i ? "," : "") << v[i];
    return s.str();
}

void informar() {
    const Medidas& m = medidas();
    std::printf("%s %f %f %s %s\n", kResultado, m.primer_cuadro, m.lista, lista(m.cuadros).c_str(),
                lista(m.cuadros_despues).c_str());
}

// ---- The parent: feed server, runs, report.

struct Corrida {
    double primer_cuadro = -1, lista = -1;
    std::vector<double> cuadros, cuadros_despues;
};

std::vector<double> leerLista(std::string texto) {
    std::replace(texto.begin(), texto.end(), ',', ' ');
    std::istringstream v(texto);
    std::vector<double> out;
    for (double x; v >> x;) out.push_back(x);
    return out;
}

bool leerCorrida(const std::string& salida, Corrida& c) {
    const auto linea = bench::resultado(salida, kResultado);
    if (!linea) return false;
    std::istringstream campos(*linea);
    std::string cuadros, despues;
    campos >> c.primer_cuadro >> c.lista >> cuadros >> despues;
    c.cuadros = leerLista(cuadros);
    c.cuadros_despues = leerLista(despues);
    return c.primer_cuadro >= 0 && c.lista >= 0 && !c.cuadros.empty() && !c.cuadros_despues.empty();
}

void informe(const char* nombre, const std::vector<double>& v, double objetivo, double medida,
             bool& todo_bien) {
    const bool bien = medida <= objetivo;
    todo_bien = todo_bien && bien;
    std::printf("%-44s median %7.2f ms  min %7.2f  p95 %7.2f  max %7.2f  (n=%zu)  target %6.2f ms  %s\n",
                nombre, bench::percentil(v, 0.5), bench::percentil(v, 0), bench::percentil(v, 0.95),
                bench::percentil(v, 1), v.size(), objetivo, bien ? "ok" : "MISSED");
}

int padre(int corridas) {
    feed::Server servidor;
    const std::string url = bench::arrancarFeedDemo(servidor, "2019-06-28", kAhora);
    if (url.empty()) return 1;
    const std::filesystem::path dir = bench::carpeta("bench");
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << "bench-primer-cuadro\nbench-lista\nwait-idle 30000\nwait 1500\nbench-desplazar\n"
                             "bench-desplazar otra\nbench-desplazar otra\nquit\n";

    std::vector<double> primeros, listas, cuadros, despues;
    for (int i = 0; i < corridas; ++i) {
        const std::string documentos = (dir / ("documents-" + std::to_string(i))).string();
        const std::string salida = (dir / ("stdout-" + std::to_string(i) + ".txt")).string();
        bench::Proceso p = bench::procesoApp(
            {.script = script, .ahora = kAhora, .feed = url, .documentos = documentos, .salida = salida});
        char t0[64];
        std::snprintf(t0, sizeof t0, "GOLMUNDO_BENCH_T0=%.6f", bench::monotonicoMs());
        p.entorno.push_back(t0);
        const bench::Resultado hecho = bench::correr(p);
        Corrida c;
        if (!hecho.ok || !leerCorrida(salida, c)) {
            std::fprintf(stderr, "run %d failed (status %d); its log: %s\n", i + 1, hecho.estado,
                         salida.c_str());
            return 1;
        }
        primeros.push_back(c.primer_cuadro);
        listas.push_back(c.lista);
        cuadros.insert(cuadros.end(), c.cuadros.begin(), c.cuadros.end());
        despues.insert(despues.end(), c.cuadros_despues.begin(), c.cuadros_despues.end());
    }
    std::filesystem::remove_all(dir);

    std::printf("matches list, headless 768x1024, demo feed on loopback, %d runs\n", corridas);
    bool todo_bien = true;
    informe("process start -> first frame (splash)", primeros, objetivo_primer_cuadro_ms,
            bench::percentil(primeros, 0.5), todo_bien);
    informe("end of splash -> first frame of the list", listas, objetivo_lista_ms,
            bench::percentil(listas, 0.5), todo_bien);
    informe("scrolling frame, first pass (p95 vs target)", cuadros, objetivo_cuadro_ms,
            bench::percentil(cuadros, 0.95), todo_bien);
    informe("scrolling frame, later passes (p95 vs target)", despues, objetivo_cuadro_ms,
            bench::percentil(despues, 0.95), todo_bien);
    return todo_bien ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::principal(argc, argv,
                            {.registrar = registrarLineas, .informar = informar, .padre = padre, .veces = 10});
}

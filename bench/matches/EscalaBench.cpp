// How the start-up to the drawn matches list grows with the tournament: generated tournaments of
// 100, 2,600 and 10,000 matches served on loopback, the app run headless on each in interleaved
// rounds. Prints per size the median time from the spawn to the first frame that holds the drawn
// list and the median peak memory, and the ratios to 100 matches; exits 2 when 2,600 take more
// than 1.5 times and 10,000 more than 2.5 times what 100 take.
// bench_partidos_escala [--runs N]   (N rounds, default 5)
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Demo.h"
#include "bench/support/Hijo.h"
#include "engine/harness/Commands.h"
#include "engine/platform/Platform.h"
#include "tools/feed/Server.h"

namespace {

namespace fs = std::filesystem;
const char* const kResultado = "bench-escala";
const char* const kAhora = "2019-07-20T12:00:00Z";
// The first size is the base of every ratio in padre, so it has to stay first. The targets are
// matched there by the values 2600 and 10000, and a size changed here is reported without one.
const int kTamanos[] = {100, 2600, 10000};

// Teams with crests, so that every row draws what a real one does.
const char* const kEquipos[] = {"Argentina", "Brasil",  "Chile",   "Colombia", "Uruguay",  "Paraguay",
                                "Perú",      "Bolivia", "Ecuador", "Venezuela", "México",  "Japón",
                                "Qatar",     "Catar",   "Alemania", "España",  "Francia",  "Italia"};

// A tournament of n group matches, eight a day from 2019-06-14, finished up to the app's now.
void generar(const fs::path& dir, int n) {
    fs::create_directories(dir);
    std::ofstream(dir / "tournament.json") << "{\n \"name\": \"generated\",\n \"clock\": false\n}\n";
    std::ofstream(dir / "squads_copaamerica.json") << "{\n \"squads\": []\n}\n";
    std::ofstream f(dir / "fixtures_plazoleta.json");
    f << "{\n \"fixtures\": [\n";
    const int equipos = static_cast<int>(std::size(kEquipos));
    for (int i = 0; i < n; ++i) {
        // Eight matches a day, on the hour from 12:00 to 19:00 UTC: i = 10 gives day 1 and hour
        // 14, so 2019-06-15T14:00:00Z.
        const int dia = i / 8, hora = 12 + (i % 8);
        const long segundos = 1560470400L + dia * 86400L + hora * 3600L;  // 2019-06-14T00:00:00Z on
        char fecha[32];
        const std::time_t t = segundos;
        std::strftime(fecha, sizeof fecha, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
        // The same instant as kAhora, in seconds, so the two must change together. It falls 36
        // days and 12 hours after the first midnight and the comparison is strict: matches 0 to
        // 287 are finished, and number 288, which starts at that very moment, is still to be
        // played.
        const bool jugado = segundos < 1563624000L;  // kAhora
        // The away index steps by seven from 3, and falls to the next team if it would equal the
        // home one: i = 0 pairs Argentina with Colombia. Goals are written without quotes, so a
        // match not yet played carries a JSON null.
        f << "  {\"homeTeamName\": \"" << kEquipos[i % equipos] << "\", \"awayTeamName\": \""
          << kEquipos[(i * 7 + 3) % equipos == i % equipos ? (i + 1) % equipos : (i * 7 + 3) % equipos]
          << "\", \"date\": \"" << fecha << "\", \"status\": \"" << (jugado ? "FINISHED" : "TIMED")
          << "\", \"stage\": \"Copa América | Fase de Grupos\", \"result\": {\"goalsHomeTeam\": "
          << (jugado ? std::to_string(i % 4) : "null") << ", \"goalsAwayTeam\": "
          << (jugado ? std::to_string((i / 3) % 3) : "null") << "}}" << (i + 1 < n ? ",\n" : "\n");
    }
    f << " ]\n}\n";
}

// Shared by the bench command, which sets it, and informar, which prints it. It stays at -1 if the
// list never appears, and padre takes a negative value as a failed run.
double& listaEn() {
    static double v = -1;
    return v;
}

void registrarLineas(const engine::RunOptions&) {
    engine::harness::addCommand("bench-lista-dibujada", [](const engine::harness::Command&) -> std::string {
        // The limit counts real time, while each turn advances the app by a fixed 16 ms however
        // long the turn took.
        const double limite = bench::monotonicoMs() + 60'000;
        while (bench::monotonicoMs() < limite) {
            engine::harness::advance(16);
            engine::platform::current()->renderFrame(false);
            if (bench::listaDibujada()) {
                // Taken after renderFrame has returned, so the drawing of that frame is included.
                // It is an absolute clock reading, not a duration: padre subtracts the start of
                // the process from it, which needs both processes to read a clock with the same
                // origin.
                listaEn() = bench::monotonicoMs();
                return {};
            }
        }
        return "bench-lista-dibujada: no list within 60 s";
    });
}

void informar() { std::printf("%s %f\n", kResultado, listaEn()); }

double leer(const std::string& archivo) {
    const auto linea = bench::resultado(archivo, kResultado);
    return linea ? std::atof(linea->c_str()) : -1;
}

int padre(int rondas) {
    const fs::path dir = bench::carpeta("escala");
    // Every server stays up through all the rounds, and position k means the same size in
    // kTamanos, urls, tiempos and picos.
    std::vector<std::unique_ptr<feed::Server>> servidores;
    std::vector<std::string> urls;
    for (int n : kTamanos) {
        const fs::path datos = dir / ("torneo-" + std::to_string(n));
        generar(datos, n);
        auto s = std::make_unique<feed::Server>();
        feed::Options o;
        o.dataDir = datos;
        o.bracket = fs::path(GOLMUNDO_SOURCE_DIR) / "tests/app/standings/feed/img_copaamerica.png";
        urls.push_back(bench::arrancarFeed(*s, o, "feed server for " + std::to_string(n) + " matches"));
        if (urls.back().empty()) return 1;
        servidores.push_back(std::move(s));
    }
    std::ofstream(dir / "script.txt") << "bench-lista-dibujada\nquit\n";
    std::vector<std::vector<double>> tiempos(std::size(kTamanos)), picos(std::size(kTamanos));
    for (int ronda = 0; ronda < rondas; ++ronda) {
        for (std::size_t k = 0; k < std::size(kTamanos); ++k) {  // interleaved: one of each per round
            // Each run gets a documents folder of its own, so it finds nothing stored by another
            // size or round. The output file is shared, which is why leer runs before the next
            // process starts.
            const bench::Proceso p = bench::procesoApp(
                {.script = (dir / "script.txt").string(), .ahora = kAhora, .feed = urls[k],
                 .documentos = (dir / ("documents-" + std::to_string(ronda) + "-" + std::to_string(k))).string(),
                 .salida = (dir / "salida.txt").string()});
            const bench::Resultado r = bench::correr(p);
            const double en = leer(p.salida);
            if (!r.ok || en < 0) {
                std::fprintf(stderr, "round %d, %d matches: the run failed\n", ronda + 1, kTamanos[k]);
                return 1;
            }
            tiempos[k].push_back(en - r.inicio_ms);
            picos[k].push_back(r.pico_mb);
        }
    }
    std::printf("spawn to the drawn matches list, headless, generated tournaments on loopback, %d rounds\n",
                rondas);
    // The ratios compare medians over all the rounds. With a base of 400 ms, a median of 560 ms
    // for 2,600 matches gives 1.40 and passes, while 1,100 ms for 10,000 gives 2.75 and misses.
    const double base = bench::percentil(tiempos[0], 0.5);
    bool bien = true;
    for (std::size_t k = 0; k < std::size(kTamanos); ++k) {
        const double mediana = bench::percentil(tiempos[k], 0.5), ratio = mediana / base;
        std::printf("%6d matches: median %7.1f ms (min %7.1f, max %7.1f), peak %.1f MB, %.2f times 100 matches",
                    kTamanos[k], mediana, bench::percentil(tiempos[k], 0), bench::percentil(tiempos[k], 1),
                    bench::percentil(picos[k], 0.5), ratio);
        const double objetivo = kTamanos[k] == 2600 ? 1.5 : kTamanos[k] == 10000 ? 2.5 : 0;
        if (objetivo > 0) {
            std::printf("  target %.1f  %s", objetivo, ratio <= objetivo ? "ok" : "MISSED");
            bien = bien && ratio <= objetivo;
        }
        std::printf("\n");
    }
    // The servers stop before the folders they serve are deleted.
    for (auto& s : servidores) s->stop();
    fs::remove_all(dir);
    return bien ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::principal(argc, argv,
                            {.registrar = registrarLineas, .informar = informar, .padre = padre, .veces = 5});
}

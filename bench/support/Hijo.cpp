/*
 * Gives one executable two roles. principal looks for --app: with it the process becomes the
 * child, runs the app and prints its result line; otherwise it hands a run count to the bench's
 * padre. procesoApp builds the command line that leads back into the child role, and resultado
 * picks the printed line out of the child's saved output.
 */
#include "bench/support/Hijo.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/Opciones.h"
#include "app/main.h"
#include "engine/harness/App.h"

namespace bench {

namespace {

// registrar comes after the flags are parsed so that it sees the final options; when leer
// declines, neither hook runs.
int hijo(int argc, char** argv, const Banco& banco) {
    engine::RunOptions opciones;
    int salida = 0;
    if (!app::Opciones::leer(argc, argv, opciones, salida)) return salida;
    if (banco.registrar) banco.registrar(opciones);
    const int codigo = engine::runApp(opciones, app::main::arrancar);
    if (banco.informar) banco.informar();
    std::fflush(stdout);
    return codigo;
}

}  // namespace

int principal(int argc, char** argv, const Banco& banco) {
    if (argc > 1 && std::string(argv[1]) == "--app") {
        argv[1] = argv[0];  // the app's own command line, as if it had been started by itself
        return hijo(argc - 1, argv + 1, banco);
    }
    int veces = banco.veces;
    // A trailing flag without a value is ignored, the last pair wins, and text that is no number
    // counts as 0, raised to 1.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == banco.bandera) veces = std::max(1, std::atoi(argv[i + 1]));
    return banco.padre(veces);
}

Proceso procesoApp(const Hija& h) {
    Proceso p;
    // The link names the running binary whatever the working directory or argv[0].
    p.argumentos = {std::filesystem::read_symlink("/proc/self/exe").string(), "--app", "--headless"};
    if (!h.pantalla.empty()) p.argumentos.insert(p.argumentos.end(), {"--screen", h.pantalla});
    p.argumentos.insert(p.argumentos.end(), {"--script", h.script, "--now", h.ahora, "--feed", h.feed, "--locale",
                                             "es-CO", "--documents", h.documentos});
    p.argumentos.insert(p.argumentos.end(), h.mas.begin(), h.mas.end());
    p.entorno = {"TZ=UTC0"};
    p.salida = h.salida;
    return p;
}

std::filesystem::path carpeta(const std::string& nombre) {
    const auto dir = std::filesystem::temp_directory_path() / ("golmundo-" + nombre + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

std::optional<std::string> resultado(const std::string& archivo, const std::string& prefijo) {
    std::ifstream in(archivo);
    for (std::string linea; std::getline(in, linea);)
        if (linea.rfind(prefijo, 0) == 0) return linea.substr(prefijo.size());
    return std::nullopt;
}

}  // namespace bench

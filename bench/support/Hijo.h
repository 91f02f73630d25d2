#pragma once
// The benchmarks that run the app as their own child: one program is both the parent that starts
// the feed, spawns, times and reports, and, with --app first, the real app (the same start-up as
// golmundo) with the benchmark's own script lines registered.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/Proceso.h"
#include "engine/core/Run.h"

namespace bench {

struct Banco {
    // In the child, before the app starts; opciones.extra holds what followed "--".
    std::function<void(const engine::RunOptions& opciones)> registrar;
    // In the child, after the app's run ended: its result line on stdout.
    std::function<void()> informar;
    // The parent, with the count given after bandera (at least 1), else veces.
    std::function<int(int veces)> padre;
    const char* bandera = "--runs";
    int veces = 5;
};

// The benchmark's main: `PROGRAM --app APP-FLAGS...` is the child, anything else the parent.
int principal(int argc, char** argv, const Banco& banco);

// One run of the app as this program's child: headless, in es-CO, TZ=UTC0.
struct Hija {
    std::string script;
    std::string ahora;  // --now
    std::string feed;
    std::string documentos;
    std::string salida;            // the child's stdout
    std::string pantalla;          // --screen WxH; the app's default when empty
    std::vector<std::string> mas;  // after the shared flags (--settings FILE, "--" and the bench's own)
};
Proceso procesoApp(const Hija& h);

// A new folder for the runs' files, golmundo-NOMBRE-PID in the temporary folder.
std::filesystem::path carpeta(const std::string& nombre);

// What follows prefijo on the first line of archivo that starts with it; none without such a line.
std::optional<std::string> resultado(const std::string& archivo, const std::string& prefijo);

}  // namespace bench

/*
 * Reads the app's own flags after the engine has taken its share of the command line, and keeps
 * them for the rest of the run. leer walks the leftover flags, valor fetches the value of each,
 * and banderas hands out the stored result. The store is written only when the whole line is
 * accepted, so a refused line leaves the earlier flags in place.
 */
#include "app/Opciones.h"

#include <cstdio>
#include <filesystem>

namespace app::Opciones {
namespace {

Banderas& actuales() {
    static Banderas b;
    return b;
}

// The flag's value: after "=" or the next argument the engine left to the app.
bool valor(const engine::RunOptions& o, std::size_t& i, std::string& destino, int& salida) {
    auto [nombre, dado] = engine::splitFlag(o.programFlags[i]);
    if (dado) {
        destino = *dado;
        return true;
    }
    if (i + 1 >= o.programFlags.size()) {
        salida = engine::refuseCommandLine(o, nombre + " needs a value");
        return false;
    }
    // Advancing the caller's index consumes the value, so the loop in leer does not take it for a
    // flag.
    destino = o.programFlags[++i];
    return true;
}

}  // namespace

engine::Program programa() {
    return {.name = "golmundo",
            .title = "Golmundo",
            .flagsHelp =
                "  --feed URL            feed server base address\n"
                "  --settings FILE       app settings file\n"};
}

bool leer(int argc, char** argv, engine::RunOptions& o, int& salida) {
    o.program = programa();
    if (!engine::parseRunOptions(argc, argv, o, salida)) return false;
    Banderas b;
    for (std::size_t i = 0; i < o.programFlags.size(); ++i) {
        const std::string nombre = engine::splitFlag(o.programFlags[i]).first;
        // A flag given twice writes the same field again, so the last one wins.
        std::string* destino = nombre == "--feed" ? &b.feed : nombre == "--settings" ? &b.settings : nullptr;
        if (!destino) {
            salida = engine::refuseCommandLine(o, "unknown flag " + o.programFlags[i]);
            return false;
        }
        if (!valor(o, i, *destino, salida)) return false;
    }
    // A named file must be there: a typo would otherwise run on with the built-in settings.
    std::error_code ec;
    // The error_code overload does not throw: a path that cannot be examined counts as no file.
    if (!b.settings.empty() && !std::filesystem::is_regular_file(b.settings, ec)) {
        std::fprintf(stderr, "%s: --settings %s is not a file\n", o.program.name.c_str(), b.settings.c_str());
        salida = 2;
        return false;
    }
    actuales() = b;
    salida = 0;
    return true;
}

const Banderas& banderas() { return actuales(); }

}  // namespace app::Opciones

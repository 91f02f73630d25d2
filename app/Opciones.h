#pragma once
// The app's command line: the engine's flags and the app's own (--feed, --settings).
#include <string>

#include "engine/core/Run.h"

namespace app::Opciones {

// The app's own flags before "--".
struct Banderas {
    std::string feed;      // feed server base address
    std::string settings;  // app settings file
};

// What the engine is told of the app: its name, window title and --help lines.
engine::Program programa();

// Reads the whole command line into opciones and the app's flags. Returns false with salida set
// after --help (0) or on a bad command line (2, with the reason on stderr).
bool leer(int argc, char** argv, engine::RunOptions& opciones, int& salida);

// The flags the last leer took.
const Banderas& banderas();

}  // namespace app::Opciones

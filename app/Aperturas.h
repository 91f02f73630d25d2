#pragma once
// Wires the openers of the scenes and overlays this build carries into the scene registry, and
// the script line `open NAME [ARG...]` that runs them.
#include <string>

namespace app::Aperturas {

// Attaches every opener and adds the script line; calling it again changes nothing.
void registrar();

// The script line's work: NAME and its arguments from the rest of the line. Returns the error
// message, empty when it opened.
std::string abrirDesdeScript(const std::string& linea);

}  // namespace app::Aperturas

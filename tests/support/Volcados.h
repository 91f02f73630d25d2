#pragma once
// Small questions app-level tests ask of a dump.
#include <string>
#include <vector>

#include "tests/support/AppRunner.h"

namespace apptest {

// The texts of the display group at this path and of everything below it, in drawing order.
std::vector<std::string> textosDelGrupo(const Dump& d, const std::string& ruta);

// The texts of the alert in front, in drawing order.
std::vector<std::string> textosAlerta(const Dump& d);

// Whether the front-most object with this id and picture takes touches; false when none is drawn.
bool responde(const Dump& d, const std::string& id, const std::string& imagen);

}  // namespace apptest

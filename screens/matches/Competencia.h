#pragma once

#include <string_view>

// Logo of the competition a stage text belongs to.
namespace Competencia {

// Logo key for images/leagues/<key>.png; "generico" when no rule matches.
std::string_view getCompetencia(std::string_view texto);

}  // namespace Competencia

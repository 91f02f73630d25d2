#pragma once

#include <string_view>

// Folder and scale of team crests.
namespace Escudo {

enum class Estilo { Shield, Shirt };

// Fixed when the app is built.
inline constexpr Estilo estilo_escudo = Estilo::Shield;

// Below this visible width the matches list draws smaller crests.
inline constexpr double ancho_estrecho = 500.0;

// Folder prefix of crest images: "shields/" or "shirts/F".
std::string_view getEscudo(Estilo estilo = estilo_escudo);

// Scale of the crests in the matches list for the given visible width.
double getSizeEscudo(double ancho_visible, Estilo estilo = estilo_escudo);

}  // namespace Escudo

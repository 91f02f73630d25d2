/*
 * Picks the path prefix and scale of team crests; only the shield scale depends on width, with 499
 * giving 0.55 and 500 giving 0.6.
 */
#include "screens/kit/Escudo.h"

namespace Escudo {

std::string_view getEscudo(Estilo estilo) { return estilo == Estilo::Shirt ? "shirts/F" : "shields/"; }

double getSizeEscudo(double ancho_visible, Estilo estilo) {
    if (estilo == Estilo::Shirt) return 0.45;
    return ancho_visible < ancho_estrecho ? 0.55 : 0.6;
}

}  // namespace Escudo

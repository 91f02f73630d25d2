#include "core/limites.h"

#include <algorithm>

namespace limites {
namespace {

Tamano& visible() {
    static Tamano t{ancho_contenido, alto_contenido};
    return t;
}

}  // namespace

Esquinas calcular(double contentW, double contentH, double visibleW, double visibleH) {
    Punto arriba{(contentW - visibleW) / 2, (contentH - visibleH) / 2};
    return {arriba, {arriba.x + visibleW, arriba.y + visibleH}};
}

Tamano visibleParaPantalla(double pantallaW, double pantallaH) {
    if (!(pantallaW > 0) || !(pantallaH > 0)) return {ancho_contenido, alto_contenido};
    double escala = std::max(pantallaW / ancho_contenido, pantallaH / alto_contenido);
    return {pantallaW / escala, pantallaH / escala};
}

void setVisible(double visibleW, double visibleH) { visible() = {visibleW, visibleH}; }

void reiniciar() { visible() = {ancho_contenido, alto_contenido}; }

Punto topLeft() {
    return calcular(ancho_contenido, alto_contenido, visible().ancho, visible().alto).topLeft;
}

Punto bottomRight() {
    return calcular(ancho_contenido, alto_contenido, visible().ancho, visible().alto).bottomRight;
}

}  // namespace limites

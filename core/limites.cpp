/*
 * Works out which part of the content is on screen; the corners are derived from one shared
 * visible size at each call.
 */
#include "core/limites.h"

#include <algorithm>

namespace limites {
namespace {

constexpr engine::Size contenido{engine::contentWidth, engine::contentHeight};

engine::Size& visible() {
    static engine::Size t = contenido;
    return t;
}

Esquinas actuales() { return calcular(contenido.width, contenido.height, visible().width, visible().height); }

}  // namespace

Esquinas calcular(double contentW, double contentH, double visibleW, double visibleH) {
    engine::Point arriba{(contentW - visibleW) / 2, (contentH - visibleH) / 2};
    return {arriba, {arriba.x + visibleW, arriba.y + visibleH}};
}

engine::Size visibleParaPantalla(double pantallaW, double pantallaH) {
    // Written as negated comparisons so that NaN is caught along with zero and negatives.
    if (!(pantallaW > 0) || !(pantallaH > 0)) return contenido;
    // The larger ratio makes the content cover the screen: 1080 x 1920 gives max(1.41, 1.875), so
    // 576 x 1024 is visible, from x 96 to 672.
    double escala = std::max(pantallaW / contenido.width, pantallaH / contenido.height);
    return {pantallaW / escala, pantallaH / escala};
}

void setVisible(double visibleW, double visibleH) { visible() = {visibleW, visibleH}; }

void reiniciar() { visible() = contenido; }

engine::Point topLeft() { return actuales().topLeft; }

engine::Point bottomRight() { return actuales().bottomRight; }

}  // namespace limites

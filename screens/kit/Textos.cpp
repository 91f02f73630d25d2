/*
 * Measures a text already made and shrinks it to a width.
 */
#include "screens/kit/Textos.h"

namespace kit {

void encogerAlAncho(engine::Text& texto, double ancho) {
    const double w = texto.size().width;
    // 400 into 300 gives 0.75; an ancho of zero or less changes nothing.
    if (ancho > 0 && w > ancho) texto.xScale = texto.yScale = ancho / w;
}

}  // namespace kit

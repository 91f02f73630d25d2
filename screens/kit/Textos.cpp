#include "screens/kit/Textos.h"

namespace kit {

void encogerAlAncho(engine::Text& texto, double ancho) {
    const double w = texto.size().width;
    // 400 into 300 gives 0.75; an ancho of zero or less changes nothing.
    if (ancho > 0 && w > ancho) texto.xScale = texto.yScale = ancho / w;
}

void ajustarEnCaja(engine::Text& texto, double minimo, int lineas) {
    if (texto.boxWidth <= 0) return;
    const double tamano = texto.fontSize;
    if (engine::shrinkToFit(texto, minimo, 1)) return;
    texto.fontSize = tamano;
    if (lineas > 1 && engine::shrinkToFit(texto, minimo, lineas)) return;
    const double palabra = engine::widestWord(texto);
    if (palabra > texto.boxWidth) {
        // Scaled, the box narrows with the text: widen it back to the same room on screen.
        const double escala = texto.boxWidth / (palabra + 1);
        texto.boxWidth = palabra + 1;
        texto.xScale = texto.yScale = escala;
    }
}

}  // namespace kit

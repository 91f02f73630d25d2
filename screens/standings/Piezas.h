#pragma once
// Small drawing pieces the team screens share.
#include <string>

#include "core/tema.h"
#include "engine/core/Display.h"

namespace Piezas {

struct Texto {
    std::string contenido;
    double x = 0, y = 0;
    double tamano = 20;
    engine::Color color{1, 1, 1, 1};
    const char* fuente = tema::fuente;
    double ancho = 0;  // box width; 0: one line
    engine::Align alineacion = engine::Align::left;
    double anclaX = 0;  // 0 left, 0.5 centre, 1 right of (x, y); y is the text's middle
};
engine::Handle<engine::Text> texto(engine::Group& padre, const Texto& t);

// A one-line text that is wider than ancho is scaled down to fit.
void ajustarAncho(engine::Text& texto, double ancho);

// The picture, or the neutral crest when it is missing.
engine::Handle<engine::Image> imagenOEscudo(engine::Group& padre, const std::string& ruta);
bool existeImagen(const std::string& ruta);
engine::Size tamanoNatural(const std::string& ruta, engine::Size defecto);

double anchoVisible();
double altoVisible();

}  // namespace Piezas

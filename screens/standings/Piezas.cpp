/*
 * Thin helpers over the engine's drawing calls, with fallbacks for pictures that can't be found or
 * measured.
 */
#include "screens/standings/Piezas.h"

#include "core/limites.h"
#include "engine/core/Loop.h"

namespace Piezas {

engine::Handle<engine::Text> texto(engine::Group& padre, const Texto& t) {
    engine::TextOptions o;
    o.text = t.contenido;
    o.x = t.x;
    o.y = t.y;
    o.width = t.ancho;
    o.font = t.fuente;
    o.fontSize = t.tamano;
    o.align = t.alineacion;
    o.color = t.color;
    engine::Handle<engine::Text> r = engine::newText(padre, o);
    r->anchorX = t.anclaX;
    return r;
}

// Both axes shrink alike to keep the letters' shape: a 300 wide text in 240 units gets a scale of
// 0.8. Narrower texts are left as they are, and a zero width is never divided by.
void ajustarAncho(engine::Text& texto, double ancho) {
    const double w = texto.size().width;
    if (w > ancho && w > 0) texto.xScale = texto.yScale = ancho / w;
}

bool existeImagen(const std::string& ruta) {
    engine::ResourceBackend* recursos = engine::resourceBackend();
    const std::string archivo = engine::resolveImagePath(ruta, engine::Source::resources);
    return recursos && !archivo.empty() && recursos->imageSize(archivo).has_value();
}

// defecto is returned in three cases: no resource backend, no resolved path, or a file whose size
// can't be read. Layout can therefore go on without the picture.
engine::Size tamanoNatural(const std::string& ruta, engine::Size defecto) {
    engine::ResourceBackend* recursos = engine::resourceBackend();
    const std::string archivo = engine::resolveImagePath(ruta, engine::Source::resources);
    if (!recursos || archivo.empty()) return defecto;
    return recursos->imageSize(archivo).value_or(defecto);
}

engine::Handle<engine::Image> imagenOEscudo(engine::Group& padre, const std::string& ruta) {
    engine::Handle<engine::Image> r = engine::newImage(padre, ruta);
    if (!r) r = engine::newImage(padre, "images/shields/noShield.png");
    return r;
}

double anchoVisible() { return limites::bottomRight().x - limites::topLeft().x; }
double altoVisible() { return limites::bottomRight().y - limites::topLeft().y; }

}  // namespace Piezas

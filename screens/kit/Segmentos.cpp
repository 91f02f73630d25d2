/*
 * Draws one segment of a three-part selector and switches its look. segmentoTres layers a button,
 * a highlight picture and a label at the same centre. marcarSegmento changes the three together
 * for one segment, so whoever moves the choice must call it for the old segment as well as the new
 * one.
 */
#include "screens/kit/Segmentos.h"

#include "core/Tema.h"

namespace kit {
namespace {

struct Imagenes {
    const char* normal;
    const char* over;
};

Imagenes imagenesDe(Lado lado) {
    switch (lado) {
        case Lado::izquierda: return {"images/btn_tabs_tres_left.png", "images/btn_tabs_tres_left_over.png"};
        case Lado::centro: return {"images/btn_tabs_tres_center.png", "images/btn_tabs_tres_center_over.png"};
        case Lado::derecha: break;
    }
    // Outside the switch, so the function still returns a pair for a value that no case returns
    // for.
    return {"images/btn_tabs_tres_right.png", "images/btn_tabs_tres_right_over.png"};
}

}  // namespace

Segmento segmentoTres(engine::Group& padre, Lado lado, const std::string& id, const std::string& etiqueta, double x,
                      double y, double ancho, double alto,
                      std::function<void(engine::Button&, const engine::TouchEvent&)> alSoltar) {
    const Imagenes imagenes = imagenesDe(lado);
    engine::ButtonOptions o;
    o.defaultFile = imagenes.normal;
    o.overFile = imagenes.over;
    o.id = id;
    o.x = x;
    o.y = y;
    o.width = ancho;
    o.height = alto;
    o.onRelease = std::move(alSoltar);
    Segmento s;
    s.boton = engine::newButton(padre, o);
    s.marca = engine::newImageRect(padre, imagenes.over, ancho, alto);
    s.marca->x = x;
    s.marca->y = y;
    // Invisible until marcarSegmento raises alpha to 1; added between button and label, it covers
    // the first without hiding the second.
    s.marca->alpha = 0;
    s.etiqueta = engine::newText(padre, {.text = etiqueta, .x = x, .y = y, .width = ancho - 12, .fontSize = Tema::etiqueta::s,
                                         .align = engine::Align::center, .color = Tema::color::acento_segmento});
    return s;
}

void marcarSegmento(const Segmento& segmento, bool elegido) {
    segmento.boton->setEnabled(!elegido);
    segmento.etiqueta->color = elegido ? Tema::color::texto : Tema::color::acento_segmento;
    segmento.marca->alpha = elegido ? 1 : 0;
}

}  // namespace kit

#pragma once
// Three joined segments in a row (left, centre, right), one of them chosen: the chosen one has its
// highlight and a white label and takes no touches, the others a blue label and respond.
#include <functional>
#include <string>

#include "engine/core/Widgets.h"

namespace kit {

enum class Lado { izquierda, centro, derecha };

struct Segmento {
    engine::Handle<engine::Button> boton;
    engine::Handle<engine::Image> marca;  // the pressed picture, laid over as the highlight
    engine::Handle<engine::Text> etiqueta;
};

// A segment centred on (x, y), its label already translated, not chosen.
Segmento segmentoTres(engine::Group& padre, Lado lado, const std::string& id, const std::string& etiqueta, double x,
                      double y, double ancho, double alto,
                      std::function<void(engine::Button&, const engine::TouchEvent&)> alSoltar);

void marcarSegmento(const Segmento& segmento, bool elegido);

}  // namespace kit

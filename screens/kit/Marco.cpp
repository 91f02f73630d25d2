#include "screens/kit/Marco.h"

#include "core/limites.h"
#include "core/tema.h"
#include "screens/kit/Imagenes.h"

namespace kit {

Marco marco(const std::string& nombre, const std::string& titulo, double tamanoTitulo,
            std::function<void()> alVolver) {
    Marco m;
    const engine::Point tl = limites::topLeft();
    const double centroY = tl.y + tema::alto_navbar / 2;

    m.grupo = engine::newGroup(engine::overlayLayer());
    engine::Group& g = *m.grupo;
    g.name = nombre;
    if (auto fondo = engine::newImage(g, "images/background.jpg")) {
        fondo->x = engine::contentWidth / 2;
        fondo->y = engine::contentHeight / 2;
    }
    if (auto barra = engine::newImageRect(g, "images/navbar.png", engine::contentWidth, tema::alto_navbar)) {
        barra->x = engine::contentWidth / 2;
        barra->y = centroY;
    }

    engine::ButtonOptions o;
    o.defaultFile = "images/btn_volver_white.png";
    o.overFile = "images/btn_volver_white_over.png";
    o.id = "volver";
    o.onRelease = [alVolver = std::move(alVolver)](engine::Button&, const engine::TouchEvent&) { alVolver(); };
    m.volver = engine::newButton(g, o);
    m.volver->x = tl.x + tamanoNatural(o.defaultFile, {90, 90}).width / 2;
    m.volver->y = centroY;
    m.volver->name = nombre + ".volver";

    engine::newText(g, {.text = titulo,
                        .x = engine::contentWidth / 2,
                        .y = centroY,
                        .font = tema::fuente,
                        .fontSize = tamanoTitulo,
                        .color = tema::blanco});
    m.arriba = tl.y + tema::alto_navbar;
    return m;
}

void deslizarDesdeDerecha(const engine::Handle<engine::Group>& grupo, engine::Millis tiempo) {
    engine::TweenOptions s;
    s.x = engine::contentWidth;
    s.time = tiempo;
    s.easing = engine::Easing::outBounce;
    engine::transitionFrom(grupo, s);
}

}  // namespace kit

/*
 * Builds the common frame of a settings screen in the overlay layer and, as a separate step,
 * slides it in. crearMarco returns the group, the back button and the y where content starts;
 * whatever the caller then adds to the group travels with it in deslizarDentro.
 */
#include "screens/settings/MarcoAjustes.h"

#include "core/tema.h"
#include "core/limites.h"

namespace MarcoAjustes {

// The parts are created from back to front: background, bar, button, title. alVolver must hold a
// callable, because calling an empty std::function throws.
Marco crearMarco(const std::string& name, const std::string& titulo, std::function<void()> alVolver) {
    Marco m;
    const limites::Punto tl = limites::topLeft();
    const double alto = tema::alto_navbar;
    const double centroY = tl.y + alto / 2;

    m.grupo = engine::newGroup(engine::overlayLayer());
    engine::Group& g = *m.grupo;
    g.name = name;
    if (auto fondo = engine::newImage(g, "images/background.jpg")) {
        fondo->x = engine::contentWidth / 2;
        fondo->y = engine::contentHeight / 2;
    }
    if (auto barra = engine::newImageRect(g, "images/navbar.png", engine::contentWidth, alto)) {
        barra->x = engine::contentWidth / 2;
        barra->y = centroY;
    }

    engine::ButtonOptions o;
    o.defaultFile = "images/btn_volver_white.png";
    o.overFile = "images/btn_volver_white_over.png";
    o.id = "volver";
    o.onRelease = [alVolver = std::move(alVolver)](engine::Button&, const engine::TouchEvent&) { alVolver(); };
    m.volver = engine::newButton(g, o);
    // A button without a picture is taken to be as wide as the bar is high. Half the width puts
    // its left edge on the screen's: 90 wide gives a centre at tl.x + 45.
    const double anchoVolver = m.volver->normalImage ? m.volver->normalImage->size().width : alto;
    m.volver->x = tl.x + anchoVolver / 2;
    m.volver->y = centroY;
    m.volver->name = name + ".volver";

    engine::TextOptions t;
    t.text = titulo;
    t.font = tema::fuente;
    t.fontSize = tamano_titulo;
    t.color = tema::blanco;
    t.x = engine::contentWidth / 2;
    t.y = centroY;
    engine::newText(g, t);

    m.arriba = tl.y + alto;
    return m;
}

void deslizarDentro(const engine::Handle<engine::Group>& grupo, engine::Millis tiempo) {
    // x is where the movement starts, not where it ends: the group comes back to the position it
    // had before the call.
    engine::TweenOptions s;
    s.x = engine::contentWidth;
    s.time = tiempo;
    s.easing = engine::Easing::outBounce;
    engine::transitionFrom(grupo, s);
}

}  // namespace MarcoAjustes

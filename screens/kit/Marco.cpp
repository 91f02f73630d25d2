/*
 * Builds a full-screen overlay and slides it in and out. marco stacks the pieces from back to
 * front: the touch-blocking background, the bar with its back button, then the title, since later
 * children cover earlier ones. Positions start from the visible top left, which may differ from
 * the content origin. The slides move the whole group, so its children keep their own coordinates.
 */
#include "screens/kit/Marco.h"

#include <utility>

#include "core/limites.h"
#include "core/Tema.h"
#include "screens/kit/Imagenes.h"

namespace kit {

Marco marco(const std::string& nombre, const std::string& titulo, double tamanoTitulo,
            std::function<void()> alVolver) {
    Marco m;
    m.grupo = engine::newGroup(engine::overlayLayer());
    engine::Group& g = *m.grupo;
    g.name = nombre;
    fondoInerte(g);
    m.volver = barraConVolver(g, nombre + ".volver", std::move(alVolver));

    const engine::Point tl = limites::topLeft();
    engine::newText(g, {.text = titulo,
                        .x = engine::contentWidth / 2,
                        .y = tl.y + Tema::alto_navbar / 2,
                        .font = Tema::fuente,
                        .fontSize = tamanoTitulo,
                        .color = Tema::color::texto});
    m.arriba = tl.y + Tema::alto_navbar;
    return m;
}

engine::Handle<engine::Image> fondoInerte(engine::Group& g) {
    auto fondo = engine::newImageRect(g, "images/background.jpg", engine::contentWidth, engine::contentHeight);
    if (!fondo) return fondo;
    fondo->x = engine::contentWidth / 2;
    fondo->y = engine::contentHeight / 2;
    fondo->setTouchHandler([](engine::DisplayObject&, const engine::TouchEvent&) { return true; });
    return fondo;
}

engine::Handle<engine::Button> botonVolver(engine::Group& g, const std::string& nombre,
                                           std::function<void()> alVolver) {
    engine::ButtonOptions o;
    o.defaultFile = imagen_volver;
    o.overFile = "images/btn_volver_white_over.png";
    o.id = "volver";
    o.onRelease = [alVolver = std::move(alVolver)](engine::Button&, const engine::TouchEvent&) { alVolver(); };
    auto boton = engine::newButton(g, o);
    boton->name = nombre;
    return boton;
}

engine::Handle<engine::Button> barraConVolver(engine::Group& g, const std::string& nombreBoton,
                                              std::function<void()> alVolver) {
    const engine::Point tl = limites::topLeft();
    const double centroY = tl.y + Tema::alto_navbar / 2;
    if (auto barra = engine::newImageRect(g, "images/navbar.png", engine::contentWidth, Tema::alto_navbar)) {
        barra->x = engine::contentWidth / 2;
        barra->y = centroY;
    }
    auto volver = botonVolver(g, nombreBoton, std::move(alVolver));
    // The button is placed by its centre, so half its width puts its left edge on the visible
    // edge; with the fallback of 90 that is tl.x + 45.
    volver->x = tl.x + tamanoNatural(imagen_volver, {90, 90}).width / 2;
    volver->y = centroY;
    return volver;
}

void deslizarDesdeDerecha(const engine::Handle<engine::Group>& grupo, engine::Millis tiempo) {
    engine::TweenOptions s;
    // The tween runs from this x to the one the group has now, so the group must already be at its
    // final place when this is called.
    s.x = engine::contentWidth;
    s.time = tiempo;
    s.easing = engine::Easing::outBounce;
    engine::transitionFrom(grupo, s);
}

void deslizarHaciaDerecha(const engine::Handle<engine::Group>& grupo, engine::Millis tiempo,
                          std::function<void()> alFinal, bool desvanecer) {
    // An entry still running would go on writing x against the exit tween, so it is stopped first.
    if (engine::Group* g = grupo.get()) engine::cancelTransitions(*g);
    engine::TweenOptions s;
    s.x = engine::contentWidth;
    if (desvanecer) s.alpha = 0;
    s.time = tiempo;
    s.easing = engine::Easing::outExpo;
    s.onComplete = std::move(alFinal);
    engine::transitionTo(grupo, s);
}

}  // namespace kit

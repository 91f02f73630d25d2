#include "screens/kit/Marco.h"

#include <memory>

#include "core/limites.h"
#include "core/Tema.h"
#include "screens/kit/Imagenes.h"

namespace kit {

namespace {

// The back key (Escape on a desktop) does what the back button does while the frame shows, on
// every platform; the frame opened last hears it first. A disabled button (something open over
// the frame) lets the key go on to that.
void escucharAtras(const engine::Handle<engine::Button>& boton,
                   std::shared_ptr<std::function<void()>> volver) {
    auto id = std::make_shared<engine::KeyListenerId>(0);
    *id = engine::addKeyListener([boton, volver, id](const engine::KeyEvent& k) {
        if (!boton || !boton->onStage()) {
            engine::removeKeyListener(*id);  // the frame is gone
            return false;
        }
        if (k.key != "back" || !boton->enabled()) return false;
        if (k.phase == "up") (*volver)();
        return true;
    });
}

}  // namespace

Marco marco(const std::string& nombre, const std::string& titulo, double tamanoTitulo,
            std::function<void()> alVolver) {
    Marco m;
    m.grupo = engine::newGroup(engine::overlayLayer());
    engine::Group& g = *m.grupo;
    g.name = nombre;
    fondoInerte(g);
    auto volver = std::make_shared<std::function<void()>>(std::move(alVolver));
    m.volver = barraConVolver(g, nombre + ".volver", [volver] { (*volver)(); });
    escucharAtras(m.volver, volver);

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
    volver->x = tl.x + tamanoNatural(imagen_volver, {90, 90}).width / 2;
    volver->y = centroY;
    return volver;
}

engine::KeyListenerId tomarTeclaAtras(std::function<void()> alSoltar) {
    return engine::addKeyListener([alSoltar = std::move(alSoltar)](const engine::KeyEvent& k) {
        if (k.key != "back") return false;
        if (k.phase == "up") alSoltar();
        return true;
    });
}

void deslizarDesdeDerecha(const engine::Handle<engine::Group>& grupo, engine::Millis tiempo) {
    engine::TweenOptions s;
    s.x = engine::contentWidth;
    s.time = tiempo;
    s.easing = engine::Easing::outBounce;
    engine::transitionFrom(grupo, s);
}

}  // namespace kit

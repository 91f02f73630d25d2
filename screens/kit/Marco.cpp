#include "screens/kit/Marco.h"

#include <memory>

#include "core/limites.h"
#include "core/tema.h"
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

    auto volver = std::make_shared<std::function<void()>>(std::move(alVolver));
    engine::ButtonOptions o;
    o.defaultFile = "images/btn_volver_white.png";
    o.overFile = "images/btn_volver_white_over.png";
    o.id = "volver";
    o.onRelease = [volver](engine::Button&, const engine::TouchEvent&) { (*volver)(); };
    m.volver = engine::newButton(g, o);
    escucharAtras(m.volver, volver);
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

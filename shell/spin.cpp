/*
 * Lays a full-screen veil with a turning wheel over the app and takes both down again. One static
 * record holds the handles, and its group handle alone tells whether the overlay exists. A second
 * crearSpin therefore changes nothing, and exitSpin may run with no overlay up, though it still
 * sets the status bar.
 */
#include "shell/spin.h"

#include "core/Tema.h"
#include "engine/core/Display.h"
#include "engine/core/Widgets.h"
#include "engine/services/Device.h"

namespace spin {
namespace {

struct Estado {
    engine::Handle<engine::Group> grupo;
    engine::Handle<engine::Spinner> rueda;
};

Estado& estado() {
    static Estado e;
    return e;
}

constexpr double lado_spinner = 80;
constexpr double sobre_centro = 100;

}  // namespace

void crearSpin() {
    Estado& e = estado();
    if (e.grupo) return;
    engine::Group& capa = engine::overlayLayer();
    e.grupo = engine::newGroup(capa);
    e.grupo->name = "spin";
    auto fondo = engine::newRect(*e.grupo, engine::contentWidth / 2, engine::contentHeight / 2,
                                 engine::contentWidth, engine::contentHeight);
    fondo->fillColor = Tema::color::velo;
    // While a load runs nothing below may start another.
    fondo->setTouchHandler([](engine::DisplayObject&, const engine::TouchEvent&) { return true; });
    e.rueda = engine::newSpinner(*e.grupo, engine::contentWidth / 2, engine::contentHeight / 2 - sobre_centro,
                                 lado_spinner, lado_spinner);
    e.rueda->start();
}

void exitSpin() {
    Estado& e = estado();
    if (engine::Spinner* rueda = e.rueda.get()) rueda->stop();
    engine::device::setStatusBar(engine::device::StatusBar::translucent);
    if (auto grupo = e.grupo.lock()) grupo->removeSelf();
    e.grupo.reset();
    e.rueda.reset();
}

bool visible() { return static_cast<bool>(estado().grupo); }

// Only drops the handles: unlike exitSpin, it neither stops the wheel nor removes the group nor
// touches the status bar.
void reiniciar() { estado() = {}; }

}  // namespace spin

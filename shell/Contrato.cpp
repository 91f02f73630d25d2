/*
 * Switches touch off and on for the scene, the tabs and the bar together, reaching the scene
 * through the handlers it registered, so callers need not know which scene is current.
 */
#include "shell/Contrato.h"

#include "engine/core/Scene.h"
#include "shell/navbar.h"
#include "shell/tabs.h"

namespace Contrato {

void deshabilitarCapas() {
    deshabilitarEscenaActual();
    tabs::removeListeners();
    navbar::removeListeners();
}

void habilitarCapas() {
    habilitarEscenaActual();
    tabs::removerListenerTab(engine::scenes::currentName());
    navbar::addListeners();
}

void deshabilitarEscenaActual() {
    const engine::SceneHandlers* h = engine::scenes::handlers(engine::scenes::currentName());
    if (h && h->removeListeners) {
        auto fn = h->removeListeners;  // the scene may be replaced while it runs
        fn();
    }
}

void habilitarEscenaActual() {
    const engine::SceneHandlers* h = engine::scenes::handlers(engine::scenes::currentName());
    if (h && h->addListeners) {
        // Copied before the call for the same reason as in deshabilitarEscenaActual.
        auto fn = h->addListeners;
        fn();
    }
}

}  // namespace Contrato

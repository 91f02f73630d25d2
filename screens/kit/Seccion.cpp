/*
 * Bundles a section scene's show, hide and destroy handlers; show and hide act on the did phase,
 * and empty callbacks are skipped.
 */
#include "screens/kit/Seccion.h"

#include "engine/core/Log.h"
#include "shell/tabs.h"

namespace kit {

engine::SceneHandlers manejadoresSeccion(const char* nombre, std::string nombre_log, std::function<void()> alMostrar,
                                         std::function<void()> alDestruir) {
    engine::SceneHandlers h;
    // nombre is captured as a bare pointer, so its text must outlive the handlers; nombre_log is
    // copied into the closures that log.
    h.show = [nombre, alMostrar = std::move(alMostrar)](engine::Group&, engine::Phase fase) {
        if (fase != engine::Phase::did) return;
        if (alMostrar) alMostrar();
        tabs::removerListenerTab(nombre);
    };
    h.hide = [nombre_log](engine::Group&, engine::Phase fase) {
        if (fase == engine::Phase::did) engine::log(nombre_log + " oculta");
    };
    h.destroy = [nombre_log, alDestruir = std::move(alDestruir)](engine::Group&) {
        engine::log(nombre_log + " destruida");
        if (alDestruir) alDestruir();
    };
    return h;
}

}  // namespace kit

#include "screens/settings/Recarga.h"

#include <string>
#include <utility>

#include "core/fileSqlite.h"
#include "engine/core/Scene.h"
#include "screens/matches/Partidos.h"
#include "shell/Pila.h"
#include "shell/navbar.h"
#include "shell/tabs.h"

namespace Recarga {

void recargarAjustes(const engine::Handle<engine::Group>& pantalla,
                     const engine::Handle<engine::Button>& volver) {
    if (auto b = volver.lock()) b->setEnabled(false);

    const std::string actual = engine::scenes::currentName();
    if (!actual.empty()) engine::scenes::removeScene(actual);
    engine::scenes::removeHidden();

    if (auto g = pantalla.lock()) g->removeSelf();

    navbar::destruirNavbar();
    tabs::destroyTabs();

    // The new bar reads the stored language; the matches scene enables it once it has drawn.
    navbar::crear();
    navbar::removeListeners();

    if (const std::string queda = engine::scenes::currentName(); !queda.empty()) {
        engine::scenes::removeScene(queda);
        engine::scenes::removeScene(Partidos::nombre_escena);
    }

    // The model on show stays until new fixtures parse: a reload that fails goes back to it.
    fileSqlite::updateTablaParametros(0, 1);

    // The tab bar only when the flag reads back as written; the matches scene opens either way.
    if (fileSqlite::consultarTablaParametros(1) == 0) tabs::crearTabs();
    engine::scenes::gotoScene(Partidos::nombre_escena);
}

void abrirPantalla(const std::string& nombre, std::function<void()> cerrar) {
    Pila::abrir({.nombre = nombre, .cerrar = std::move(cerrar), .despertar = Pila::nada});
}

void cerrarPantalla(const std::string& nombre, engine::Handle<engine::Group>& pantalla,
                    engine::Handle<engine::Button>& volver) {
    if (!pantalla) return;
    const engine::Handle<engine::Group> grupo = std::exchange(pantalla, {});
    const engine::Handle<engine::Button> boton = std::exchange(volver, {});
    Pila::cerrado(nombre);
    recargarAjustes(grupo, boton);
}

}  // namespace Recarga

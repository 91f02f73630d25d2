/*
 * Keeps one process-wide list of open overlays and switches the touch listeners of the layers
 * beneath around each opening and going. The scene's operations are looked up by the current
 * scene's name when they are needed, while those of the tabs and the bar are callbacks handed in
 * beforehand and held in the same state; an unset one is skipped. Opening quiets before it pushes,
 * and going takes the entry out before it wakes, so a callback that asks about the stack never
 * finds the overlay in question there.
 */
#include "shell/Pila.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/Scene.h"

namespace Pila {
namespace {

struct Estado {
    std::vector<Entrada> entradas;  // bottom to top
    std::function<void()> quitar_tabs;
    std::function<void(const std::string&)> marcar_tab;
    std::function<void()> quitar_barra;
    std::function<void()> poner_barra;
};

Estado& estado() {
    static Estado e;
    return e;
}

// The current scene's own operation; a copy, since the scene may be replaced while it runs.
void deEscenaActual(std::function<void()> engine::SceneHandlers::*operacion) {
    const engine::SceneHandlers* h = engine::scenes::handlers(engine::scenes::currentName());
    // A scene that is not found or does not supply this operation is passed over.
    if (!h || !(h->*operacion)) return;
    auto fn = h->*operacion;
    fn();
}

void correr(const std::function<void()>& fn) {
    if (!fn) return;
    auto copia = fn;  // the call may replace what holds it
    copia();
}

void aquietar(const Abajo& abajo) {
    for (Capa capa : abajo.aquietar) {
        switch (capa) {
            case Capa::abajo:
                // The caller's own operation stands in for the scene's; the two never both run.
                if (abajo.removeListeners) {
                    correr(abajo.removeListeners);
                } else {
                    deEscenaActual(&engine::SceneHandlers::removeListeners);
                }
                break;
            case Capa::tabs:
                correr(estado().quitar_tabs);
                break;
            case Capa::barra:
                correr(estado().quitar_barra);
                break;
        }
    }
}

// The order is the entry's, not that of its abajo, so it may differ from the quieting: the side
// menu quiets abajo, tabs, barra and wakes barra, abajo, tabs.
void despertar(const Entrada& entrada) {
    const Abajo& abajo = entrada.abajo;
    for (Capa capa : entrada.despertar) {
        switch (capa) {
            case Capa::abajo:
                if (abajo.addListeners) {
                    correr(abajo.addListeners);
                } else {
                    deEscenaActual(&engine::SceneHandlers::addListeners);
                }
                break;
            case Capa::tabs:
                // A copy here too, as marking a tab may register the tabs again.
                if (auto marcar = estado().marcar_tab)
                    marcar(abajo.seccion.empty() ? engine::scenes::currentName() : abajo.seccion);
                break;
            case Capa::barra:
                correr(estado().poner_barra);
                break;
        }
    }
}

std::vector<Entrada>::iterator buscar(const std::string& nombre) {
    auto& v = estado().entradas;
    return std::find_if(v.begin(), v.end(), [&](const Entrada& e) { return e.nombre == nombre; });
}

// Takes the entry off the stack and hands it back, so that what it runs next cannot dangle.
std::optional<Entrada> sacar(const std::string& nombre) {
    auto it = buscar(nombre);
    if (it == estado().entradas.end()) return std::nullopt;
    // Moved out first, because erase destroys the element and shifts those above it down.
    Entrada e = std::move(*it);
    estado().entradas.erase(it);
    return e;
}

}  // namespace

void abrir(Entrada entrada) {
    // A reopened name moves to the top: with a, b on the stack, opening a leaves b, a.
    sacar(entrada.nombre);
    aquietar(entrada.abajo);
    estado().entradas.push_back(std::move(entrada));
}

void cerrado(const std::string& nombre) {
    if (std::optional<Entrada> e = sacar(nombre)) despertar(*e);
}

void soltar(const std::string& nombre) { sacar(nombre); }

bool atras() {
    const auto& v = estado().entradas;
    if (v.empty()) return false;
    // Nothing is popped here. The entry stays until its close leads to cerrado or soltar, so a
    // second press meanwhile runs the same close again, which has to tolerate that. An empty
    // cerrar still counts as handled.
    correr(v.back().cerrar);
    return true;
}

bool abierto(const std::string& nombre) { return buscar(nombre) != estado().entradas.end(); }

std::string arriba() {
    const auto& v = estado().entradas;
    return v.empty() ? std::string() : v.back().nombre;
}

std::vector<std::string> nombres() {
    std::vector<std::string> r;
    for (const Entrada& e : estado().entradas) r.push_back(e.nombre);
    return r;
}

void fijarTabs(std::function<void()> removeListeners,
               std::function<void(const std::string&)> removerListenerTab) {
    estado().quitar_tabs = std::move(removeListeners);
    estado().marcar_tab = std::move(removerListenerTab);
}

void fijarBarra(std::function<void()> removeListeners, std::function<void()> addListeners) {
    estado().quitar_barra = std::move(removeListeners);
    estado().poner_barra = std::move(addListeners);
}

// Runs no close and wakes no layer.
void reiniciar() { estado() = Estado{}; }

}  // namespace Pila

#pragma once
// The overlay stack: every full-screen overlay (the side menu, a detail, a squad, a settings or
// competition screen, the favourites hint) opens through it. Opening quiets what lies below, the
// overlay's going wakes it, and the back key goes to the overlay on top. Only the front-most layer
// responds to touches.
#include <functional>
#include <string>
#include <vector>

namespace Pila {

// What lies below an overlay, one step of quieting or waking each.
enum class Capa {
    abajo,  // the module right below: the current scene, or the caller the overlay was given
    tabs,   // the section tabs; waking marks the section's tab and enables the others
    barra,  // the navigation bar's buttons
};
using Orden = std::vector<Capa>;

// The orders the screens use.
// The touch contract: the side menu, the hint, the settings screens, and every going but the menu's.
inline const Orden orden_contrato{Capa::abajo, Capa::tabs, Capa::barra};
// The tap on a list's row: a match, a team, a squad, a competition screen.
inline const Orden orden_fila{Capa::tabs, Capa::barra, Capa::abajo};
// The side menu's slide-out.
inline const Orden orden_menu{Capa::barra, Capa::abajo, Capa::tabs};
// Over another overlay, which quiets and wakes itself.
inline const Orden solo_abajo{Capa::abajo};
// The settings screens' going: the reload rebuilds what lies below.
inline const Orden nada{};

// What lies right below, as the opener knows it.
struct Abajo {
    std::function<void()> removeListeners;  // empty: the current scene's, found by its name
    std::function<void()> addListeners;     // likewise
    std::string seccion;                    // the tab waking marks; empty: the current scene's name
    Orden aquietar = orden_contrato;        // what opening quiets, in this order
};

struct Entrada {
    std::string nombre;            // the overlay's name in the scene registry
    std::function<void()> cerrar;  // its own close, what its back button does: the back key's
    Abajo abajo;
    Orden despertar = orden_contrato;  // what its going wakes, in this order
};

// Quiets what lies below, then puts the overlay on top. An overlay of that name already on the
// stack is replaced, waking nothing.
void abrir(Entrada entrada);
// The overlay has gone (its group removed): it leaves the stack and what lay below wakes. Nothing
// when it is not on the stack.
void cerrado(const std::string& nombre);
// It leaves the stack and nothing wakes: what opens next, or the settings reload, takes over.
void soltar(const std::string& nombre);

// The back key: runs the top overlay's close and says true; false when nothing is open.
bool atras();

bool abierto(const std::string& nombre);
std::string arriba();                // the top overlay's name, empty when none
std::vector<std::string> nombres();  // bottom to top

// The section tabs and the bar give the stack their listener operations when they are built: the
// bar's side menu opens through the stack, so the stack includes neither.
void fijarTabs(std::function<void()> removeListeners,
               std::function<void(const std::string&)> removerListenerTab);
void fijarBarra(std::function<void()> removeListeners, std::function<void()> addListeners);

// Forgets the overlays and the layers of an earlier run (a fresh engine): the tabs and the bar
// give their operations again when they are built.
void reiniciar();

}  // namespace Pila

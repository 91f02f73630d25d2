#pragma once
// The one-time hint that points at the favourites button and says what the favourites section is
// for. It shows only while the store's seen-flag is 0, and dismissing it sets the flag to 1.
#include <string>

#include "core/Escenas.h"
#include "engine/core/Display.h"

namespace InstruccionesFavoritos {

inline constexpr const char* nombre_pantalla = Escenas::instrucciones_favoritos;

// The module's first load, at start-up: its texts keep the language of this moment for the run.
void cargar();
// Builds and fades in the hint over the current scene; nothing once it has been seen.
// False when it did not show.
bool crearInstrucciones();
void closeInstrucciones(const engine::TouchEvent& event);  // the accept button
void cerrar();  // fades it out as accepting does (the back key); nothing while it is closing
void destroyInstrucciones();
bool mostrando();
void reiniciar();

}  // namespace InstruccionesFavoritos

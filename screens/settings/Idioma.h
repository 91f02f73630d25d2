#pragma once
// The language screen: Spanish, English or Portuguese for the whole app. A choice is stored at once;
// closing runs the settings reload, so the app comes back in the chosen language.

#include "core/Escenas.h"

namespace Idioma {

inline constexpr const char* nombre_pantalla = Escenas::idioma;

void crearIdioma();
void cerrarPlantilla();  // the back button's release
bool abierta();
void reiniciar();  // forgets a screen of an earlier run (a fresh engine)

}  // namespace Idioma

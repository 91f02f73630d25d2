#pragma once
// The favourites screen: the competitions of the settings store that this build may show, each with
// a check box that stores whether the user follows it. Closing runs the settings reload.

#include "core/Escenas.h"

namespace Favoritos {

inline constexpr const char* nombre_pantalla = Escenas::favoritos;

void crearFavoritos();
void cerrarPlantilla();  // the back button's release
bool abierta();
void reiniciar();

}  // namespace Favoritos

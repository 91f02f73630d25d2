#pragma once
// The standalone squad overlay: one team's heading and roster over everything. No screen of the
// app opens it yet; the harness line `open Plantilla N` does.
#include <cstddef>

#include "core/Escenas.h"
#include "screens/standings/ReglasPlantilla.h"

namespace Plantilla {

inline constexpr const char* nombre_overlay = Escenas::plantilla;

// indice counts from 1 in the squads list; false (nothing drawn) when there is no such squad.
bool crearPlantilla(std::size_t indice);
void cerrarPlantilla();
bool abierto();

// The draw that decides the banner on opening; tests give their own, an empty one restores the system's.
void fijarAzar(ReglasPlantilla::Azar azar);
void reiniciar();  // forgets an overlay of an earlier run (a fresh engine)

}  // namespace Plantilla

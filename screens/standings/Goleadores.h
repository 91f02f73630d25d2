#pragma once
// The scene "Goleadores": the top scorers as a section of their own, under a fixed heading.
#include "core/Escenas.h"

namespace Goleadores {

inline constexpr const char* nombre_escena = Escenas::goleadores;

void registrar();  // registers the scene with the scene manager
void removeListeners();  // locks the list's scrolling
void addListeners();

}  // namespace Goleadores

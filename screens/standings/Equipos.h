#pragma once
// The scene "Equipos": every team of the squads document; a tap opens its matches and squad.
#include <string>

#include "core/Escenas.h"
#include "shell/Pila.h"

namespace Equipos {

inline constexpr const char* nombre_escena = Escenas::equipos;

void registrar();  // registers the scene with the scene manager
void removeListeners();
void addListeners();

// What the tap on a team's row does: the banner hides and the squad-detail overlay opens with the
// team's matches over the scene. equipo as the squads document spells it.
void abrirPlantilla(const std::string& equipo);
// The scene under a squad overlay: its own listeners and tab, quieted after the tabs and the bar.
Pila::Abajo llamador();
// Whether the scene lists that team (spelt exactly so).
bool listaEquipo(const std::string& equipo);

}  // namespace Equipos

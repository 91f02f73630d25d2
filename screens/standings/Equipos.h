#pragma once
// The scene "Equipos": every team of the squads document; a tap opens its matches and squad.
#include <string>

#include "core/Escenas.h"

namespace Equipos {

inline constexpr const char* nombre_escena = Escenas::equipos;

void registrar();  // registers the scene with the scene manager
void removeListeners();
void addListeners();

// What the tap on a team's row does: the shell and the scene go inert, the banner hides and the
// squad-detail overlay opens with the team's matches. equipo as the squads document spells it.
void abrirPlantilla(const std::string& equipo);
// Whether the scene lists that team (spelt exactly so).
bool listaEquipo(const std::string& equipo);

}  // namespace Equipos

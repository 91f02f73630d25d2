#pragma once
// The scene "Equipos": every team of the squads document; a tap opens its matches and squad.
namespace Equipos {

inline constexpr const char* nombre_escena = "Equipos";

void registrar();  // registers the scene with the scene manager
void removeListeners();
void addListeners();

}  // namespace Equipos

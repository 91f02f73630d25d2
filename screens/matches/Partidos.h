#pragma once
// The scene "Partidos": every match of the model by day and stage, live clocks, opens the match detail.

namespace Partidos {

void registrar();  // registers the scene with the scene manager
void graficarDatos();
void removeListeners();
void addListeners();

}  // namespace Partidos

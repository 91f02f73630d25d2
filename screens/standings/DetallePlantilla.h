#pragma once
// The squad-detail overlay: a team's matches and squad under two sub-tabs, over the teams scene.
#include <string>
#include <vector>

#include "core/Escenas.h"
#include "shell/Pila.h"
#include "screens/standings/PartidosEquipo.h"

namespace DetallePlantilla {

inline constexpr const char* nombre_overlay = Escenas::detalle_plantilla;

// equipo as the squads document spells it; llamador: the caller's own removeListeners and
// addListeners and its section, which the overlay stack quiets on opening and wakes once it has gone.
void crearDetalles(const std::string& equipo, std::vector<PartidosEquipo::PartidoEquipo> partidos,
                   Pila::Abajo llamador);

void mostrarTabla(int id);  // 1 matches, 2 squad
void cerrarPlantilla();
bool abierto();
void reiniciar();  // forgets an overlay of an earlier run (a fresh engine)

}  // namespace DetallePlantilla

#pragma once
// The team overlay: crest, name and competition, optionally the team's standing, and its matches
// in a list that opens where the team stands in the tournament.
#include <optional>
#include <string>
#include <vector>

#include "core/Escenas.h"
#include "shell/Pila.h"
#include "screens/standings/PartidosEquipo.h"

namespace DetalleEquipo {

inline constexpr const char* nombre_overlay = Escenas::detalle_equipo;

// clave: the team's name as the caller keys it (A to Z lower-cased for the standings scene).
// llamador: the caller's own removeListeners and addListeners, which the overlay stack runs when
// the overlay opens and when it has gone.
void crearDetalles(const std::string& clave, std::vector<PartidosEquipo::PartidoEquipo> partidos,
                   Pila::Abajo llamador,
                   const std::optional<PartidosEquipo::ArregloPosicion>& arreglo_posicion = std::nullopt);

void cerrarPlantilla();   // the back button's release: starts the slide-out
void destroyInterface();  // the end of the close
bool abierto();

// Drops any overlay without touching the layers below (tests, a fresh start).
void reiniciar();

}  // namespace DetalleEquipo

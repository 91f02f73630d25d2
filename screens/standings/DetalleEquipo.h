#pragma once
// The team overlay: crest, name and competition, optionally the team's standing, and its matches
// in a list that opens where the team stands in the tournament.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Escenas.h"
#include "screens/standings/PartidosEquipo.h"

namespace DetalleEquipo {

inline constexpr const char* nombre_overlay = Escenas::detalle_equipo;

// clave: the team's name as the caller keys it (A to Z lower-cased for the standings scene).
// llamador: the module whose addListeners runs when the overlay closes: a scene's name, or a name
// given to registrarLlamador. The caller makes itself inert before calling.
void crearDetalles(const std::string& clave, std::vector<PartidosEquipo::PartidoEquipo> partidos,
                   const std::string& llamador,
                   const std::optional<PartidosEquipo::ArregloPosicion>& arreglo_posicion = std::nullopt);

// Overlays that open the team overlay and are no scene say here what gives their touches back.
void registrarLlamador(const std::string& nombre, std::function<void()> addListeners);

void cerrarPlantilla();   // the back button's release: starts the slide-out
void destroyInterface();  // the end of the close
bool abierto();

// Drops any overlay without touching the layers below (tests, a fresh start).
void reiniciar();

}  // namespace DetalleEquipo

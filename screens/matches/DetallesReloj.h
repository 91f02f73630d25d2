#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Geometry.h"

// The dial of a live match in the match detail: the ring that shows the minute.
namespace DetallesReloj {

inline constexpr double radio_exterior = 60.0;
inline constexpr double grosor = 3.0;
inline constexpr int paso_grados = 5;
inline constexpr double ancho_borde = 0.5;

// The dial minute: elapsed minutes rounded half up, with half-time held at 45 and the
// break left out; 0 before kick-off, 93 from 108 minutes on.
int minutoCirculo(std::int64_t transcurrido_s);

// Degrees of the ring still to run: 360 - 4 * minuto, 0 past minute 90.
int minutoJuego(int minuto);

// Outline of the ring, clockwise from 12 o'clock, y downwards, centred on the dial's centre:
// outer points every 5 degrees up to the covered angle, then the inner points in reverse.
// Empty when it would have fewer than three points (no ring is drawn).
std::vector<engine::Point> arc(int angulo_restante);

// Bounding box of a ring outline.
engine::Bounds cajaAnillo(std::span<const engine::Point> anillo);

// Where the ring's bounding box goes, given the dial image's bounds: top 1 unit below the
// dial's top; up to half a turn its left edge 1 unit right of the dial's centre, beyond that
// its right edge on the dial's right edge.
engine::Bounds ubicarAnillo(int minuto, std::span<const engine::Point> anillo, engine::Bounds dial);

}  // namespace DetallesReloj

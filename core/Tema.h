#pragma once
// The look every screen shares: font names, the palette and the fixed metrics of the bar, the
// tab strip and the list below them. A screen takes these rather than writing its own literals.
#include "engine/core/Geometry.h"

namespace Tema {

// Fonts, by the names the platform's font table knows.
inline constexpr const char* fuente = "Helvetica";
inline constexpr const char* fuente_negrita = "Helvetica-Bold";
inline constexpr const char* fuente_oblicua = "Helvetica-Oblique";
inline constexpr const char* fuente_marcador = "Helvetica Neue Bold";  // the detail's score

// Palette.
inline constexpr engine::Color blanco{1, 1, 1, 1};
inline constexpr engine::Color azul_claro{0.65f, 0.8f, 0.87f};  // day headings, row messages
inline constexpr engine::Color gris_claro{0.8f, 0.8f, 0.8f};    // stage names, secondary lines
inline constexpr engine::Color gris{0.7f, 0.7f, 0.7f};
inline constexpr engine::Color verde{0.0f, 0.69f, 0.34f};  // the running minute, live marks
inline constexpr engine::Color azul{0.1f, 0.55f, 0.85f};   // headings inside a panel
inline constexpr engine::Color rojo_rosado{0.9f, 0.4f, 0.5f};
inline constexpr engine::Color fondo_tabs{0.15f, 0.2f, 0.25f, 1};
inline constexpr engine::Color tab_seleccionado{0.5f, 0.83f, 0.98f, 1};
inline constexpr engine::Color tab_normal{0.9f, 0.93f, 0.95f, 1};

// Metrics in content units, from the top of the content area.
inline constexpr double alto_navbar = 125;
// The strip overlaps the bar's bottom edge by 6 so no seam shows between them.
inline constexpr double arriba_tabs = alto_navbar - 6;
inline constexpr double alto_tabs = 75;
inline constexpr double abajo_tabs = arriba_tabs + alto_tabs;
// A section's list starts one unit under the strip.
inline constexpr double tope_lista = abajo_tabs + 1;

}  // namespace Tema

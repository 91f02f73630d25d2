#pragma once
// The look every screen shares: font names, colours by role, text sizes by role and the fixed
// metrics of the bar, the tab strip and the list below them. A screen takes these rather than
// writing its own literals; a new shade or size joins its role here.
#include "engine/core/Geometry.h"

namespace Tema {

// Fonts, by the names the platform's font table knows.
inline constexpr const char* fuente = "Helvetica";
inline constexpr const char* fuente_negrita = "Helvetica-Bold";
inline constexpr const char* fuente_oblicua = "Helvetica-Oblique";
inline constexpr const char* fuente_marcador = "Helvetica Neue Bold";  // the detail's score

// Colours by role.
namespace color {
// Background: behind the content area, and under pictures saved without one.
inline constexpr engine::Color fondo{0, 0, 0, 1};
inline constexpr engine::Color fondo_cancha{0.04f, 0.11f, 0.2f, 1};  // the shared line-up picture
inline constexpr engine::Color velo{0, 0, 0, 0.75f};                // over a screen that waits
inline constexpr engine::Color transparente{0, 0, 0, 0};

// Panel: the tab strips' band.
inline constexpr engine::Color panel{0.15f, 0.2f, 0.25f, 1};
inline constexpr engine::Color separador{1, 1, 1, 0.4f};     // between the side menu's entries
inline constexpr engine::Color linea_tenue{1, 1, 1, 0.1f};  // between blocks of a table

// Accent: headings inside a panel, the chosen tab, the segments, what can be pressed.
inline constexpr engine::Color acento{0.1f, 0.55f, 0.85f};
inline constexpr engine::Color acento_segmento{0.09f, 0.54f, 0.84f, 1};  // also the line-up's other team
inline constexpr engine::Color acento_esquema{0.2f, 0.64f, 0.94f};       // a line-up's formation
inline constexpr engine::Color acento_seleccion{0.2f, 0.65f, 0.95f};     // the tint of a chosen icon
inline constexpr engine::Color acento_reloj{0.0f, 0.62f, 1.0f};          // the live dial's ring
inline constexpr engine::Color acento_fecha{0.3f, 0.79f, 0.98f, 1};      // a squad's date strips
inline constexpr engine::Color tab_elegido{0.5f, 0.83f, 0.98f, 1};
inline constexpr engine::Color acento_suave{0.65f, 0.8f, 0.87f};  // day headings, row messages

// Live: the running minute and what marks a match in play.
inline constexpr engine::Color vivo{0.0f, 0.69f, 0.34f};
// Standings markers: through to the next round, a second chance (best third, second place), down.
inline constexpr engine::Color clasificado = vivo;
inline constexpr engine::Color segunda_opcion{0.98f, 0.74f, 0.12f, 1};
inline constexpr engine::Color descenso{0.8f, 0.19f, 0.24f, 1};
// A match that will not be played when it was due.
inline constexpr engine::Color aplazado{0.9f, 0.4f, 0.5f};
// Under the tabs while the feed cannot be reached.
inline constexpr engine::Color sin_conexion{0.55f, 0.12f, 0.12f, 0.92f};

// Text, and muted text for what is secondary.
inline constexpr engine::Color texto{1, 1, 1, 1};
inline constexpr engine::Color texto_tab{0.9f, 0.93f, 0.95f, 1};
inline constexpr engine::Color tenue{0.7f, 0.7f, 0.7f};
inline constexpr engine::Color tenue_claro{0.8f, 0.8f, 0.8f};       // stage names, secondary lines
inline constexpr engine::Color tenue_tab{0.7f, 0.73f, 0.75f, 1};    // a framed strip's other tabs
inline constexpr engine::Color tenue_detalle{0.67f, 0.73f, 0.78f, 1};  // a player's detail line
}  // namespace color

// Text sizes by role, in content units; each role's steps run from its smallest to its largest.
// Titles: a bar's or a screen's title, the heading of a block or a strip.
namespace titulo {
inline constexpr double xs = 19, s = 21, m = 22, l = 23, xl = 26, xxl = 28;
}
// Rows: the texts of a list row or of a line in a panel.
namespace fila {
inline constexpr double xxs = 16, xs = 17, s = 19, m = 20, l = 22, xl = 23, xxl = 25;
}
// Scores: results, minutes, counts and shares.
namespace marcador {
inline constexpr double xxs = 18, xs = 19, s = 20, m = 23, l = 24, xl = 25, xxl = 36, xxxl = 42;
}
// Labels: tabs, buttons, column headings, legends and the notices of an empty screen.
namespace etiqueta {
inline constexpr double xs = 18, s = 20, m = 21, l = 22, xl = 23, xxl = 24, aviso = 26, aviso_l = 27;
}
// The smallest a text that does not fit is shrunk to.
namespace minimo {
inline constexpr double xs = 10, s = 12, m = 13, l = 14;
}

// Metrics in content units, from the top of the content area.
inline constexpr double alto_navbar = 125;
// The strip overlaps the bar's bottom edge by 6 so no seam shows between them.
inline constexpr double arriba_tabs = alto_navbar - 6;
inline constexpr double alto_tabs = 75;
inline constexpr double abajo_tabs = arriba_tabs + alto_tabs;
// A section's list starts one unit under the strip.
inline constexpr double tope_lista = abajo_tabs + 1;
// The offline strip under the tabs, over the top of the list.
inline constexpr double alto_franja = 32;

}  // namespace Tema

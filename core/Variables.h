#pragma once
#include <string_view>

// App-wide constants, fixed when the app is built.
namespace Variables {

inline constexpr int version_app = 35;
inline constexpr std::string_view titulo_app = "Golmundo";
inline constexpr int fuente_titulo_tabla = 18;
inline constexpr int nombre_equipo_tabla = 16;
inline constexpr int estadisticas_tabla = 23;
inline constexpr int escudo_tabla = 36;
inline constexpr int posicion_tabla = 20;
inline constexpr int altura_scroll_tabs = 75;  // the sub-tab strip of the competition screens

// Frame rate of the whole run.
inline constexpr int fps = 60;

}  // namespace Variables

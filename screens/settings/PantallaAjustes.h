#pragma once
// What the three settings screens share: their frame opened through the overlay stack and closed
// by the settings reload, the fixed row of a label, and the check box.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Widgets.h"
#include "screens/kit/Contexto.h"

namespace PantallaAjustes {

// A settings screen's own, while it shows.
struct Pantalla {
    engine::Handle<engine::Group> grupo;  // none: closed
    engine::Handle<engine::Button> volver;
    kit::Contexto ctx;  // the stored language and the visible box, read at opening
    double arriba = 0;  // under the bar: where the content starts
};

// Opens the screen nombre in the overlay stack with cerrar as its close (Recarga::abrirPantalla),
// as a frame titled titulo translated; false when it already shows.
bool abrir(Pantalla& p, const std::string& nombre, std::string_view titulo, std::function<void()> cerrar);
// Its close: the reload runs over it (Recarga::cerrarPantalla).
void cerrar(Pantalla& p, const std::string& nombre);
// Forgets the screen of an earlier run.
void reiniciar(Pantalla& p, const std::string& nombre);

inline constexpr const char* fondo_fila = "images/fondo_partido.png";
double altoFila();
// A fixed row centred on centroY: its band, and its label in from the visible left edge (given back).
engine::Handle<engine::Text> fila(const Pantalla& p, engine::Group& padre, double centroY, const std::string& etiqueta, double tamano,
          double margen);

// A check box of sheet_check.png centred on (x, y).
void casilla(engine::Group& padre, const std::string& id, double x, double y, bool encendida,
             std::function<void(engine::Switch&)> alPulsar);

}  // namespace PantallaAjustes

/*
 * Opens and closes a settings screen on behalf of its owner, who keeps the Pantalla, and draws the
 * row and check box such screens are made of. abrir fills the Pantalla; cerrar empties its handles
 * through the reload, which lets the next abrir pass.
 */
#include "screens/settings/PantallaAjustes.h"

#include "core/Tema.h"
#include "screens/kit/Imagenes.h"
#include "screens/kit/Marco.h"
#include "screens/settings/Recarga.h"
#include "shell/Pila.h"

namespace PantallaAjustes {
namespace {

constexpr double lado_casilla = 73;
constexpr double cuadro_hoja = 150;  // a frame of sheet_check.png

}  // namespace

bool abrir(Pantalla& p, const std::string& nombre, std::string_view titulo, std::function<void()> cerrar) {
    if (p.grupo) return false;
    // cerrar is copied here and moved only into the frame below, so the back key and the back
    // button run the same close.
    Recarga::abrirPantalla(nombre, cerrar);
    // Read before the frame is built, since the title is translated with it.
    p.ctx = kit::contexto();
    kit::Marco m = kit::marco(nombre, p.ctx.t(titulo), Tema::titulo::xl, std::move(cerrar));
    p.grupo = m.grupo;
    p.volver = m.volver;
    p.arriba = m.arriba;
    return true;
}

void cerrar(Pantalla& p, const std::string& nombre) { Recarga::cerrarPantalla(nombre, p.grupo, p.volver); }

void reiniciar(Pantalla& p, const std::string& nombre) {
    // Only forgets the handles: the group is not removed and no reload runs.
    p = {};
    Pila::soltar(nombre);
}

double altoFila() { return kit::tamanoNatural(fondo_fila, {768, 96}).height; }

engine::Handle<engine::Text> fila(const Pantalla& p, engine::Group& padre, double centroY, const std::string& etiqueta,
                                  double tamano, double margen) {
    // The label is still made and returned when the band gives no image.
    if (auto banda = engine::newImage(padre, fondo_fila)) {
        banda->x = engine::contentWidth / 2;
        banda->y = centroY;
    }
    return engine::newText(padre, {.text = etiqueta,
                                   .x = p.ctx.visible.izquierda + margen,
                                   .y = centroY,
                                   .font = Tema::fuente,
                                   .fontSize = tamano,
                                   .color = Tema::color::texto,
                                   .anchorX = 0});
}

void casilla(engine::Group& padre, const std::string& id, double x, double y, bool encendida,
             std::function<void(engine::Switch&)> alPulsar) {
    engine::SwitchOptions o;
    o.style = engine::SwitchStyle::checkbox;
    // Two frames of 150 by 150, drawn at 73 by 73.
    o.sheet = {"images/sheet_check.png", engine::Source::resources, cuadro_hoja, cuadro_hoja, 2};
    o.id = id;
    o.width = o.height = lado_casilla;
    o.x = x;
    o.y = y;
    o.initialOn = encendida;
    o.onPress = std::move(alPulsar);
    engine::newSwitch(padre, o);
}

}  // namespace PantallaAjustes

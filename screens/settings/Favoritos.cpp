/*
 * Draws a scrolling list of competitions, each row with an icon, a translated name and a check
 * box. Opening takes one snapshot of the stored rows, filtered and sorted by ReglasAjustes, and
 * the list draws its rows from that snapshot through a callback. A press on a check box writes
 * straight to the store. One static state holds the open screen, and its group handle tells
 * whether the screen shows.
 */
#include "screens/settings/Favoritos.h"

#include <memory>
#include <string>
#include <vector>

#include "core/Variables.h"
#include "core/fileSqlite.h"
#include "core/Tema.h"
#include "engine/core/List.h"
#include "screens/kit/Marco.h"
#include "screens/settings/PantallaAjustes.h"
#include "screens/settings/ReglasAjustes.h"
#include "shell/publicidad.h"

namespace Favoritos {
namespace {

constexpr engine::Millis entrada_ms = 800;
constexpr double margen = 20;
constexpr double escala_icono = 0.37;
constexpr double separacion_nombre = 16;
constexpr double tamano_nombre = Tema::fila::l;
constexpr double margen_casilla = 55;  // the check box's centre, in from the right edge
constexpr double alto_fila = 100;   // fondo_favoritos.png
constexpr double alto_final = 100;  // lets the last row scroll clear of the bottom edge

using Entradas = std::vector<ReglasAjustes::EntradaFavorito>;

struct Estado {
    PantallaAjustes::Pantalla pantalla;
    engine::Handle<engine::List> lista;
};

Estado& estado() {
    static Estado e;
    return e;
}

// Lays the row out from left to right, with x as the running left edge. An icon 100 wide is drawn
// 37 wide, so the name starts at 20 + 37 + 16 = 73; with no icon at all it starts at 36.
void crearFila(engine::ListCell& c, const ReglasAjustes::EntradaFavorito& entrada) {
    engine::Group& fila = c.group;
    const double centroY = c.height / 2;
    if (auto fondo = engine::newImageRect(fila, "images/fondo_favoritos.png", c.width, c.height)) {
        fondo->x = c.width / 2;
        fondo->y = centroY;
    }
    double x = margen;
    auto icono = engine::newImage(fila, ReglasAjustes::iconoFavorito(entrada.pais));
    // A country whose own picture gives no image falls back to the generic one.
    if (!icono) icono = engine::newImage(fila, ReglasAjustes::icono_generico);
    if (icono) {
        icono->xScale = icono->yScale = escala_icono;
        // x places the centre and width is the unscaled size, hence half of the scaled width.
        icono->x = x + icono->width * escala_icono / 2;
        icono->y = centroY;
        x += icono->width * escala_icono;
    }
    engine::newText(fila, {.text = entrada.titulo,
                           .x = x + separacion_nombre,
                           .y = centroY,
                           .font = Tema::fuente,
                           .fontSize = tamano_nombre,
                           .color = Tema::color::texto,
                           .anchorX = 0});

    // Keyed by the stored name, never by the translation on screen.
    PantallaAjustes::casilla(fila, entrada.nombre, c.width - margen_casilla, centroY, entrada.seguido,
                             [](engine::Switch& casilla) {
                                 fileSqlite::updateTablaFavoritos(casilla.isOn() ? 1 : 0, casilla.id);
                             });
}

}  // namespace

void crearFavoritos() {
    Estado& e = estado();
    PantallaAjustes::Pantalla& p = e.pantalla;
    // A second call while the screen shows ends here, before another list is built.
    if (!PantallaAjustes::abrir(p, nombre_pantalla, "Favoritos", cerrarPlantilla)) return;
    publicidad::cancelarAds();
    // Shared because the row callback outlives this function and still needs the entries after it
    // returns.
    auto entradas = std::make_shared<const Entradas>(ReglasAjustes::listaFavoritos(
        fileSqlite::consultarTablaFavoritos(), p.ctx.idioma, Variables::version_app));

    const kit::Caja& v = p.ctx.visible;
    engine::ListOptions o;
    o.left = v.izquierda;
    o.top = p.arriba;
    o.width = v.ancho();
    o.height = v.abajo - p.arriba;
    o.bounce = false;
    // The competitions, then an empty strip of the same height.
    o.sections = {{.rowCount = entradas->size(), .rowHeight = alto_fila}, {.rowCount = 1, .rowHeight = alto_final}};
    o.makeRow = [entradas](engine::ListCell& c) {
        // Section 1 is the blank strip, so its row stays undrawn.
        if (c.section == 0 && c.row < entradas->size()) crearFila(c, (*entradas)[c.row]);
    };
    e.lista = engine::newList(*p.grupo, std::move(o));
    e.lista->name = "favoritos.lista";

    kit::deslizarDesdeDerecha(p.grupo, entrada_ms);
}

void cerrarPlantilla() {
    Estado& e = estado();
    e.lista = {};
    PantallaAjustes::cerrar(e.pantalla, nombre_pantalla);
}

bool abierta() { return static_cast<bool>(estado().pantalla.grupo); }

// Unlike cerrarPlantilla, this drops the handles without running the settings reload.
void reiniciar() {
    estado().lista = {};
    PantallaAjustes::reiniciar(estado().pantalla, nombre_pantalla);
}

}  // namespace Favoritos

#include "screens/settings/Favoritos.h"

#include <memory>
#include <string>
#include <vector>

#include "core/Variables.h"
#include "core/fileSqlite.h"
#include "core/limites.h"
#include "core/Tema.h"
#include "core/traductor.h"
#include "engine/core/List.h"
#include "screens/kit/Marco.h"
#include "screens/settings/Recarga.h"
#include "screens/settings/ReglasAjustes.h"
#include "shell/Pila.h"
#include "shell/publicidad.h"

namespace Favoritos {
namespace {

constexpr engine::Millis entrada_ms = 800;
constexpr double tamano_titulo = Tema::titulo::xl;
constexpr double margen = 20;
constexpr double escala_icono = 0.37;
constexpr double separacion_nombre = 16;
constexpr double tamano_nombre = Tema::fila::l;
constexpr double margen_casilla = 55;  // the check box's centre, in from the right edge
constexpr double lado_casilla = 73;
constexpr double cuadro_hoja = 150;
constexpr double alto_fila = 100;   // fondo_favoritos.png
constexpr double alto_final = 100;  // lets the last row scroll clear of the bottom edge

using Entradas = std::vector<ReglasAjustes::EntradaFavorito>;

struct Estado {
    engine::Handle<engine::Group> grupo;
    engine::Handle<engine::Button> volver;
    engine::Handle<engine::List> lista;
};

Estado& estado() {
    static Estado e;
    return e;
}

void crearFila(engine::ListCell& c, const ReglasAjustes::EntradaFavorito& entrada) {
    engine::Group& fila = c.group;
    const double centroY = c.height / 2;
    if (auto fondo = engine::newImageRect(fila, "images/fondo_favoritos.png", c.width, c.height)) {
        fondo->x = c.width / 2;
        fondo->y = centroY;
    }
    double x = margen;
    auto icono = engine::newImage(fila, ReglasAjustes::iconoFavorito(entrada.pais));
    if (!icono) icono = engine::newImage(fila, ReglasAjustes::icono_generico);
    if (icono) {
        icono->xScale = icono->yScale = escala_icono;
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

    engine::SwitchOptions o;
    o.style = engine::SwitchStyle::checkbox;
    o.sheet = {"images/sheet_check.png", engine::Source::resources, cuadro_hoja, cuadro_hoja, 2};
    o.id = entrada.nombre;
    o.width = o.height = lado_casilla;
    o.x = c.width - margen_casilla;
    o.y = centroY;
    o.initialOn = entrada.seguido;
    // Keyed by the stored name, never by the translation on screen.
    o.onPress = [](engine::Switch& casilla) { fileSqlite::updateTablaFavoritos(casilla.isOn() ? 1 : 0, casilla.id); };
    engine::newSwitch(fila, o);
}

}  // namespace

void crearFavoritos() {
    Estado& e = estado();
    if (e.grupo) return;
    Recarga::abrirPantalla(nombre_pantalla, cerrarPlantilla);
    publicidad::cancelarAds();
    const std::string idioma = traductor::consultarIdioma();
    auto entradas = std::make_shared<const Entradas>(
        ReglasAjustes::listaFavoritos(fileSqlite::consultarTablaFavoritos(), idioma, Variables::version_app));

    kit::Marco m = kit::marco(nombre_pantalla, traductor::traducir(idioma, "Favoritos"), tamano_titulo,
                              [] { cerrarPlantilla(); });
    e.grupo = m.grupo;
    e.volver = m.volver;

    const engine::Point tl = limites::topLeft();
    const engine::Point br = limites::bottomRight();
    engine::ListOptions o;
    o.left = tl.x;
    o.top = m.arriba;
    o.width = br.x - tl.x;
    o.height = br.y - m.arriba;
    o.bounce = false;
    // The competitions, then an empty strip of the same height.
    o.sections = {{.rowCount = entradas->size(), .rowHeight = alto_fila}, {.rowCount = 1, .rowHeight = alto_final}};
    o.makeRow = [entradas](engine::ListCell& c) {
        if (c.section == 0 && c.row < entradas->size()) crearFila(c, (*entradas)[c.row]);
    };
    e.lista = engine::newList(*e.grupo, std::move(o));
    e.lista->name = "favoritos.lista";

    kit::deslizarDesdeDerecha(e.grupo, entrada_ms);
}

void cerrarPlantilla() {
    Estado& e = estado();
    e.lista = {};
    Recarga::cerrarPantalla(nombre_pantalla, e.grupo, e.volver);
}

bool abierta() { return static_cast<bool>(estado().grupo); }

void reiniciar() {
    estado() = {};
    Pila::soltar(nombre_pantalla);
}

}  // namespace Favoritos

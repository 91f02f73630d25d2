/*
 * Opens, animates and closes the overlay that shows a single squad. One Estado, reached through
 * st(), holds the overlay on screen, so there is at most one. crearPlantilla registers with Pila,
 * builds the bar and the list inside one group and lets that group grow in; cerrarPlantilla
 * shrinks it, and only when that ends does destroyInterface remove it, tell Pila and ask for a
 * banner. Until then abierto() stays true.
 */
#include "screens/standings/Plantilla.h"

#include <random>
#include <string>

#include "core/Tema.h"
#include "core/Textos.h"
#include "engine/core/List.h"
#include "engine/core/Runtime.h"
#include "engine/core/Widgets.h"
#include "screens/kit/Contexto.h"
#include "screens/kit/Imagenes.h"
#include "screens/kit/Marco.h"
#include "screens/kit/Textos.h"
#include "screens/standings/Equipos.h"
#include "screens/standings/ListaPlantilla.h"
#include "shell/Pila.h"
#include "shell/publicidad.h"

namespace Plantilla {
namespace {

constexpr double alto_barra = Tema::alto_navbar;
constexpr double sobre_centro_escudo = 35;
constexpr double bajo_escudo = 10;
constexpr double bajo_nombre = 50;
constexpr double ancho_fecha = 400;
constexpr double escala_inicial = 0.05;
constexpr double escala_final = 0.01;
constexpr engine::Millis entrada_ms = 600;
constexpr engine::Millis salida_ms = 500;
constexpr const char* cabecera = "images/partido_fondo_resultado.png";

struct Estado {
    bool abierto = false;
    bool cerrando = false;
    engine::Handle<engine::Group> grupo;
    engine::Handle<engine::Button> volver;
    kit::Contexto ctx;
};

// Created on first use and kept for the whole run; quitar puts it back to its defaults rather than
// destroying it.
Estado& st() {
    static Estado e;
    return e;
}

// The generator is seeded once and then keeps its sequence. Both ends of the range can be drawn,
// as Azar requires.
int azarDelSistema(int desde, int hasta) {
    static std::mt19937 generador{std::random_device{}()};
    return std::uniform_int_distribution<int>(desde, hasta)(generador);
}

ReglasPlantilla::Azar& azar() {
    static ReglasPlantilla::Azar a = azarDelSistema;
    return a;
}

void barra(engine::Group& g, const kit::Contexto& ctx) {
    const double arriba = ctx.visible.arriba;
    // The button is kept in the state because cerrarPlantilla has to disable it.
    st().volver = kit::barraConVolver(g, "plantilla.volver", [] { cerrarPlantilla(); });
    engine::newText(g, {.text = ctx.t("Jugadores"),
                        .x = ctx.visible.centroX(),
                        .y = arriba + alto_barra / 2,
                        .font = Tema::fuente,
                        .fontSize = Tema::titulo::xl,
                        .color = Tema::color::texto})
        ->name = "plantilla.titulo";
}

// The heading picture with the crest, the name and the squad's date.
void encabezado(engine::Group& c, const std::string& equipo, const std::string& fecha, const kit::Contexto& ctx) {
    const double centroX = ctx.visible.centroX();
    auto fondo = engine::newImage(c, cabecera);
    const double alto = fondo ? fondo->height : 360;
    fondo->anchorY = 0;
    fondo->x = engine::contentWidth / 2;

    auto escudo = kit::imagenONeutra(c, "images/shields/" + ctx.textos().replaceCharsImage(equipo) + ".png");
    escudo->x = centroX;
    escudo->y = alto / 2 - sobre_centro_escudo;
    // Lower edge of the crest plus a gap, where the name begins. With a heading 360 high and a
    // crest 100 high, the crest's middle is at 145, its edge at 195 and the name starts at 205.
    // The date follows from the name's own height.
    const double bajo = escudo->y + (escudo ? escudo->height / 2 : 0) + bajo_escudo;

    auto nombre = engine::newText(c, {.text = ctx.t(ctx.textos().replaceCharsUp(equipo)),
                                      .x = centroX,
                                      .y = bajo,
                                      .font = Tema::fuente_negrita,
                                      .fontSize = Tema::titulo::xxl,
                                      .color = Tema::color::texto,
                                      .anchorY = 0});
    nombre->name = "plantilla.equipo";
    kit::encogerAlAncho(*nombre, engine::visibleArea().width - 40);

    engine::newText(c, {.text = ctx.t(fecha),
                        .x = centroX,
                        .y = bajo + nombre->size().height + bajo_nombre,
                        .width = std::min(ancho_fecha, engine::visibleArea().width - 40),
                        .font = Tema::fuente,
                        .fontSize = Tema::fila::xxl,
                        .align = engine::Align::center,
                        .color = Tema::color::texto,
                        .anchorY = 0})
        ->name = "plantilla.fecha";
}

// Removes the overlay at once, without animation, Pila or banner, which are left to the callers.
// The group goes first, since resetting the state drops the handle to it.
void quitar() {
    Estado& s = st();
    s.grupo->removeSelf();
    s = Estado{};
}

void destroyInterface() {
    quitar();
    Pila::cerrado(nombre_overlay);
    publicidad::crearBanner();
}

}  // namespace

bool crearPlantilla(std::size_t indice) {
    const auto& equipos = cargarData::retornarEquipos();
    // indice counts from 1, so 0 is refused too; this check comes before anything is changed, and
    // an overlay already open survives a bad number.
    if (indice < 1 || indice > equipos.size()) return false;
    if (st().abierto) quitar();
    // Over the teams list, whichever screen asks for it.
    Pila::abrir({.nombre = nombre_overlay, .cerrar = cerrarPlantilla, .abajo = Equipos::llamador()});
    const cargarData::PlantillaEquipo& p = equipos[indice - 1];
    // Kept in the state as well, so that closing uses the same screen centre as opening.
    const kit::Contexto ctx = kit::contexto(Textos::Modulo::Plantilla);
    if (ReglasPlantilla::bannerAlAbrir(azar())) publicidad::crearBanner();

    Estado& s = st();
    s.abierto = true;
    s.ctx = ctx;
    s.grupo = engine::newGroup(engine::overlayLayer());
    s.grupo->name = "plantilla";
    engine::Group& g = *s.grupo;
    kit::fondoInerte(g);
    // Needs the state already reset by any quitar above, because it stores the back button there.
    barra(g, ctx);

    const double alto_cabecera = kit::tamanoNatural(cabecera, {768, 360}).height;
    const auto variante = ReglasPlantilla::Variante::Suelta;
    ListaPlantilla::Lista l = ListaPlantilla::crearLista(
        &p, variante, ctx.idioma, alto_cabecera,
        [equipo = p.equipo, fecha = p.fecha, ctx](engine::ListCell& c) { encabezado(c.group, equipo, fecha, ctx); },
        alto_cabecera + ReglasPlantilla::estilo(variante).aviso_desfase);
    engine::ListOptions o;
    o.left = 0;
    o.top = ctx.visible.arriba + alto_barra;
    o.width = engine::contentWidth;
    // The list starts under the bar and runs 5 units past the visible height.
    o.height = engine::visibleArea().height - alto_barra + 5;
    o.sections = std::move(l.secciones);
    o.makeHeader = std::move(l.makeHeader);
    o.makeRow = std::move(l.makeRow);
    auto vista = engine::newList(g, std::move(o));
    vista->name = "plantilla.lista";

    // Grows from the centre of the screen: position and scale move together, so the centre stays.
    const engine::Point c0{ctx.visible.centroX(), ctx.visible.centroY()};
    engine::TweenOptions t;
    t.xScale = t.yScale = escala_inicial;
    // A group scales about its origin, so it is shifted by the part of the centre that the scale
    // takes away. With the centre at 384 and scale 0.05, x is 364.8, and 364.8 + 384 * 0.05 is 384
    // again. Closing uses the same sum with 0.01.
    t.x = c0.x * (1 - escala_inicial);
    t.y = c0.y * (1 - escala_inicial);
    t.time = entrada_ms;
    t.easing = engine::Easing::outBounce;
    engine::transitionFrom(s.grupo, t);
    return true;
}

void cerrarPlantilla() {
    Estado& s = st();
    // A second call during the closing animation must not start it again, or destroyInterface
    // would be queued twice.
    if (!s.abierto || s.cerrando) return;
    s.cerrando = true;
    s.volver->setEnabled(false);
    // The entrance may still be running, and it drives the same scale and position as the exit.
    engine::cancelTransitions(*s.grupo);
    const engine::Point c0{s.ctx.visible.centroX(), s.ctx.visible.centroY()};
    engine::TweenOptions t;
    t.xScale = t.yScale = escala_final;
    t.x = c0.x * (1 - escala_final);
    t.y = c0.y * (1 - escala_final);
    t.alpha = 0;
    t.time = salida_ms;
    t.easing = engine::Easing::inExpo;
    t.onComplete = [] { destroyInterface(); };
    engine::transitionTo(s.grupo, t);
}

bool abierto() { return st().abierto; }

void fijarAzar(ReglasPlantilla::Azar a) { azar() = a ? std::move(a) : azarDelSistema; }

// Skips the animation and the banner; a draw set through fijarAzar stays in force.
void reiniciar() {
    if (st().abierto) quitar();
    st() = Estado{};
    Pila::soltar(nombre_overlay);
}

}  // namespace Plantilla

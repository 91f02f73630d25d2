/*
 * Builds an overlay that shows one team's matches and squad as two lists under a pair of sub-tabs
 * and slides in from the side. crearDetalles registers with the overlay stack, fills the single
 * Estado and builds both lists at once, so a tab release, which arrives at mostrarTabla, only
 * switches which list is visible and enabled. Closing takes two steps: cerrarPlantilla shuts off
 * the controls and starts the slide-out, and the end of that slide runs destroyInterface, which
 * clears the state before it tells the stack.
 */
#include "screens/standings/DetallePlantilla.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "core/Tema.h"
#include "core/Textos.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Widgets.h"
#include "screens/kit/Contexto.h"
#include "screens/kit/Imagenes.h"
#include "screens/kit/Marco.h"
#include "screens/kit/Textos.h"
#include "screens/standings/ListaPlantilla.h"
#include "screens/standings/ReglasEquipos.h"
#include "shell/Pestanas.h"
#include "shell/Pila.h"
#include "shell/publicidad.h"

namespace DetallePlantilla {
namespace {

constexpr double alto_barra = Tema::alto_navbar;
constexpr double alto_fondo_tabs = 90;
constexpr double alto_boton_tab = 85;
constexpr double ancho_etiqueta = 130;
constexpr double alto_partido = 60;
constexpr double escala_escudo = 0.45;
constexpr double ancho_nombre = 135;
constexpr double ancho_centro = 100;
constexpr double sangria = 25;
constexpr double banda_final = 110;
constexpr engine::Millis entrada_ms = 600;
constexpr engine::Millis salida_ms = 500;
constexpr const char* fondo_fecha = "images/fondo_fecha.png";
constexpr const char* fondo_header = "images/fondo_header.png";

// abierto stays true through the slide-out, with cerrando true beside it, and both fall back to
// false when the whole struct is replaced. vistas[0] is the matches list (id 1) and vistas[1] the
// squad list (id 2).
struct Estado {
    bool abierto = false;
    bool cerrando = false;
    kit::Contexto ctx;
    std::vector<PartidosEquipo::PartidoEquipo> partidos;
    engine::Handle<engine::Group> grupo;
    engine::Handle<engine::Button> volver;
    engine::Handle<engine::ScrollView> franja;
    Pestanas::Tira pestanas;
    engine::Handle<engine::List> vistas[2];
};

// The object itself is never replaced, only assigned to, so a reference taken before quitar still
// points at the current state afterwards.
Estado& st() {
    static Estado e;
    return e;
}

const kit::Caja& visible() { return st().ctx.visible; }
double arribaVistas() { return visible().arriba + alto_barra + alto_fondo_tabs; }

// The button's handle is kept in the state because cerrarPlantilla has to disable it.
void barra(engine::Group& g, const std::string& equipo) {
    st().volver = kit::barraConVolver(g, "detalleplantilla.volver", [] { cerrarPlantilla(); });
    const engine::Size tam = kit::tamanoNatural(kit::imagen_volver, {90, 90});
    auto titulo = engine::newText(g, {.text = ReglasEquipos::tituloDetalle(st().ctx.idioma, equipo),
                                      .x = visible().centroX(),
                                      .y = visible().arriba + alto_barra / 2,
                                      .font = Tema::fuente_negrita,
                                      .fontSize = Tema::titulo::m,
                                      .color = Tema::color::texto});
    titulo->name = "detalleplantilla.titulo";
    // The title is centred, so the back image's width is taken off on both sides, plus 20 of air.
    // With an image 90 wide and a visible width of 768 that leaves 568.
    kit::encogerAlAncho(*titulo, engine::visibleArea().width - 2 * tam.width - 20);
}

void subTabs(engine::Group& g) {
    Estado& s = st();
    const double arriba = visible().arriba + alto_barra;
    auto fondo = engine::newImageRect(g, "images/navbar.png", engine::contentWidth, alto_fondo_tabs);
    fondo->anchorY = 0;
    fondo->x = engine::contentWidth / 2;
    fondo->y = arriba;

    // The strip must exist before the options are filled: they take its handle, and the tabs are
    // then built inside its content.
    s.franja = Pestanas::franja(g, "detalleplantilla.tabs", 0, arriba, engine::contentWidth, false);
    const double ancho = engine::visibleArea().width / 2;
    // Each tab takes half the visible width. A label is 130 wide, or 10 less than its tab once the
    // tab is narrower than 140.
    Pestanas::Opciones o{.izquierda = visible().izquierda,
                         .ancho = ancho,
                         .alto_boton = alto_boton_tab,
                         .ancho_etiqueta = std::min(ancho_etiqueta, ancho - 10),
                         .tamano = Tema::etiqueta::s,
                         .otra = Tema::color::tenue_tab,
                         .arrastre = s.franja,
                         .alSoltar = mostrarTabla};
    // The entries carry no id of their own, so their order has to agree with mostrarTabla and
    // vistas: matches first, squad second.
    for (const char* clave : {"Partidos", "Plantilla"})
        o.pestanas.push_back({s.ctx.t(clave), std::string("detalleplantilla.tab.") + clave});
    s.pestanas = Pestanas::crear(s.franja->content(), o);
}

// Both lists start from these options and so fill the same rectangle, which lets one stand in for
// the other. The extra 5 in the height carries them slightly past the bottom edge.
engine::ListOptions crearGrupo() {
    engine::ListOptions o;
    o.left = 0;
    o.top = arribaVistas();
    o.width = engine::contentWidth;
    o.height = engine::visibleArea().height - alto_barra - alto_fondo_tabs + 5;
    o.bounce = true;
    return o;
}

// tope is the strip's upper edge within the row. The text goes in after the image so that it is
// drawn on top, centred on the strip's height: a strip 50 high at 50 has its text at 75.
double franjaTexto(engine::Group& c, const char* fondo, const std::string& texto, double tamano,
                   engine::Color color, double tope) {
    const double alto = kit::tamanoNatural(fondo, {768, 50}).height;
    auto f = engine::newImageRect(c, fondo, engine::contentWidth, alto);
    f->anchorY = 0;
    f->x = engine::contentWidth / 2;
    f->y = tope;
    auto etiqueta = engine::newText(c, {.text = texto,
                                        .x = visible().izquierda + sangria,
                                        .y = tope + alto / 2,
                                        .font = Tema::fuente,
                                        .fontSize = tamano,
                                        .color = color,
                                        .anchorX = 0});
    kit::encogerAlAncho(*etiqueta, engine::visibleArea().width - 2 * sangria);
    return alto;
}

// Only the scale changes here, so the image's width still gives the unscaled size and callers must
// multiply by escala_escudo themselves.
engine::Handle<engine::Image> escudo(engine::Group& g, const std::string& equipo) {
    auto imagen = kit::escudo(g, st().ctx.textos(), equipo);
    imagen->xScale = imagen->yScale = escala_escudo;
    return imagen;
}

// The two sides mirror each other around the centre text, and everything is centred on cy. The
// edges come from visible(), so the state's ctx must be set whenever a row is drawn.
void franjaPartido(engine::Group& g, const std::string& idioma, const PartidosEquipo::PartidoEquipo& p,
                   double tope) {
    auto fondo = engine::newImageRect(g, "images/fondo_partido.png", engine::contentWidth, alto_partido);
    fondo->anchorY = 0;
    fondo->x = engine::contentWidth / 2;
    fondo->y = tope;
    const double cy = tope + alto_partido / 2;

    auto local = escudo(g, p.equipo_local);
    local->anchorX = 0;
    local->x = visible().izquierda + 10;
    local->y = cy;
    auto visitante = escudo(g, p.equipo_visitante);
    visitante->anchorX = 1;
    visitante->x = visible().derecha - 10;
    visitante->y = cy;
    // Turns the crest's own width into the width on screen: an image 100 wide takes up 45.
    const double ancho_escudo = local ? local->width * escala_escudo : 45;

    // The names keep clear of the centre on narrow screens.
    const double x_local = visible().izquierda + 10 + ancho_escudo + 8;
    // Worked out for the left side and used for both. With 45 wide crests and a visible width of
    // 400, x_local is 63 and the name gets 200 - 50 - 63 - 4 = 83; at 768 the room is 267, so the
    // limit of 135 applies.
    const double ancho = std::min(ancho_nombre, visible().centroX() - ancho_centro / 2 - x_local - 4);
    auto nombre_local = engine::newText(g, {.text = ReglasEquipos::nombreLado(idioma, p.equipo_local),
                                            .x = x_local,
                                            .y = cy,
                                            .width = ancho,
                                            .font = Tema::fuente,
                                            .fontSize = Tema::fila::xs,
                                            .color = Tema::color::texto,
                                            .anchorX = 0});
    nombre_local->name = "detalleplantilla.local";
    auto nombre_visitante = engine::newText(g, {.text = ReglasEquipos::nombreLado(idioma, p.equipo_visitante),
                        .x = visible().derecha - 10 - ancho_escudo - 8,
                        .y = cy,
                        .width = ancho,
                        .font = Tema::fuente,
                        .fontSize = Tema::fila::xs,
                        .align = engine::Align::right,
                        .color = Tema::color::texto,
                        .anchorX = 1});
    nombre_visitante->name = "detalleplantilla.visitante";
    for (engine::Text* n : {nombre_local.get(), nombre_visitante.get()})
        if (n) kit::ajustarEnCaja(*n, Tema::minimo::xs, 2);

    const ReglasEquipos::TextoCentro centro = ReglasEquipos::centroPartido(idioma, p);
    engine::newText(g, {.text = centro.texto,
                        .x = visible().centroX(),
                        .y = cy,
                        .width = ancho_centro,
                        .font = Tema::fuente_negrita,
                        .fontSize = static_cast<double>(centro.tamano),
                        .align = engine::Align::center,
                        .color = Tema::color::texto})
        ->name = "detalleplantilla.centro";
}

// One list row a match: its date strip, its stage strip and the match strip.
engine::Handle<engine::List> crearPartidosSeleccion(engine::Group& g) {
    Estado& s = st();
    const double alto_fecha = kit::tamanoNatural(fondo_fecha, {768, 50}).height;
    engine::ListOptions o = crearGrupo();
    // Must match the offsets used in makeRow: with strips 50 high, the date sits at 0, the stage
    // at 50 and the match at 100, 160 in all.
    o.sections = {{.rowCount = s.partidos.size(), .rowHeight = 2 * alto_fecha + alto_partido}};
    // A section with a header and no rows leaves a blank band after the last match; a team without
    // matches gets none.
    if (!s.partidos.empty()) o.sections.push_back({.headerHeight = banda_final});
    // Rows are made by the list when it needs them, so they share one fixed copy of the matches
    // and don't read s.partidos.
    auto partidos = std::make_shared<const std::vector<PartidosEquipo::PartidoEquipo>>(s.partidos);
    o.makeRow = [partidos, ctx = s.ctx, alto_fecha](engine::ListCell& c) {
        const PartidosEquipo::PartidoEquipo& p = (*partidos)[c.row];
        c.group.name = "detalleplantilla.partido";
        franjaTexto(c.group, fondo_fecha, p.fecha_detalles, Tema::titulo::m, Tema::color::acento_fecha, 0);
        franjaTexto(c.group, fondo_fecha, ctx.t(p.fase), Tema::fila::s, Tema::color::tenue_tab, alto_fecha);
        franjaPartido(c.group, ctx.idioma, p, 2 * alto_fecha);
    };
    auto vista = engine::newList(g, std::move(o));
    vista->name = "detalleplantilla.partidos";
    return vista;
}

// The squad under the strip of its date.
engine::Handle<engine::List> crearPlantilla(engine::Group& g, const cargarData::PlantillaEquipo* plantilla) {
    // plantilla may be null. There is then no date strip: its height stays 0 and arriba stays
    // empty, and crearLista is given the null as well.
    Estado& s = st();
    double alto_arriba = 0;
    std::function<void(engine::ListCell&)> arriba;
    if (plantilla) {
        alto_arriba = kit::tamanoNatural(fondo_header, {768, 50}).height;
        // The text is made now and copied into the lambda, so drawing the strip later doesn't need
        // the plantilla pointer.
        const std::string texto = ReglasEquipos::textoConvocatoria(s.ctx.idioma, plantilla->fecha);
        arriba = [texto](engine::ListCell& c) {
            franjaTexto(c.group, fondo_header, texto, Tema::titulo::m, Tema::color::acento_fecha, 0);
        };
    }
    const auto variante = ReglasPlantilla::Variante::Detalle;
    ListaPlantilla::Lista l = ListaPlantilla::crearLista(plantilla, variante, s.ctx.idioma, alto_arriba, arriba,
                                                         ReglasPlantilla::estilo(variante).aviso_desfase);
    engine::ListOptions o = crearGrupo();
    o.sections = std::move(l.secciones);
    o.makeHeader = std::move(l.makeHeader);
    o.makeRow = std::move(l.makeRow);
    auto vista = engine::newList(g, std::move(o));
    vista->name = "detalleplantilla.plantilla";
    return vista;
}

void removeListeners() { Pestanas::habilitar(st().pestanas, false); }

// Needs a live group: crearDetalles and reiniciar check abierto first, and destroyInterface runs
// at the end of the slide. The group goes before the reset, which drops the handle to it.
void quitar() {
    Estado& s = st();
    s.grupo->removeSelf();
    s = Estado{};
}

// The state is cleared before the stack hears of it, so abierto() is already false when the
// caller's listeners come back.
void destroyInterface() {
    quitar();
    Pila::cerrado(nombre_overlay);
    publicidad::crearBanner();
}

}  // namespace

void crearDetalles(const std::string& equipo, std::vector<PartidosEquipo::PartidoEquipo> partidos,
                   Pila::Abajo llamador) {
    // An overlay still open is dropped at once, without a slide-out.
    if (st().abierto) quitar();
    Pila::abrir({.nombre = nombre_overlay, .cerrar = cerrarPlantilla, .abajo = std::move(llamador)});
    Estado& s = st();
    s.abierto = true;
    s.partidos = std::move(partidos);
    // Must come before any drawing, since the bar, the tabs and both lists read the language and
    // the visible box from ctx.
    s.ctx = kit::contexto(Textos::Modulo::DetallePlantilla);
    publicidad::crearBanner();

    s.grupo = engine::newGroup(engine::overlayLayer());
    s.grupo->name = "detalleplantilla";
    engine::Group& g = *s.grupo;
    kit::fondoInerte(g);
    barra(g, equipo);
    subTabs(g);
    s.vistas[0] = crearPartidosSeleccion(g);
    // The search may find no squad, a case crearPlantilla handles.
    s.vistas[1] = crearPlantilla(g, ReglasEquipos::buscarPlantilla(equipo, cargarData::retornarEquipos()));
    // The tabs go off first, and mostrarTabla then selects the matches; in the other order the
    // tabs would be left disabled.
    removeListeners();
    mostrarTabla(1);

    kit::deslizarDesdeDerecha(s.grupo, entrada_ms);
}

// Ignores a closed overlay and ids other than 1 and 2. For id 2, vistas[0] goes to alpha 0 and is
// disabled, while vistas[1] is shown and enabled.
void mostrarTabla(int id) {
    Estado& s = st();
    if (!s.abierto || (id != 1 && id != 2)) return;
    Pestanas::elegir(s.pestanas, id, !s.cerrando);
    for (int i = 0; i < 2; ++i) {
        const bool elegido = i + 1 == id;
        s.vistas[i]->alpha = elegido ? 1 : 0;
        s.vistas[i]->setEnabled(elegido);
    }
}

// A second call during the slide-out returns early, so one closing starts one slide and one
// destroyInterface.
void cerrarPlantilla() {
    Estado& s = st();
    if (!s.abierto || s.cerrando) return;
    s.cerrando = true;
    s.volver->setEnabled(false);
    removeListeners();
    kit::deslizarHaciaDerecha(s.grupo, salida_ms, [] { destroyInterface(); });
}

bool abierto() { return st().abierto; }

// The stack is told to let go of the name even when no overlay was open here.
void reiniciar() {
    if (st().abierto) quitar();
    st() = Estado{};
    Pila::soltar(nombre_overlay);
}

}  // namespace DetallePlantilla

/*
 * Shows an overlay for one team: a header with crest, name and competition, the standings figures
 * when the caller has them, and a scrolling list of the team's matches. crearDetalles puts the
 * context and the matches into the single static Estado first, because the drawing helpers and the
 * list's row callback read them from there. The header reports where it ends and the figures start
 * at that height. cerrarPlantilla slides the overlay out and destroyInterface then releases it,
 * while reiniciar drops everything at once without a slide.
 */
#include "screens/standings/DetalleEquipo.h"

#include <algorithm>
#include <array>

#include "core/Escenas.h"
#include "core/Tema.h"
#include "core/Textos.h"
#include "engine/core/List.h"
#include "engine/core/Runtime.h"
#include "engine/core/Widgets.h"
#include "engine/services/Device.h"
#include "screens/kit/Contexto.h"
#include "screens/kit/Escudo.h"
#include "screens/kit/Imagenes.h"
#include "screens/kit/Textos.h"
#include "screens/kit/Marco.h"
#include "screens/matches/RelojPartido.h"
#include "screens/standings/ReglasDetalleEquipo.h"
#include "screens/standings/ReglasTabla.h"
#include "shell/Pila.h"
#include "shell/publicidad.h"

namespace DetalleEquipo {
namespace {

constexpr engine::Millis entrada_ms = 600;
constexpr engine::Millis salida_ms = 500;
constexpr double alto_partido = 60;
// Blank band after the last match, so that it can scroll clear of the bottom edge.
constexpr double banda_final = 110;
constexpr double escala_partido = 0.45;
// The widest a name box may be; registro narrows it when the row has less room.
constexpr double ancho_nombre = 121;
constexpr double ancho_centro = 100;

// A set grupo means the overlay is open. cerrando is true from the start of the slide out until
// the group is released, so a group can be set and already on its way out.
struct Estado {
    kit::Contexto ctx;
    engine::Handle<engine::Group> grupo;
    engine::Handle<engine::Button> volver;
    engine::Handle<engine::List> lista;
    std::vector<PartidosEquipo::PartidoEquipo> partidos;  // what the list's rows draw
    bool cerrando = false;
};

Estado& st() {
    static Estado e;
    return e;
}


// size() leaves the scale out, so the drawn height needs yScale: 100 at 0.45 gives 45.
double alto(const engine::DisplayObject& o) { return o.size().height * o.yScale; }

// The crest of a team name, or the neutral one; escala is the share of the picture's size.
engine::Handle<engine::Image> escudo(engine::Group& padre, const std::string& nombre, double escala) {
    // The copy's file name, lower-cased once more as this overlay always did.
    engine::Handle<engine::Image> imagen = kit::escudo(padre, st().ctx.textos(), Textos::minusculasAscii(nombre));
    imagen->xScale = imagen->yScale = escala;
    return imagen;
}

// The translation is looked up by the name as replaceChars returns it, so the two calls cannot
// change places.
std::string nombreEquipo(const std::string& nombre) { return st().ctx.t(st().ctx.textos().replaceChars(nombre)); }

// Crest, name and competition line under the header's centre; returns the bottom of the last.
double encabezado(engine::Group& g, const std::string& clave, bool con_posicion, double centro_cabecera) {
    const bool escudos = Escudo::estilo_escudo == Escudo::Estilo::Shield;
    // Without a standing the heading takes its room: a larger crest lower down.
    const double escala = (escudos ? 0.8 : 0.7) * (con_posicion ? 1.0 : 1.3);
    auto crest = escudo(g, clave, escala);
    crest->x = engine::contentWidth / 2;
    // The centre lies 64 above the header's centre with a standing, and only 4 above it without.
    crest->y = centro_cabecera - 64 + (con_posicion ? 0 : 60);
    crest->name = "detalle_equipo.escudo";
    // The crest is placed by its centre, so half its drawn height leads to its bottom edge, where
    // the name hangs from.
    const double bajo_escudo = crest->y + alto(*crest) / 2;

    auto nombre = engine::newText(g, {.text = nombreEquipo(Textos::mayusculasAscii(clave)),
                                      .x = engine::contentWidth / 2, .y = bajo_escudo + 5,
                                      .font = Tema::fuente_negrita, .fontSize = Tema::fila::m, .anchorY = 0});
    nombre->name = "detalle_equipo.nombre";

    // The competition line comes from the phase of the first match. Without matches it is asked
    // for with nullopt, and its height is left out of the returned edge.
    const auto& partidos = st().partidos;
    const std::optional<std::string_view> primera =
        partidos.empty() ? std::nullopt : std::optional<std::string_view>(partidos.front().fase);
    auto competencia = engine::newText(g, {.text = ReglasDetalleEquipo::lineaCompetencia(st().ctx.idioma, primera),
                                           .x = engine::contentWidth / 2, .y = nombre->y + alto(*nombre) + 3,
                                           .font = Tema::fuente_negrita, .fontSize = Tema::etiqueta::xs, .anchorY = 0});
    competencia->name = "detalle_equipo.competencia";
    return competencia->y + (partidos.empty() ? 0 : alto(*competencia));
}

// Draws the position in a rounded box and, below it, three equal columns of figures. With arriba
// at 200 the box runs from 208 to 240, tope is 250, the labels are centred at 262, the values at
// 288, and the dividers run from 250 to 300.
void estadisticas(engine::Group& g, const PartidosEquipo::ArregloPosicion& p, double arriba) {
    const double cx = engine::contentWidth / 2;
    auto caja = engine::newRoundedRect(g, cx, arriba + 8 + 16, 78, 32, 7);
    caja->fillColor = Tema::color::transparente;
    caja->strokeColor = Tema::color::texto;
    caja->strokeWidth = 2;
    // "Pos. " reads the same in every language.
    engine::newText(g, {.text = "Pos. " + std::to_string(p.posicion), .x = cx, .y = caja->y, .fontSize = Tema::fila::s});

    const double izq = st().ctx.visible.izquierda;
    const double ancho = st().ctx.visible.ancho() / 3;
    const double tope = caja->y + 16 + 10;
    const std::array<std::pair<const char*, std::string>, 3> columnas{{
        {"GF : GC", ReglasTabla::textoNumero(p.goles_favor) + " : " + ReglasTabla::textoNumero(p.goles_contra)},
        {"Prom. Goles", ReglasDetalleEquipo::textoPromedio(p.promedio)},
        {"Puntos", ReglasTabla::textoNumero(p.puntos)},
    }};
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        // The half step centres the text in its column: with 768 visible from 0 the centres are
        // 128, 384 and 640.
        const double x = izq + ancho * (static_cast<double>(i) + 0.5);
        engine::newText(g, {.text = st().ctx.t(columnas[i].first), .x = x, .y = tope + 12, .width = ancho - 8, .fontSize = Tema::fila::s,
                            .align = engine::Align::center});
        auto valor = engine::newText(g, {.text = columnas[i].second, .x = x, .y = tope + 38, .width = ancho - 8,
                                         .fontSize = Tema::marcador::xs, .align = engine::Align::center});
        // Named by the untranslated label, so the name is the same in every language.
        valor->name = std::string("detalle_equipo.") + columnas[i].first;
        // Dividers stand on the left edge of the second and third columns, so none is drawn at the
        // screen's edge.
        if (i > 0) {
            auto linea = engine::newRect(g, izq + ancho * static_cast<double>(i), tope + 25, 1, 50);
            linea->fillColor = Tema::color::texto;
        }
    }
}

// Kick-off as a UTC instant in seconds, or nullopt when the date or the time does not parse. The
// match's hour comes without seconds, so "18:30" is read as "18:30:00".
std::optional<std::int64_t> inicioDe(const PartidosEquipo::PartidoEquipo& p) {
    const auto local = RelojPartido::leerFechaHora(p.fecha_partido, p.hora + ":00");
    if (!local) return std::nullopt;
    // The offset is asked for the match's own date, not for today, so a match beyond a daylight
    // saving change still gets the right instant.
    const long desfase =
        engine::device::utcOffsetAt(local->anio, local->mes, local->dia, local->hora, local->minuto, 0);
    return RelojPartido::instanteUtc(*local, desfase);
}

// One record: its heading strip and, under it, its match strip.
void registro(engine::ListCell& c, double alto_tira) {
    const auto& partidos = st().partidos;
    // The row number is checked against the matches held now, since the rows are drawn from Estado
    // and not from a copy of their own.
    if (c.row >= partidos.size()) return;
    const PartidosEquipo::PartidoEquipo& p = partidos[c.row];
    engine::Handle<engine::Group> grupo = engine::newGroup(c.group);
    grupo->name = "partido " + std::to_string(c.row + 1);
    const double cx = c.width / 2;

    engine::Handle<engine::Image> tira = engine::newImageRect(*grupo, "images/fondo_header.png", c.width, alto_tira);
    tira->anchorY = 0;
    tira->x = cx;
    engine::newText(*grupo, {.text = ReglasDetalleEquipo::encabezadoPartido(st().ctx.idioma, p.fase, p.fecha_detalles),
                             .x = 25, .y = alto_tira / 2, .color = Tema::color::tenue_claro, .anchorX = 0});

    // Centre of the match strip below the heading: with a heading 50 high it is 50 + 30 = 80.
    const double cy = alto_tira + alto_partido / 2;
    auto fondo = engine::newImageRect(*grupo, "images/fondo_partido.png", c.width, alto_partido);
    fondo->x = cx;
    fondo->y = cy;

    auto local = escudo(*grupo, p.equipo_local, escala_partido);
    local->anchorX = 0;
    local->x = 10;
    local->y = cy;
    auto visitante = escudo(*grupo, p.equipo_visitante, escala_partido);
    visitante->anchorX = 1;
    visitante->x = c.width - 10;
    visitante->y = cy;
    // The home crest's drawn width insets both names, which keeps the two boxes equal and mirrored
    // around the centre.
    const double ancho_escudo = local ? local->width * escala_partido : 0;
    // On a narrow screen the name boxes give way to the centre, in a size that still wraps between words.
    const double caja = std::min(ancho_nombre, cx - ancho_centro / 2 - 6 - (16 + ancho_escudo));
    const double tamano = caja < 110 ? Tema::minimo::l : Tema::fila::xxs;
    auto nombre_local = engine::newText(*grupo, {.text = nombreEquipo(p.equipo_local), .x = 16 + ancho_escudo, .y = cy,
                                                 .width = caja, .fontSize = tamano, .anchorX = 0});
    auto nombre_visitante =
        engine::newText(*grupo, {.text = nombreEquipo(p.equipo_visitante), .x = c.width - 16 - ancho_escudo, .y = cy,
                                 .width = caja, .fontSize = tamano, .align = engine::Align::right, .anchorX = 1});
    for (engine::Text* n : {nombre_local.get(), nombre_visitante.get()})
        if (n) kit::ajustarEnCaja(*n, Tema::minimo::xs, 2);

    // State, result and hour together decide both the text and its size, so the two must be used
    // as a pair.
    const ReglasDetalleEquipo::Centro centro =
        ReglasDetalleEquipo::centroPartido(st().ctx.idioma, p.estado, p.resultado, p.hora);
    auto texto_centro = engine::newText(*grupo, {.text = centro.texto, .x = cx, .y = cy, .width = ancho_centro,
                                                 .font = Tema::fuente_negrita, .fontSize = static_cast<double>(centro.tamano),
                                                 .align = engine::Align::center});
    texto_centro->name = "detalle_equipo.centro";
}

// Builds the list from arriba down to the visible bottom, then scrolls it to a starting match
// chosen from the kick-off times and the current time.
void listaPartidos(engine::Group& g, double arriba) {
    Estado& s = st();
    const double alto_tira = kit::tamanoNatural("images/fondo_header.png", {768, 50}).height;
    const std::size_t n = s.partidos.size();
    engine::ListOptions o;
    o.left = s.ctx.visible.izquierda;
    o.top = arriba;
    o.width = s.ctx.visible.ancho();
    o.height = s.ctx.visible.abajo - arriba;
    o.bounce = false;
    // An empty list stays empty: no band and nothing to scroll.
    if (n > 0) {
        // One row holds both strips of a match: a heading of 50 makes it 110 high.
        o.sections.push_back({.rowCount = n, .rowHeight = alto_tira + alto_partido});
        // This section has a header height and no content of its own; it only adds the closing
        // band.
        o.sections.push_back({.headerHeight = banda_final});
    }
    // alto_tira is captured by value because rows can be drawn after this function has returned.
    o.makeRow = [alto_tira](engine::ListCell& c) { registro(c, alto_tira); };
    s.lista = engine::newList(g, std::move(o));
    s.lista->name = "detalle_equipo.lista";
    if (n == 0) return;

    std::vector<std::optional<std::int64_t>> inicios;
    // An unreadable kick-off stays in as nullopt, so each index here remains the row number of its
    // match.
    for (const auto& p : s.partidos) inicios.push_back(inicioDe(p));
    const double H = s.lista->viewSize().height;
    // The current time is cut from milliseconds to seconds, the unit of the kick-off instants.
    const auto salto = ReglasDetalleEquipo::desplazamientoInicial(inicios, engine::utcNowMs() / 1000, alto_tira, H);
    if (salto) {
        // The jump is first fitted to the heights of the content and the view. It is negated
        // because the content moves up as the list advances: 330 down the list is a scroll to
        // -330.
        const double y = ReglasDetalleEquipo::dentroDelRecorrido(*salto, s.lista->contentHeight(), H);
        s.lista->scrollTo(-y, 1);
    }
}

}  // namespace

// Opens the overlay over whatever called it. The order matters: an older overlay leaves the stack
// before the new one enters, and context and matches are stored before the first helper draws.
void crearDetalles(const std::string& clave, std::vector<PartidosEquipo::PartidoEquipo> partidos,
                   Pila::Abajo llamador, const std::optional<PartidosEquipo::ArregloPosicion>& arreglo_posicion) {
    Estado& s = st();
    if (s.grupo) reiniciar();  // one overlay at a time
    llamador.seccion = Escenas::tabla;  // whoever called, going marks the standings' tab
    Pila::abrir({.nombre = nombre_overlay, .cerrar = cerrarPlantilla, .abajo = std::move(llamador)});
    s.ctx = kit::contexto(Textos::Modulo::DetalleEquipo);
    // Cleared for the new overlay, since cerrarPlantilla would otherwise take it for one already
    // leaving.
    s.cerrando = false;
    s.partidos = std::move(partidos);
    publicidad::crearBanner();

    s.grupo = engine::newGroup(engine::overlayLayer());
    s.grupo->name = nombre_overlay;
    engine::Group& g = *s.grupo;
    kit::fondoInerte(g);

    const kit::Caja& v = s.ctx.visible;
    auto cabecera = engine::newImage(g, "images/partido_fondo_resultado.png");
    const double alto_cabecera = kit::tamanoNatural("images/partido_fondo_resultado.png", {768, 360}).height;
    cabecera->anchorY = 0;
    cabecera->x = engine::contentWidth / 2;
    cabecera->y = v.arriba;
    const double centro_cabecera = v.arriba + alto_cabecera / 2;

    // The returned edge is needed only for the figures; the list below starts from the header
    // picture's height instead.
    const double abajo = encabezado(g, clave, arreglo_posicion.has_value(), centro_cabecera);
    if (arreglo_posicion) estadisticas(g, *arreglo_posicion, abajo);

    s.volver = kit::botonVolver(g, "detalle_equipo.volver", [] { cerrarPlantilla(); });
    const engine::Size tam = kit::tamanoNatural(kit::imagen_volver, {90, 90});
    s.volver->x = v.izquierda + tam.width / 2;
    s.volver->y = v.arriba + tam.height / 2;

    // Starts 5 above the header picture's bottom edge, so the two overlap and no gap shows between
    // them.
    listaPartidos(g, v.arriba + alto_cabecera - 5);

    // Everything is laid out at its final place inside the group; only the group starts one
    // content width to the right and travels to 0.
    g.x = engine::contentWidth;
    engine::TweenOptions entrada;
    entrada.x = 0;
    entrada.time = entrada_ms;
    entrada.easing = engine::Easing::outBounce;
    engine::transitionTo(s.grupo, entrada);
}

// Starts the slide out and leaves the release to its callback. A repeated back press finds
// cerrando set and does nothing, so the slide is not started twice.
void cerrarPlantilla() {
    Estado& s = st();
    if (!s.grupo || s.cerrando) return;
    s.cerrando = true;
    s.volver->setEnabled(false);
    kit::deslizarHaciaDerecha(s.grupo, salida_ms, [] { destroyInterface(); });
}

// Releases the group and the handles; a call with nothing open returns at once. The matches stay
// in Estado until the next opening replaces them or reiniciar clears them.
void destroyInterface() {
    Estado& s = st();
    if (!s.grupo) return;
    s.grupo->removeSelf();
    s.grupo.reset();
    s.volver.reset();
    s.lista.reset();
    s.cerrando = false;
    // Told last, when the handles are already empty and abierto() returns false.
    Pila::cerrado(nombre_overlay);
}

bool abierto() { return static_cast<bool>(st().grupo); }

// Usable in any state: the group is removed only if it still exists, and the stack entry is
// dropped even when nothing is open. It also ends a slide out half way, by clearing cerrando.
void reiniciar() {
    Estado& s = st();
    if (auto g = s.grupo.lock()) g->removeSelf();
    s.grupo.reset();
    s.volver.reset();
    s.lista.reset();
    s.partidos.clear();
    s.cerrando = false;
    Pila::soltar(nombre_overlay);
}

}  // namespace DetalleEquipo

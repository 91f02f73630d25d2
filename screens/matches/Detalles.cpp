/*
 * Builds the overlay for one match: a header with stage, score, crests and clock, a tab bar, and
 * two panels of which one is in view. crearDetalles copies the match into a single shared Estado,
 * draws the layers from top to bottom, handing each lower edge on to the next layer, and starts
 * the clock if the match is live. Later model changes reach actualizar, which finds the match's
 * place again if the list changed shape and has redibujar rebuild the header and match panel where
 * they stand. Closing takes two steps: cerrarPlantilla locks the overlay and hands
 * destroyInterface to the ad call, and destroyInterface then removes everything.
 */
#include "screens/matches/Detalles.h"

#include <algorithm>
#include <charconv>

#include "core/Escenas.h"
#include "core/Tema.h"
#include "core/Textos.h"
#include "data/HoraLocal.h"
#include "data/Refresco.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "screens/kit/Imagenes.h"
#include "screens/kit/Marco.h"
#include "screens/kit/Reloj.h"
#include "screens/matches/Competencia.h"
#include "screens/matches/DetallesEstado.h"
#include "screens/matches/DetallesReloj.h"
#include "screens/matches/DetallesTextos.h"
#include "screens/matches/EventosPartido.h"
#include "screens/matches/ReglasPartidos.h"
#include "screens/matches/RelojPartido.h"
#include "shell/Pila.h"
#include "shell/publicidad.h"

namespace Detalles {
namespace detalle {

// One instance, built on first use. quitarOverlay resets it by assignment, so references taken
// earlier still point at the live state, though its handles are then empty.
Estado& estado() {
    static Estado e;
    return e;
}

// Size as drawn, with the object's own scale applied: a crest 100 high at scale 0.85 counts as 85.
// The layout code stacks objects with these.
double alto(const engine::DisplayObject& o) { return o.size().height * o.yScale; }
double ancho(const engine::DisplayObject& o) { return o.size().width * o.xScale; }

}  // namespace detalle

namespace {

using namespace detalle;

// Gap between the top of the visible area and the back button.
constexpr double barra_superior = 30;
constexpr double escala_escudo = 0.85;
constexpr double linea_marcador = 190;  // content y of the score's line
constexpr engine::Millis entrada_ms = 700;

// Keeps a missing value apart from a present one, so the callers can choose a default or pass the
// absence on.
std::optional<std::string> textoDe(const cargarData::ValorFeed& v) {
    if (!v.presente()) return std::nullopt;
    return v.comoTexto();
}

// The overlay draws from these copies and not from the list, so it can stay on screen after the
// match has left the feed. Handles, position and generacion are not touched, which lets redibujar
// call this on an open overlay.
void copiar(const cargarData::Partido& p) {
    Estado& e = estado();
    e.eq_local = p.eq_local;
    e.eq_visitante = p.eq_visitante;
    e.resul_local = textoDe(p.resul_local);
    e.resul_visit = textoDe(p.resul_visit);
    e.fecha = p.fecha;
    e.hora = p.hora;
    e.estado = p.estado;
    e.fase = p.fase;
    e.fecha_detalles = p.fecha_detalles;
    e.eventos = p.eventos;
    e.penalties = p.penalties;
    e.posesion = textoDe(p.posesion).value_or(std::string(EventosPartido::posesion_por_defecto));
    e.formacion_local = textoDe(p.formacion_local);
    e.formacion_visitante = textoDe(p.formacion_visitante);
    const std::optional<std::string> estadio = textoDe(p.estadio);
    // Needs e.eq_local already copied above. The view points into the local estadio and is valid
    // only until this function returns.
    e.estadio = DetallesTextos::estadioResuelto(
        estadio ? std::optional<std::string_view>(*estadio) : std::nullopt, e.eq_local);
    e.tv = textoDe(p.tv);
    e.inicio_utc = p.inicio_utc;
}

// Stops the clock and drops the overlay group; the layers below are left as they are.
void quitarOverlay() {
    // Works with no overlay open too: the timers and the group are each checked first. The timers
    // have to be cancelled before the state is reset, because their ids are lost with it.
    Estado& e = estado();
    Refresco::escucharCambios("Detalles", {});
    if (e.reloj) engine::cancelTimer(e.reloj);
    if (e.reintento) engine::cancelTimer(e.reintento);
    if (engine::Group* g = e.grupo.get()) g->removeSelf();
    // The counter outlives the reset and goes up, so a number noted before the removal no longer
    // matches afterwards.
    const std::uint64_t generacion = e.generacion + 1;
    e = Estado{};
    e.generacion = generacion;
}


// The whole text must be a number: "12" gives 12, while "", "12a", "-1" and a value too large for
// size_t give nothing. "0" is read as 0 and left for crearDetalles to refuse.
std::optional<std::size_t> leerPosicion(const std::string& posicion) {
    std::size_t n = 0;
    const auto [fin, error] = std::from_chars(posicion.data(), posicion.data() + posicion.size(), n);
    if (error != std::errc{} || fin != posicion.data() + posicion.size()) return std::nullopt;
    return n;
}

// A one-line text of the header centred on x, named for the dumps.
engine::Handle<engine::Text> textoCentrado(engine::Group& g, const std::string& texto, double y, double tamano,
                                           double anchorY, const char* nombre,
                                           double x = engine::contentWidth / 2) {
    // With anchorY 0, y is the text's top edge, so a caller puts the next line at y plus alto() of
    // this one.
    auto tx = engine::newText(g, {.text = texto, .x = x, .y = y, .fontSize = tamano, .anchorY = anchorY});
    tx->name = nombre;
    return tx;
}

// Two lines of the stage's name with the competition's logo before the first.
void lineasDeFase(engine::Group& g) {
    // The translated text feeds both the two lines and the logo lookup, so the rules in
    // Competencia have to match the names as they read in the language shown; otherwise the
    // generic logo is used.
    const std::string fase = estado().ctx.t(estado().fase);
    const DetallesTextos::LineasFase lineas = DetallesTextos::lineasFase(fase);
    auto competencia =
        textoCentrado(g, lineas.competencia, 50, Tema::etiqueta::s, 0, "detalles.competencia", engine::contentWidth / 2 + 12);
    textoCentrado(g, lineas.etapa, 50 + alto(*competencia), Tema::etiqueta::s, 0, "detalles.etapa");
    const std::string logo = "images/leagues/" + std::string(Competencia::getCompetencia(fase)) + ".png";
    if (auto imagen = engine::newImage(g, logo)) {
        imagen->xScale = imagen->yScale = 0.25;
        // Anchored at its right edge, the logo ends 2 units before the text's left edge, whatever
        // its own width. The text sits 12 right of centre to leave room for it.
        imagen->anchorX = 1;
        imagen->x = competencia->x - ancho(*competencia) / 2 - 2;
        imagen->y = competencia->y + alto(*competencia) / 2;
        imagen->name = "detalles.logo";
    } else {
        engine::log("Competition logo not found: " + logo);
    }
}

// The score is created before the other parts of the header because the time, the dial and the
// final label take their places from it.
engine::Handle<engine::Text> marcador(engine::Group& g) {
    const Estado& e = estado();
    const auto vista = [](const std::optional<std::string>& s) {
        return s ? std::optional<std::string_view>(*s) : std::nullopt;
    };
    const std::string texto = DetallesTextos::textoMarcador(e.estado, vista(e.resul_local), vista(e.resul_visit));
    // The placeholder sits 9 higher, at 181 instead of 190. The comparison is with the exact text,
    // so a change to the placeholder in textoMarcador has to be repeated here.
    const bool sin_marcador = texto == "-- : --";
    auto score = engine::newText(g, {.text = texto,
                                     .x = engine::contentWidth / 2,
                                     .y = linea_marcador - (sin_marcador ? 9 : 0),
                                     .font = Tema::fuente_marcador,
                                     .fontSize = Tema::marcador::xxxl});
    score->name = "detalles.marcador";
    return score;
}

// A scheduled match: its kick-off time under the score, and the day under that.
void horaYFecha(engine::Group& g, const engine::Text& score) {
    const Estado& e = estado();
    const double y_hora = score.y + alto(score) / 2;
    // Drops the seconds: "20:30:00" becomes "20:30". A shorter or empty text passes through whole.
    auto hora = textoCentrado(g, e.hora.substr(0, 5), y_hora, Tema::marcador::xs, 0, "detalles.hora");
    // aHoraLocal takes seconds, hence the division; adding 86400, one day, before the conversion
    // gives tomorrow's local date.
    const std::int64_t ahora = engine::utcNowMs() / 1000;
    const std::string hoy = cargarData::aHoraLocal(ahora).fecha;
    const std::string manana = cargarData::aHoraLocal(ahora + 86400).fecha;
    if (auto linea = DetallesTextos::lineaFecha(e.ctx.idioma, e.fecha, hoy, manana)) {
        textoCentrado(g, *linea, y_hora + alto(*hora), Tema::fila::s, 0, "detalles.fecha");
    } else {
        engine::log("Match date not read: " + e.fecha);
    }
}

// Each team's crest beside the score, its name under it.
void escudos(engine::Group& g) {
    const Estado& e = estado();
    const kit::Caja& v = e.ctx.visible;
    // medio_dial is half of the 122 wide dial. The names keep clear of that space even when the
    // match is not live and no dial is drawn.
    constexpr double ancho_nombre = 150, borde_nombre = 4, hueco_nombre = 6, medio_dial = 61;
    const double inset = v.ancho() > 512 ? 50 : 25;
    const Textos::Copia& copia = e.ctx.textos();
    const auto escudo = [&](const std::string& equipo, bool local) {
        engine::Handle<engine::Image> img = kit::escudo(g, copia, equipo);
        // Without a crest the name is left out as well, since its place is worked out from the
        // image.
        if (!img) return;
        // The unscaled width sets the position: with the visible area starting at 180, a crest 100
        // wide and an inset of 25, the centre lands at 305.
        const double natural = img->width;
        img->xScale = img->yScale = escala_escudo;
        img->x = local ? v.izquierda + natural + inset : v.derecha - natural - inset;
        img->y = linea_marcador;
        img->name = local ? "detalles.escudoLocal" : "detalles.escudoVisitante";
        // Under its crest as far as the room between the screen's edge and the dial allows: on
        // narrow screens the crests stand close to the dial.
        const double lo = local ? v.izquierda + borde_nombre : engine::contentWidth / 2 + medio_dial + hueco_nombre;
        // The name's room runs from lo to hi. With content 768 wide and the visible area starting
        // at 180, the home side gets 184 to 317, so its box is 133 wide instead of 150.
        const double hi = local ? engine::contentWidth / 2 - medio_dial - hueco_nombre : v.derecha - borde_nombre;
        auto n = engine::newText(g, {.text = e.ctx.t(copia.replaceChars(equipo)),
                                     .x = img->x,
                                     .y = img->y + alto(*img) / 2 + 14,
                                     .width = std::min(ancho_nombre, hi - lo),
                                     .fontSize = Tema::fila::xxs,
                                     .align = engine::Align::center,
                                     .anchorY = 0});
        engine::shrinkToFit(*n, Tema::minimo::s, 1);
        // Capping the ink at the room keeps the lower bound of the clamp from passing the upper
        // one, which std::clamp requires. With room 184 to 317 and ink 120 wide, the centre may
        // lie between 244 and 257, so a name under a crest at 305 moves to 257.
        const double tinta = std::min(n->inkBox().width, hi - lo);
        n->x = std::clamp(img->x, lo + tinta / 2, hi - tinta / 2);
        n->name = local ? "detalles.nombreLocal" : "detalles.nombreVisitante";
    };
    escudo(e.eq_local, true);
    escudo(e.eq_visitante, false);
}

// A live match: the grey dial with the clock and the minute's ring, the score moved under the clock.
void dialEnVivo(engine::Group& g, engine::Handle<engine::Text>& score) {
    // Expects a score that is already drawn, and changes its size, anchor and place. The clock's
    // text handle is kept in Estado for restarFechas, which has to run after this.
    Estado& e = estado();
    const double centro = linea_marcador + 16;
    engine::Handle<engine::Image> dial = engine::newImage(g, "images/circulo_tiempo_gris.png");
    // Stands in for the dial's box when the image can't be loaded, so the ring still has a place.
    engine::Bounds caja{engine::contentWidth / 2 - 61, centro - 61, 122, 122};
    if (dial) {
        dial->x = engine::contentWidth / 2;
        dial->y = centro;
        dial->name = "detalles.dial";
        caja = {dial->x - dial->width / 2, dial->y - dial->height / 2, dial->width, dial->height};
    }
    auto reloj = textoCentrado(g, "--:--", centro - 25, Tema::marcador::xxs, 0.5, "detalles.reloj");
    e.texto_reloj = reloj;

    // The ring is worked out once per drawing from the seconds since kick-off. Its polygon is not
    // kept in Estado; a new one comes with the next header redraw.
    const std::int64_t transcurrido = engine::utcNowMs() / 1000 - e.inicio_utc;
    const int minuto = DetallesReloj::minutoCirculo(transcurrido);
    const std::vector<engine::Point> anillo = DetallesReloj::arc(DetallesReloj::minutoJuego(minuto));
    if (!anillo.empty()) {
        const engine::Bounds lugar = DetallesReloj::ubicarAnillo(minuto, anillo, caja);
        auto poligono = engine::newPolygon(g, lugar.x, lugar.y, anillo);
        // Anchored at its top left corner, because lugar gives that corner and not the centre.
        poligono->anchorX = 0;
        poligono->anchorY = 0;
        poligono->fillColor = Tema::color::acento_reloj;
        poligono->strokeColor = Tema::color::acento_reloj;
        poligono->strokeWidth = DetallesReloj::ancho_borde;
        poligono->name = "detalles.anillo";
    }

    score->fontSize = Tema::marcador::xxl;
    // Anchored at its top, the score hangs directly from the lower edge of the clock, whatever
    // font size it has.
    score->anchorY = 0;
    score->y = reloj->y + alto(*reloj) / 2;
    if (engine::Text* s = score.get()) g.toFront(*s);  // drawn before the dial, it must lie over it
}

// The button belongs to the header group, so a header redraw destroys it and e.volver must be set
// again here. Half its size is added because x and y are its centre: 90 wide, it sits 45 in from
// the visible edge.
void botonVolver(engine::Group& g) {
    Estado& e = estado();
    e.volver = kit::botonVolver(g, "detalles.volver", [] { cerrarPlantilla(); });
    const engine::Size tam = kit::tamanoNatural(kit::imagen_volver, {90, 90});
    e.volver->x = e.ctx.visible.izquierda + tam.width / 2;
    e.volver->y = e.ctx.visible.arriba + barra_superior + tam.height / 2;
}

// The header over the two panels: background, stage, score and its state, crests, the back button.
void encabezado(engine::Group& g, double& abajo) {
    // abajo returns the background's lower edge, or 360 without the image, and the tab bar starts
    // there. The score comes first, as the steps after it measure from it, and the dial comes late
    // because it moves the score and lifts it to the front.
    const Estado& e = estado();
    engine::Handle<engine::Image> fondo = engine::newImage(g, "images/partido_fondo_resultado.png");
    abajo = 360;
    if (fondo) {
        fondo->anchorY = 0;
        fondo->x = engine::contentWidth / 2;
        fondo->y = 0;
        abajo = fondo->height;
    }
    lineasDeFase(g);
    engine::Handle<engine::Text> score = marcador(g);
    if (e.estado == "TIMED") horaYFecha(g, *score);
    escudos(g);
    if (ReglasPartidos::esEstadoEnVivo(e.estado)) dialEnVivo(g, score);
    if (e.estado == "FINISHED") textoCentrado(g, "Final", score->y + alto(*score) / 2 + 20, Tema::etiqueta::xl, 0, "detalles.final");
    botonVolver(g);
}

// Draws the bar from arriba and returns its lower edge in abajo, where the panels begin. A missing
// bar image counts as 80 high.
void subTabs(engine::Group& g, double arriba, double& abajo) {
    Estado& e = estado();
    const double ancho_visible = e.ctx.visible.ancho();
    engine::Handle<engine::Image> barra = engine::newImage(g, "images/fondo_tabs_partido.png");
    double alto_barra = 80;
    if (barra) {
        barra->anchorY = 0;
        barra->x = engine::contentWidth / 2;
        barra->y = arriba;
        alto_barra = barra->height;
    }
    const double centro = arriba + alto_barra / 2;
    const auto boton = [&](const char* id, double x, void (*accion)()) {
        engine::ButtonOptions o;
        o.defaultFile = "images/btn_tab_tabla.png";
        o.id = id;
        o.x = x;
        o.y = centro;
        // The function pointer is captured by value, as the button outlives this call.
        o.onRelease = [accion](engine::Button&, const engine::TouchEvent&) { accion(); };
        auto b = engine::newButton(g, o);
        b->name = std::string("detalles.tab.") + id;
        return b;
    };
    e.boton_match = boton("match", engine::contentWidth / 4, &mostrarMatch);
    e.boton_formacion = boton("formacion", engine::contentWidth * 3 / 4, &mostrarFormacion);
    // The icons are made after the buttons so they lie over them. They follow the visible width
    // while the buttons follow the content width: with 768 of content and 408 visible, the buttons
    // are centred at 192 and 576, the icons at 282 and 486.
    e.icono_match = engine::newImage(g, "images/icon_match.png");
    e.icono_match->x = engine::contentWidth / 2 - ancho_visible / 4;
    e.icono_match->y = centro;
    e.icono_match->name = "detalles.icono.match";
    e.icono_formacion = engine::newImage(g, "images/icon_field.png");
    e.icono_formacion->x = engine::contentWidth / 2 + ancho_visible / 4;
    e.icono_formacion->y = centro;
    e.icono_formacion->name = "detalles.icono.formacion";
    abajo = arriba + alto_barra;

    // The fixed events heading of the matches that have not started.
    e.encabezado_eventos = engine::newGroup(g);
    e.encabezado_eventos->name = "detalles.encabezadoEventos";
    engine::Handle<engine::Image> separador =
        engine::newImage(*e.encabezado_eventos, "images/partido_separador.png");
    double alto_sep = 56;
    if (separador) {
        separador->anchorY = 0;
        separador->x = engine::contentWidth / 2;
        separador->y = abajo;
        alto_sep = separador->height;
    }
    engine::newText(*e.encabezado_eventos, {.text = e.ctx.t("Eventos"),
                                            .x = e.ctx.visible.izquierda + 30,
                                            .y = abajo + alto_sep / 2,
                                            .fontSize = Tema::titulo::m,
                                            .color = Tema::color::acento,
                                            .anchorX = 0,
                                            .anchorY = 0.5});
    // The group is created for any match state and merely hidden, so mostrarPanel and redibujar
    // can switch it without checking for it.
    e.encabezado_eventos->isVisible = DetallesTextos::esNoIniciado(e.estado);
}

void marcarIcono(engine::Handle<engine::Image>& icono, bool seleccionado) {
    icono->tint = seleccionado ? Tema::color::acento_seleccion : Tema::color::texto;
    icono->alpha = seleccionado ? 1 : 0.5;
}

// The x of the panel that is not chosen. It is moved aside, not removed, so it keeps its contents
// and scroll until it is chosen again.
constexpr double fuera_de_vista = engine::contentWidth * 3;

// Declared ahead because crearDetalles registers it before its definition.
void actualizar(const Refresco::CambiosModelo& cambios);

}  // namespace

// Takes the match's place in the list as text, counted from one. An overlay already open is
// dropped first, even if the new position then turns out to be wrong.
void crearDetalles(const std::string& posicion) {
    if (estado().abierto) quitarOverlay();
    Estado& e = estado();

    const std::optional<std::size_t> n = leerPosicion(posicion);
    std::vector<cargarData::Partido>& partidos = cargarData::retornarPartidos().second;
    // With 10 matches, 1 to 10 are accepted; 0, 11 and unreadable text end here, before a layer or
    // a Pila entry is made.
    if (!n || *n < 1 || *n > partidos.size()) {
        // Nothing was quieted; the banner the row's tap hid comes back.
        engine::log("Match not found at position " + posicion);
        publicidad::crearBanner();
        return;
    }
    // Over the matches list, which the tap on its row quiets after the tabs and the bar.
    Pila::abrir({.nombre = Escenas::detalles,
                 .cerrar = cerrarPlantilla,
                 .abajo = {.seccion = Escenas::partidos, .aquietar = Pila::orden_fila}});

    // Comes before the drawing, which reads the texts, the language and the visible area from ctx.
    e.ctx = kit::contexto(Textos::Modulo::Detalles);
    publicidad::cargarAds();
    const cargarData::Partido& partido = partidos[*n - 1];
    copiar(partido);
    e.abierto = true;
    ++e.generacion;

    e.grupo = engine::newGroup(engine::overlayLayer());
    e.grupo->name = "detalles";
    engine::Group& g = *e.grupo;

    // Made first, so it lies beneath the rest of the overlay.
    kit::fondoInerte(g);

    double abajo_encabezado = 0;
    e.encabezado = engine::newGroup(g);
    encabezado(*e.encabezado, abajo_encabezado);
    e.posicion = *n;
    double abajo_tabs = 0;
    subTabs(g, abajo_encabezado, abajo_tabs);
    e.arriba_paneles = abajo_tabs;

    // Has to follow encabezado, which creates the clock text that the timer writes to.
    if (ReglasPartidos::esEstadoEnVivo(e.estado)) restarFechas(partido);

    crearMatch();
    crearFormacion();
    // Needs both panels, both tabs and the icons, so it follows their creation. Listening for
    // changes starts last, when all that redibujar touches exists.
    mostrarMatch();
    Refresco::escucharCambios("Detalles", actualizar);
}

// Slides the whole overlay in from one content width to the right. While redibujar has
// actualizando set it does nothing, so a data update doesn't repeat the entrance.
void detalle::entrar() {
    Estado& e = estado();
    if (e.actualizando) return;
    engine::TweenOptions s;
    s.x = engine::contentWidth;
    s.time = entrada_ms;
    s.easing = engine::Easing::outBounce;
    engine::transitionFrom(e.grupo, s);
}

// Cancels the running clock before starting another, so two never write to the same text. The
// language and state are copied for the callback, because partido refers to a list entry that may
// have changed by a later tick.
void restarFechas(const cargarData::Partido& partido) {
    Estado& e = estado();
    if (e.reloj) engine::cancelTimer(e.reloj);
    const std::string idioma = e.ctx.idioma;
    const std::string estado_partido = partido.estado;
    e.reloj = kit::relojEnVivo(e.texto_reloj, partido.inicio_utc,
                               [idioma, estado_partido](std::int64_t transcurrido) {
                                   return RelojPartido::textoReloj(idioma, estado_partido, transcurrido);
                               });
}

namespace {

// The chosen panel slides into view, its tab goes inert and its icon lights up; the events heading
// shows only over the match panel. The match panel carries the banner, the line-up an
// interstitial in waiting.
void mostrarPanel(Panel panel) {
    // Without an open overlay the handles used below are empty, hence the early return.
    Estado& e = estado();
    if (!e.abierto) return;
    const bool match = panel == Panel::Match;
    e.seleccion = panel;
    e.boton_match->setEnabled(!match);
    e.boton_formacion->setEnabled(match);
    marcarIcono(e.icono_match, match);
    marcarIcono(e.icono_formacion, !match);
    e.panel_match->x = match ? 0 : fuera_de_vista;
    e.panel_formacion->x = match ? fuera_de_vista : 0;
    e.encabezado_eventos->isVisible = match && DetallesTextos::esNoIniciado(e.estado);
    if (match) {
        publicidad::crearBanner();
    } else {
        publicidad::cancelarAds();
        publicidad::cargarAds();
    }
}

}  // namespace

void mostrarMatch() { mostrarPanel(Panel::Match); }

void mostrarFormacion() { mostrarPanel(Panel::Formacion); }

// The first of the two closing steps. cerrando makes a second tap do nothing and holds back
// redraws while the overlay waits on screen for destroyInterface.
void cerrarPlantilla() {
    Estado& e = estado();
    if (!e.abierto || e.cerrando) return;
    if (e.reloj) {
        engine::cancelTimer(e.reloj);
        e.reloj = 0;
    }
    e.cerrando = true;
    e.volver->setEnabled(false);
    publicidad::crearAdsDetalles(destroyInterface);
}

// The second closing step. quitarOverlay clears abierto, so a repeated call returns at once and
// the banner isn't created twice.
void destroyInterface() {
    if (!estado().abierto) return;
    quitarOverlay();
    Pila::cerrado(Escenas::detalles);
    publicidad::crearBanner();
}

bool abierto() { return estado().abierto; }

void compartirFormacion() { detalle::compartirFormacion(); }

namespace {

// The match's own place in a list of a new shape: the same kick-off, stage and teams.
std::optional<std::size_t> buscarPartido(const std::vector<cargarData::Partido>& partidos) {
    const Estado& e = estado();
    for (std::size_t i = 0; i < partidos.size(); ++i) {
        const auto& p = partidos[i];
        // Kick-off and stage tell two meetings of the same teams apart. The first entry that
        // matches wins and is returned counted from one, as e.posicion is. If one of these fields
        // changed in the feed, nothing is found and actualizar leaves the old drawing.
        if (p.inicio_utc == e.inicio_utc && p.fase == e.fase && p.eq_local == e.eq_local &&
            p.eq_visitante == e.eq_visitante)
            return i + 1;
    }
    return std::nullopt;
}

// Header and match panel drawn again from the model, where they are: the chosen panel, its
// scroll and the back button stay; the line-up panel is left as it is.
void redibujar() {
    Estado& e = estado();
    // A pending retry is cancelled on every entry, whoever called, so no more than one is waiting.
    if (e.reintento) engine::cancelTimer(e.reintento);
    e.reintento = 0;
    if (!e.abierto || e.cerrando || !e.encabezado || !e.panel_match) return;
    // A redraw would remove objects under the finger, so it is put off and tried again 100 ms
    // later until the overlay is no longer touched.
    if (engine::touchFocusWithin(*e.grupo)) {
        // A repeating timer, as the clocks are: waiting for the finger never keeps the app busy.
        e.reintento = engine::timerAfter(
            100, [](int) { redibujar(); }, 0);
        return;
    }
    const auto& partidos = cargarData::retornarPartidos().second;
    // Checked again on each redraw, since the list may have become shorter since the position was
    // stored.
    if (e.posicion < 1 || e.posicion > partidos.size()) return;
    const cargarData::Partido& partido = partidos[e.posicion - 1];
    copiar(partido);

    engine::Group& g = *e.grupo;
    // Scroll position and depth are read before the panel is removed. The depth starts as the
    // number of children, which means not found.
    const double y_panel = e.panel_match->contentPosition().y;
    std::size_t lugar_panel = g.numChildren();
    for (std::size_t i = 0; i < g.children().size(); ++i)
        if (g.children()[i].get() == e.panel_match.get()) lugar_panel = i;

    // The clock is stopped before the text it writes to is destroyed with the old header.
    if (e.reloj) engine::cancelTimer(e.reloj);
    e.reloj = 0;
    while (e.encabezado->numChildren() > 0) e.encabezado->children().back()->removeSelf();
    double abajo = 0;
    // The lower edge returned in abajo is not used: the tabs and panels stay where the first
    // drawing put them.
    encabezado(*e.encabezado, abajo);
    if (ReglasPartidos::esEstadoEnVivo(e.estado)) restarFechas(partido);

    e.panel_match->removeSelf();
    e.actualizando = true;
    crearMatch();
    e.actualizando = false;
    // Puts the new panel back at the old one's depth. If it was child 4 of 6 and the group has 6
    // again, it goes to 4; the limit of 5 covers the not found case.
    g.insert(std::min(lugar_panel, g.numChildren() - 1), e.panel_match.lock());
    e.panel_match->scrollToPosition(0, y_panel);
    const bool match = e.seleccion == Panel::Match;
    // The new panel has to be moved aside again if the line-up is the one in view. The heading is
    // worked out anew too, as the match may have started since the last drawing.
    e.panel_match->x = match ? 0 : fuera_de_vista;
    e.encabezado_eventos->isVisible = match && DetallesTextos::esNoIniciado(e.estado);
}

void actualizar(const Refresco::CambiosModelo& cambios) {
    Estado& e = estado();
    if (!e.abierto || e.cerrando) return;
    // When the list changed shape the stored position may belong to another match, so the place is
    // looked up and stored before redrawing.
    if (cambios.partidos.estructura) {
        const std::optional<std::size_t> lugar = buscarPartido(cargarData::retornarPartidos().second);
        if (!lugar) return;  // gone from the feed: it stays as it was drawn
        e.posicion = *lugar;
        redibujar();
        return;
    }
    // With the shape unchanged, the reported numbers compare directly with e.posicion: an overlay
    // opened from position 3 redraws for 3 and ignores the others.
    for (int p : cambios.partidos.partidos)
        if (static_cast<std::size_t>(p) == e.posicion) redibujar();
}

}  // namespace

// Removes the overlay at once, without the ad and the new banner of a normal close. It can be
// called with nothing open.
void reiniciar() {
    quitarOverlay();
    Pila::soltar(Escenas::detalles);
}

}  // namespace Detalles

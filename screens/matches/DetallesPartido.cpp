// The match panel of the match detail: shoot-out, possession, timeline and information.
#include <algorithm>

#include "core/Tema.h"
#include "data/NodoFeed.h"
#include "engine/core/Log.h"
#include "screens/kit/Imagenes.h"
#include "screens/kit/Paneles.h"
#include "screens/kit/Textos.h"
#include "screens/matches/DetallesEstado.h"
#include "screens/matches/DetallesTextos.h"
#include "screens/matches/EventosPartido.h"
#include "screens/matches/ReglasPartidos.h"

namespace Detalles::detalle {
namespace {

using EventosPartido::Lado;

constexpr double centro = engine::contentWidth / 2;

// The drawing surface and measures passed to the helpers below. It holds the panel's content by
// reference, so it must not outlive the panel; crearMatch keeps it as a local.
struct Lienzo {
    engine::Group& c;
    double izquierda;  // visible area, content units
    double derecha;
    double alto_separador;
};

// The centred blue title of a block (shoot-out, possession) whose top edge is at y.
engine::Handle<engine::Text> tituloBloque(Lienzo& l, const std::string& texto, double y, const char* nombre) {
    auto titulo = engine::newText(
        l.c, {.text = texto, .x = centro, .y = y, .fontSize = Tema::titulo::l, .color = Tema::color::acento, .anchorX = 0.5, .anchorY = 0});
    titulo->name = nombre;
    return titulo;
}

// A separator centred on y with a label at its left; returns its bottom.
double separador(Lienzo& l, double y, const std::string& etiqueta, bool con_icono) {
    if (auto s = engine::newImage(l.c, "images/partido_separador.png")) {
        s->x = centro;
        s->y = y;
    }
    // The label starts 30 in from the visible edge. With an icon 40 wide it moves to 20 + 40 + 20
    // = 80, and if the icon can't be loaded it stays at 30. The returned bottom comes from the
    // measured height, so a missing separator picture doesn't shift what follows.
    double x = l.izquierda + 30;
    if (con_icono) {
        if (auto icono = engine::newImage(l.c, "images/icono_informacion.png")) {
            icono->anchorX = 0;
            icono->x = l.izquierda + 20;
            icono->y = y;
            x = icono->x + icono->width + 20;
        }
    }
    engine::newText(l.c, {.text = etiqueta,
                          .x = x,
                          .y = y,
                          .fontSize = con_icono ? Tema::titulo::m : Tema::titulo::l,
                          .color = Tema::color::acento,
                          .anchorX = 0,
                          .anchorY = 0.5});
    return y + l.alto_separador / 2;
}

// A missing picture is logged and gives an empty handle, so the caller must test it and can go on
// with a default width.
engine::Handle<engine::Image> icono(Lienzo& l, const std::string& ruta, double x, double y, double escala) {
    engine::Handle<engine::Image> i = engine::newImage(l.c, ruta);
    if (!i) {
        engine::log("Image not found: " + ruta);
        return i;
    }
    i->xScale = i->yScale = escala;
    i->x = x;
    i->y = y;
    return i;
}

// A vertical connector on the centre line from y down.
double conector(Lienzo& l, double y, double ancho_linea, double largo, bool visible = true,
                engine::Handle<engine::RectShape>* linea = nullptr) {
    auto r = engine::newRect(l.c, centro, y + largo / 2, ancho_linea, largo);
    r->fillColor = Tema::color::acento;
    // An invisible connector still takes its length: the returned y is the same, so the layout
    // below doesn't depend on whether the line is seen.
    if (!visible) r->alpha = 0;
    if (linea) *linea = r;
    return y + largo;
}

// A connector that would reach into the next entry's minute stops short of it.
void acortar(engine::RectShape& r, double tope) {
    // The upper end stays fixed and only the lower one moves. A line from 100 to 165 with tope 140
    // becomes 40 high and is centred on 120. It never grows, and a tope above its upper end leaves
    // height 0.
    const double arriba = r.y - r.height / 2;
    r.height = std::max(0.0, std::min(r.height, tope - arriba));
    r.y = arriba + r.height / 2;
}

// A player's name on its side of the timeline ends inside the visible area: smaller if it must.
void dentroDeLaVista(const Lienzo& l, engine::Text& nombre, bool local) {
    constexpr double margen = 6, minimo = Tema::minimo::l;
    const engine::Bounds caja = nombre.contentBounds();
    // The name's inner end is fixed next to the icon, so the room is measured from there to the
    // visible edge less 6. For a home name ending at 300 with the edge at 0 that is 294. The
    // letter loses one unit at a time and stops at the floor even if the name is still too wide.
    const double ancho = local ? caja.right() - (l.izquierda + margen) : l.derecha - margen - caja.x;
    while (nombre.inkBox().width > ancho && nombre.fontSize > minimo) nombre.fontSize -= 1;
}

// How far from the centre line an icon of that half width stands: its place, or further out when
// the minute (45+2', 90+3') is wider than the design's place leaves room for.
double lugarIcono(const engine::Text& minuto, double lugar, double medio_icono) {
    // For an icon placed at 35 with half width 18, a minute 20 wide needs 10 + 4 + 18 = 32 and the
    // icon stays at 35; one 40 wide needs 42 and pushes it there.
    return std::max(lugar, minuto.inkBox().width / 2 + 4 + medio_icono);
}

// The shoot-out; returns the bottom of its closing separator, or nothing when there is none to draw.
std::optional<double> tanda(Lienzo& l, double arriba) {
    // Draws one numbered circle per round on the centre line, home kicks to the left and away
    // kicks to the right. Each reason for drawing nothing is settled before the first object is
    // made, so an empty result leaves the panel untouched and possession starts at the top.
    const Estado& e = estado();
    if (!e.penalties.presente()) return std::nullopt;
    const nlohmann::json& j = cargarData::comoJson(e.penalties);
    if (!j.is_object()) {
        engine::log("Penalty shoot-out not read: " + j.dump());
        return std::nullopt;
    }
    // A missing or null list counts as no kicks without a word in the log. A value of another type
    // is logged and also counts as none, so the other team's kicks can still be drawn.
    const auto lista = [&](const char* clave) -> std::string {
        const auto it = j.find(clave);
        if (it == j.end() || it->is_null()) return {};
        if (!it->is_string()) {
            engine::log(std::string("Penalty kicks not read: ") + clave);
            return {};
        }
        return it->get<std::string>();
    };
    const std::vector<EventosPartido::Penal> local = EventosPartido::leerPenales(lista("home"));
    const std::vector<EventosPartido::Penal> visitante = EventosPartido::leerPenales(lista("away"));
    // The longer list sets the rounds. With 5 kicks against 4, the fifth circle has a kick on one
    // side only.
    const std::size_t rondas = std::max(local.size(), visitante.size());
    if (rondas == 0) {
        engine::log("Penalty shoot-out without kicks");
        return std::nullopt;
    }

    auto titulo = tituloBloque(l, estado().ctx.t("Penalties"), arriba + 10, "detalles.penales");
    // 35 units of air under the title, then the radius of 15, since y_circulo is the circle's
    // centre.
    double y_circulo = titulo->y + alto(*titulo) + 35 + 15;
    double fin_conector = y_circulo;
    for (std::size_t n = 1; n <= rondas; ++n) {
        auto circulo = engine::newCircle(l.c, centro, y_circulo, 15);
        circulo->fillColor = Tema::color::acento;
        engine::newText(l.c, {.text = std::to_string(n),
                              .x = centro,
                              .y = y_circulo,
                              .fontSize = Tema::fila::s,
                              .anchorX = 0.5,
                              .anchorY = 0.5});
        const auto tiro = [&](const EventosPartido::Penal& p, bool izquierda) {
            const std::string ruta = p.anotado ? "images/penal_favor.png" : "images/penal_contra.png";
            engine::Handle<engine::Image> i = engine::newImage(l.c, ruta);
            // Without the picture a width of 32 is assumed, so the name keeps its place. At that
            // width the icon is centred 15 + 16 + 16 = 47 from the centre line and the name starts
            // at 47 + 16 + 10 = 73.
            const double ancho_icono = i ? i->width : 32;
            const double x_icono =
                izquierda ? centro - 15 - 16 - ancho_icono / 2 : centro + 15 + 16 + ancho_icono / 2;
            if (i) {
                i->x = x_icono;
                i->y = y_circulo;
                i->name = p.anotado ? "detalles.penal.anotado" : "detalles.penal.fallado";
            }
            const double x_nombre =
                izquierda ? x_icono - ancho_icono / 2 - 10 : x_icono + ancho_icono / 2 + 10;
            engine::newText(l.c, {.text = p.jugador,
                                  .x = x_nombre,
                                  .y = y_circulo,
                                  .fontSize = Tema::fila::s,
                                  .anchorX = izquierda ? 1.0 : 0.0,
                                  .anchorY = 0.5});
        };
        if (n <= local.size()) tiro(local[n - 1], true);
        if (n <= visitante.size()) tiro(visitante[n - 1], false);
        // Starts 3 units inside the circle's lower edge so that no gap shows. The next centre is
        // 12 + 55 + 15 = 82 further down. After the last round the line is invisible but still
        // moves fin_conector, from which the closing separator is placed.
        fin_conector = conector(l, y_circulo + 15 - 3, 1.8, 55, n < rondas);
        y_circulo = fin_conector + 15;
    }
    return separador(l, fin_conector + l.alto_separador, "Match events", false);
}

// What an entry tells lineaDeTiempo: arriba limits the connector that comes from above, arranque
// starts the next one, and the last abajo decides where the information block goes.
struct Entrada {
    double arriba;    // top of its minute
    double abajo;     // bottom of what was drawn
    double arranque;  // where its connector starts
};

// The player of an event beside its icon, towards the team's side.
engine::Handle<engine::Text> jugadorDe(Lienzo& l, const EventosPartido::Evento& ev, double x, double linea) {
    // Home names are anchored at their right end and away names at their left, so both grow away
    // from the centre line.
    return engine::newText(l.c, {.text = ev.jugador,
                                 .x = x,
                                 .y = linea,
                                 .fontSize = Tema::fila::m,
                                 .anchorX = ev.lado == Lado::Local ? 1.0 : 0.0});
}

// The minute on the centre line, the event's icon beside it (further out when the minute is wide)
// and the player beyond the icon, kept inside the visible area.
struct LineaEvento {
    engine::Handle<engine::Text> minuto, jugador;
};
// Shared by goals and red cards. The minute comes first because its width can push the icon out,
// and the name last because it starts beyond the icon's final place. In a goal without its picture
// and with a narrow minute the name starts 35 + 18 + 5 = 58 from the centre.
LineaEvento lineaEvento(Lienzo& l, const EventosPartido::Evento& ev, double linea, const std::string& ruta,
                        double lugar_icono, double medio_por_defecto, double hueco, const char* nombre) {
    const double s = ev.lado == Lado::Local ? -1 : 1;
    LineaEvento r;
    r.minuto = engine::newText(l.c, {.text = ev.minuto, .x = centro, .y = linea, .fontSize = Tema::marcador::xs});
    // Drawn at the design's place first, because its width must be known before its final place
    // can be worked out.
    auto i = icono(l, ruta, centro + s * lugar_icono, linea, 0.9);
    const double medio_icono = i ? ancho(*i) / 2 : medio_por_defecto;
    const double lugar = lugarIcono(*r.minuto, lugar_icono, medio_icono);
    if (i) i->x = centro + s * lugar;
    r.jugador = jugadorDe(l, ev, centro + s * (lugar + medio_icono + hueco), linea);
    r.jugador->name = nombre;
    dentroDeLaVista(l, *r.jugador, ev.lado == Lado::Local);
    return r;
}

Entrada gol(Lienzo& l, const EventosPartido::Evento& ev, double linea) {
    const bool local = ev.lado == Lado::Local;
    const double s = local ? -1 : 1;
    // The plain ball covers each kind of goal that is neither an own goal nor a penalty.
    std::string ruta = "images/goal.png";
    if (ev.tipo_gol == EventosPartido::TipoGol::Autogol) ruta = "images/goles_contra.png";
    if (ev.tipo_gol == EventosPartido::TipoGol::Penal) ruta = "images/goles_penalty.png";
    const auto [minuto, jugador] = lineaEvento(l, ev, linea, ruta, 35, 18, 5, "detalles.gol");
    const std::string etiqueta = EventosPartido::etiquetaGol(estado().ctx.idioma, ev.tipo_gol);
    // An empty label means this kind of goal has none to show. Otherwise it goes under the
    // player's name, starting half the name's height below the line.
    if (!etiqueta.empty()) {
        auto et = engine::newText(l.c, {.text = etiqueta,
                                        .x = centro + s * 65,
                                        .y = linea + alto(*jugador) / 2,
                                        .fontSize = Tema::fila::s,
                                        .color = Tema::color::tenue,
                                        .anchorX = local ? 1.0 : 0.0,
                                        .anchorY = 0});
        et->name = "detalles.etiquetaGol";
    }
    return {linea - alto(*minuto) / 2, linea + 20, linea + 20};
}

Entrada roja(Lienzo& l, const EventosPartido::Evento& ev, double linea) {
    const auto minuto = lineaEvento(l, ev, linea, "images/red_card.png", 32, 13, 1, "detalles.roja").minuto;
    return {linea - alto(*minuto) / 2, linea + 20, linea + 20};
}

// A change has two names, jugador above the line and jugador2 below it in a muted colour, with the
// arrows between them and the minute. h is used only for the reported bottom; nothing here is
// drawn with that height.
Entrada cambio(Lienzo& l, const EventosPartido::Evento& ev, double linea, double h) {
    const bool local = ev.lado == Lado::Local;
    const double s = local ? -1 : 1;
    auto minuto = engine::newText(
        l.c, {.text = ev.minuto, .x = centro, .y = linea, .fontSize = Tema::marcador::s, .anchorX = 0.5, .anchorY = 0.5});
    engine::Handle<engine::Image> flechas = engine::newImage(l.c, "images/flechas_cambio.png");
    double ancho_flechas = 40;
    if (flechas) {
        // The arrows are anchored at their inner edge, 35 from the centre, so a wider picture
        // grows outwards. Both names start 10 beyond it: 35 + 40 + 10 = 85 when the picture is
        // missing.
        flechas->anchorX = local ? 1 : 0;
        flechas->x = centro + s * 35;
        flechas->y = linea;
        ancho_flechas = flechas->width;
    }
    const double x = centro + s * (35 + ancho_flechas + 10);
    auto entra = engine::newText(l.c, {.text = ev.jugador,
                                       .x = x,
                                       .y = linea - 18,
                                       .fontSize = Tema::fila::l,
                                       .anchorX = local ? 1.0 : 0.0,
                                       .anchorY = 0.5});
    entra->name = "detalles.cambio";
    dentroDeLaVista(l, *entra, local);
    auto sale = engine::newText(l.c, {.text = ev.jugador2,
                                      .x = x,
                                      .y = linea + 15,
                                      .fontSize = Tema::fila::l,
                                      .color = Tema::color::tenue_claro,
                                      .anchorX = local ? 1.0 : 0.0,
                                      .anchorY = 0.5});
    dentroDeLaVista(l, *sale, local);
    return {linea - alto(*minuto) / 2, linea + h / 2, linea + alto(*minuto) / 2 + 4};
}

// The timeline; returns the bottom of the last entry drawn, or nothing when the list drew nothing.
std::optional<double> lineaDeTiempo(Lienzo& l, const nlohmann::json& lista, double linea_posesion,
                                    double linea_barras) {
    // These two heights only space the changes; cambio itself draws flechas_cambio.png.
    const double h_local = kit::tamanoNatural("images/cambio_local.png", {40, 40}).height;
    const double h_visitante = kit::tamanoNatural("images/cambio_visitante.png", {40, 40}).height;
    std::optional<double> fin_conector;
    engine::Handle<engine::RectShape> ultimo_conector;
    std::optional<double> abajo;
    const std::size_t cantidad = lista.size();
    // i counts the records of the list, including those that can't be read, and starts at 1
    // because the spacing of the changes is worked out from it.
    for (std::size_t i = 1; i <= cantidad; ++i) {
        const nlohmann::json& objeto = lista[i - 1];
        if (!objeto.is_object() || objeto.empty()) {
            engine::log("Event not read: " + objeto.dump());
            continue;
        }
        std::optional<std::string> cambio_texto;
        // Looked up before the loop over the keys, because leerEvento gets this text with every
        // key of the record, whatever order the keys come in.
        if (const auto it = objeto.find("change"); it != objeto.end() && it->is_string())
            cambio_texto = it->get<std::string>();
        for (const auto& [clave, valor] : objeto.items()) {
            std::optional<std::string> v;
            // A value that isn't a string goes on as missing, and leerEvento decides what that
            // means. The views passed below point into v and cambio_texto, so both must live
            // through the call.
            if (valor.is_string()) v = valor.get<std::string>();
            const auto leido = EventosPartido::leerEvento(
                clave, v ? std::optional<std::string_view>(*v) : std::nullopt,
                cambio_texto ? std::optional<std::string_view>(*cambio_texto) : std::nullopt);
            // A key that gives no event is logged and leaves the connector and the bottom as they
            // were, so the next entry joins the last one drawn.
            if (!leido.valor) {
                engine::log(leido.problema);
                continue;
            }
            const EventosPartido::Evento& ev = *leido.valor;
            Entrada entrada{};
            if (ev.tipo == EventosPartido::Tipo::Cambio) {
                const double h = ev.lado == Lado::Local ? h_local : h_visitante;
                // A change is placed by its number in the list, not by the connector before it.
                // With linea_posesion 100 and h 40, the second record stands at 100 + 40 + 194 -
                // 55 = 279. A first one would be at 172, and the next step lowers it to 195, as
                // the bars are at 140.
                double linea = linea_posesion + h + 97.0 * static_cast<double>(i) - (i == 1 ? 65 : 55);
                // A first entry stands where a first goal would: higher, its upper name met the bars.
                if (i == 1) linea = std::max(linea, linea_barras + 55);
                entrada = cambio(l, ev, linea, h);
            } else {
                // A goal or card follows the previous connector by 20. The first record, or a
                // later one when nothing has left a connector yet, starts 55 below the bars.
                const double linea = (i == 1 || !fin_conector) ? linea_barras + 55 : *fin_conector + 20;
                entrada = ev.tipo == EventosPartido::Tipo::Gol ? gol(l, ev, linea) : roja(l, ev, linea);
            }
            // Needed because a change ignores where the connector ends. A line from 215 to 280
            // before a change whose minute begins at 264 is cut to end at 260. The handle is then
            // dropped so that a later entry can't cut the same line again.
            if (ultimo_conector) acortar(*ultimo_conector, entrada.arriba - 4);
            ultimo_conector = {};
            abajo = entrada.abajo;
            // The last record starts no connector. fin_conector keeps the full length of 65 even
            // if the line is cut later.
            if (i < cantidad) fin_conector = conector(l, entrada.arranque, 2, 65, true, &ultimo_conector);
        }
    }
    // Empty if no record gave an event; crearMatch then measures from the possession bars.
    return abajo;
}

// Closes the panel: the separator, one text per line of information, and the scroll height. It has
// to run after all the blocks above it, since their end gives y_separador.
void informacion(Lienzo& l, double y_separador) {
    const Estado& e = estado();
    double y = separador(l, y_separador, estado().ctx.t("Información"), true);
    const auto tv = e.tv ? std::optional<std::string_view>(*e.tv) : std::nullopt;
    for (const std::string& linea :
         DetallesTextos::lineasInformacion(e.ctx.idioma, e.estado, tv, e.fecha_detalles, e.hora, e.estadio)) {
        auto tx = engine::newText(
            l.c,
            {.text = linea, .x = l.izquierda + 30, .y = y + 5, .width = l.derecha - l.izquierda - 60,
             .fontSize = Tema::fila::l, .anchorX = 0, .anchorY = 0});
        tx->name = "detalles.info";
        // A long stadium or channel line shrinks a little, then goes on below: the panel scrolls.
        kit::ajustarEnCaja(*tx, Tema::minimo::l, 3);
        // Read after the text has been fitted, because shrinking or wrapping changes its height.
        // The next line starts 5 below this bottom.
        y = tx->y + alto(*tx);
    }
    // An invisible spacer from y + 10 to y + 115, the same end as the scroll height, leaves room
    // below the last line.
    auto espacio = engine::newRect(l.c, centro, y + 10 + 105.0 / 2, 10, 105);
    espacio->alpha = 0;
    estado().panel_match->setScrollHeight(y + 10 + 105);
}

// The panel's notice for a match without a list of events, 30 in from the visible left edge.
engine::Handle<engine::Text> aviso(Lienzo& l, double y, double tamano, double anchorY) {
    const Estado& e = estado();
    // Without a notice for this state the text is empty but the object still exists, so crearMatch
    // can go on measuring from it.
    auto tx = engine::newText(l.c, {.text = DetallesTextos::avisoPartido(e.ctx.idioma, e.estado, false).value_or(""),
                                    .x = l.izquierda + 30,
                                    .y = y,
                                    .fontSize = tamano,
                                    .anchorX = 0,
                                    .anchorY = anchorY});
    tx->name = "detalles.aviso";
    return tx;
}

}  // namespace

// Builds the panel downwards, each block starting from the y the one before it returned. A started
// match gets the shoot-out if there is one, possession, and the timeline or a notice; any other
// gets the notice alone. Both ways end in the information block, and the slide-in starts once the
// panel is complete.
void crearMatch() {
    Estado& e = estado();
    const double arriba = e.arriba_paneles;
    e.panel_match = kit::panelVertical(*estado().grupo, arriba, "detalles.panelMatch");

    const double alto_separador = kit::tamanoNatural("images/partido_separador.png", {768, 56}).height;
    Lienzo l{e.panel_match->content(), e.ctx.visible.izquierda, e.ctx.visible.derecha, alto_separador};
    const double linea_superior = alto_separador / 2;

    double y_informacion = 0;
    if (DetallesTextos::esIniciado(e.estado)) {
        // Without a shoot-out the possession block starts at half a separator's height, 28 for one
        // of 56.
        const double arriba_posesion = tanda(l, linea_superior).value_or(linea_superior);

        auto titulo = tituloBloque(l, estado().ctx.t("Posesión"), arriba_posesion + 10, "detalles.posesion");
        // The title is anchored at its top, so half its height gives the line on which the
        // percentages are centred. This line and the bars' line are worked out even if possession
        // can't be read, because the timeline hangs from them.
        const double linea_posesion = titulo->y + alto(*titulo) / 2;
        const double linea_barras = linea_posesion + 40;
        const auto posesion = EventosPartido::leerPosesion(e.posesion);
        if (posesion.valor) {
            const EventosPartido::Posesion p = *posesion.valor;
            auto pl = engine::newText(l.c, {.text = std::to_string(p.local) + "%",
                                            .x = l.izquierda + 45,
                                            .y = linea_posesion,
                                            .fontSize = Tema::marcador::m,
                                            .anchorX = 0,
                                            .anchorY = 0.5});
            pl->name = "detalles.posesionLocal";
            auto pv = engine::newText(l.c, {.text = std::to_string(p.visitante) + "%",
                                            .x = l.derecha - 45,
                                            .y = linea_posesion,
                                            .fontSize = Tema::marcador::m,
                                            .anchorX = 1,
                                            .anchorY = 0.5});
            pv->name = "detalles.posesionVisitante";
            // The bars share the visible width, not the whole content width, so they follow the
            // screen's real edges.
            const EventosPartido::BarrasPosesion b =
                EventosPartido::barrasPosesion(l.izquierda, l.derecha - l.izquierda, p);
            const auto barra = [&](double x, double w, engine::Color color, const char* nombre) {
                auto r = engine::newRect(l.c, x, linea_barras, w, 10);
                // With the anchor at the left end, x is where the bar begins, as barrasPosesion
                // gives it.
                r->anchorX = 0;
                r->fillColor = color;
                r->name = nombre;
            };
            barra(b.x_local, b.ancho_local, Tema::color::acento, "detalles.barraLocal");
            barra(b.x_visitante, b.ancho_visitante, Tema::color::vivo, "detalles.barraVisitante");
        } else {
            engine::log(posesion.problema);
        }

        const nlohmann::json& eventos = cargarData::comoJson(e.eventos);
        // An absent list goes straight to the notice; a value that is present but not an array is
        // logged first. An empty array still counts as a list, so it draws no entries and shows no
        // notice.
        const bool hay_lista = e.eventos.presente() && eventos.is_array();
        if (e.eventos.presente() && !eventos.is_array()) engine::log("Events not read: " + eventos.dump());
        if (!hay_lista) {
            auto tx = aviso(l, linea_barras + 40, Tema::etiqueta::xxl, 0.5);
            // The notice is centred on its y here. In these two states the separator follows half
            // the notice's height plus 56; in the others it follows 56 + 30 = 86 after the centre,
            // whatever that height is.
            y_informacion = (e.estado == "EXTRATIME" || e.estado == "PENALTIES")
                                ? tx->y + alto(*tx) / 2 + alto_separador
                                : tx->y + alto_separador + 30;
        } else {
            const double abajo =
                lineaDeTiempo(l, eventos, linea_posesion, linea_barras).value_or(linea_barras);
            // informacion centres its separator on this y. At 56 high, its upper edge is 66 - 28 =
            // 38 below the last entry.
            y_informacion = abajo + alto_separador + 10;
        }
    } else {
        auto tx = aviso(l, linea_superior + 40, Tema::etiqueta::xl, 0);
        y_informacion = tx->y + alto(*tx) / 2 + alto_separador + 30;
    }
    informacion(l, y_informacion);
    entrar();
}

}  // namespace Detalles::detalle

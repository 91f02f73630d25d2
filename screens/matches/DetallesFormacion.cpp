// The line-up panel of the match detail: both teams on the pitch, and sharing the picture.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/Tema.h"
#include "core/Textos.h"
#include "engine/core/Run.h"
#include "engine/core/Log.h"
#include "engine/platform/Capture.h"
#include "engine/services/Device.h"
#include "screens/kit/Imagenes.h"
#include "screens/kit/Paneles.h"
#include "screens/matches/DetallesEstado.h"
#include "screens/matches/Formacion.h"

namespace Detalles::detalle {
namespace {

constexpr double centro = engine::contentWidth / 2;
constexpr double escala_decoracion = 0.65;
constexpr const char* archivo_compartido = "TavrelFormacion.jpg";
constexpr double ancho_etiqueta = 170;
constexpr double hueco_etiquetas = 8;  // between the name boxes of neighbours in a row
// Names start at the first size. Both floors are the same token, so a name that fails on one line
// gains room from the second line, not from a smaller floor.
constexpr double tamano_nombre = Tema::fila::m, tamano_nombre_una_linea = Tema::minimo::m,
                 tamano_nombre_minimo = Tema::minimo::m;
constexpr double margen_cancha = 8;  // between the pitch and the visible area's edge
// The shared picture's empty corners: the colour of the background the user sees the pitch on.

engine::Handle<engine::Image> camiseta(engine::Group& g, const std::string& ruta) {
    // The team's own shirt is tried first, then the neutral one. The second try can come back
    // empty as well, so dibujarAlineacion tests the handle before it places the shirt.
    engine::Handle<engine::Image> c = engine::newImage(g, ruta);
    if (!c) c = engine::newImage(g, "images/shirts/noLineup.png");
    return c;
}

std::string rutaCamiseta(const std::string& equipo) {
    return "images/shirts/F" + estado().ctx.textos().replaceCharsImage(equipo) + ".png";
}

// A name's box: the 170 units of the label, or less where the row's neighbours stand closer.
double anchoEtiqueta(const Formacion::Alineacion& a, const Formacion::Jugador& j) {
    double ancho = ancho_etiqueta;
    // Neighbours count only within the same row. With the nearest one 150 units away the box is
    // 150 - 8 = 142 wide; at 200 units the 170 of the label stands. A player at the same x is
    // passed over, since a distance of 0 would give a negative width. j must be an element of
    // a.jugadores, because it is told from the others by its address.
    for (const Formacion::Jugador& otro : a.jugadores)
        if (&otro != &j && otro.linea == j.linea && otro.x != j.x)
            ancho = std::min(ancho, std::abs(otro.x - j.x) - hueco_etiquetas);
    return ancho;
}

// Draws one team into its own group: Formacion turns the text into positions, then come the scheme
// text and, for each player, a shirt and a name. It only adds to the group and clears nothing, so
// a second call on the same group would draw over the first. cancha must have run before, as it
// sets the corner the scheme text hangs from.
void dibujarAlineacion(engine::Group& g, const std::string& texto_alineacion, const std::string& equipo) {
    const std::string ruta = rutaCamiseta(equipo);
    const double alto_portero = kit::tamanoNatural("images/shirts/Fportero.png", {110, 100}).height;
    // The default size for the team's shirt is that of noLineup.png, the picture camiseta falls
    // back to, so the rows are laid out for the shirt that is really drawn.
    const double alto_camiseta =
        kit::tamanoNatural(ruta, kit::tamanoNatural("images/shirts/noLineup.png", {110, 100})).height;
    const Formacion::Alineacion a =
        Formacion::ubicarAlineacion(texto_alineacion, alto_portero, alto_camiseta);
    // An omission is only logged with the team's name; the players that were read are still drawn.
    for (const Formacion::Omision& o : a.omisiones)
        engine::log(Formacion::describir(o) + " (" + equipo + ")");

    const engine::Point esquina = estado().formacion.esquina_cancha;
    auto esquema = engine::newText(g, {.text = a.esquema,
                                       .x = esquina.x + 32,
                                       .y = esquina.y + 30,
                                       .fontSize = Tema::etiqueta::xxl,
                                       .color = Tema::color::acento_esquema,
                                       .anchorX = 0,
                                       .anchorY = 0});
    esquema->name = "detalles.esquema";
    for (const Formacion::Jugador& j : a.jugadores) {
        engine::Handle<engine::Image> c =
            camiseta(g, j.linea == Formacion::Linea::Portero ? "images/shirts/Fportero.png" : ruta);
        if (c) {
            c->xScale = c->yScale = Formacion::escala_camiseta;
            c->x = j.x;
            c->y = j.y;
        }
        // Whole and readable in its slot: on one line, smaller if need be (the next row's shirts
        // stand close below), else on two lines, as small as it takes.
        auto nombre = engine::newText(g, {.text = j.nombre,
                                          .x = j.x,
                                          .y = j.y_etiqueta,
                                          .width = anchoEtiqueta(a, j),
                                          .fontSize = tamano_nombre,
                                          .align = engine::Align::center,
                                          .anchorX = 0.5,
                                          .anchorY = 0.5});
        // When one line is not enough even at the floor, the size goes back to the full one before
        // the second try. Without that reset the two-line fit would start from an already reduced
        // letter and could end smaller than it needs to.
        if (!engine::shrinkToFit(*nombre, tamano_nombre_una_linea, 1)) {
            nombre->fontSize = tamano_nombre;
            engine::shrinkToFit(*nombre, tamano_nombre_minimo, 2);
        }
        nombre->name = "detalles.jugador";
    }
}

// Shows one side by turning the other's alpha to 0; both line-ups stay built, so switching draws
// nothing again. The chosen side's button is disabled and the other enabled. As both groups sit in
// the pitch group, this choice also decides which team a shared picture shows. The buttons, names,
// marker and both groups must exist before the call.
void marcarEquipo(bool local) {
    PanelFormacion& f = estado().formacion;
    f.boton_local->setEnabled(!local);
    // Choosing home opens the away button only if an away line-up was drawn; otherwise both
    // buttons end up disabled.
    f.boton_visitante->setEnabled(local && f.visitante_disponible);
    f.nombre_local->color = local ? Tema::color::texto : Tema::color::acento_segmento;
    f.nombre_visitante->color = local ? Tema::color::acento_segmento : Tema::color::texto;
    f.local->alpha = local ? 1 : 0;
    f.visitante->alpha = local ? 0 : 1;
    engine::Button* destino = local ? f.boton_local.get() : f.boton_visitante.get();
    if (destino) {
        f.marcador->x = destino->x;
        f.marcador->y = destino->y;
    }
    // One picture serves both sides: it is the home button's pressed image, turned half round for
    // the away side.
    f.marcador->rotation = local ? 0 : 180;
}

// Works on the three handles stored by decoracionesCompartidas, so it can't be called before them.
// The alphas are set again on each call, whether the three are being shown or hidden.
void decoraciones(bool visibles) {
    PanelFormacion& f = estado().formacion;
    f.escudo_local->isVisible = visibles;
    f.vs->isVisible = visibles;
    f.escudo_visitante->isVisible = visibles;
    f.escudo_local->alpha = 0.6;
    f.escudo_visitante->alpha = 0.6;
    f.vs->alpha = 1;
}

// Undoes what compartirFormacion set up: the busy flag, the disabled button and the visible
// crests. It is the shared ending of a failed save, an unavailable popup and a finished share.
void volverAReposo() {
    PanelFormacion& f = estado().formacion;
    f.compartiendo = false;
    f.compartir->setEnabled(true);
    decoraciones(false);
}

}  // namespace

namespace {

// The home/away switch at the panel's top, the marker over the chosen side and the teams' names;
// returns the switch's height.
double selectorEquipos(engine::Group& c) {
    Estado& e = estado();
    PanelFormacion& f = e.formacion;
    const auto boton = [&](const char* normal, const char* pulsado, const char* id, bool local) {
        engine::ButtonOptions b;
        b.defaultFile = normal;
        b.overFile = pulsado;
        b.id = id;
        b.onRelease = [local](engine::Button&, const engine::TouchEvent&) {
            local ? seleccionarLocal() : seleccionarVisitante();
        };
        // A vertical drag that begins on a button is handed to the panel so it can still scroll.
        // The panel must therefore exist before this switch is built.
        b.onEvent = engine::handOverTo(e.panel_formacion, engine::Axis::vertical);
        return engine::newButton(c, b);
    };
    const engine::Size tam_local = kit::tamanoNatural("images/tab_formacion.png", {320, 64});
    const engine::Size tam_visitante = kit::tamanoNatural("images/tab_formacion_visitante.png", {320, 64});
    f.boton_local = boton("images/tab_formacion.png", "images/tab_formacion_over.png", "local", true);
    // The two buttons meet on the centre line: at 320 by 64 their centres are 160 to the left and
    // right of it, at y = 22 + 32 = 54.
    f.boton_local->x = centro - tam_local.width / 2;
    f.boton_local->y = 22 + tam_local.height / 2;
    f.boton_local->name = "detalles.botonLocal";
    f.boton_visitante = boton("images/tab_formacion_visitante.png", "images/tab_formacion_visitante_over.png",
                              "visitante", false);
    f.boton_visitante->x = centro + tam_visitante.width / 2;
    f.boton_visitante->y = 22 + tam_visitante.height / 2;
    f.boton_visitante->name = "detalles.botonVisitante";
    // Over the buttons, under their names.
    f.marcador = engine::newImage(c, "images/tab_formacion_over.png");
    // It gets no position here. marcarEquipo moves it onto the chosen button, first through the
    // seleccionarLocal call that ends crearFormacion.
    f.marcador->name = "detalles.marcadorEquipo";
    const Textos::Copia& copia = estado().ctx.textos();
    const auto nombre = [&](const std::string& equipo, const engine::Button& boton, const char* etiqueta) {
        auto n = engine::newText(c, {.text = estado().ctx.t(copia.replaceChars(equipo)),
                                     .x = boton.x,
                                     .y = boton.y,
                                     .width = 300,
                                     .fontSize = Tema::fila::xxs,
                                     .align = engine::Align::center});
        n->name = etiqueta;
        return n;
    };
    // The names copy the buttons' positions, so both buttons must already be placed.
    f.nombre_local = nombre(e.eq_local, *f.boton_local, "detalles.nombreFormacionLocal");
    f.nombre_visitante = nombre(e.eq_visitante, *f.boton_visitante, "detalles.nombreFormacionVisitante");
    f.abajo_selector = 22 + tam_local.height;
    return tam_local.height;
}

// The pitch at arriba_cancha, shrunk around its top centre on screens narrower than it; returns
// its size before the shrinking and its bottom as seen (after it).
struct Cancha {
    // Unscaled, and 0 by 0 when the pitch picture can't be loaded.
    engine::Size tamano{0, 0};
    // abajo is in the pitch group's own units, for things drawn inside it; abajo_visto is in the
    // panel's units, for things placed below it. The two agree only while the scale is 1.
    double abajo = 0, abajo_visto = 0;
};
Cancha cancha(engine::Group& campo, double arriba_cancha) {
    PanelFormacion& f = estado().formacion;
    Cancha r;
    r.abajo = arriba_cancha;
    engine::Handle<engine::Image> imagen = engine::newImage(campo, "images/campo.png");
    if (imagen) {
        imagen->anchorY = 0;
        imagen->x = centro;
        imagen->y = arriba_cancha;
        r.tamano = imagen->size();
        r.abajo = imagen->y + r.tamano.height;
    }
    // Kept in the group's unscaled units, because the texts placed there are children of the group
    // and shrink with it.
    f.esquina_cancha = {centro - r.tamano.width / 2, arriba_cancha};
    const double ancho_visible = estado().ctx.visible.ancho();
    // A pitch 800 wide on 656 visible units gives (656 - 16) / 800 = 0.8. The limit of 1 keeps a
    // wide screen from enlarging it, and a missing picture, with width 0, takes 1 instead of
    // dividing by zero.
    const double escala =
        r.tamano.width > 0 ? std::min(1.0, (ancho_visible - 2 * margen_cancha) / r.tamano.width) : 1;
    campo.xScale = campo.yScale = escala;
    // Scaling works from the group's origin, so the group is shifted to hold the pitch's top
    // centre still. At scale 0.8 with the top at 100, y becomes 20, and 20 + 100 * 0.8 is 100
    // again. A pitch 900 high then ends at 100 + 720 = 820 as seen.
    campo.x = centro * (1 - escala);
    campo.y = arriba_cancha * (1 - escala);
    r.abajo_visto = arriba_cancha + (r.abajo - arriba_cancha) * escala;
    return r;
}

// The crests and "VS." a shared picture carries at the pitch's foot (hidden on screen).
void decoracionesCompartidas(engine::Group& campo, const Cancha& c) {
    const Estado& e = estado();
    PanelFormacion& f = estado().formacion;
    const Textos::Copia& copia = estado().ctx.textos();
    engine::Handle<engine::Image> escudo_local = kit::escudo(campo, copia, e.eq_local);
    const engine::Size natural = escudo_local ? escudo_local->size() : engine::Size{110, 110};
    // The height is the natural one, though the crest is drawn at 0.65. A crest 110 high on a
    // pitch ending at 1000 is centred at 940, and its drawn lower edge is near 976.
    const double y_decoracion = c.abajo - 5 - natural.height / 2;
    escudo_local->xScale = escudo_local->yScale = escala_decoracion;
    // The line ends 10 units inside the pitch's right edge (from the content's edge, the away crest
    // stood across it). Natural sizes keep the gaps between the three.
    engine::Handle<engine::Image> escudo_visitante = kit::escudo(campo, copia, e.eq_visitante);
    const double ancho_visitante = escudo_visitante ? escudo_visitante->size().width : natural.width;
    const double derecha = centro + c.tamano.width / 2 - 10;
    // Works back from the right end so that the chain closes there. With both crests 110 wide the
    // home crest is centred 165.75 left of derecha, "VS." 100.75 and the away crest 35.75, which
    // is half its drawn width of 71.5, so its edge lands on derecha.
    escudo_local->x =
        derecha - ancho_visitante * escala_decoracion / 2 - ancho_visitante / 2 - 10 - 10 - natural.width / 2;
    escudo_local->y = y_decoracion;
    escudo_local->name = "detalles.decoracion.escudoLocal";
    auto vs = engine::newText(campo, {.text = "VS.",
                                      .x = escudo_local->x + natural.width / 2 + 10,
                                      .y = y_decoracion,
                                      .font = Tema::fuente_negrita,
                                      .fontSize = Tema::marcador::s});
    vs->name = "detalles.decoracion.vs";
    escudo_visitante->xScale = escudo_visitante->yScale = escala_decoracion;
    escudo_visitante->x = vs->x + 10 + ancho_visitante / 2;
    escudo_visitante->y = y_decoracion;
    escudo_visitante->name = "detalles.decoracion.escudoVisitante";
    // The handles are stored before decoraciones(false), which reaches the three through the
    // state.
    f.escudo_local = escudo_local;
    f.vs = vs;
    f.escudo_visitante = escudo_visitante;
    decoraciones(false);
}

// The share button under the pitch and a clear margin below it; the panel scrolls to its end.
void botonCompartir(engine::Group& c, double abajo_cancha) {
    Estado& e = estado();
    const std::string idioma = e.ctx.idioma;
    engine::ButtonOptions b;
    b.defaultFile = "images/btn_compartir_formacion_" + idioma + ".png";
    b.overFile = "images/btn_compartir_formacion_over_" + idioma + ".png";
    b.id = "compartir";
    b.onRelease = [](engine::Button&, const engine::TouchEvent&) { compartirFormacion(); };
    b.onEvent = engine::handOverTo(e.panel_formacion, engine::Axis::vertical);
    const engine::Size tam_compartir = kit::tamanoNatural(b.defaultFile, {300, 70});
    e.formacion.compartir = engine::newButton(c, b);
    e.formacion.compartir->x = centro;
    // With the pitch ending at 820 and a button 70 high, its centre is at 879 and its bottom at
    // 914. The invisible spacer fills 914 to 954, which is also the scroll height.
    e.formacion.compartir->y = abajo_cancha + 24 + tam_compartir.height / 2;
    e.formacion.compartir->name = "detalles.compartir";
    const double abajo_boton = abajo_cancha + 24 + tam_compartir.height;
    auto espacio = engine::newRect(c, centro, abajo_boton + 20, 10, 40);
    espacio->alpha = 0;
    e.panel_formacion->setScrollHeight(abajo_boton + 40);
}

}  // namespace

// Builds the panel from top to bottom: switch, pitch, hidden crests, share button, then the
// line-ups. The order matters, since the later steps read positions and handles the earlier ones
// leave in the state.
void crearFormacion() {
    Estado& e = estado();
    PanelFormacion& f = e.formacion;
    // Under the sub-tab bar, like the match panel: 12 units higher, the scrolled pitch ran over the bar.
    const double arriba = e.arriba_paneles;
    e.panel_formacion = kit::panelVertical(*estado().grupo, arriba, "detalles.panelFormacion");
    engine::Group& c = e.panel_formacion->content();

    // The home line-up decides for the whole panel: without it the notice is all there is, even if
    // the away one exists. No pitch group is made then, and compartirFormacion gives up on its
    // empty handle.
    if (!e.formacion_local || e.formacion_local->empty()) {
        auto aviso = engine::newText(c, {.text = estado().ctx.t("Las formaciones de los equipos aún no estan disponibles"),
                                         .x = centro,
                                         .y = 100,
                                         .width = 400,
                                         .fontSize = Tema::etiqueta::xxl,
                                         .align = engine::Align::center,
                                         .anchorY = 0});
        aviso->name = "detalles.sinFormacion";
        return;
    }

    const double alto_selector = selectorEquipos(c);

    // The pitch group: what sharing saves.
    f.campo = engine::newGroup(c);
    f.campo->name = "detalles.campo";
    engine::Group& campo = *f.campo;
    // With a switch 64 high the pitch starts at 68 + 32 = 100, 14 units below the switch's bottom
    // at 86.
    const Cancha medidas = cancha(campo, 68 + alto_selector / 2);
    decoracionesCompartidas(campo, medidas);
    // Takes the bottom after shrinking; the unscaled one would leave a gap under a shrunken pitch.
    botonCompartir(c, medidas.abajo_visto);

    f.local = engine::newGroup(campo);
    f.local->name = "detalles.formacionLocal";
    f.visitante = engine::newGroup(campo);
    f.visitante->name = "detalles.formacionVisitante";
    formacionLocal(*e.formacion_local, e.eq_local);
    if (e.formacion_visitante && !e.formacion_visitante->empty()) {
        formacionVisitante(*e.formacion_visitante, e.eq_visitante);
    } else {
        engine::log("Line-up of the away team missing (" + e.eq_visitante + ")");
        // Without an away line-up visitante_disponible isn't set here, so the faded button stays
        // disabled and seleccionarVisitante refuses the change.
        f.boton_visitante->alpha = 0.5;
        f.nombre_visitante->alpha = 0.5;
    }
    // Comes last because marcarEquipo needs both groups and reads whether the away side was drawn.
    seleccionarLocal();
}

void formacionLocal(const std::string& texto_alineacion, const std::string& equipo) {
    if (engine::Group* g = estado().formacion.local.get()) dibujarAlineacion(*g, texto_alineacion, equipo);
}

void formacionVisitante(const std::string& texto_alineacion, const std::string& equipo) {
    PanelFormacion& f = estado().formacion;
    engine::Group* g = f.visitante.get();
    if (!g) return;
    dibujarAlineacion(*g, texto_alineacion, equipo);
    // This opens the away side to marcarEquipo and seleccionarVisitante; it is set once the
    // drawing is done.
    f.visitante_disponible = true;
}

void seleccionarLocal() { marcarEquipo(true); }

void seleccionarVisitante() {
    if (!estado().formacion.visitante_disponible) return;
    marcarEquipo(false);
}

// Saves the pitch group as a picture and hands it to the platform's share popup. From the first
// step until volverAReposo the panel is busy: the button is off, the crests show and a second call
// returns at once.
void compartirFormacion() {
    Estado& e = estado();
    PanelFormacion& f = e.formacion;
    engine::Group* campo = f.campo.get();
    if (!e.abierto || !campo || f.compartiendo) return;
    f.compartiendo = true;
    f.compartir->setEnabled(false);
    // The crests must be visible before the group is captured, or the saved picture would lack
    // them.
    decoraciones(true);

    if (!engine::saveGroupAsJpeg(*campo, archivo_compartido, 100, Tema::color::fondo_cancha)) {
        engine::log(std::string("Line-up picture not saved: ") + archivo_compartido);
        volverAReposo();
        return;
    }

    const std::string servicio = engine::device::platformName() == "android" ? "share" : "facebook";
    if (engine::device::canShowSharePopup(servicio)) {
        // The callback can run after this function has returned, so it carries its own copy of the
        // number. If the overlay has closed or reopened meanwhile, the numbers differ and the
        // callback leaves the new state alone.
        const std::uint64_t generacion = e.generacion;
        engine::device::showSharePopup(
            servicio, "", (std::filesystem::path(engine::documentsDirectory()) / archivo_compartido).string(),
            [generacion](const std::string& resultado) {
                if (estado().generacion != generacion) return;  // the overlay has closed since
                if (resultado == "sent" || resultado == "cancelled") volverAReposo();
            });
        // No reset here: while the popup is open the panel stays busy, and the callback ends that.
        return;
    }
    volverAReposo();
    engine::showAlert("Cannot send " + servicio + " message.",
                      "Please setup your " + servicio + " account or check your network connection.", {"OK"},
                      [](int) {});
}

}  // namespace Detalles::detalle

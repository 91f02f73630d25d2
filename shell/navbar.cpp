/*
 * Builds the bar at the top of the overlay layer and the side menu that slides in from the left,
 * and answers the taps on both. One static state holds the handles: crear fills the bar's and
 * gives Pila the operations that switch its buttons, and mostrarMenu fills the menu's after
 * announcing the menu to Pila. A close runs as a tween whose final callback removes the objects
 * and only then tells Pila, so the layers below stay disabled during the slide. The flag cerrando
 * keeps a second close, or a settings screen, from starting meanwhile.
 */
#include "shell/navbar.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Configuracion.h"
#include "core/Variables.h"
#include "core/Escenas.h"
#include "core/fileSqlite.h"
#include "core/limites.h"
#include "core/Tema.h"
#include "core/Textos.h"
#include "core/traductor.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "engine/services/Device.h"
#include "shell/Pila.h"

namespace navbar {
namespace {

constexpr double margen_actualizar = 27;
constexpr double separacion_titulo = 10;
constexpr double tamano_titulo = Tema::titulo::s;
constexpr double tamano_entrada = Tema::titulo::xl;
constexpr double arriba_entradas = 100;
constexpr double alto_panel = 1024;
constexpr double ancho_separador = 480;
// On a narrow phone the menu leaves a strip beside it, whose tap closes it.
constexpr double parte_visible_menu = 0.85;
constexpr double distancia_entrada = 10;  // a drift beyond this turns a tap on an entry into a swipe
constexpr double distancia_cierre = -8;   // a leftward swipe beyond this closes the menu
constexpr engine::Millis tiempo_apertura = 600;
constexpr engine::Millis tiempo_cierre = 400;

// Each id names the entry's icon file and also selects its branch in alSoltarEntrada, so a new
// entry needs both a picture and a branch.
constexpr EntradaMenu kEntradas[] = {
    {"Síguenos!", "twitter", nullptr},
    {"Sugerencias", "sugerencias", nullptr},
    {"Notificaciones", "notificaciones", Escenas::notificaciones},
    {"Idioma", "idioma", Escenas::idioma},
};

// The panel and the dim layer can go at different times: a settings entry removes the panel at
// once while fondo is still fading. Code that asks whether the menu has gone entirely must look at
// both handles.
struct Menu {
    engine::Handle<engine::Button> fondo;  // the dim layer
    engine::Handle<engine::ScrollView> panel;
    engine::Handle<engine::DisplayObject> complemento;  // the free area
    std::vector<engine::Handle<engine::Button>> entradas;
    // The full width between the screen edges, which is also how far the panel slides.
    double ancho = 0;
    bool cerrando = false;  // a close is under way, whichever started it
};

struct Estado {
    engine::Handle<engine::Group> barra;
    engine::Handle<engine::Button> menu;
    engine::Handle<engine::Button> actualizar;
    // Read once in crear. The menu's labels and the privacy page follow this copy, so a change of
    // language shows only after the bar is built again.
    std::string idioma;
    int flag_cierre = 0;  // 1 while a close started by a tap on the free area runs
    Menu abierto;
};

Estado& estado() {
    static Estado e;
    return e;
}

// Must run before quitarPanel, which resets complemento and empties the list walked here.
void deshabilitarContenidoMenu() {
    Menu& m = estado().abierto;
    m.complemento->touchEnabled = false;
    for (auto& b : m.entradas) b->setEnabled(false);
}

void quitarFondo() {
    if (auto fondo = estado().abierto.fondo.lock()) fondo->removeSelf();
    // Reset even when the object had already gone, since mostrarMenu refuses to open while this
    // handle is live.
    estado().abierto.fondo.reset();
}

// The free area and the entries are children of the panel and leave with it; only their handles
// need clearing.
void quitarPanel() {
    Menu& m = estado().abierto;
    if (auto panel = m.panel.lock()) panel->removeSelf();
    m.panel.reset();
    m.complemento.reset();
    m.entradas.clear();
}

// Steps shared by the tap and the swipe close: slide out, fade, then hand the touches back.
void deslizarFuera() {
    Menu& m = estado().abierto;
    m.cerrando = true;
    // The opening slide may still be running; left alone, it would pull x one way while the close
    // pulls it the other.
    if (auto panel = m.panel.lock()) engine::cancelTransitions(*panel);
    if (auto fondo = m.fondo.lock()) engine::cancelTransitions(*fondo);

    engine::TweenOptions fundido;
    fundido.alpha = 0;
    fundido.time = tiempo_cierre;
    engine::transitionTo(m.fondo, fundido);

    engine::TweenOptions salida;
    // Measured from where the panel stands, so it travels a full ancho: from x = 320 with ancho
    // 640 to -320, and further left when the opening was cut short.
    salida.x = m.panel->x - m.ancho;
    salida.time = tiempo_cierre;
    salida.onComplete = [] {
        quitarPanel();
        // A closed menu leaves nothing behind.
        quitarFondo();
        // Comes after both removals: this wakes the menu button, and mostrarMenu would ignore a
        // tap while an old handle is live.
        Pila::cerrado(Escenas::menu);
        estado().flag_cierre = 0;
        estado().abierto.cerrando = false;
    };
    engine::transitionTo(m.panel, salida);
}

// Unlike cerrarMenu, this leaves flag_cierre at 0 and the panel unlocked; cerrando alone stops a
// second start.
void cerrarPorDeslizamiento() {
    if (estado().abierto.cerrando) return;
    deshabilitarContenidoMenu();
    deslizarFuera();
}

// The panel follows every touch it sees, also those handed over by an entry.
void seguirToque(engine::ScrollView&, const engine::TouchEvent& toque) {
    if (estado().flag_cierre == 1) return;
    if (toque.phase != engine::TouchPhase::ended) return;
    const double distancia = toque.pos.x - toque.start.x;
    // Leftward is negative: from x = 300 to 290 gives -10 and closes, while 300 to 292 gives
    // exactly -8 and does not.
    if (distancia < distancia_cierre) cerrarPorDeslizamiento();
}

// The panel goes at once and the dim layer fades while the screen opens over it. The scene, the
// tabs and the bar stay disabled: the menu leaves the stack waking nothing, and the screen's close
// rebuilds them. A screen this build does not carry leaves nobody to rebuild them, so the menu
// wakes them once the dim layer is gone.
void abrirPantallaAjustes(const std::string& pantalla) {
    Menu& m = estado().abierto;
    if (m.cerrando || !m.panel) return;
    m.cerrando = true;
    deshabilitarContenidoMenu();
    quitarPanel();
    bool abierta = false;
    if (Escenas::tieneApertura(pantalla)) {
        const std::string error = Escenas::abrir(pantalla, {});
        // An empty text means the screen opened.
        abierta = error.empty();
        if (!abierta) engine::log(pantalla + ": " + error);
    } else {
        engine::log(pantalla + ": pantalla no disponible");
    }
    // The entry is found by name, so it comes out even from beneath a screen pushed above it. It
    // stays on the stack when the opening failed, for cerrado to find after the fade.
    if (abierta) Pila::soltar(Escenas::menu);
    engine::TweenOptions fundido;
    fundido.alpha = 0;
    fundido.time = tiempo_cierre;
    // Captured by value, as the fade ends after this function has returned. Until then cerrando
    // stays true and the live fondo keeps mostrarMenu from opening a second menu.
    fundido.onComplete = [abierta] {
        quitarFondo();
        estado().abierto.cerrando = false;
        if (!abierta) Pila::cerrado(Escenas::menu);
    };
    if (auto fondo = m.fondo.lock()) engine::cancelTransitions(*fondo);
    engine::transitionTo(m.fondo, fundido);
}

void alSoltarEntrada(engine::Button& boton, const engine::TouchEvent&) {
    // A reference into the button, which a settings entry removes along with the panel during its
    // own call. Nothing here may read id once a branch has run.
    const std::string& id = boton.id;
    if (id == "twitter") {
        irTwitter();
    } else if (id == "sugerencias") {
        enviarSugerencia();
    } else if (id == "notificaciones") {
        cambiarNotificaciones();
    } else if (id == "idioma") {
        cambiarIdioma();
    } else if (id == "privacidad") {
        politicaPrivacidad();
    }
}

engine::Handle<engine::Button> crearEntrada(engine::Group& contenido,
                                            const engine::Handle<engine::ScrollView>& panel,
                                            const std::string& id, const std::string& etiqueta,
                                            const char* icono, double centroX, double arribaY,
                                            double ancho) {
    engine::ButtonOptions o;
    o.defaultFile = "images/menu_btn.png";
    o.overFile = "images/menu_btn_over.png";
    o.id = id;
    o.onRelease = alSoltarEntrada;
    // The panel must exist before its entries. Once it takes over the touch, seguirToque judges
    // whether the movement closes the menu.
    o.onEvent = engine::handOverTo(panel, engine::Axis::horizontal, distancia_entrada);
    auto boton = engine::newButton(contenido, o);
    boton->name = "menu " + id;
    // Both pictures are narrowed alike, never widened, so the entry keeps its width when pressed.
    // It is done before the size is read, because the layout below depends on the narrowed width.
    for (engine::Image* img : {boton->normalImage.get(), boton->pressedImage.get()})
        if (img) img->width = std::min(img->width, ancho);
    const engine::Size tam = boton->normalImage->size();
    boton->x = centroX;
    // The button is placed by its centre: an entry 80 high whose top is at 100 sits at 140, and
    // mostrarMenu starts the next one at 180.
    boton->y = arribaY + tam.height / 2;

    // Positions inside the button count from its centre. At a width of 480 the left edge is -240
    // and a label without an icon starts at -210; an icon 40 wide is centred at -196 and moves the
    // label to -156. If the icon's picture does not load, the label keeps the first position.
    double izquierdaTexto = -tam.width / 2 + 30;
    if (icono) {
        auto imagen = engine::newImage(*boton, std::string("images/menu_icono_") + icono + ".png");
        if (engine::Image* img = imagen.get()) {
            img->x = -tam.width / 2 + 24 + img->width / 2;
            izquierdaTexto = -tam.width / 2 + 24 + img->width + 20;
        }
    }
    engine::TextOptions t;
    t.text = etiqueta;
    t.font = Tema::fuente;
    t.fontSize = tamano_entrada;
    t.color = Tema::color::texto;
    auto texto = engine::newText(*boton, t);
    texto->anchorX = 0;
    texto->x = izquierdaTexto;
    // A label longer than the entry leaves it shrunk, evenly, rather than cut.
    const double cabe = tam.width / 2 - izquierdaTexto - 20;
    if (const double w = texto->size().width; w > cabe) texto->xScale = texto->yScale = cabe / w;
    return boton;
}

void alTocarComplemento(const engine::TouchEvent& toque, engine::DisplayObject& zona) {
    Menu& m = estado().abierto;
    switch (toque.phase) {
        case engine::TouchPhase::began:
            // With the focus held, the later phases arrive here even after the finger leaves the
            // area, which is why the ended phase tests the position itself: a finger lifted
            // outside closes nothing.
            engine::setFocus(zona, toque.id);
            break;
        case engine::TouchPhase::moved:
            if (engine::movedBeyond(toque, engine::Axis::horizontal, distancia_entrada))
                if (auto panel = m.panel.lock(); panel && !panel->isLocked()) panel->takeFocus(toque);
            break;
        case engine::TouchPhase::ended:
            engine::releaseFocus(toque.id);
            if (zona.contentBounds().contains(toque.pos)) cerrarMenu();
            break;
        case engine::TouchPhase::cancelled:
            engine::releaseFocus(toque.id);
            break;
    }
}

}  // namespace

engine::Handle<engine::Group> crear() {
    Estado& e = estado();
    // A bar from an earlier call is removed first, so building again leaves a single one.
    if (auto vieja = e.barra.lock()) vieja->removeSelf();
    e.idioma = traductor::consultarIdioma();
    e.flag_cierre = 0;

    const engine::Point tl = limites::topLeft();
    const engine::Point br = limites::bottomRight();
    const double alto = Tema::alto_navbar;
    const double centroY = tl.y + alto / 2;

    e.barra = engine::newGroup(engine::overlayLayer());
    engine::Group& g = *e.barra;
    g.name = "navbar";
    auto fondo = engine::newImageRect(g, "images/navbar.png", engine::contentWidth, alto);
    fondo->x = engine::contentWidth / 2;
    fondo->y = centroY;

    engine::ButtonOptions menu;
    menu.defaultFile = "images/btn_menu.png";
    menu.overFile = "images/btn_menu_over.png";
    menu.id = "menu";
    menu.onRelease = [](engine::Button&, const engine::TouchEvent&) { mostrarMenu(); };
    e.menu = engine::newButton(g, menu);
    const double anchoMenu = e.menu->normalImage->size().width;
    e.menu->x = tl.x + anchoMenu / 2;
    e.menu->y = centroY;

    const Textos::Copia& copia = Textos::para(Textos::Modulo::navbar);
    engine::TextOptions titulo;
    titulo.text =
        Textos::mayusculasAscii(copia.replaceCharsUp(traductor::traducir(e.idioma, Variables::titulo_app)));
    titulo.font = Tema::fuente;
    titulo.fontSize = tamano_titulo;
    titulo.color = Tema::color::texto;
    auto texto = engine::newText(g, titulo);
    texto->anchorX = 0;
    texto->x = tl.x + anchoMenu + separacion_titulo;
    texto->y = centroY;

    engine::ButtonOptions act;
    act.defaultFile = "images/navbar_btn_actualizar.png";
    act.overFile = "images/navbar_btn_actualizar_over.png";
    act.id = "actualizar";
    act.onRelease = [](engine::Button&, const engine::TouchEvent&) { actualizarApp(); };
    e.actualizar = engine::newButton(g, act);
    // Puts the picture's right edge margen_actualizar from the screen's: with br.x at 640 and a
    // picture 60 wide, the centre is at 583.
    e.actualizar->x = br.x - margen_actualizar - e.actualizar->normalImage->size().width / 2;
    e.actualizar->y = centroY;
    // Comes once both buttons exist, because the two operations dereference their handles without
    // a check.
    Pila::fijarBarra(removeListeners, addListeners);
    return e.barra;
}

double height() { return Tema::alto_navbar; }

void removeListeners() {
    estado().menu->setEnabled(false);
    estado().actualizar->setEnabled(false);
}

void addListeners() {
    estado().menu->setEnabled(true);
    estado().actualizar->setEnabled(true);
}

void addListenerUpdate() { estado().actualizar->setEnabled(true); }

void destruirNavbar() {
    Estado& e = estado();
    if (auto barra = e.barra.lock()) barra->removeSelf();
    e.barra.reset();
    e.menu.reset();
    e.actualizar.reset();
}

void mostrarMenu() {
    Estado& e = estado();
    // The dim layer counts too: it outlives the panel after a settings entry, and resetting m
    // below would lose its handle while it is still on screen.
    if (e.abierto.panel || e.abierto.fondo) return;
    // The layers are quieted before anything is drawn. With abajo left at its defaults, it is the
    // current scene's own listeners that are switched, and the back key reaches cerrarMenu through
    // this entry.
    Pila::abrir({.nombre = Escenas::menu, .cerrar = cerrarMenu, .despertar = Pila::orden_menu});

    const engine::Point tl = limites::topLeft();
    const engine::Point br = limites::bottomRight();
    const double ancho = br.x - tl.x;
    engine::Group& capa = engine::overlayLayer();
    Menu& m = e.abierto;
    m = {};
    m.ancho = ancho;

    engine::ButtonOptions dim;
    // It gets no release handler: closing belongs to the free area and to the swipe.
    dim.defaultFile = "images/fondo_alpha.png";
    dim.id = "fondo_menu";
    dim.x = engine::contentWidth / 2;
    dim.y = engine::contentHeight / 2;
    dim.width = ancho;
    dim.height = engine::contentHeight;
    m.fondo = engine::newButton(capa, dim);
    m.fondo->name = "menu fondo";

    engine::ScrollViewOptions o;
    o.left = tl.x;
    o.top = 0;
    o.width = ancho;
    o.height = alto_panel;
    o.verticalScrollDisabled = true;
    o.bounce = false;
    o.listener = seguirToque;
    m.panel = engine::newScrollView(capa, o);
    m.panel->name = "menu";
    engine::Group& contenido = m.panel->content();

    // Narrower than its picture on a narrow phone: the picture is cut at its right, its logo kept whole.
    auto recorte = engine::newGroup(contenido);
    auto fondoMenu = engine::newImage(*recorte, "images/fondo_menu.png");
    engine::Size tamFondo = fondoMenu->size();
    // Placed by its full width, before tamFondo shrinks, so the left edge stays at 0 and the cut
    // falls on the right. A picture 560 wide on a screen 600 wide is centred at 280 and shown up
    // to 510; from the next line on, tamFondo.width is that visible width, and the free area
    // starts where it ends.
    fondoMenu->x = tamFondo.width / 2;
    tamFondo.width = std::min(tamFondo.width, ancho * parte_visible_menu);
    recorte->clip = true;
    recorte->clipSize = {tamFondo.width, alto_panel};
    fondoMenu->y = alto_panel / 2;

    auto complemento = engine::newImage(contenido, "images/menu_complemento.png");
    complemento->x = tamFondo.width + complemento->width / 2;
    complemento->y = alto_panel / 2;
    complemento->name = "menu complemento";
    complemento->setTouchHandler([](engine::DisplayObject& self, const engine::TouchEvent& toque) {
        alTocarComplemento(toque, self);
        return true;
    });
    m.complemento = complemento;

    const double centroX = tamFondo.width / 2;
    double y = arriba_entradas;
    for (const EntradaMenu& entrada : kEntradas) {
        auto b = crearEntrada(contenido, m.panel, entrada.id, traductor::traducir(e.idioma, entrada.etiqueta),
                              entrada.id, centroX, y, tamFondo.width);
        y += b->normalImage->size().height;
        m.entradas.push_back(b);
    }
    // The line is 1 high and placed by its centre, so y + 0.5 makes it fill y to y + 1; the next
    // entry then starts just below.
    auto separador =
        engine::newRect(contenido, centroX, y + 0.5, std::min(ancho_separador, tamFondo.width - 40), 1);
    separador->fillColor = Tema::color::separador;
    y += 1;
    // Built apart from kEntradas because it stands below the separator and has no icon, but kept
    // in the same list so that a close disables it with the others.
    m.entradas.push_back(crearEntrada(contenido, m.panel, "privacidad",
                                      traductor::traducir(e.idioma, "Política de privacidad"), nullptr,
                                      centroX, y, tamFondo.width));

    // transitionFrom starts at the values given and ends at the present ones, so the panel and the
    // dim layer must already have their final position and alpha here.
    engine::TweenOptions entrada;
    entrada.x = tl.x - ancho;
    entrada.time = tiempo_apertura;
    engine::transitionFrom(m.panel, entrada);
    engine::TweenOptions aparicion;
    aparicion.alpha = 0;
    aparicion.time = tiempo_apertura;
    engine::transitionFrom(m.fondo, aparicion);
}

// Serves both the tap on the free area and the back key. Calls made while a close is under way, or
// with no panel, do nothing. Setting flag_cierre and locking the panel keep a touch still in
// progress from being taken as a swipe.
void cerrarMenu() {
    Estado& e = estado();
    if (e.abierto.cerrando || !e.abierto.panel) return;
    e.flag_cierre = 1;
    deshabilitarContenidoMenu();
    e.abierto.panel->setIsLocked(true);
    deslizarFuera();
}

void actualizarApp() {
    // Disabled first, so a second tap cannot start another refresh on top of this one.
    removeListeners();
    const std::string actual = engine::scenes::currentName();
    if (!actual.empty()) {
        engine::scenes::removeScene(actual);
        // The matches scene goes even when another one is on show, so that gotoScene builds it
        // afresh instead of returning to the old one.
        engine::scenes::removeScene(Escenas::partidos);
    }
    // The model on show stays until the new documents are in, so a failed refresh can go back to it.
    fileSqlite::updateTablaParametros(0, 1);
    engine::scenes::gotoScene(Escenas::partidos);
}

void enviarSugerencia() {
    const std::string asunto = "Suggestion " + std::string(Variables::titulo_app);
    engine::device::showMailForm(Configuracion::actual().correo_soporte, asunto);
}

void irTwitter() { engine::device::openUrl(Configuracion::actual().pagina_social); }

void cambiarIdioma() { abrirPantallaAjustes(Escenas::idioma); }

void cambiarNotificaciones() { abrirPantallaAjustes(Escenas::notificaciones); }

void politicaPrivacidad() {
    const Configuracion::Ajustes& a = Configuracion::actual();
    // Every language other than es gets the page in privacidad_en.
    engine::device::openUrl(estado().idioma == "es" ? a.privacidad_es : a.privacidad_en);
}

// The screen opens through the overlay stack, which quiets the layers first; one that does not
// open has quieted nothing.
void abrirFavoritos() {
    if (Escenas::tieneApertura(Escenas::favoritos)) {
        const std::string error = Escenas::abrir(Escenas::favoritos, {});
        if (!error.empty()) engine::log(std::string(Escenas::favoritos) + ": " + error);
    } else {
        engine::log("Favoritos: pantalla no disponible");
    }
}

// Turns false as soon as the panel is removed, even if the dim layer is still fading after a
// settings entry.
bool menuAbierto() { return static_cast<bool>(estado().abierto.panel); }

bool creado() { return static_cast<bool>(estado().menu); }

std::span<const EntradaMenu> entradasMenu() { return kEntradas; }

std::string idioma() { return estado().idioma; }

// Drops the handles without calling removeSelf on anything, unlike destruirNavbar.
void reiniciar() { estado() = {}; }

}  // namespace navbar

/*
 * Draws the cup's scorers as a numbered list under a fixed heading and keeps it current while the
 * scene exists. crear draws the heading, calls crearLista and subscribes actualizar to model
 * changes. actualizar compares the model with dibujados, the copy of what is on screen, then
 * redraws single rows or the whole list, and sets a timer for what can't be redrawn yet. The last
 * callback in registrar ends the subscription and the timer before it drops the handles they use.
 */
#include "screens/standings/Goleadores.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Tema.h"
#include "core/Textos.h"
#include "data/Modelo.h"
#include "data/Refresco.h"
#include "engine/core/List.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "screens/kit/Contexto.h"
#include "screens/kit/Imagenes.h"
#include "screens/kit/Seccion.h"
#include "screens/standings/ReglasTabla.h"
#include "shell/publicidad.h"
#include "shell/tabs.h"

namespace Goleadores {
namespace {

constexpr double alto_fila = 60;
constexpr double banda_final = 100;
constexpr double lado_escudo = 40;
constexpr double lado_sin_escudo = 45;
constexpr double bajo_tabs = 51;  // the list starts this far below the tab bar
constexpr double recorte = 260;   // the list is this much lower than the visible screen
constexpr double ancho_goles = 100;

// dibujados may only change together with the rows, or actualizar will miss a difference. A
// reintento of 0 means that no retry is waiting.
struct Estado {
    engine::Handle<engine::List> lista;
    kit::Contexto ctx;
    engine::Handle<engine::Group> escena;
    std::vector<cargarData::Goleador> dibujados;  // the model's scorers as the rows show them
    engine::TimerId reintento = 0;
};

Estado& st() {
    static Estado e;
    return e;
}


void fila(engine::ListCell& c) {
    const auto& goleadores = cargarData::retornarGoleadores();
    // Rows are read from the model, which may have become shorter since the list was built; a row
    // past its end stays empty.
    if (c.row >= goleadores.size()) return;
    const cargarData::Goleador& g = goleadores[c.row];
    const double cy = c.height / 2;
    engine::Handle<engine::Group> grupo = engine::newGroup(c.group);
    grupo->name = "goleador " + std::to_string(c.row + 1);
    auto fondo = engine::newImageRect(*grupo, "images/fondo_partido_xs.png", c.width, c.height);
    fondo->x = c.width / 2;
    fondo->y = cy;
    engine::Handle<engine::Image> crest = kit::escudo(*grupo, st().ctx.textos(), g.equipo);
    // The neutral crest is drawn at 45 and the others at 40, all centred at 42.5 so that they line
    // up.
    const double lado = crest->path == kit::escudo_neutro ? lado_sin_escudo : lado_escudo;
    crest->width = crest->height = lado;
    crest->x = 20 + lado_sin_escudo / 2;
    crest->y = cy;
    const double x = c.columnLeft(1);
    // The number is the position in the model, so scorers with equal goals still get different
    // numbers. The name stops 8 before the goals column: a list 480 wide has a middle column of
    // 303, which leaves 295, while a wide one stops at 350.
    engine::newText(*grupo, {.text = std::to_string(c.row + 1) + ". " + g.jugador, .x = x, .y = cy - 12,
                             .width = std::min(350.0, c.columnLeft(2) - x - 8), .fontSize = Tema::fila::xl, .anchorX = 0});
    engine::newText(*grupo, {.text = ReglasTabla::lineaEquipoGoleador(st().ctx.idioma, g.equipo), .x = x, .y = cy + 15,
                             .fontSize = Tema::fila::s, .color = Tema::color::tenue, .anchorX = 0});
    c.text(2, std::to_string(g.cantidad_goles), {.font = Tema::fuente_negrita, .fontSize = Tema::marcador::l});
}

void crearLista(engine::Group& escena);
void actualizar(const Refresco::CambiosModelo& c);

void crear(engine::Group& escena) {
    Estado& s = st();
    s.ctx = kit::contexto(Textos::Modulo::Goleadores);
    const kit::Contexto& c = s.ctx;
    const double izq = c.visible.izquierda;
    const double ancho = c.visible.ancho();
    const double arriba = tabs::getHeight();

    // The heading stays put above the list.
    const double alto_tira = kit::tamanoNatural("images/fondo_header.png", {768, 50}).height;
    engine::Handle<engine::Image> tira = engine::newImage(escena, "images/fondo_header.png");
    tira->anchorY = 0;
    tira->x = engine::contentWidth / 2;
    tira->y = arriba;
    engine::newText(escena, {.text = c.t("JUGADOR"), .x = izq + 20, .y = arriba + alto_tira / 2, .fontSize = Tema::etiqueta::m,
                             .color = Tema::color::tenue, .anchorX = 0});
    // Centred 50 from the right edge, the middle of the list's 100 wide goals column.
    engine::newText(escena, {.text = c.t("GOLES"), .x = izq + ancho - ancho_goles / 2, .y = arriba + alto_tira / 2,
                             .fontSize = Tema::etiqueta::m, .color = Tema::color::tenue});

    // Kept because actualizar may have to build a new list in this group long after crear has
    // returned.
    s.escena = engine::handleOf(escena);
    crearLista(escena);
    Refresco::escucharCambios(nombre_escena, actualizar);
}

// The list of the model's scorers under the heading; a list already there is replaced in place.
void crearLista(engine::Group& escena) {
    Estado& s = st();
    const kit::Contexto& c = s.ctx;
    const double izq = c.visible.izquierda;
    const double ancho = c.visible.ancho();
    const double arriba = tabs::getHeight();
    // 20 + 45 + 12 = 77, which leaves room for the larger of the two crest sizes.
    const double inicio_texto = 20 + lado_sin_escudo + 12;
    const auto& goleadores = cargarData::retornarGoleadores();
    s.dibujados = goleadores;
    // A first scorer without a name counts as no scorers at all; the list then gets no sections
    // and shows the notice instead.
    const bool hay = !goleadores.empty() && !goleadores.front().jugador.empty();
    engine::ListOptions o;
    o.left = izq;
    o.top = arriba + bajo_tabs;
    o.width = ancho;
    // Never lower than one row: a visible height of 1024 gives 764, and one of 300 gives 60, not
    // 40.
    o.height = std::max(alto_fila, c.visible.alto() - recorte);
    o.bounce = false;
    o.columns = {{.width = inicio_texto}, {.width = ancho - inicio_texto - ancho_goles},
                 {.width = ancho_goles, .align = engine::Align::center}};
    if (hay) {
        o.sections = {{.rowCount = goleadores.size(), .rowHeight = alto_fila}, {.headerHeight = banda_final}};
    }
    o.makeRow = fila;
    // The old list stays until the new one has taken over its scroll position and lock. The sign
    // is turned round for scrollTo, so content at -120 scrolls to 120. Copying the lock keeps a
    // list quieted by removeListeners quiet through a refresh.
    engine::Handle<engine::List> vieja = s.lista;
    s.lista = engine::newList(escena, std::move(o));
    s.lista->name = "goleadores.lista";
    if (vieja) {
        s.lista->scrollTo(-vieja->contentPosition().y);
        s.lista->setIsLocked(vieja->isLocked());
        vieja->removeSelf();
    }
    if (!hay) {
        engine::newText(s.lista->content(), {.text = c.t("There is not scorers in the cup."), .x = ancho / 2, .y = 40,
                                             .width = std::min(500.0, ancho - 40), .fontSize = Tema::etiqueta::aviso,
                                             .align = engine::Align::center, .anchorY = 0});
    }
}

// Compares just the fields a row shows, so other changes cause no redraw.
bool mismo(const cargarData::Goleador& a, const cargarData::Goleador& b) {
    return a.jugador == b.jugador && a.equipo == b.equipo && a.cantidad_goles == b.cantidad_goles;
}

// New scorers from a refresh: the rows that differ are drawn again where they are, a list of
// another length anew at the same scroll; what a finger is on waits for it to lift.
void actualizar(const Refresco::CambiosModelo& c) {
    Estado& s = st();
    engine::Group* escena = s.escena.get();
    // The retry timer repeats, so each run stops it first and starts another only if something
    // still has to wait.
    if (s.reintento) engine::cancelTimer(s.reintento);
    s.reintento = 0;
    if (!c.goleadores || !escena || !s.lista) return;
    const auto& goleadores = cargarData::retornarGoleadores();
    bool esperan = false;
    if (goleadores.size() != s.dibujados.size() || s.dibujados.empty()) {
        // Rebuilding removes the old list, so it is put off while a touch is held inside it.
        if (engine::touchFocusWithin(*s.lista))
            esperan = true;
        else
            crearLista(*escena);
    } else {
        for (std::size_t i = 0; i < goleadores.size(); ++i) {
            if (mismo(goleadores[i], s.dibujados[i])) continue;
            // dibujados[i] is updated only when the redraw succeeds. If a row going from 4 goals
            // to 5 can't be rebuilt now, the copy keeps 4, and the next try, 100 ms later, finds
            // the difference again.
            if (s.lista->rebuildRow(0, i))
                s.dibujados[i] = goleadores[i];
            else
                esperan = true;
        }
    }
    // A repeating timer, as the clocks are: waiting for a finger never keeps the app busy.
    if (esperan)
        s.reintento = engine::timerAfter(
            100, [](int) { actualizar({.goleadores = true}); }, 0);
}

}  // namespace

// The rows hold no buttons, so locking the list is enough to quiet it.
void removeListeners() { st().lista->setIsLocked(true); }
void addListeners() { st().lista->setIsLocked(false); }

void registrar() {
    engine::scenes::registerScene(nombre_escena, [] {
        engine::SceneHandlers h = kit::manejadoresSeccion(
            nombre_escena, "Goleadores",
            [] {
                publicidad::cancelarAds();
                publicidad::crearBanner();
                publicidad::cargarAds();
            },
            [] {
                tabs::removeListeners();
                // An empty callback ends the subscription, so a later refresh can't reach a scene
                // that is gone.
                Refresco::escucharCambios(nombre_escena, {});
                if (st().reintento) engine::cancelTimer(st().reintento);
                st().reintento = 0;
                // crearLista replaces whatever list this handle holds, so it has to be empty
                // before the scene is created again.
                st().lista.reset();
                st().escena.reset();
                st().dibujados.clear();
            });
        h.create = crear;
        h.removeListeners = removeListeners;
        h.addListeners = addListeners;
        return h;
    });
}

}  // namespace Goleadores

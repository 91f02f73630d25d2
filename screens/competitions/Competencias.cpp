/*
 * Runs one competition screen at a time from a single static state. crearTabla finds the member,
 * registers the overlay, builds the frame, the sub-tabs and their pages, then selects the first
 * page and slides the screen in. A sub-tab changes only which page is visible; the league's first
 * table is also rebuilt at each segment choice. Releasing a team opens its overlay with a pair of
 * callbacks that disable this screen's controls and enable them again. Closing slides the screen
 * out first, then drops the state and tells the stack.
 */
#include "screens/competitions/Competencias.h"

#include <vector>

#include "core/Variables.h"
#include "core/Escenas.h"
#include "core/Tema.h"
#include "data/Modelo.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Widgets.h"
#include "screens/competitions/PaginasCompetencias.h"
#include "screens/competitions/ReglasCompetencias.h"
#include "screens/kit/Imagenes.h"
#include "screens/kit/Marco.h"
#include "screens/standings/DetalleEquipo.h"
#include "screens/standings/PartidosEquipo.h"
#include "shell/Pestanas.h"
#include "shell/Pila.h"
#include "shell/publicidad.h"

namespace Competencias {
namespace {

namespace R = ReglasCompetencias;

constexpr engine::Millis entrada_ms = 700;
constexpr engine::Millis salida_ms = 500;
constexpr double alto_tab = 85;
constexpr double ancho_etiqueta = 163;
constexpr double arriba_cuadro = 10;
constexpr double arriba_cuadro_solo = 1;
constexpr double arrastre_subtab = 10;

// The fields live and die together: destruir replaces the whole struct. The grupo handle doubles
// as the open flag that crearTabla, mostrarTabla and abierto test.
struct Estado {
    const R::Miembro* miembro = nullptr;
    kit::Contexto ctx;  // the language and the member's copy
    engine::Handle<engine::Group> grupo;
    engine::Handle<engine::Button> volver;
    Pestanas::Tira pestanas;
    std::vector<engine::Handle<engine::Group>> paginas;  // one a sub-tab, or the one page
    engine::Handle<engine::List> tabla;  // the first page's table, the one whose rows open a team
    paginas::Contexto contexto;          // of the first page
    // The league's list keeps a reference to this selector for building its head cell, so it must
    // stay at one address while that list lives; the static Estado provides that.
    paginas::Selector selector;
    int seleccionado = 0;
    // True from the start of the slide-out until destruir. It stops a second close and keeps a
    // team from being opened over a screen that is leaving.
    bool cerrando = false;
};

Estado& st() {
    static Estado e;
    return e;
}


// The sub-tabs of a member, left to right; none for the knock-out cups with the bracket alone.
struct SubTabs {
    std::vector<const char*> etiquetas;
    double tamano = Tema::etiqueta::m;
    bool alto_de_imagen = false;  // the buttons keep their picture's height
};

// The labels must stand in the order in which construirPaginas makes the pages, as label and page
// are matched by position alone. An empty result makes crearTabla skip the strip and mostrarTabla
// take its path without buttons.
SubTabs subTabsDe(const R::Miembro& m) {
    if (m.clase != R::Clase::eliminatoria) return {{"Posiciones", "Playoffs", "Goleadores"}, Tema::etiqueta::m, false};
    if (m.cuadro == R::Cuadro::con_goleadores) return {{"Playoffs", "Goleadores"}, Tema::etiqueta::l, true};
    return {};
}

void habilitarSubTabs(bool si) { Pestanas::habilitar(st().pestanas, si); }

// A sideways drag that begins on a sub-tab chooses nothing, as the squad detail's tabs: past the
// slop the button lets the touch go (disabling drops its press). The strip has no view to hand the
// drag to: it never scrolls.
bool soltarAlArrastrar(engine::Button& boton, const engine::TouchEvent& t) {
    if (t.phase != engine::TouchPhase::moved || !engine::movedBeyond(t, engine::Axis::horizontal, arrastre_subtab))
        return false;
    boton.setEnabled(false);
    boton.setEnabled(true);
    return true;
}

// The strip of sub-tabs under the bar; returns its bottom.
double tiraSubTabs(engine::Group& g, const SubTabs& sub, double arriba) {
    Estado& s = st();
    const double alto_tira = Variables::altura_scroll_tabs;
    engine::Handle<engine::Group> tira = engine::newGroup(g);
    tira->name = "competencia.subtabs";
    tira->y = arriba;
    tira->clip = true;  // the strip neither scrolls nor lets its taller buttons spill
    tira->clipSize = {engine::contentWidth, alto_tira};
    auto fondo = engine::newImageRect(*tira, "images/navbar.png", engine::contentWidth, 90);
    fondo->anchorY = 0;
    fondo->x = engine::contentWidth / 2;

    // The tabs share the visible width equally: 768 with three labels gives 256 each. The label
    // then gets the smaller of 163 and 256 - 6 = 250, so 163; the second bound matters once a tab
    // is narrower than 169.
    const double ancho = s.ctx.visible.ancho() / static_cast<double>(sub.etiquetas.size());
    Pestanas::Opciones o{
        .izquierda = s.ctx.visible.izquierda,
        .ancho = ancho,
        .alto_tira = alto_tira,
        .alto_boton = sub.alto_de_imagen ? kit::tamanoNatural("images/tab.png", {256, alto_tab}).height : alto_tab,
        .ancho_etiqueta = std::min(ancho_etiqueta, ancho - 6),
        .tamano = sub.tamano,
        .otra = Tema::color::tenue_tab,
        .alSoltar = [](int indice) {
            // The strip is disabled before the choice, in the same order as in crearTabla. No line
            // here enables the strip as a whole again, so that part rests with Pestanas::elegir,
            // which mostrarTabla calls.
            habilitarSubTabs(false);
            mostrarTabla(indice);
        }};
    // The shown text is translated, but the button's name is made from the untranslated label, so
    // it is the same in every language.
    for (const char* etiqueta : sub.etiquetas) o.pestanas.push_back({s.ctx.t(etiqueta), std::string("subtab ") + etiqueta});
    s.pestanas = Pestanas::crear(*tira, o);
    for (const auto& boton : s.pestanas.botones) boton->onEvent = soltarAlArrastrar;
    return arriba + alto_tira;
}

// The index goes into the name only. What ties a page to its sub-tab is its position in paginas,
// so the calls must come in sub-tab order: the second page pushed is the one that sub-tab 2 shows.
engine::Handle<engine::Group> nuevaPagina(engine::Group& g, std::size_t i) {
    engine::Handle<engine::Group> pagina = engine::newGroup(g);
    pagina->name = "pagina " + std::to_string(i + 1);
    st().paginas.push_back(pagina);
    return pagina;
}

// Under the team overlay: the sub-tabs, the back button, the first page's table and the selector.
void removeListenersTabla() {
    Estado& s = st();
    habilitarSubTabs(false);
    s.volver->setEnabled(false);
    s.tabla->setEnabled(false);
    for (auto& b : s.selector.botones) b->setEnabled(false);
}

// A release on a team of the first page's table: its matches of this competition, over us.
void abrirClave(const std::string& clave) {
    Estado& s = st();
    if (!s.miembro || s.cerrando) return;
    const auto& partidos = cargarData::retornarPartidos().second;
    auto lista = PartidosEquipo::partidosDeEquipo(clave, partidos, s.miembro->fase);
    // Stays empty for the cups and for a team that the league's standings do not hold; the detail
    // is opened either way.
    std::optional<PartidosEquipo::ArregloPosicion> posicion;
    if (s.miembro->clase == R::Clase::liga) {
        for (const auto& grupo : s.miembro->posiciones()) {
            for (std::size_t i = 0; i < grupo.size() && !posicion; ++i) {
                const auto& f = grupo[i];
                if (f.equipos != clave) continue;
                // The place is the row's position: index 2 gives place 3. Missing goals or points
                // become 0, whereas an average that cannot be computed stays NaN. The first row
                // with the key wins, and both loops then stop.
                posicion = PartidosEquipo::ArregloPosicion{
                    static_cast<int>(i + 1), f.goles_favor.comoNumero().value_or(0),
                    f.goles_contra.comoNumero().value_or(0), R::promedio(f.goles_favor, f.partidos_jugados),
                    f.puntos.comoNumero().value_or(0)};
            }
            if (posicion) break;
        }
    }
    const Pila::Abajo llamador{
        .removeListeners = removeListenersTabla, .addListeners = addListenersTabla, .aquietar = Pila::solo_abajo};
    DetalleEquipo::crearDetalles(clave, std::move(lista), llamador, posicion);
}

void construirLiga() {
    Estado& s = st();
    if (auto vieja = s.tabla.lock()) vieja->removeSelf();
    s.tabla = paginas::liga(*s.paginas[0], s.contexto, s.selector, abrirClave);
}

void construirPaginas(engine::Group& g, const std::string& imagen, double arriba) {
    Estado& s = st();
    const R::Miembro& m = *s.miembro;
    const kit::Caja& v = s.ctx.visible;
    paginas::Contexto c{&m, s.ctx, imagen, {v.izquierda, arriba, v.derecha, v.abajo}};
    // Kept in the state because construirLiga reads it from there, both in the switch below and at
    // every later segment choice, when the local copy is gone.
    s.contexto = c;
    switch (m.clase) {
        case R::Clase::copa:
            s.tabla = paginas::grupos(*nuevaPagina(g, 0), c, abrirClave);
            paginas::cuadro(*nuevaPagina(g, 1), c, arriba_cuadro);
            paginas::goleadores(*nuevaPagina(g, 2), c, {});
            break;
        case R::Clase::liga:
            nuevaPagina(g, 0);
            // The selector starts afresh on the general segment. Its callback must be set before
            // construirLiga, since each button copies it while the head cell is built.
            s.selector = {};
            s.selector.elegir = elegirSegmento;
            construirLiga();
            paginas::cuadrangulares(*nuevaPagina(g, 1), c);
            paginas::goleadores(*nuevaPagina(g, 2), c, {.jugador = Tema::fila::xl, .equipo = Tema::etiqueta::m, .goles = Tema::marcador::xl});
            break;
        case R::Clase::eliminatoria:
            if (m.cuadro == R::Cuadro::con_goleadores) {
                paginas::cuadro(*nuevaPagina(g, 0), c, arriba_cuadro);
                paginas::goleadores(*nuevaPagina(g, 1), c, {.escudo = 42, .escudo_neutro = 50});
            } else if (m.cuadro == R::Cuadro::solo) {
                paginas::cuadro(*nuevaPagina(g, 0), c, arriba_cuadro_solo);
            } else {
                engine::Group& pagina = *nuevaPagina(g, 0);
                const double alto = kit::tamanoNatural("images/fondo_header.png", {768, 50}).height;
                auto tira = engine::newImageRect(pagina, "images/fondo_header.png", engine::contentWidth, alto);
                tira->anchorY = 0;
                tira->x = engine::contentWidth / 2;
                tira->y = arriba;
                auto edicion = engine::newText(pagina, {.text = s.ctx.t("Edición 2018"), .x = engine::contentWidth / 2,
                                                        .y = arriba + alto / 2, .fontSize = Tema::titulo::m,
                                                        .color = Tema::color::acento_suave});
                edicion->name = "competencia.edicion";
                // The bracket's box starts under the edition strip: with arriba 100 and a picture
                // 50 high, the text is centred at 125 and the box begins at 150. Only the local
                // context moves; s.contexto keeps the old top.
                c.caja.arriba = arriba + alto;
                paginas::cuadro(pagina, c, arriba_cuadro_solo);
            }
            break;
    }
}

// Does not tell the overlay stack, so a caller that drops an open screen must do it, as
// cerrarPlantilla and reiniciar do. With nothing open it merely resets the fields.
void destruir() {
    Estado& s = st();
    if (auto g = s.grupo.lock()) g->removeSelf();
    s = Estado{};
}

}  // namespace

bool crearTabla(std::string_view modulo, const std::string& titulo, const std::string& imagen) {
    const R::Miembro* m = R::miembro(modulo);
    // Refused before anything changes, so an unknown module or a second call leaves the stack, the
    // banner and the open screen as they were.
    if (!m || st().grupo) return false;
    // No group is open here, but other fields may still hold values from an earlier screen; this
    // clears them before the new one is filled in.
    destruir();
    // Over the standings, which go inert after the tabs and the bar.
    Pila::abrir({.nombre = m->modulo,
                 .cerrar = cerrarPlantilla,
                 .abajo = {.seccion = Escenas::tabla, .aquietar = Pila::orden_fila}});
    Estado& s = st();
    s.miembro = m;
    s.ctx = kit::contexto(*Textos::para(std::string_view(m->modulo)));
    publicidad::crearBanner();

    kit::Marco marco = kit::marco(m->modulo, R::titulo(s.ctx.idioma, titulo), Tema::titulo::m, cerrarPlantilla);
    s.grupo = marco.grupo;
    s.volver = marco.volver;
    engine::Group& g = *s.grupo;
    // The screen takes every touch that reaches its background, so nothing below reacts.
    if (g.numChildren() > 0)
        g.children().front()->setTouchHandler([](engine::DisplayObject&, const engine::TouchEvent&) { return true; });
    // Pages begin where the frame ends or, with sub-tabs, at the bottom of the strip that
    // tiraSubTabs returns.
    double arriba = marco.arriba;
    const SubTabs sub = subTabsDe(*m);
    if (!sub.etiquetas.empty()) arriba = tiraSubTabs(g, sub, arriba);
    construirPaginas(g, imagen, arriba);

    habilitarSubTabs(false);
    // Must follow construirPaginas: until this call no page has been hidden, and the loop in
    // mostrarTabla reaches only pages already in the list.
    mostrarTabla(1);

    kit::deslizarDesdeDerecha(s.grupo, entrada_ms);
    return true;
}

void mostrarTabla(int k) {
    Estado& s = st();
    if (!s.grupo) return;
    // A member without sub-tabs has one page, which stays visible; whatever k is, the selection
    // reads 1.
    if (s.pestanas.botones.empty()) {
        s.seleccionado = 1;
        return;
    }
    // With three buttons, 0 and 4 are ignored and the shown page stays. Pages are stored from 0,
    // so k = 2 shows paginas[1].
    if (k < 1 || k > static_cast<int>(s.pestanas.botones.size())) return;
    s.seleccionado = k;
    Pestanas::elegir(s.pestanas, k);
    // A hidden page stays built and takes no touches.
    for (std::size_t i = 0; i < s.paginas.size(); ++i) s.paginas[i]->alpha = static_cast<int>(i) + 1 == k ? 1 : 0;
}

void addListenersTabla() {
    Estado& s = st();
    if (!s.grupo) return;
    s.volver->setEnabled(true);
    s.tabla->setEnabled(true);
    // The chosen segment's button stays disabled, so it cannot be chosen twice. The button ids are
    // the segment numbers as text, hence the comparison with to_string. The cups have no such
    // buttons and skip the loop.
    for (std::size_t i = 0; i < s.selector.botones.size(); ++i)
        s.selector.botones[i]->setEnabled(s.selector.botones[i]->id != std::to_string(s.selector.elegido));
    mostrarTabla(1);
}

void cerrarPlantilla() {
    Estado& s = st();
    if (!s.grupo || s.cerrando) return;
    s.cerrando = true;
    s.volver->setEnabled(false);
    kit::deslizarHaciaDerecha(
        s.grupo, salida_ms,
        [nombre = std::string(s.miembro->modulo)] {
            // The name was copied before the slide because destruir clears the state's member, and
            // the stack still needs the name after that. The screen is gone by the time the stack
            // hears of it.
            destruir();
            Pila::cerrado(nombre);
            publicidad::crearBanner();
        },
        true);
}

void elegirSegmento(int segmento) {
    Estado& s = st();
    if (!s.miembro || s.miembro->clase != R::Clase::liga) return;
    // The test relies on reclasificacion being the lowest number and descenso the highest; 0 and 4
    // are dropped without a rebuild.
    if (segmento < paginas::segmento_reclasificacion || segmento > paginas::segmento_descenso) return;
    for (auto& b : s.selector.botones) b->setEnabled(false);
    // Must be set before construirLiga, because paginas::liga picks the table to build from this
    // number.
    s.selector.elegido = segmento;
    construirLiga();
}

bool abrirEquipo(const std::string& clave) {
    Estado& s = st();
    // A member without standings holds a null function here, so this test has to come before the
    // call to posiciones below.
    if (!s.miembro || !s.miembro->posiciones || s.cerrando || DetalleEquipo::abierto()) return false;
    // Of the league's three tables only the general one is given a release callback, so the other
    // two open no team here either.
    if (s.miembro->clase == R::Clase::liga && s.selector.elegido != paginas::segmento_general) return false;
    const auto& grupos = s.miembro->posiciones();
    // The league's table is its first group only.
    const std::size_t cuantos = s.miembro->clase == R::Clase::liga ? std::min<std::size_t>(1, grupos.size()) : grupos.size();
    // For a league without groups cuantos is 0, so the loop is skipped and the answer is false.
    for (std::size_t g = 0; g < cuantos; ++g) {
        for (const auto& f : grupos[g]) {
            if (f.equipos != clave) continue;
            abrirClave(clave);
            return true;
        }
    }
    return false;
}

// Still true during the slide-out, since the group is kept until destruir runs at its end.
bool abierto() { return static_cast<bool>(st().grupo); }
std::string moduloAbierto() { return st().grupo && st().miembro ? st().miembro->modulo : ""; }
int seleccionado() { return st().grupo ? st().seleccionado : 0; }
// Reads the selector's default, the general segment, when nothing is open or the member is a cup.
int segmento() { return st().selector.elegido; }

void reiniciar() {
    // Read before destruir, which empties the state; afterwards the name would be empty and the
    // stack would keep its entry.
    const std::string nombre = moduloAbierto();
    destruir();
    if (!nombre.empty()) Pila::soltar(nombre);
}

}  // namespace Competencias

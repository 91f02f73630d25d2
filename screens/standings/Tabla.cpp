/*
 * Builds and runs the standings scene: three sub-tab buttons over three views that all exist at
 * once, of which mostrarTabla makes one visible through alpha. The state is one static Estado
 * shared by the scene's callbacks, the public functions and the refresh listener. Tables are
 * filled from the model when the scene is created, and actualizar replaces a table when a refresh
 * reports a change, waiting while a finger is on it. A released group row goes by its key to
 * abrirClave, which opens the team's detail as an overlay. crearSubTabs has to run before a
 * sub-tab is selected, because it creates the map entries the selection walks through.
 */
#include "screens/standings/Tabla.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "core/Variables.h"
#include "core/Tema.h"
#include "core/Textos.h"
#include "data/Cadena.h"
#include "data/Modelo.h"
#include "data/Refresco.h"
#include "engine/core/List.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "screens/kit/Imagenes.h"
#include "screens/kit/Seccion.h"
#include "screens/kit/Segmentos.h"
#include "screens/kit/Tablas.h"
#include "screens/standings/DetalleEquipo.h"
#include "screens/standings/PartidosEquipo.h"
#include "screens/standings/ReglasTabla.h"
#include "shell/Pila.h"
#include "shell/publicidad.h"
#include "shell/tabs.h"

namespace Tabla {
namespace {

constexpr double alto_subtab = 64;
constexpr double alto_linea = 2;

struct SubTab {
    int id;
    const char* etiqueta;
    kit::Lado lado;
};

// Playoffs in the centre, Grupos at its left, Top Scorers at its right.
constexpr std::array<SubTab, 3> subtabs{{
    {id_playoffs, "Playoffs", kit::Lado::centro},
    {id_grupos, "Grupos", kit::Lado::izquierda},
    {id_goleadores, "Top Scorers", kit::Lado::derecha},
}};

// One sub-tab's button and the view it reveals. The two lists are also held here as plain scroll
// views, so that mostrarTabla can treat the three alike.
struct Pestana {
    kit::Segmento segmento;
    engine::Handle<engine::ScrollView> vista;
};

// Lives for the whole run, while the handles in it belong to one life of the scene; the destroy
// callback in registrar empties them and leaves pantalla_libertadores alone.
struct Estado {
    engine::Handle<engine::Group> escena;
    std::map<int, Pestana> pestanas;
    engine::Handle<engine::List> grupos;
    kit::Contexto ctx;
    int seleccionado = 0;
    int pantalla_libertadores = 2;  // app-wide: outlives the scene
    // Tables a refresh changed while a finger was on them: drawn again once it lifts.
    bool posiciones_pendientes = false, goleadores_pendientes = false;
    // 0 means that no retry is scheduled.
    engine::TimerId reintento = 0;
};

Estado& st() {
    static Estado e;
    return e;
}

// The overlay stack quiets the tabs, the bar, then the sub-tabs and the group rows.
void abrirClave(const std::string& clave) {
    const auto& partidos = cargarData::retornarPartidos().second;
    // Closing the detail calls addListeners, which undoes both halves of this removeListeners: the
    // sub-tab buttons and the group list.
    const Pila::Abajo llamador{.removeListeners =
                                   [] {
                                       removeListeners();
                                       removeListenersTabla();
                                   },
                               .addListeners = addListeners,
                               .aquietar = Pila::orden_fila};
    DetalleEquipo::crearDetalles(
        clave, PartidosEquipo::partidosDeEquipo(clave, partidos, ReglasTabla::torneoSeguido()), llamador);
}

// The group tables as the model holds them when the scene is made.
std::vector<kit::BloqueTabla> bloquesGrupos() {
    std::vector<kit::BloqueTabla> bloques;
    const auto& grupos = cargarData::retornarPosiciones();
    for (std::size_t g = 0; g < grupos.size(); ++g) {
        // The references b and f stay valid while they are filled, because nothing is appended to
        // their vectors until the next turn of the loop.
        kit::BloqueTabla& b = bloques.emplace_back();
        b.titulo = st().ctx.t("Grupo ") + ReglasTabla::letraGrupo(g);
        for (std::size_t i = 0; i < grupos[g].size(); ++i) {
            const cargarData::FilaPosicion& fila = grupos[g][i];
            kit::FilaTabla& f = b.filas.emplace_back();
            // The model's own key, not a translated name: it comes back through alSoltar to
            // abrirClave, and abrirEquipo compares against the same field.
            f.clave = fila.equipos;
            f.numero = std::to_string(i + 1);
            // Same order as the columns declared in tablaGrupos: P, Goles, DG, PTS. A fila with 5
            // goals for and 2 against gives "5:2" and "3".
            f.valores = {
                fila.partidos_jugados.comoTexto(),
                ReglasTabla::columnaGoles(fila.goles_favor.comoTexto(), fila.goles_contra.comoTexto()),
                ReglasTabla::columnaDiferencia(fila.goles_favor.comoNumero(), fila.goles_contra.comoNumero()),
                fila.puntos.comoTexto(),
            };
            // Places count from 1 here, so i = 0 and i = 1 are marked as qualified and i = 2 as a
            // possible third; later rows keep the default marker.
            const ReglasTabla::Marcador m = ReglasTabla::marcadorFila(i + 1);
            if (m == ReglasTabla::Marcador::Clasificado) f.marcador = {Tema::color::clasificado, "marcador clasificado"};
            if (m == ReglasTabla::Marcador::Tercero) f.marcador = {Tema::color::segunda_opcion, "marcador tercero"};
        }
    }
    return bloques;
}

// A list of the scene, across the visible width from arriba to the bottom.
void enmarcar(kit::OpcionesLista& o, const char* nombre, double arriba) {
    const kit::Caja& v = st().ctx.visible;
    kit::enmarcar(o, st().ctx, nombre, {v.izquierda, arriba, v.derecha, v.abajo});
}

engine::Handle<engine::List> tablaGrupos(engine::Group& escena, double arriba) {
    kit::OpcionesTabla o;
    enmarcar(o, "tabla.grupos", arriba);
    const kit::Contexto& c = st().ctx;
    o.titulo_equipo = c.t("#    EQUIPO");
    // "P" and "PTS" read the same in every language.
    o.columnas = {{"P", 50}, {c.t("Goles"), 70}, {c.t("DG"), 50}, {"PTS", 50}};
    o.imagen_fila_over = "images/fondo_partido_xs_over.png";
    o.bloques = bloquesGrupos();
    o.leyenda = {{Tema::color::clasificado, c.t("Clasificado para la siguiente ronda")},
                 {Tema::color::segunda_opcion, c.t("Clasificado como posible mejor tercero")}};
    o.alSoltar = abrirClave;
    return kit::tablaPosiciones(escena, std::move(o));
}

engine::Handle<engine::ScrollView> tablaPlayoffs(engine::Group& escena, double arriba) {
    // Its title just under the sub-tabs, not behind them.
    return kit::vistaCuadro(escena, "tabla.playoffs", arriba, cargarData::archivo_finales, 0);
}

engine::Handle<engine::List> tablaGoleadores(engine::Group& escena, double arriba) {
    kit::OpcionesGoleadores o;
    enmarcar(o, "tabla.goleadores", arriba);
    o.goleadores = cargarData::retornarGoleadores();
    return kit::listaGoleadores(escena, std::move(o));
}

void cambiarTab(engine::Button& boton, const engine::TouchEvent&) {
    // The button's id is the sub-tab id written as text by crearSubTabs, so it parses back to a
    // number mostrarTabla knows.
    const int id = std::stoi(boton.id);
    removeListeners();
    mostrarTabla(id);
}

void crearSubTabs(engine::Group& escena, double arriba) {
    Estado& s = st();
    const kit::Caja& v = s.ctx.visible;
    const double ancho = v.ancho() / 3;
    const double cy = arriba + alto_subtab / 2;
    for (const SubTab& sub : subtabs) {
        // Indexing creates the entry; its view is filled in later by crear.
        Pestana& p = s.pestanas[sub.id];
        // The value of lado serves as the column number, and the half moves x to the column's
        // centre: with a left edge of 0, ancho 200 and value 1, x is 300. The order of the subtabs
        // array therefore has no effect on the layout.
        const double x = v.izquierda + ancho * (static_cast<int>(sub.lado) + 0.5);
        p.segmento = kit::segmentoTres(escena, sub.lado, std::to_string(sub.id), s.ctx.t(sub.etiqueta), x, cy, ancho,
                                       alto_subtab, cambiarTab);
        p.segmento.boton->name = std::string("subtab ") + sub.etiqueta;
    }
    auto linea = engine::newRect(escena, engine::contentWidth / 2, arriba + alto_subtab + alto_linea / 2,
                                 engine::contentWidth, alto_linea);
    linea->fillColor = Tema::color::linea_tenue;
}

// Where the sub-tabs' views start.
double topeVistas() { return tabs::getHeight() + alto_subtab + alto_linea; }

// A list of the scene drawn again from the model where it was: same place among its siblings,
// same scroll, as visible and as inert as before.
template <class Hacer>
engine::Handle<engine::List> reemplazar(engine::Group& escena, const engine::Handle<engine::List>& vieja,
                                        Hacer hacer) {
    engine::Handle<engine::List> nueva = hacer(escena, topeVistas());
    // Starting value for a list that is not found among the children: the new one then keeps the
    // last place.
    std::size_t lugar = escena.numChildren() - 1;
    for (std::size_t i = 0; i < escena.children().size(); ++i)
        if (escena.children()[i].get() == vieja.get()) lugar = i;
    escena.insert(lugar, nueva.lock());
    nueva->alpha = vieja->alpha;
    nueva->setEnabled(vieja->enabled());
    // The content's y is the scroll with its sign turned: content at -120 is restored with
    // scrollTo(120).
    nueva->scrollTo(-vieja->contentPosition().y);
    // Removed last, since its place, alpha, enabled state and scroll are all read from it above.
    vieja->removeSelf();
    return nueva;
}

// Runs both as the refresh listener and as its own retry. For example, a change of positions that
// arrives during a drag on the groups sets posiciones_pendientes and starts the timer; each tick
// calls this again with an empty change, until the finger is off the list and the table is
// rebuilt.
void actualizar(const Refresco::CambiosModelo& c) {
    Estado& s = st();
    engine::Group* escena = s.escena.get();
    // Cancelled on entry, so at most one retry timer exists however many refreshes arrive in the
    // meantime.
    if (s.reintento) engine::cancelTimer(s.reintento);
    s.reintento = 0;
    if (!escena) return;
    // Combined with the earlier flags rather than overwritten: the timer passes an empty change,
    // which would otherwise erase what is still waiting.
    s.posiciones_pendientes = s.posiciones_pendientes || c.posiciones;
    s.goleadores_pendientes = s.goleadores_pendientes || c.goleadores;
    if (s.posiciones_pendientes && s.grupos && !engine::touchFocusWithin(*s.grupos)) {
        s.grupos = reemplazar(*escena, s.grupos, tablaGrupos);
        // The list is held twice and both handles must move to the new one: mostrarTabla sets
        // alpha through vista, while the touch functions use s.grupos.
        s.pestanas[id_grupos].vista = s.grupos;
        s.posiciones_pendientes = false;
    }
    // The scorers list is kept only as a scroll view, so it is cast back to a list; a null result
    // skips the redraw and leaves the flag set.
    auto goleadores = std::dynamic_pointer_cast<engine::List>(s.pestanas[id_goleadores].vista.lock());
    if (s.goleadores_pendientes && goleadores && !engine::touchFocusWithin(*goleadores)) {
        s.pestanas[id_goleadores].vista = reemplazar(*escena, engine::handleOf(*goleadores), tablaGoleadores);
        s.goleadores_pendientes = false;
    }
    // A repeating timer, as the clocks are: waiting for a finger never keeps the app busy.
    if (s.posiciones_pendientes || s.goleadores_pendientes)
        s.reintento = engine::timerAfter(
            100, [](int) { actualizar({}); }, 0);
}

// The order matters: the context is read by everything drawn afterwards, the sub-tabs create the
// map entries, and mostrarTabla dereferences the view of each entry, so all three views must be in
// place before it. Listening starts last, when there are tables to replace.
void crear(engine::Group& escena) {
    Estado& s = st();
    s.pestanas.clear();
    s.escena = engine::handleOf(escena);
    s.ctx = kit::contexto(Textos::Modulo::Tabla);
    const double arriba = tabs::getHeight();
    crearSubTabs(escena, arriba);
    const double tope_vistas = topeVistas();
    s.pestanas[id_playoffs].vista = tablaPlayoffs(escena, tope_vistas);
    s.grupos = tablaGrupos(escena, tope_vistas);
    s.pestanas[id_grupos].vista = s.grupos;
    s.pestanas[id_goleadores].vista = tablaGoleadores(escena, tope_vistas);
    // A newly created scene opens on Grupos, which also sets pantalla_libertadores back to 2.
    mostrarTabla(id_grupos);
    Refresco::escucharCambios(nombre_escena, actualizar);
}

}  // namespace

void mostrarTabla(int id) {
    Estado& s = st();
    // Rejects unknown ids, and every id while the scene does not exist, because the map is empty
    // then.
    if (!s.pestanas.count(id)) return;
    if (id == id_playoffs) {
        // Playoffs is shown without the banner; the other two sub-tabs ask for it.
        publicidad::cancelarAds();
        s.pantalla_libertadores = 1;
    } else {
        publicidad::crearBanner();
        s.pantalla_libertadores = 2;
    }
    s.seleccionado = id;
    for (auto& [otro, p] : s.pestanas) {
        const bool elegido = otro == id;
        kit::marcarSegmento(p.segmento, elegido);
        p.vista->alpha = elegido ? 1 : 0;  // an invisible view takes no touches
    }
}

int seleccionado() { return st().escena ? st().seleccionado : 0; }

void removeListeners() {
    for (auto& [id, p] : st().pestanas) p.segmento.boton->setEnabled(false);
}

void addListeners() {
    Estado& s = st();
    // Enables all three buttons, the selected one included.
    for (auto& [id, p] : s.pestanas) p.segmento.boton->setEnabled(true);
    s.grupos->setEnabled(true);
}

void removeListenersTabla() { st().grupos->setEnabled(false); }

// Searches the model's positions rather than the drawn rows, and the key must match exactly. The
// first match opens the detail by the same path as a tap.
bool abrirEquipo(const std::string& clave) {
    if (!st().escena) return false;
    for (const auto& grupo : cargarData::retornarPosiciones()) {
        for (const auto& fila : grupo) {
            if (fila.equipos != clave) continue;
            abrirClave(clave);
            return true;
        }
    }
    return false;
}

int estado_pantalla_libertadores() { return st().pantalla_libertadores; }

void registrar() {
    engine::scenes::registerScene(nombre_escena, [] {
        engine::SceneHandlers h = kit::manejadoresSeccion(
            nombre_escena, "Tabla",
            [] {
                // Repeats the banner choice of mostrarTabla, which is not called when an existing
                // scene is shown again.
                if (st().pantalla_libertadores == 1) {
                    publicidad::cancelarAds();
                } else {
                    publicidad::crearBanner();
                }
            },
            [] {
                // An empty callback replaces actualizar, so later refreshes no longer reach this
                // scene.
                Refresco::escucharCambios(nombre_escena, {});
                tabs::removeListeners();
                Estado& s = st();
                // Without this the repeating timer would outlive the lists it waits for.
                if (s.reintento) engine::cancelTimer(s.reintento);
                s.reintento = 0;
                s.posiciones_pendientes = s.goleadores_pendientes = false;
                s.pestanas.clear();
                s.grupos.reset();
                s.escena.reset();
                s.seleccionado = 0;
            });
        h.create = crear;
        // Covers the sub-tab buttons only; the group list is switched off separately, by
        // removeListenersTabla.
        h.removeListeners = removeListeners;
        h.addListeners = addListeners;
        return h;
    });
}

}  // namespace Tabla

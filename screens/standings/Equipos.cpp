/*
 * Lists the teams of the squads document in a scene where each row is one wide button. crear
 * copies the team names into Estado and builds the list, and the row and heading makers read that
 * state when the list calls them. A release on a row goes through abrirPlantilla, which opens the
 * squad overlay and hands it this scene's listener pair, so the list can be quieted underneath and
 * woken afterwards.
 */
#include "screens/standings/Equipos.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Tema.h"
#include "core/Textos.h"
#include "data/Modelo.h"
#include "engine/core/List.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "screens/kit/Contexto.h"
#include "screens/kit/Imagenes.h"
#include "screens/kit/Seccion.h"
#include "screens/kit/Textos.h"
#include "screens/standings/DetallePlantilla.h"
#include "screens/standings/ReglasEquipos.h"
#include "shell/publicidad.h"
#include "shell/tabs.h"

namespace Equipos {
namespace {

// Taken off the visible height to size the list: 1024 leaves 829.
constexpr double bajo_pantalla = 195;
constexpr double banda_final = 110;
constexpr double lado_escudo = 40;
constexpr double margen = 20;
constexpr double ancho_nombre = 420;
constexpr const char* fondo_encabezado = "images/fondo_header.png";
constexpr const char* fondo_fila = "images/fondo_partido_xs.png";

// The order of equipos is the order of the rows: row n shows equipos[n].
struct Estado {
    engine::Handle<engine::List> lista;
    std::vector<std::string> equipos;  // as the squads document spells them, read at creation
    kit::Contexto ctx;
};

Estado& st() {
    static Estado e;
    return e;
}


void encabezado(engine::ListCell& c) {
    if (c.section != 0) return;  // the empty band after the last row
    auto fondo = engine::newImageRect(c.group, fondo_encabezado, engine::contentWidth, c.height);
    fondo->anchorY = 0;
    fondo->x = engine::contentWidth / 2;
    auto titulo = engine::newText(c.group, {.text = st().ctx.t("Equipos"),
                                            .x = st().ctx.visible.izquierda + margen,
                                            .y = c.height / 2,
                                            .font = Tema::fuente,
                                            .fontSize = Tema::titulo::m,
                                            .color = Tema::color::tenue_claro,
                                            .anchorX = 0});
    titulo->name = "equipos.titulo";
}

// c.row is in range because the row count was taken from this same vector. The document's spelling
// serves as the button's id and finds the crest; the name shown is the one for the current
// language.
void fila(engine::ListCell& c) {
    const std::string& equipo = st().equipos[c.row];
    const double izquierda = st().ctx.visible.izquierda;
    c.group.name = "equipo";

    engine::ButtonOptions o;
    o.defaultFile = fondo_fila;
    o.overFile = "images/fondo_partido_xs_over.png";
    o.id = equipo;
    o.width = engine::contentWidth;
    o.height = c.height;
    o.x = engine::contentWidth / 2;
    o.y = c.height / 2;
    // The button covers the whole row, so a drag starts on it; its touch events are passed to the
    // list through this handler.
    o.onEvent = c.list.handOver();
    // The team travels in the button's id, so the lambda captures nothing that could go stale.
    o.onRelease = [](engine::Button& b, const engine::TouchEvent&) { abrirPlantilla(b.id); };
    engine::newButton(c.group, o);

    engine::Handle<engine::Image> escudo = kit::escudo(c.group, st().ctx.textos(), equipo);
    escudo->width = escudo->height = lado_escudo;
    escudo->x = izquierda + margen + lado_escudo / 2;
    escudo->y = c.height / 2;

    const double x = izquierda + margen + lado_escudo + 15;
    // The name stops 20 short of the right edge and is at most 420 wide. It starts 75 from the
    // left, so a visible width of 480 gives 385.
    auto nombre = engine::newText(c.group, {.text = ReglasEquipos::nombreEquipo(st().ctx.idioma, equipo),
                                            .x = x,
                                            .y = c.height / 2,
                                            .width = std::min(ancho_nombre, st().ctx.visible.derecha - margen - x),
                                            .font = Tema::fuente,
                                            .fontSize = Tema::fila::l,
                                            .color = Tema::color::texto,
                                            .anchorX = 0});
    nombre->name = "equipo.nombre";
}

void crear(engine::Group& vista) {
    Estado& s = st();
    // Without this reset a second creation would append the teams to the old ones and list each
    // twice.
    s = Estado{};
    s.ctx = kit::contexto(Textos::Modulo::Equipos);
    for (const cargarData::PlantillaEquipo& p : cargarData::retornarEquipos()) s.equipos.push_back(p.equipo);

    engine::ListOptions o;
    o.left = 0;
    o.top = tabs::getHeight();
    o.width = engine::contentWidth;
    o.height = engine::visibleArea().height - bajo_pantalla;
    // The first section holds the heading and the rows; the second has only a header, which
    // encabezado leaves blank.
    o.sections = {{.headerHeight = kit::tamanoNatural(fondo_encabezado, {768, 50}).height,
                   .rowCount = s.equipos.size(),
                   .rowHeight = kit::tamanoNatural(fondo_fila, {768, 60}).height},
                  {.headerHeight = banda_final}};
    o.makeHeader = encabezado;
    o.makeRow = fila;
    s.lista = engine::newList(vista, std::move(o));
    s.lista->name = "equipos";
}

}  // namespace

// Pending ads are cancelled before the overlay opens. The overlay receives its own vector of
// matches, so it doesn't depend on the model's.
void abrirPlantilla(const std::string& equipo) {
    publicidad::cancelarAds();
    const auto& partidos = cargarData::retornarPartidos().second;
    DetallePlantilla::crearDetalles(equipo, ReglasEquipos::partidosDe(equipo, partidos), llamador());
}

Pila::Abajo llamador() {
    return {.removeListeners = removeListeners,
            .addListeners = addListeners,
            .seccion = nombre_escena,
            .aquietar = Pila::orden_fila};
}

// False before the scene is built and after its state is reset. The comparison is exact, so a
// difference in case is a miss.
bool listaEquipo(const std::string& equipo) {
    const auto& e = st().equipos;
    return st().lista && std::find(e.begin(), e.end(), equipo) != e.end();
}

// Like addListeners, needs the list to exist, that is, after crear and before the state is reset.
void removeListeners() { st().lista->setEnabled(false); }

void addListeners() { st().lista->setEnabled(true); }

void registrar() {
    engine::scenes::registerScene(nombre_escena, [] {
        engine::SceneHandlers h = kit::manejadoresSeccion(
            nombre_escena, "Equipos:", [] { publicidad::crearBanner(); }, [] { st() = Estado{}; });
        // The section's shared handlers come from the kit; creation and the listener pair are
        // added here.
        h.create = crear;
        h.removeListeners = removeListeners;
        h.addListeners = addListeners;
        return h;
    });
}

}  // namespace Equipos

/*
 * Draws or removes the offline strip each time the live refresh reports the connection state.
 * conectar subscribes mostrar, which builds the strip in the overlay layer, and colocar then moves
 * it next to the tabs. The one handle in Estado is what lets the next report find and remove the
 * previous strip.
 */
#include "shell/FranjaConexion.h"

#include "core/limites.h"
#include "core/Tema.h"
#include "core/traductor.h"
#include "data/Refresco.h"
#include "engine/core/Display.h"
#include "engine/services/Device.h"
#include "shell/ReglasFranja.h"

namespace FranjaConexion {
namespace {

constexpr double margen = 12;

struct Estado {
    engine::Handle<engine::Group> grupo;
};

Estado& st() {
    static Estado e;
    return e;
}

void quitar() {
    // The group may already be gone with its layer, so it is removed only if it can still be
    // locked.
    if (auto g = st().grupo.lock()) g->removeSelf();
    st().grupo.reset();
}

// Just above the tabs in the overlay layer: whatever opens later (a detail, the menu, the
// loading overlay) lies over it, as over the tabs.
void colocar(engine::Group& grupo) {
    engine::Group& capa = engine::overlayLayer();
    const auto& hijos = capa.children();
    for (std::size_t i = 0; i < hijos.size(); ++i) {
        if (hijos[i]->name != "tabs") continue;
        const std::shared_ptr<engine::DisplayObject> propio = grupo.shared_from_this();
        // Returns straight after the insertion, since hijos refers to the very list being changed.
        // With no "tabs" child the strip stays where newGroup put it.
        capa.insert(i + 1, propio);
        return;
    }
}

void mostrar(const Refresco::Conexion& c) {
    // Any earlier strip goes first, so repeated offline reports never stack strips and each one
    // shows the text for its own datos_utc.
    quitar();
    if (!c.sin_conexion) return;
    const engine::Point izq = limites::topLeft();
    const engine::Point der = limites::bottomRight();
    const double ancho = der.x - izq.x;
    auto grupo = engine::newGroup(engine::overlayLayer());
    grupo->name = "FranjaConexion";
    auto fondo = engine::newRect(*grupo, (izq.x + der.x) / 2, Tema::abajo_tabs + Tema::alto_franja / 2, ancho,
                                 Tema::alto_franja);
    fondo->fillColor = Tema::color::sin_conexion;
    // The offset is asked for the instant being written, not for now, so a time from before a
    // clock change keeps its own offset.
    const std::string texto = ReglasFranja::texto(traductor::consultarIdioma(), c.datos_utc,
                                                  [](std::int64_t t) { return engine::device::utcOffsetAtUtc(t); });
    auto linea = engine::newText(*grupo, {.text = texto,
                                          .x = (izq.x + der.x) / 2,
                                          .y = Tema::abajo_tabs + Tema::alto_franja / 2,
                                          .width = ancho - 2 * margen,
                                          .font = Tema::fuente,
                                          .fontSize = Tema::fila::xs,
                                          .align = engine::Align::center,
                                          .color = Tema::color::texto});
    engine::shrinkToFit(*linea, Tema::minimo::s, 1);
    colocar(*grupo);
    st().grupo = grupo;
}

}  // namespace

void conectar() { Refresco::escucharConexion(mostrar); }

void reiniciar() {
    // Unsubscribed before the state is dropped; the old group is forgotten, not removed.
    Refresco::escucharConexion({});
    st() = Estado{};
}

}  // namespace FranjaConexion

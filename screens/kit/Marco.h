#pragma once
// The frame of a full-screen overlay (settings screens, competition tables): the background, the
// bar with the back button at its left edge and the centred title, drawn over everything else.
#include <functional>
#include <string>

#include "engine/core/Display.h"
#include "engine/core/Runtime.h"
#include "engine/core/Widgets.h"

namespace kit {

struct Marco {
    engine::Handle<engine::Group> grupo;  // in the overlay layer, named nombre
    engine::Handle<engine::Button> volver;
    double arriba = 0;  // y of the bar's bottom edge: where the screen's content starts
};

// titulo is already translated; alVolver runs on the back button's release. The screen opens
// through the overlay stack with alVolver as its close, which the back key runs.
Marco marco(const std::string& nombre, const std::string& titulo, double tamanoTitulo,
            std::function<void()> alVolver);

// The overlay's entry: from one content width to the right to its place, with a bouncing ease-out.
void deslizarDesdeDerecha(const engine::Handle<engine::Group>& grupo, engine::Millis tiempo);
// The overlay's way out: one content width to the right with an exponential ease-out, fading out
// too when desvanecer; alFinal runs once it is there. A close during the entry starts from where
// the entry got to.
void deslizarHaciaDerecha(const engine::Handle<engine::Group>& grupo, engine::Millis tiempo,
                          std::function<void()> alFinal, bool desvanecer = false);

// The pieces of a full-screen overlay, for those whose content is not a frame's.

inline constexpr const char* imagen_volver = "images/btn_volver_white.png";

// The full-screen background; it takes every touch that reaches it, so nothing below reacts.
engine::Handle<engine::Image> fondoInerte(engine::Group& g);
// The back button (id "volver"), not yet placed; alVolver runs on its release (and the back key,
// through the overlay stack).
engine::Handle<engine::Button> botonVolver(engine::Group& g, const std::string& nombre,
                                           std::function<void()> alVolver);
// The bar across the visible top with the back button at its left edge, which it gives back.
engine::Handle<engine::Button> barraConVolver(engine::Group& g, const std::string& nombreBoton,
                                              std::function<void()> alVolver);

}  // namespace kit

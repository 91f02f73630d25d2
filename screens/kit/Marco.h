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

// titulo is already translated; alVolver runs on the back button's release, and on the back key
// while the frame shows and its button is enabled.
Marco marco(const std::string& nombre, const std::string& titulo, double tamanoTitulo,
            std::function<void()> alVolver);

// The overlay's entry: from one content width to the right to its place, with a bouncing ease-out.
void deslizarDesdeDerecha(const engine::Handle<engine::Group>& grupo, engine::Millis tiempo);

}  // namespace kit

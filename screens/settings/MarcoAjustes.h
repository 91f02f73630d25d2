#pragma once
// The frame the settings screens share: background, bar with the back button and the title, and the
// slide-in from the right.
#include <functional>
#include <string>

#include "engine/core/Display.h"
#include "engine/core/Runtime.h"
#include "engine/core/Widgets.h"

namespace MarcoAjustes {

struct Marco {
    engine::Handle<engine::Group> grupo;  // over everything else
    engine::Handle<engine::Button> volver;
    double arriba = 0;  // y of the bar's bottom edge: where the screen's content starts
};

// name labels the group in dumps; titulo is already translated.
Marco crearMarco(const std::string& name, const std::string& titulo, std::function<void()> alVolver);
// From one content width to the right, with a bouncing ease-out.
void deslizarDentro(const engine::Handle<engine::Group>& grupo, engine::Millis tiempo);

inline constexpr double tamano_titulo = 26;
inline constexpr double tamano_fila = 25;

}  // namespace MarcoAjustes

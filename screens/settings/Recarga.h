#pragma once
// The settings reload that closing any settings screen runs: the shell is torn down and rebuilt in
// the stored language, the model is cleared and the matches scene loads everything again.
#include "engine/core/Display.h"
#include "engine/core/Widgets.h"

namespace Recarga {

// pantalla is the settings screen's group, volver its back button.
void recargarAjustes(const engine::Handle<engine::Group>& pantalla, const engine::Handle<engine::Button>& volver);

}  // namespace Recarga

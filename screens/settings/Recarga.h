#pragma once
// The settings reload that closing any settings screen runs: the shell is torn down and rebuilt in
// the stored language and the matches scene loads everything again; the model on show stays
// until new fixtures parse, so a reload that fails goes back to it.
#include <functional>
#include <string>

#include "engine/core/Display.h"
#include "engine/core/Widgets.h"

namespace Recarga {

// pantalla is the settings screen's group, volver its back button.
void recargarAjustes(const engine::Handle<engine::Group>& pantalla,
                     const engine::Handle<engine::Button>& volver);

// A settings screen's opening, before it draws: the overlay stack quiets the scene, the tabs and
// the bar, and gives the back key to cerrar. Its going wakes nothing: the reload rebuilds them.
void abrirPantalla(const std::string& nombre, std::function<void()> cerrar);

// A settings screen's close: the screen forgets its group and back button first (so it counts as
// closed while the reload runs), leaves the overlay stack, then the reload runs over them. Nothing
// when it is not open.
void cerrarPantalla(const std::string& nombre, engine::Handle<engine::Group>& pantalla,
                    engine::Handle<engine::Button>& volver);

}  // namespace Recarga

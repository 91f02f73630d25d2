#pragma once
// The touch contract between layers: only the front-most layer responds.
#include <string>

namespace Contrato {

// Before drawing over the current scene: the scene, the tabs, the bar, in this order.
void deshabilitarCapas();
// When such a layer closes: the scene, the tabs except the current scene's own tab, the bar.
void habilitarCapas();
// removeListeners / addListeners of the module of the current scene (nothing when there is none).
void deshabilitarEscenaActual();
void habilitarEscenaActual();

}  // namespace Contrato

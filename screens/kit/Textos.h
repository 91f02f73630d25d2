#pragma once
// Fitting a text that was made with engine::newText into the room a screen has for it.
#include "engine/core/Display.h"

namespace kit {

// A one-line text wider than ancho is scaled down, evenly, until it fits; a narrower one is left.
void encogerAlAncho(engine::Text& texto, double ancho);

}  // namespace kit

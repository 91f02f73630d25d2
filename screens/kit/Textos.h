#pragma once
// Fitting a text that was made with engine::newText into the room a screen has for it.
#include "engine/core/Display.h"

namespace kit {

// A one-line text wider than ancho is scaled down, evenly, until it fits; a narrower one is left.
void encogerAlAncho(engine::Text& texto, double ancho);

// A boxed text (a name between a crest and a score, a line of a panel) fitted to its box as a phone
// does: a smaller size down to minimo on one line, else down to minimo on up to lineas lines, else
// at minimo scaled down evenly until its widest word fits. Never a word broken inside it.
void ajustarEnCaja(engine::Text& texto, double minimo, int lineas);

}  // namespace kit

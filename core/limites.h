#pragma once
// The visible part of the 768 x 1024 content area, which is scaled uniformly to fill the screen
// with the overflow cut off. Points and sizes are the engine's; the content size is the engine's.
#include "engine/core/Display.h"

namespace limites {

struct Esquinas {
    engine::Point topLeft;
    engine::Point bottomRight;
};

// The corners of a visible area of visibleW x visibleH centred on the content.
Esquinas calcular(double contentW, double contentH, double visibleW, double visibleH);

// The visible area in content units for a screen of pantallaW x pantallaH pixels.
// A screen without a size shows the whole content.
engine::Size visibleParaPantalla(double pantallaW, double pantallaH);

// The visible area that topLeft and bottomRight use; full content until set.
void setVisible(double visibleW, double visibleH);
void reiniciar();

engine::Point topLeft();
engine::Point bottomRight();

}  // namespace limites

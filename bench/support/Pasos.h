#pragma once
// What the benchmarks' script lines do to the app in the child, step by step.
#include "engine/core/Display.h"

namespace bench {

// One frame drawn now; the wall time it took.
double cuadroMs();

// One touch, dispatched as the platform would.
void tocar(engine::TouchPhase fase, double x, double y);

}  // namespace bench

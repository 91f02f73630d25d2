/*
 * Acts on the running app from inside its own process: one function times a forced frame, the
 * other builds and dispatches a touch.
 */
#include "bench/support/Pasos.h"

#include "bench/support/Proceso.h"
#include "engine/core/Loop.h"
#include "engine/platform/Platform.h"

namespace bench {

double cuadroMs() {
    const double a = monotonicoMs();
    engine::platform::current()->renderFrame(false);
    return monotonicoMs() - a;
}

void tocar(engine::TouchPhase fase, double x, double y) {
    engine::TouchEvent e;
    e.phase = fase;
    e.pos = {x, y};
    engine::loop::dispatchTouch(e);
}

}  // namespace bench

#pragma once
// Run state shared by the app runner, the platform loop and the harness.

namespace engine::detail {

bool quitRequested();
int quitCode();
// An exception that reached the loop: logged, and the run ends with a failure.
void loopFailed(const char* what);

}  // namespace engine::detail

#include "engine/core/Runtime.h"

namespace engine::detail {

// loop::advanceTo, with exceptions stopped at the loop (logged; the run then ends).
void advanceGuarded(Millis t);

}  // namespace engine::detail

#pragma once
// The loading overlay: at most one.

namespace spin {

void crearSpin();
void exitSpin();
bool visible();

}  // namespace spin

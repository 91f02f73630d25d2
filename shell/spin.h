#pragma once
// The loading overlay: at most one.

namespace spin {

void crearSpin();
void exitSpin();
bool visible();
void reiniciar();  // forgets the overlay of an earlier run (a fresh engine)

}  // namespace spin

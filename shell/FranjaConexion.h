#pragma once
// The small strip under the tabs that says the app is not reaching the feed ("Sin conexión"),
// from the live refresh's first failure to its next success. It takes no touch.

namespace FranjaConexion {

// Makes the live refresh tell the strip; the composition root calls it once per run.
void conectar();
// Forgets the strip of an earlier run (a fresh engine).
void reiniciar();

}  // namespace FranjaConexion

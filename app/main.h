#pragma once
// The entry module: runs once when the process starts, shows the splash, builds the shell and
// starts the first load. Nested, since a namespace cannot sit beside ::main.
#include <string>

#include "engine/core/Run.h"
#include "engine/services/Push.h"

namespace app::main {

// The run's flags into the app's settings: documents folder, feed address, settings file,
// HTTP timeouts. Called before iniciar.
void aplicarOpciones(const engine::RunOptions& opciones);

// The start-up sequence up to the splash; the rest follows from the splash's completion.
void iniciar();
// What runApp calls: aplicarOpciones, the visible area, iniciar.
void arrancar();

void loadSplash();   // starts the fade-out of the splash logo
void closeSplash();  // removes the splash and calls interface
void interface();    // background, load-state flag, navigation bar, first load
void atras();        // the back key: closes the overlay on top (the overlay stack's), else the exit alert
void alertButton();  // the exit alert
void DidReceiveRemoteNotification(const std::string& message, const engine::push::AdditionalData& data,
                                  bool isActive);

// After the event loop: what the run still owes the disk (held settings writes).
void terminar();

// Keeps limites in step with the engine's visible area.
void actualizarLimites();

// Forgets the run's state (splash, exit-alert language, background), for a fresh start in tests.
void reiniciar();

}  // namespace app::main

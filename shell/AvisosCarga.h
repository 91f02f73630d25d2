#pragma once
// What the shell shows at the turns of a load: the overlay while it runs, the matches list once
// there is a model, the error alert when a step failed (its buttons give up or retry), the error
// scene when the user gave up with nothing to show.

namespace AvisosCarga {

// Makes the download chain tell the shell; the composition root calls it once per run.
void conectar();

// The error alert of a failed step, in the load's language; its buttons go to updateApp.
void alertaError();
// 1 = "OK" (give up: back to the list when an earlier load completed, else the error scene),
// 2 = retry; anything else (no press) does nothing.
void updateApp(int boton);

}  // namespace AvisosCarga

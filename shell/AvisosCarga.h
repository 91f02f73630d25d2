#pragma once
// What the shell shows at the turns of a load: the overlay while it runs, the matches list once
// there is a model, the error scene when the user gave up with nothing to show.

namespace AvisosCarga {

// Makes the download chain tell the shell; the composition root calls it once per run.
void conectar();

}  // namespace AvisosCarga

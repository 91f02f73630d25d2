// The program entry of the app.
#include "app/Opciones.h"
#include "app/main.h"
#include "engine/harness/App.h"

int main(int argc, char** argv) {
    engine::RunOptions opciones;
    int salida = 0;
    if (!app::Opciones::leer(argc, argv, opciones, salida)) return salida;
    const int codigo = engine::runApp(opciones, app::main::arrancar);
    // Runs whatever codigo is, because settings writes still held after a failed run must reach
    // the disk too.
    app::main::terminar();
    return codigo;
}

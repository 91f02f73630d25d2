// The program entry of the app.
#include "app/main.h"
#include "engine/core/App.h"

int main(int argc, char** argv) {
    engine::RunOptions opciones;
    int salida = 0;
    if (!engine::parseRunOptions(argc, argv, opciones, salida)) return salida;
    const int codigo = engine::runApp(opciones, app::main::arrancar);
    app::main::terminar();
    return codigo;
}

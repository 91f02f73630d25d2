// The program entry of the page build that runs automation scripts (the browser tests): the same
// app, and the page is told how the run ended.
#include <emscripten.h>

#include "app/main.h"
#include "engine/core/App.h"

EM_JS(void, pageScriptRunEnded, (int code), { Module.golmundo.runEnded(code); });

int main(int argc, char** argv) {
    engine::RunOptions opciones;
    int salida = 0;
    if (!engine::parseRunOptions(argc, argv, opciones, salida)) {
        pageScriptRunEnded(salida);
        return salida;
    }
    salida = engine::runApp(opciones, app::main::arrancar);
    pageScriptRunEnded(salida);
    return salida;
}

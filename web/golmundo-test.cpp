// The program entry of the page build that runs automation scripts (the browser tests): the same
// app; the page is told how the run ended, and a test may read the display tree at any frame.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "app/Opciones.h"
#include "app/main.h"
#include "engine/harness/App.h"
#include "engine/core/Display.h"
#include "engine/core/Loop.h"
#include "engine/harness/Dump.h"

EM_JS(void, pageScriptRunEnded, (int code), { Module.golmundo.runEnded(code); });

// The dump of the harness, with what a test needs to turn content units into the page's pixels:
// {"scale": pixels per unit, "area": [x, y, width, height] of the visible area, "tree": {...}}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* golmundo_test_dump() {
    static std::string text;
    const engine::Bounds area = engine::visibleArea();
    char head[160];
    std::snprintf(head, sizeof head, "{\"scale\": %.6f, \"area\": [%.3f, %.3f, %.3f, %.3f], \"tree\": ",
                  engine::loop::contentScale(), area.x, area.y, area.width, area.height);
    text = head + engine::harness::dumpJson() + "}";
    return text.c_str();
}

int main(int argc, char** argv) {
    engine::RunOptions opciones;
    int salida = 0;
    if (!app::Opciones::leer(argc, argv, opciones, salida)) {
        pageScriptRunEnded(salida);
        return salida;
    }
    salida = engine::runApp(opciones, app::main::arrancar);
    pageScriptRunEnded(salida);
    return salida;
}

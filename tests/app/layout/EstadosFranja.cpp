// The offline strip under the tabs: on a start whose fixtures fail with a tournament stored by an
// earlier run, the error alert's OK shows that tournament under the strip, over each section.
#include <string>

#include "tests/app/layout/Recorrido.h"

namespace {

using recorrido::Contexto;

// The strip shows, with the stored data's moment, over the section named by one of its texts.
std::function<std::string(const apptest::Dump&, const Contexto&)> conFranja(std::string seccion) {
    return [seccion](const apptest::Dump& d, const Contexto& c) -> std::string {
        const std::string inicio = c.traducir("Sin conexión") + " · ";
        bool franja = false, lugar = false;
        for (const apptest::DumpObject& o : d.objects) {
            if (o.text && o.path.find("FranjaConexion") != std::string::npos && o.text->rfind(inicio, 0) == 0)
                franja = true;
            if (o.path.find(seccion) != std::string::npos) lugar = true;
        }
        if (!franja) return "no offline strip with the data's moment";
        if (!lugar) return "nothing of " + seccion + " shows";
        return {};
    };
}

std::string irA(const char* tab) { return std::string("tap-id ") + tab + " tabs\nwait 800\n"; }

}  // namespace

GOLMUNDO_ESTADO_RECORRIDO(franja_partidos,
                          {.nombre = "offline strip over the stored matches",
                           .feed = recorrido::Feed::guardado,
                           .orden = 10,
                           .entrar = [](const Contexto&) { return std::string("alert-button 1\nwait-idle 5000\n"); },
                           .comprobar = conFranja("stage/scenes/Partidos")});
GOLMUNDO_ESTADO_RECORRIDO(franja_tabla, {.nombre = "offline strip over the standings",
                                         .feed = recorrido::Feed::guardado,
                                         .orden = 20,
                                         .entrar = [](const Contexto&) { return irA("2"); },
                                         .salir = [](const Contexto&) { return irA("1"); },
                                         .comprobar = conFranja("stage/scenes/Tabla")});
GOLMUNDO_ESTADO_RECORRIDO(franja_equipos, {.nombre = "offline strip over the teams",
                                           .feed = recorrido::Feed::guardado,
                                           .orden = 30,
                                           .entrar = [](const Contexto&) { return irA("3"); },
                                           .salir = [](const Contexto&) { return irA("1"); },
                                           .comprobar = conFranja("stage/scenes/Equipos")});

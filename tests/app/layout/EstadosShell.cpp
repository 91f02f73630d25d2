// The shell's states: the side menu and the exit alert over the list, and, on a feed whose fixtures
// always fail, the error alert and the error scene.
#include <string>

#include "tests/app/layout/Recorrido.h"

namespace {
using recorrido::Contexto;
}

GOLMUNDO_ESTADO_RECORRIDO(menu,
                          {.nombre = "side menu",
                           .orden = 80,
                           .entrar = [](const Contexto&) { return std::string("tap-id menu\nwait 1000\n"); },
                           // The back key closes it: on the narrowest screens the menu leaves no room
                           // beside it for a tap.
                           .salir = [](const Contexto&) { return std::string("key back\nwait 1000\n"); },
                           .comprobar = recorrido::conTexto("Idioma")});
// The back key over the list asks whether to leave; "No" stays.
GOLMUNDO_ESTADO_RECORRIDO(alerta_salir,
                          {.nombre = "exit alert",
                           .orden = 90,
                           .entrar = [](const Contexto&) { return std::string("key back\nwait 300\n"); },
                           .salir = [](const Contexto&) { return std::string("alert-button 2\nwait 300\n"); },
                           .comprobar = recorrido::conTexto("Si"),
                           .fijos = {{"Golmundo", "the alert's title is the product's name as the app calls itself"}}});

GOLMUNDO_ESTADO_RECORRIDO(alerta_error, {.nombre = "error alert",
                                         .feed = recorrido::Feed::fallo,
                                         .orden = 10,
                                         .entrar = [](const Contexto&) { return std::string(); },
                                         .comprobar = recorrido::conTexto("Intentar de nuevo")});
GOLMUNDO_ESTADO_RECORRIDO(
    escena_error,
    {.nombre = "error scene",
     .feed = recorrido::Feed::fallo,
     .orden = 20,
     .entrar = [](const Contexto&) { return std::string("alert-button 1\nwait-idle 5000\n"); },
     .comprobar = recorrido::conTexto("Lo sentimos la información no pudo ser cargada. Oprime el botón "
                                      "actualizar para recargar la aplicación.")});

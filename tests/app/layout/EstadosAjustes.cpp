// The settings screens and the favourites hint, reached with their open lines. Closing a settings
// screen runs the settings reload, which downloads everything again and leaves the matches list.
#include <string>

#include "tests/app/layout/Recorrido.h"

namespace {
using recorrido::Contexto;

std::string abrir(const char* pantalla) { return std::string("open ") + pantalla + "\nwait 1000\n"; }
std::string cerrarAjuste(const Contexto&) { return "tap-id volver\nwait-idle 20000\n"; }
}  // namespace

GOLMUNDO_ESTADO_RECORRIDO(idioma, {.nombre = "language screen",
                                   .orden = 400,
                                   .entrar = [](const Contexto&) { return abrir("Idioma"); },
                                   .salir = cerrarAjuste,
                                   .comprobar = recorrido::conTexto("Portugues")});
GOLMUNDO_ESTADO_RECORRIDO(notificaciones, {.nombre = "notifications screen",
                                           .orden = 410,
                                           .entrar = [](const Contexto&) { return abrir("Notificaciones"); },
                                           .salir = cerrarAjuste,
                                           .comprobar = recorrido::conTexto("Al inicio de los partidos")});
GOLMUNDO_ESTADO_RECORRIDO(favoritos, {.nombre = "favourites screen",
                                      .orden = 420,
                                      .entrar = [](const Contexto&) { return abrir("Favoritos"); },
                                      .salir = cerrarAjuste,
                                      .comprobar = recorrido::conTexto("Copa Libertadores")});
// Shown once a run: the walk's run starts on a fresh store.
GOLMUNDO_ESTADO_RECORRIDO(
    instrucciones_favoritos,
    {.nombre = "favourites hint",
     .orden = 430,
     .entrar = [](const Contexto&) { return std::string("open InstruccionesFavoritos\nwait 1000\n"); },
     .salir = [](const Contexto& c) { return "tap-text " + c.traducir("Aceptar") + "\nwait 1000\n"; },
     .comprobar = recorrido::conTexto("En esta sección puedes seleccionar los favoritos que deseas seguir.")});

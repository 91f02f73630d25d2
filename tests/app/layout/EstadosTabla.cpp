// The states of the standings section on the edge-case tournament: the group tables at their top
// and at their end, the bracket and the scorers sub-tabs, the team overlay of a team with a crest
// and of one without, and the top-scorers scene. Each leaves the standings on Grupos at the top.
// They run before the shell's states, which leave the side menu behind on the narrowest screen.
#include <string>

#include "tests/app/layout/Recorrido.h"

namespace {

using apptest::Dump;
using recorrido::Contexto;
using recorrido::conTextoEn;

// These share their names with the pieces in the World Cup states, but the unnamed namespace keeps
// each set private to its file: a change here does not reach the other.
const std::string tabla = "open Tabla\nwait 1000\n";
const std::string partidos = "open Partidos\nwait 1000\n";
// Built once by a lambda called on the spot, which lets the string stay const. Four drags of 600
// (900 to 300), 2400 in all.
const std::string al_final = [] {
    std::string s;
    for (int i = 0; i < 4; ++i) s += "drag 384 900 384 300 300\nwait 1500\n";
    return s;
}();
// The exact mirror of al_final, four drags of 600 downwards. Change the count or the distance of
// one and the other must follow, or the tables are not left at their top.
const std::string al_principio = [] {
    std::string s;
    for (int i = 0; i < 4; ++i) s += "drag 384 300 384 900 300\nwait 1500\n";
    return s;
}();
// Needed on leaving the bracket or the scorers, as tabla alone does not choose a sub-tab.
const std::string a_grupos = "tap-id 2 Tabla\nwait 500\n";
// Shared by the three overlay states: the back button closes the overlay before the matches tab
// opens.
std::string volverDelEquipo(const Contexto&) { return "tap-id volver\nwait 1500\n" + partidos; }

auto equipo(std::string nombre) {
    return [nombre](const Dump& d, const Contexto& c) -> std::string {
        for (const auto& o : d.objects)
            if (o.name == "detalle_equipo.nombre" && o.text && *o.text == c.traducir(nombre)) return {};
        return "no team overlay of " + nombre;
    };
}

}  // namespace

GOLMUNDO_ESTADO_RECORRIDO(tabla_grupos, {.nombre = "standings: group tables", .orden = 50,
                                         .entrar = [](const Contexto&) { return tabla; },
                                         .salir = [](const Contexto&) { return partidos; },
                                         .comprobar = conTextoEn("tabla.grupos", "Grupo ")});
// The text looked for belongs to the legend at the end of the tables. al_principio must run before
// partidos, while the standings are still the section being dragged.
GOLMUNDO_ESTADO_RECORRIDO(tabla_leyenda, {.nombre = "standings: end of the group tables", .orden = 51,
                                          .entrar = [](const Contexto&) { return tabla + al_final; },
                                          .salir = [](const Contexto&) { return al_principio + partidos; },
                                          .comprobar = recorrido::conTexto("Clasificado para la siguiente ronda")});
GOLMUNDO_ESTADO_RECORRIDO(tabla_playoffs, {.nombre = "standings: bracket", .orden = 52,
                                           .entrar = [](const Contexto&) { return tabla + "tap-id 1 Tabla\nwait 500\n"; },
                                           .salir = [](const Contexto&) { return a_grupos + partidos; },
                                           .comprobar = recorrido::imagenEntera("img_copaamerica.png")});
// Looks for the first place of the ranking, "1. ", within the scorers sub-tab, so the same text
// elsewhere does not count.
GOLMUNDO_ESTADO_RECORRIDO(tabla_goleadores, {.nombre = "standings: top scorers", .orden = 53,
                                             .entrar = [](const Contexto&) { return tabla + "tap-id 3 Tabla\nwait 500\n"; },
                                             .salir = [](const Contexto&) { return a_grupos + partidos; },
                                             .comprobar = conTextoEn("tabla.goleadores", "1. ")});
// The script opens the team by its lower-case name, while the check uses the upper-case one that
// the overlay shows.
GOLMUNDO_ESTADO_RECORRIDO(detalle_equipo, {.nombre = "team detail", .orden = 54,
                                           .entrar = [](const Contexto&) { return tabla + "open DetalleEquipo perú\nwait 1500\n"; },
                                           .salir = volverDelEquipo,
                                           .comprobar = equipo("PERÚ")});
GOLMUNDO_ESTADO_RECORRIDO(detalle_equipo_fin, {.nombre = "team detail at its end", .orden = 55,
                                               .entrar = [](const Contexto&) {
                                                   // The drags come last so that they move the overlay
                                                   // and not the tables under it. Leaving does not
                                                   // scroll back: the back button closes what was
                                                   // scrolled.
                                                   return tabla + "open DetalleEquipo chile\nwait 1500\n" + al_final;
                                               },
                                               .salir = volverDelEquipo,
                                               .comprobar = equipo("CHILE")});
// Atlántida has no crest: the neutral one stands in.
GOLMUNDO_ESTADO_RECORRIDO(detalle_sin_escudo, {.nombre = "team detail without a crest", .orden = 56,
                                               .entrar = [](const Contexto&) {
                                                   return tabla + "open DetalleEquipo atlántida\nwait 1500\n";
                                               },
                                               .salir = volverDelEquipo,
                                               .comprobar = equipo("ATLÁNTIDA")});
// A scene of its own, not the sub-tab: it is opened directly, its check looks under
// scenes/Goleadores, and leaving needs no sub-tab restored.
GOLMUNDO_ESTADO_RECORRIDO(goleadores, {.nombre = "top-scorers scene", .orden = 58,
                                       .entrar = [](const Contexto&) { return std::string("open Goleadores\nwait 1000\n"); },
                                       .salir = [](const Contexto&) { return partidos; },
                                       .comprobar = conTextoEn("scenes/Goleadores", "1. ")});

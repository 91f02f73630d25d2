// The states on the imported World Cup 2026, at 20:00 UTC on 24 June: the long names of a real
// tournament (Bosnia and Herzegovina, Switzerland, DR Congo, South Africa) in the list, its live
// and coming matches, twelve group tables, the bracket, the scorers and the squads.
// Today's rows: 48 Colombia-DR Congo (finished), 49 Switzerland-Canada and 50 Bosnia and
// Herzegovina-Qatar (half-time), 51 Scotland-Brazil and 52 Morocco-Haiti (coming).
#include <string>

#include "tests/app/layout/Recorrido.h"

namespace {

using apptest::Dump;
using recorrido::Contexto;
using recorrido::Feed;

const std::string tabla = "open Tabla\nwait 1000\n";
const std::string partidos = "open Partidos\nwait 1000\n";
const std::string a_grupos = "tap-id 2 Tabla\nwait 500\n";

std::string arrastres(int veces, int desde, int hasta) {
    std::string s;
    for (int i = 0; i < veces; ++i)
        s += "drag 384 " + std::to_string(desde) + " 384 " + std::to_string(hasta) + " 300\nwait 1500\n";
    return s;
}

std::string abrir(int partido) { return "tap-id " + std::to_string(partido) + " Partidos\nwait 1500\n"; }
// The back button, then the interstitial that closing shows goes with the back key.
std::string cerrar(const Contexto&) { return "tap-id volver\nwait 1500\nkey back\nwait 1000\n"; }

// Some text shown in a group of this name (part of the path) begins with this (translated).
auto conTextoEn(std::string grupo, std::string inicio) {
    return [grupo, inicio](const Dump& d, const Contexto& c) -> std::string {
        const std::string buscado = c.traducir(inicio);
        for (const auto& o : d.objects)
            if (o.onScreen && o.text && o.path.find(grupo) != std::string::npos && o.text->rfind(buscado, 0) == 0)
                return {};
        return "no text beginning \"" + buscado + "\" in " + grupo + " on screen";
    };
}

auto detalleDe(std::string local) {
    return [local](const Dump& d, const Contexto& c) -> std::string {
        for (const auto& o : d.objects)
            if (o.name == "detalles.nombreLocal" && o.text && *o.text == c.traducir(local)) return {};
        return "no match detail of " + local;
    };
}

auto nombre(std::string etiqueta, std::string texto) {
    return [etiqueta, texto](const Dump& d, const Contexto& c) -> std::string {
        for (const auto& o : d.objects)
            if (o.name == etiqueta && o.text && *o.text == c.traducir(texto)) return {};
        return "no " + etiqueta + " reading " + texto;
    };
}

recorrido::Estado mundial(recorrido::Estado e) {
    e.feed = Feed::mundial;
    return e;
}

}  // namespace

GOLMUNDO_ESTADO_RECORRIDO(mundial_lista, mundial({.nombre = "World Cup: matches list today", .orden = 10,
                                                 .entrar = [](const Contexto&) { return std::string(); },
                                                 .comprobar = conTextoEn("scenes/Partidos", "SUIZA")}));
GOLMUNDO_ESTADO_RECORRIDO(mundial_ayer, mundial({.nombre = "World Cup: the days before", .orden = 11,
                                                .entrar = [](const Contexto&) { return arrastres(3, 300, 1000); },
                                                .salir = [](const Contexto&) { return arrastres(3, 900, 200); },
                                                .comprobar = conTextoEn("scenes/Partidos", "- ")}));
GOLMUNDO_ESTADO_RECORRIDO(mundial_manana, mundial({.nombre = "World Cup: the days after", .orden = 12,
                                                  .entrar = [](const Contexto&) { return arrastres(3, 900, 250); },
                                                  .salir = [](const Contexto&) { return arrastres(3, 300, 1000); },
                                                  .comprobar = conTextoEn("scenes/Partidos", "- ")}));
GOLMUNDO_ESTADO_RECORRIDO(mundial_vivo, mundial({.nombre = "World Cup: detail at half-time", .orden = 20,
                                                .entrar = [](const Contexto&) { return abrir(49); },
                                                .salir = cerrar,
                                                .comprobar = detalleDe("SUIZA")}));
GOLMUNDO_ESTADO_RECORRIDO(mundial_nombre_largo,
                          mundial({.nombre = "World Cup: detail with a long name", .orden = 21,
                                   .entrar = [](const Contexto&) { return abrir(50); },
                                   .salir = cerrar,
                                   .comprobar = detalleDe("BOSNIA Y HERZEGOVINA")}));
GOLMUNDO_ESTADO_RECORRIDO(mundial_terminado, mundial({.nombre = "World Cup: detail of a finished match", .orden = 22,
                                                     .entrar = [](const Contexto&) { return abrir(48); },
                                                     .salir = cerrar,
                                                     .comprobar = detalleDe("COLOMBIA")}));
GOLMUNDO_ESTADO_RECORRIDO(mundial_grupos, mundial({.nombre = "World Cup: group tables", .orden = 50,
                                                  .entrar = [](const Contexto&) { return tabla; },
                                                  .salir = [](const Contexto&) { return partidos; },
                                                  .comprobar = conTextoEn("tabla.grupos", "Grupo ")}));
GOLMUNDO_ESTADO_RECORRIDO(mundial_grupos_fin,
                          mundial({.nombre = "World Cup: end of the group tables", .orden = 51,
                                   .entrar = [](const Contexto&) { return tabla + arrastres(12, 900, 200); },
                                   .salir = [](const Contexto&) { return arrastres(12, 200, 900) + partidos; },
                                   .comprobar = conTextoEn("tabla.grupos", "Grupo ")}));
GOLMUNDO_ESTADO_RECORRIDO(mundial_cuadro, mundial({.nombre = "World Cup: bracket", .orden = 52,
                                                  .entrar = [](const Contexto&) { return tabla + "tap-id 1 Tabla\nwait 500\n"; },
                                                  .salir = [](const Contexto&) { return a_grupos + partidos; },
                                                  .comprobar = [](const Dump& d, const Contexto&) -> std::string {
                                                      return d.findImage("img_copaamerica.png") ? "" : "no bracket";
                                                  }}));
GOLMUNDO_ESTADO_RECORRIDO(mundial_goleadores,
                          mundial({.nombre = "World Cup: top scorers", .orden = 53,
                                   .entrar = [](const Contexto&) { return tabla + "tap-id 3 Tabla\nwait 500\n"; },
                                   .salir = [](const Contexto&) { return a_grupos + partidos; },
                                   .comprobar = conTextoEn("tabla.goleadores", "1. ")}));
GOLMUNDO_ESTADO_RECORRIDO(mundial_equipo,
                          mundial({.nombre = "World Cup: team detail", .orden = 54,
                                   .entrar = [](const Contexto&) {
                                       return tabla + "open DetalleEquipo \"bosnia y herzegovina\"\nwait 1500\n";
                                   },
                                   .salir = [](const Contexto&) { return "tap-id volver\nwait 1500\n" + partidos; },
                                   .comprobar = nombre("detalle_equipo.nombre", "BOSNIA Y HERZEGOVINA")}));
GOLMUNDO_ESTADO_RECORRIDO(mundial_escena_goleadores,
                          mundial({.nombre = "World Cup: top-scorers scene", .orden = 58,
                                   .entrar = [](const Contexto&) { return std::string("open Goleadores\nwait 1000\n"); },
                                   .salir = [](const Contexto&) { return partidos; },
                                   .comprobar = conTextoEn("scenes/Goleadores", "1. ")}));
GOLMUNDO_ESTADO_RECORRIDO(mundial_equipos, mundial({.nombre = "World Cup: teams list", .orden = 70,
                                                   .entrar = [](const Contexto&) { return std::string("open Equipos\nwait 600\n"); },
                                                   .salir = [](const Contexto&) { return partidos; },
                                                   .comprobar = recorrido::conTexto("Equipos")}));
GOLMUNDO_ESTADO_RECORRIDO(
    mundial_plantilla_partidos,
    mundial({.nombre = "World Cup: squad detail, matches", .orden = 71,
             .entrar = [](const Contexto&) {
                 return std::string("open Equipos\nwait 600\nopen DetallePlantilla \"Bosnia y Herzegovina\"\nwait 1200\n");
             },
             .salir = [](const Contexto&) { return "tap-id volver\nwait 1000\n" + partidos; },
             .comprobar = nombre("detalleplantilla.titulo", "BOSNIA Y HERZEGOVINA")}));
GOLMUNDO_ESTADO_RECORRIDO(
    mundial_plantilla,
    mundial({.nombre = "World Cup: squad detail, squad", .orden = 72,
             .entrar = [](const Contexto& c) {
                 return "open Equipos\nwait 600\nopen DetallePlantilla \"Bosnia y Herzegovina\"\nwait 1200\ntap-text " +
                        c.traducir("Plantilla") + "\nwait 600\n";
             },
             .salir = [](const Contexto&) { return "tap-id volver\nwait 1000\n" + partidos; },
             .comprobar = nombre("detalleplantilla.titulo", "BOSNIA Y HERZEGOVINA")}));

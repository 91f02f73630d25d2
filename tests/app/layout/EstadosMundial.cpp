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
using recorrido::conTextoEn;
using recorrido::Feed;

// Script pieces for the states below. Each command ends in a newline, so pieces join with + in any
// number; one without it would run into the next command. The lambdas read them when they are
// called, not when the state is declared.
const std::string tabla = "open Tabla\nwait 1000\n";
const std::string partidos = "open Partidos\nwait 1000\n";
// Puts the standings back on the sub-tab with id 2, the groups. The bracket (id 1) and the scorers
// (id 3) need it on leaving, because mundial_grupos opens the standings without choosing a
// sub-tab.
const std::string a_grupos = "tap-id 2 Tabla\nwait 500\n";

// Repeats a vertical drag at x 384 from y desde to y hasta. Going from a larger y to a smaller one
// moves towards the end of a list, the reverse towards its start: arrastres(3, 900, 250) reaches
// the days after, arrastres(3, 300, 1000) the days before. Zero veces gives an empty script.
std::string arrastres(int veces, int desde, int hasta) {
    std::string s;
    // The wait is inside the loop, so it also separates one drag from the next instead of only
    // following the last.
    for (int i = 0; i < veces; ++i)
        s += "drag 384 " + std::to_string(desde) + " 384 " + std::to_string(hasta) + " 300\nwait 1500\n";
    return s;
}

// The number is the match's own id, as in the list of today's rows at the top, not a position in
// the list: 49 gives "tap-id 49 Partidos" and opens Switzerland-Canada.
std::string abrir(int partido) { return "tap-id " + std::to_string(partido) + " Partidos\nwait 1500\n"; }
// The back button, then the interstitial that closing shows goes with the back key.
std::string cerrar(const Contexto&) { return "tap-id volver\nwait 1500\nkey back\nwait 1000\n"; }

// Builds a check for the match overlay. An empty string means the state is as expected; any other
// string is the failure message. The name is captured by value because the check runs after this
// function has returned.
auto detalleDe(std::string local) {
    // The name is given in Spanish and translated at check time, so one state serves whichever
    // language the context holds.
    return [local](const Dump& d, const Contexto& c) -> std::string {
        for (const auto& o : d.objects)
            if (o.name == "detalles.nombreLocal" && o.text && *o.text == c.traducir(local)) return {};
        // Reached both when no overlay is open and when it shows another home team; the message
        // carries the untranslated name.
        return "no match detail of " + local;
    };
}

// The same check as detalleDe for any label: etiqueta is the object's exact name, texto the
// Spanish text it must read in full once translated. The team and squad overlays share it.
auto nombre(std::string etiqueta, std::string texto) {
    return [etiqueta, texto](const Dump& d, const Contexto& c) -> std::string {
        for (const auto& o : d.objects)
            if (o.name == etiqueta && o.text && *o.text == c.traducir(texto)) return {};
        return "no " + etiqueta + " reading " + texto;
    };
}

}  // namespace

// Enters with an empty script: the lowest orden on this feed, it looks at the list as the start
// leaves it, so there is nothing to undo either. SUIZA is the home side of match 49, one of
// today's rows.
GOLMUNDO_ESTADO_RECORRIDO(mundial_lista, {.nombre = "World Cup: matches list today", .feed = Feed::mundial, .orden = 10,
                                                 .entrar = [](const Contexto&) { return std::string(); },
                                                 .comprobar = conTextoEn("scenes/Partidos", "SUIZA")});
// Leaving has to undo entering, since later states tap today's rows. In: three drags of 700 (300
// to 1000); out: three of 700 the other way (900 to 200).
GOLMUNDO_ESTADO_RECORRIDO(mundial_ayer, {.nombre = "World Cup: the days before", .feed = Feed::mundial, .orden = 11,
                                                .entrar = [](const Contexto&) { return arrastres(3, 300, 1000); },
                                                .salir = [](const Contexto&) { return arrastres(3, 900, 200); },
                                                .comprobar = conTextoEn("scenes/Partidos", "- ")});
// Drags the opposite way from the state before, so it counts on that one having brought the list
// back to today.
GOLMUNDO_ESTADO_RECORRIDO(mundial_manana, {.nombre = "World Cup: the days after", .feed = Feed::mundial, .orden = 12,
                                                  .entrar = [](const Contexto&) { return arrastres(3, 900, 250); },
                                                  .salir = [](const Contexto&) { return arrastres(3, 300, 1000); },
                                                  .comprobar = conTextoEn("scenes/Partidos", "- ")});
// The check names the home team, which is why match 49 is looked up as SUIZA and not by its
// visitor.
GOLMUNDO_ESTADO_RECORRIDO(mundial_vivo, {.nombre = "World Cup: detail at half-time", .feed = Feed::mundial, .orden = 20,
                                                .entrar = [](const Contexto&) { return abrir(49); },
                                                .salir = cerrar,
                                                .comprobar = detalleDe("SUIZA")});
GOLMUNDO_ESTADO_RECORRIDO(mundial_nombre_largo,
                          {.nombre = "World Cup: detail with a long name", .feed = Feed::mundial, .orden = 21,
                                   .entrar = [](const Contexto&) { return abrir(50); },
                                   .salir = cerrar,
                                   .comprobar = detalleDe("BOSNIA Y HERZEGOVINA")});
GOLMUNDO_ESTADO_RECORRIDO(mundial_terminado, {.nombre = "World Cup: detail of a finished match", .feed = Feed::mundial, .orden = 22,
                                                     .entrar = [](const Contexto&) { return abrir(48); },
                                                     .salir = cerrar,
                                                     .comprobar = detalleDe("COLOMBIA")});
GOLMUNDO_ESTADO_RECORRIDO(mundial_grupos, {.nombre = "World Cup: group tables", .feed = Feed::mundial, .orden = 50,
                                                  .entrar = [](const Contexto&) { return tabla; },
                                                  .salir = [](const Contexto&) { return partidos; },
                                                  .comprobar = conTextoEn("tabla.grupos", "Grupo ")});
// Twelve drags each way, against four in the edge-case tournament's standings, for the twelve
// group tables. On leaving, the drags come before the change of section: they act on what is on
// screen, and afterwards they would move the matches list.
GOLMUNDO_ESTADO_RECORRIDO(mundial_grupos_fin,
                          {.nombre = "World Cup: end of the group tables", .feed = Feed::mundial, .orden = 51,
                                   .entrar = [](const Contexto&) { return tabla + arrastres(12, 900, 200); },
                                   .salir = [](const Contexto&) { return arrastres(12, 200, 900) + partidos; },
                                   .comprobar = conTextoEn("tabla.grupos", "Grupo ")});
// Recognised by its picture instead of a text. On leaving, the sub-tab is restored first, while
// the standings are still showing, and only then does the matches tab open.
GOLMUNDO_ESTADO_RECORRIDO(mundial_cuadro, {.nombre = "World Cup: bracket", .feed = Feed::mundial, .orden = 52,
                                                  .entrar = [](const Contexto&) { return tabla + "tap-id 1 Tabla\nwait 500\n"; },
                                                  .salir = [](const Contexto&) { return a_grupos + partidos; },
                                           .comprobar = recorrido::imagenEntera("img_copaamerica.png")});
GOLMUNDO_ESTADO_RECORRIDO(mundial_goleadores,
                          {.nombre = "World Cup: top scorers", .feed = Feed::mundial, .orden = 53,
                                   .entrar = [](const Contexto&) { return tabla + "tap-id 3 Tabla\nwait 500\n"; },
                                   .salir = [](const Contexto&) { return a_grupos + partidos; },
                                   .comprobar = conTextoEn("tabla.goleadores", "1. ")});
GOLMUNDO_ESTADO_RECORRIDO(mundial_equipo,
                          {.nombre = "World Cup: team detail", .feed = Feed::mundial, .orden = 54,
                                   .entrar = [](const Contexto&) {
                                       // The quotes keep a name with spaces together as one
                                       // argument; one-word names elsewhere go without them.
                                       return tabla + "open DetalleEquipo \"bosnia y herzegovina\"\nwait 1500\n";
                                   },
                                   .salir = [](const Contexto&) { return "tap-id volver\nwait 1500\n" + partidos; },
                                   .comprobar = nombre("detalle_equipo.nombre", "BOSNIA Y HERZEGOVINA")});
GOLMUNDO_ESTADO_RECORRIDO(mundial_escena_goleadores,
                          {.nombre = "World Cup: top-scorers scene", .feed = Feed::mundial, .orden = 58,
                                   .entrar = [](const Contexto&) { return std::string("open Goleadores\nwait 1000\n"); },
                                   .salir = [](const Contexto&) { return partidos; },
                                   .comprobar = conTextoEn("scenes/Goleadores", "1. ")});
// Each fijos entry pairs a text with the reason it stands as it does. The squad-detail states
// below repeat this one because they open the teams list first.
GOLMUNDO_ESTADO_RECORRIDO(mundial_equipos, {.nombre = "World Cup: teams list", .feed = Feed::mundial, .orden = 70,
                                                   .entrar = [](const Contexto&) { return std::string("open Equipos\nwait 600\n"); },
                                                   .salir = [](const Contexto&) { return partidos; },
                                                   .comprobar = recorrido::conTexto("Equipos"),
                                                   .fijos = {{"Colombia", "the teams' text-helper copy writes the Ô of COLÔMBIA as o when it title-cases"}}});
GOLMUNDO_ESTADO_RECORRIDO(
    mundial_plantilla_partidos,
    {.nombre = "World Cup: squad detail, matches", .feed = Feed::mundial, .orden = 71,
             .entrar = [](const Contexto&) {
                 // The teams list opens first and the overlay goes over it, so leaving takes two
                 // steps: the back button closes the overlay, then the matches tab opens.
                 return std::string("open Equipos\nwait 600\nopen DetallePlantilla \"Bosnia y Herzegovina\"\nwait 1200\n");
             },
             .salir = [](const Contexto&) { return "tap-id volver\nwait 1000\n" + partidos; },
             .comprobar = nombre("detalleplantilla.titulo", "BOSNIA Y HERZEGOVINA"),
             .fijos = {{"Colombia", "the teams' text-helper copy writes the Ô of COLÔMBIA as o when it title-cases"}}});
GOLMUNDO_ESTADO_RECORRIDO(
    mundial_plantilla,
    {.nombre = "World Cup: squad detail, squad", .feed = Feed::mundial, .orden = 72,
             .entrar = [](const Contexto& c) {
                 // The tab is tapped by its visible text, so the word has to be translated first;
                 // a fixed "Plantilla" would miss it in another language.
                 return "open Equipos\nwait 600\nopen DetallePlantilla \"Bosnia y Herzegovina\"\nwait 1200\ntap-text " +
                        c.traducir("Plantilla") + "\nwait 600\n";
             },
             .salir = [](const Contexto&) { return "tap-id volver\nwait 1000\n" + partidos; },
             .comprobar = nombre("detalleplantilla.titulo", "BOSNIA Y HERZEGOVINA"),
             .fijos = {{"Colombia", "the teams' text-helper copy writes the Ô of COLÔMBIA as o when it title-cases"}}});

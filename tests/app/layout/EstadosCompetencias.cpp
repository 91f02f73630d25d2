// The states of the competition screens, each opened over the standings with its two texts. On the
// edge-case tournament: the cups' group tables (with the draw text of an empty first group),
// bracket and scorers; the league without a general table of its own, its other tables and playoff
// groups; the knock-out brackets. On the sample tournament, which carries every competition's
// data: the cups' groups and scorers, the league's tables, legends, team overlay and scorers, the
// knock-out cups' brackets. Each
// closes its screen and goes back to the matches list. They run after the standings' states and
// before the shell's.
#include <string>

#include "tests/app/layout/Recorrido.h"

namespace {

using apptest::Dump;
using recorrido::Contexto;

// Assembles scripts of newline-terminated commands and registers screen states, each with a script
// to enter, a script to leave and a check on the dumped display tree. Entry goes through abrir,
// which puts the competition screen over the standings, and may then switch tab or segment, scroll
// down or tap a team. Leaving ends with cerrar, so the next state starts from the matches list. A
// check returns an empty string when it passes and a message when it fails. The first group leaves
// the feed at its default, the second names the sample feed, and the same orden numbers occur in
// both.
const std::string partidos = "open Partidos\nwait 1000\n";
// With copa_america this gives: open Tabla, wait 1000, open TablaCopaAmerica with its title and
// image, wait 1500. Callers append further commands directly, so the result has to end in a
// newline.
std::string abrir(const std::string& linea) { return "open Tabla\nwait 1000\nopen " + linea + "\nwait 1500\n"; }
// Takes a context it does not use, so that it can serve directly as a salir function.
std::string cerrar(const Contexto&) { return "tap-id volver\nwait 1500\n" + partidos; }
// Tab ids are bare numbers, and so are the segment ids below; the container name tells the two
// apart.
std::string subtab(int k) { return "tap-id " + std::to_string(k) + " competencia.subtabs\nwait 500\n"; }
std::string segmento(int n) { return "tap-id " + std::to_string(n) + " competencia.liga\nwait 500\n"; }
// Five drags of 600 units each, at a constant x of 384, from 900 up to 300, cover about 3,000
// units. The wait after each lets the list settle before the next. A longer list would need more
// repeats for its legend to come on screen.
const std::string al_final = [] {
    std::string s;
    for (int i = 0; i < 5; ++i) s += "drag 384 900 384 300 300\nwait 1500\n";
    return s;
}();

// The quotes keep a title with a space in it together as one argument.
const std::string copa_america = "TablaCopaAmerica \"Copa América\" img_copaamerica";
const std::string libertadores = "TablaLibertadores \"Copa Libertadores\" img_copaamerica";
const std::string colombia = "TablaColombia \"Liga Colombiana\" img_colombia";

// The named overlay is open and shows this text: translated, or as it stands, or a translated
// beginning followed by the rest as it stands.
enum class Traducido { si, no };
// The returned check holds copies of its arguments, because it runs long after this call has
// returned. Translation also waits until then, since the context comes with the check.
auto en(std::string overlay, std::string texto, Traducido traducido = Traducido::si, std::string resto = "") {
    return [overlay, texto, traducido, resto](const Dump& d, const Contexto& c) -> std::string {
        // Only texto goes through the translation. With "Grupo " and "A", the first part is
        // translated and the letter is added unchanged, so no entry is needed for each group.
        const std::string buscado = (traducido == Traducido::si ? c.traducir(texto) : texto) + resto;
        // The whole text must be equal and the object on screen, so a row scrolled out of view
        // does not count. The overlay name is matched as part of the path, so pass it in full: a
        // shortened name could also match another overlay.
        for (const auto& o : d.objects)
            if (o.onScreen && o.text && *o.text == buscado && o.path.find("overlays/" + overlay) != std::string::npos)
                return {};
        return overlay + " shows no \"" + buscado + "\"";
    };
}

}  // namespace

// The space after Grupo belongs to the text being translated, so the letter follows without one
// being added.
GOLMUNDO_ESTADO_RECORRIDO(copa_grupos, {.nombre = "cup screen: group tables", .orden = 61,
                                        .entrar = [](const Contexto&) { return abrir(copa_america); },
                                        .salir = cerrar,
                                        .comprobar = en("TablaCopaAmerica", "Grupo ", Traducido::si, "A")});
// The legend stands below the group tables, and the check accepts just what is on screen, hence
// the drags.
GOLMUNDO_ESTADO_RECORRIDO(copa_leyenda, {.nombre = "cup screen: end of the group tables", .orden = 62,
                                         .entrar = [](const Contexto&) { return abrir(copa_america) + al_final; },
                                         .salir = cerrar,
                                         .comprobar = en("TablaCopaAmerica", "Clasificado como posible mejor tercero")});
// The first tab holds the groups, so the bracket needs the second one.
GOLMUNDO_ESTADO_RECORRIDO(copa_cuadro, {.nombre = "cup screen: bracket", .orden = 63,
                                        .entrar = [](const Contexto&) { return abrir(copa_america) + subtab(2); },
                                        .salir = cerrar,
                                        .comprobar = [](const Dump& d, const Contexto&) -> std::string {
                                            // The screen is opened with the bare image name, while
                                            // the dump lists it with its extension. The lambda's
                                            // declared return type turns either literal into a
                                            // string.
                                            return d.findImage("img_copaamerica.png") ? "" : "no bracket";
                                        }});
// Checks a column heading and not a player, so it does not depend on who the scorers are.
GOLMUNDO_ESTADO_RECORRIDO(copa_goleadores, {.nombre = "cup screen: top scorers", .orden = 64,
                                            .entrar = [](const Contexto&) { return abrir(copa_america) + subtab(3); },
                                            .salir = cerrar,
                                            .comprobar = en("TablaCopaAmerica", "JUGADOR")});
// The sentence is compared letter for letter and without translation, so it must match the screen
// exactly in whatever language the run uses.
GOLMUNDO_ESTADO_RECORRIDO(champions_sorteo, {.nombre = "cup screen: the draw still to come", .orden = 65,
                                             .entrar = [](const Contexto&) {
                                                 return abrir("TablaChampions \"Champions League\" img_champions");
                                             },
                                             .salir = cerrar,
                                             .comprobar = en("TablaChampions", "The draw wil be held on August 25.", Traducido::no)});
// Looks for the goals heading, which has to be on screen beside the long names.
GOLMUNDO_ESTADO_RECORRIDO(libertadores_goleadores, {.nombre = "cup screen: long scorer names", .orden = 66,
                                                    .entrar = [](const Contexto&) { return abrir(libertadores) + subtab(3); },
                                                    .salir = cerrar,
                                                    .comprobar = en("TablaLibertadores", "GOLES")});
GOLMUNDO_ESTADO_RECORRIDO(libertadores_equipo, {.nombre = "cup screen: a team's matches", .orden = 67,
                                                .entrar = [](const Contexto&) {
                                                    // The tap looks for the team's id, in lower case
                                                    // with its accent, inside the group tables; the
                                                    // check below looks for the upper-case name in the
                                                    // overlay this opens.
                                                    return abrir(libertadores) + "tap-id perú competencia.grupos\nwait 1500\n";
                                                },
                                                .salir = [](const Contexto& c) {
                                                    // The team overlay lies over the cup screen and both
                                                    // have a volver, so the first tap names
                                                    // DetalleEquipo. Once that is closed, cerrar can
                                                    // close the cup screen as usual.
                                                    return "tap-id volver DetalleEquipo\nwait 1500\n" + cerrar(c);
                                                },
                                                .comprobar = en("DetalleEquipo", "PERÚ")});
// No segment is tapped, so this covers what the league screen shows when it opens.
GOLMUNDO_ESTADO_RECORRIDO(liga_general, {.nombre = "league screen: no general table of its own", .orden = 68,
                                         .entrar = [](const Contexto&) { return abrir(colombia); },
                                         .salir = cerrar,
                                         .comprobar = en("TablaColombia", "General")});
// Segments belong to the league tables and are tapped inside the first tab, so no subtab comes
// before this one.
GOLMUNDO_ESTADO_RECORRIDO(liga_reclasificacion, {.nombre = "league screen: reclassification", .orden = 69,
                                                 .entrar = [](const Contexto&) { return abrir(colombia) + segmento(1); },
                                                 .salir = cerrar,
                                                 .comprobar = en("TablaColombia", "Reclasificación")});
// The position is a text object of its own and ends in a space; "26." alone would not match.
// Nothing is dragged, so row 26 has to be visible as soon as the segment opens.
GOLMUNDO_ESTADO_RECORRIDO(liga_descenso, {.nombre = "league screen: relegation", .orden = 70,
                                          .entrar = [](const Contexto&) { return abrir(colombia) + segmento(3); },
                                          .salir = cerrar,
                                          .comprobar = en("TablaColombia", "26. ")});
// The segment comes before the drags, so that they scroll the relegation table and not the one
// shown on opening.
GOLMUNDO_ESTADO_RECORRIDO(liga_descenso_fin, {.nombre = "league screen: relegation legend", .orden = 71,
                                              .entrar = [](const Contexto&) { return abrir(colombia) + segmento(3) + al_final; },
                                              .salir = cerrar,
                                              .comprobar = en("TablaColombia", "C: Cociente")});
// Group B is looked for, so the check needs a second group to have been drawn.
GOLMUNDO_ESTADO_RECORRIDO(liga_cuadrangulares, {.nombre = "league screen: playoff groups", .orden = 72,
                                                .entrar = [](const Contexto&) { return abrir(colombia) + subtab(2); },
                                                .salir = cerrar,
                                                .comprobar = en("TablaColombia", "Grupo ", Traducido::si, "B")});
// Scorers are on the second tab here, not the third as on the group-stage cups. Position and name
// form a single text, so both have to agree.
GOLMUNDO_ESTADO_RECORRIDO(sudamericana_goleadores, {.nombre = "knock-out cup: top scorers", .orden = 74,
                                                    .entrar = [](const Contexto&) {
                                                        return abrir("TablaSudamericana \"Copa Sudamericana\" img_copaamerica") +
                                                               subtab(2);
                                                    },
                                                    .salir = cerrar,
                                                    .comprobar = en("TablaSudamericana", "1. Alfa")});
// The heading appears on opening, so no tab is tapped.
GOLMUNDO_ESTADO_RECORRIDO(tipo_copa, {.nombre = "knock-out cup: edition heading", .orden = 75,
                                      .entrar = [](const Contexto&) {
                                          return abrir("TablaTipoCopa \"Copa Mundial\" img_copaamerica");
                                      },
                                      .salir = cerrar,
                                      .comprobar = en("TablaTipoCopa", "Edición 2018")});

// ---- The sample tournament: every competition with data.

namespace {

// Short name for the feed, repeated in each registration below.
constexpr recorrido::Feed muestra = recorrido::Feed::muestra;
const std::string champions = "TablaChampions \"Champions League\" img_champions";
// Differs from libertadores in the image name, img_libertadores in place of img_copaamerica, so
// the two are not interchangeable.
const std::string libertadores_muestra = "TablaLibertadores \"Copa Libertadores\" img_libertadores";

}  // namespace

// orden starts again at 61, the number copa_grupos has on the other feed. The team name is data
// and not interface text, so it is compared untranslated.
GOLMUNDO_ESTADO_RECORRIDO(muestra_champions, {.nombre = "sample: Champions League groups", .feed = muestra, .orden = 61,
                                              .entrar = [](const Contexto&) { return abrir(champions); },
                                              .salir = cerrar,
                                              .comprobar = en("TablaChampions", "REAL MADRID", Traducido::no)});
// The legend is interface text, so unlike the team name above it goes through the translation.
GOLMUNDO_ESTADO_RECORRIDO(muestra_champions_fin, {.nombre = "sample: Champions League legend", .feed = muestra,
                                                  .orden = 62,
                                                  .entrar = [](const Contexto&) { return abrir(champions) + al_final; },
                                                  .salir = cerrar,
                                                  .comprobar = en("TablaChampions", "Clasificado para la Europa League")});
// Finding the name with its position shows that the scorers were loaded and that this one heads
// the list.
GOLMUNDO_ESTADO_RECORRIDO(muestra_champions_goleadores, {.nombre = "sample: Champions League scorers", .feed = muestra,
                                                         .orden = 63,
                                                         .entrar = [](const Contexto&) { return abrir(champions) + subtab(3); },
                                                         .salir = cerrar,
                                                         .comprobar = en("TablaChampions", "1. Karim Benzema", Traducido::no)});
// Opens with libertadores_muestra, so the screen gets the image that goes with this feed.
GOLMUNDO_ESTADO_RECORRIDO(muestra_libertadores, {.nombre = "sample: Copa Libertadores groups", .feed = muestra,
                                                 .orden = 64,
                                                 .entrar = [](const Contexto&) { return abrir(libertadores_muestra); },
                                                 .salir = cerrar,
                                                 .comprobar = en("TablaLibertadores", "RIVER PLATE", Traducido::no)});
// Uses the third tab, as the Champions League scorers do.
GOLMUNDO_ESTADO_RECORRIDO(muestra_libertadores_goleadores,
                          {.nombre = "sample: Copa Libertadores scorers", .feed = muestra, .orden = 65,
                           .entrar = [](const Contexto&) { return abrir(libertadores_muestra) + subtab(3); },
                           .salir = cerrar,
                           .comprobar = en("TablaLibertadores", "1. Gabriel Barbosa", Traducido::no)});
// liga_general looks for the word General; here a team has to be on screen, which takes rows in
// the table.
GOLMUNDO_ESTADO_RECORRIDO(muestra_liga, {.nombre = "sample: league general table", .feed = muestra, .orden = 66,
                                         .entrar = [](const Contexto&) { return abrir(colombia); },
                                         .salir = cerrar,
                                         .comprobar = en("TablaColombia", "ATLÉTICO NACIONAL", Traducido::no)});
// Same path as the state before it, then down to the legend under the last row.
GOLMUNDO_ESTADO_RECORRIDO(muestra_liga_fin, {.nombre = "sample: league general table legend", .feed = muestra,
                                             .orden = 67,
                                             .entrar = [](const Contexto&) { return abrir(colombia) + al_final; },
                                             .salir = cerrar,
                                             .comprobar = en("TablaColombia", "Clasificado para la siguiente ronda")});
GOLMUNDO_ESTADO_RECORRIDO(muestra_liga_equipo, {.nombre = "sample: a league team with its standing", .feed = muestra,
                                                .orden = 68,
                                                .entrar = [](const Contexto&) {
                                                    // League rows are found under competencia.liga, not
                                                    // under competencia.grupos as on the cup screen.
                                                    return abrir(colombia) + "tap-id junior competencia.liga\nwait 1500\n";
                                                },
                                                .salir = [](const Contexto& c) {
                                                    // Closes from the top down: first the team overlay,
                                                    // then the league screen beneath it.
                                                    return "tap-id volver DetalleEquipo\nwait 1500\n" + cerrar(c);
                                                },
                                                .comprobar = en("DetalleEquipo", "Prom. Goles")});
// Team names are shown in upper case, while the id tapped in the state above is in lower case.
GOLMUNDO_ESTADO_RECORRIDO(muestra_liga_reclasificacion, {.nombre = "sample: league reclassification", .feed = muestra,
                                                         .orden = 69,
                                                         .entrar = [](const Contexto&) { return abrir(colombia) + segmento(1); },
                                                         .salir = cerrar,
                                                         .comprobar = en("TablaColombia", "JUNIOR", Traducido::no)});
// This league's table is expected to reach row 20, against 26 on the other feed. The label again
// includes its final space.
GOLMUNDO_ESTADO_RECORRIDO(muestra_liga_descenso, {.nombre = "sample: league relegation", .feed = muestra, .orden = 70,
                                                  .entrar = [](const Contexto&) { return abrir(colombia) + segmento(3); },
                                                  .salir = cerrar,
                                                  .comprobar = en("TablaColombia", "20. ", Traducido::no)});
// Looks for a different legend line from liga_descenso_fin, which checks the one explaining the
// letter C.
GOLMUNDO_ESTADO_RECORRIDO(muestra_liga_descenso_fin, {.nombre = "sample: league relegation legend", .feed = muestra,
                                                      .orden = 71,
                                                      .entrar = [](const Contexto&) { return abrir(colombia) + segmento(3) + al_final; },
                                                      .salir = cerrar,
                                                      .comprobar = en("TablaColombia", "Desciende a la Primera B Nacional")});
// Same path and check as liga_cuadrangulares, run on the other feed's groups.
GOLMUNDO_ESTADO_RECORRIDO(muestra_liga_cuadrangulares, {.nombre = "sample: league playoff groups", .feed = muestra,
                                                        .orden = 72,
                                                        .entrar = [](const Contexto&) { return abrir(colombia) + subtab(2); },
                                                        .salir = cerrar,
                                                        .comprobar = en("TablaColombia", "Grupo ", Traducido::si, "B")});
// Takes 73, a number the first group of states leaves unused.
GOLMUNDO_ESTADO_RECORRIDO(muestra_liga_goleadores, {.nombre = "sample: league scorers", .feed = muestra, .orden = 73,
                                                    .entrar = [](const Contexto&) { return abrir(colombia) + subtab(3); },
                                                    .salir = cerrar,
                                                    .comprobar = en("TablaColombia", "1. Germán Cano", Traducido::no)});
// The image differs from the one sudamericana_goleadores passes, while the tab is the same.
GOLMUNDO_ESTADO_RECORRIDO(muestra_sudamericana, {.nombre = "sample: Copa Sudamericana scorers", .feed = muestra,
                                                 .orden = 74,
                                                 .entrar = [](const Contexto&) {
                                                     return abrir("TablaSudamericana \"Copa Sudamericana\" img_sudamericana") +
                                                            subtab(2);
                                                 },
                                                 .salir = cerrar,
                                                 .comprobar = en("TablaSudamericana", "1. Ricardo Oliveira", Traducido::no)});

// The knock-out cups' brackets, the pictures the load fetched from the sample feed.
namespace {

// The image counterpart of en: the file name must be equal, extension included, and the object on
// screen. Requiring the overlay in the path keeps the same picture elsewhere in the tree from
// passing the check.
auto conCuadro(std::string overlay, std::string imagen) {
    return [overlay, imagen](const Dump& d, const Contexto&) -> std::string {
        for (const auto& o : d.objects)
            if (o.onScreen && o.image && *o.image == imagen && o.path.find("overlays/" + overlay) != std::string::npos)
                return {};
        return overlay + " shows no " + imagen;
    };
}

}  // namespace

// The bracket is what this screen opens on, so no tab is tapped; the scorers state above needs the
// second one.
GOLMUNDO_ESTADO_RECORRIDO(muestra_sudamericana_cuadro,
                          {.nombre = "sample: Copa Sudamericana bracket", .feed = muestra, .orden = 75,
                           .entrar = [](const Contexto&) {
                               return abrir("TablaSudamericana \"Copa Sudamericana\" img_sudamericana");
                           },
                           .salir = cerrar,
                           .comprobar = conCuadro("TablaSudamericana", "img_sudamericana.png")});
// Has the highest orden in this group. The overlay name is close to TablaCopaAmerica and
// TablaColombia, so the full name matters for the path match.
GOLMUNDO_ESTADO_RECORRIDO(muestra_copa_colombia_cuadro,
                          {.nombre = "sample: Copa Colombia bracket", .feed = muestra, .orden = 76,
                           .entrar = [](const Contexto&) { return abrir("TablaCopaColombia \"Copa Colombia\" img_copacolombia"); },
                           .salir = cerrar,
                           .comprobar = conCuadro("TablaCopaColombia", "img_copacolombia.png")});

// The states of the matches list and the match detail, on the edge-case tournament: today's rows
// (as the list opens) are 7 Ecuador-Venezuela (shoot-out under way), 9 Bolivia-Chile (extra time),
// 11 Argentina-Uruguay (live), 12 Colombia-Chile (coming); yesterday's, at the list's top,
// 3 Chile-Japón (finished, every kind of event), 4 Uruguay-Perú (shoot-out), 5 Argentina-Colombia.
#include <string>

#include "tests/app/layout/Recorrido.h"

namespace {

using apptest::Dump;
using recorrido::Contexto;

// The finger moves down, from 300 to 1000, which brings earlier rows into view. The list opens on
// today's matches, so yesterday's 3, 4 and 5 need this before they can be tapped.
const std::string arriba = "drag 384 300 384 1000 300\nwait 1500\ndrag 384 300 384 1000 300\nwait 1500\n";
// Six drags of 650 units, 3900 in all before any glide, meant to reach the end from wherever the
// list stands.
const std::string abajo = [] {
    std::string s;
    for (int i = 0; i < 6; ++i) s += "drag 384 900 384 250 300\nwait 1500\n";
    return s;
}();

// Taps a row by its match number: abrir(11) gives "tap-id 11 Partidos" and a wait. Rows that are
// out of view need arriba first.
std::string abrir(int partido) { return "tap-id " + std::to_string(partido) + " Partidos\nwait 1500\n"; }
// Back to the list: the back button, then the interstitial that closing shows goes with the back key.
std::string cerrar(const Contexto&) { return "tap-id volver\nwait 1500\nkey back\nwait 1000\n"; }
// Goes after abrir, as the tab belongs to the detail.
const std::string formacion = "tap-id formacion\nwait 1000\n";
// Goes after formacion: it switches the line-up from the home team to the away team.
const std::string visitante = "tap-id visitante\nwait 600\n";

// The overlay shows this match: its header names the home team.
auto detalleDe(std::string local, std::string esquema = "") {
    // Captured by value, since the check outlives the strings passed to detalleDe. It yields an
    // empty string when all holds, otherwise the first thing missing.
    return [local, esquema](const Dump& d, const Contexto& c) -> std::string {
        // With no scheme asked for, campo starts out true and the header alone decides.
        bool encabezado = false, campo = esquema.empty();
        for (const auto& o : d.objects) {
            // The header need not be on screen, so a detail scrolled down to its line-up or share
            // button still counts as this match. The scheme, on the next line, must be on screen.
            if (o.name == "detalles.nombreLocal" && o.text && *o.text == c.traducir(local)) encabezado = true;
            if (o.onScreen && o.text && *o.text == esquema) campo = true;
        }
        // The wrong match is reported before a missing line-up, which would otherwise hide the
        // real cause.
        if (!encabezado) return "no match detail of " + local;
        if (!campo) return "no line-up " + esquema + " on screen";
        // Checks without a scheme end here, so the pitch is not measured for them, even when the
        // line-up tab is open.
        if (esquema.empty()) return {};
        // The pitch and the home/away switch are pictures, not texts: whole across the screen too.
        for (const auto& o : d.objects) {
            // The pitch is matched by its full name, the switch by the beginning of its name,
            // which takes in each picture that starts that way. The test for a picture comes first
            // because the name is read through it.
            const bool pieza =
                o.image && (*o.image == "images/campo.png" || o.image->find("images/tab_formacion") == 0);
            // Half a unit is allowed on either side for rounding: with a visible area from 0 to
            // 768, a piece starting at -0.4 passes and one at -0.6 fails. Only the sides are
            // compared, as the detail scrolls up and down.
            if (pieza && o.onScreen && (o.x < c.visible.x - 0.5 || o.x + o.width > c.visible.right() + 0.5))
                return *o.image + " is cut by the screen's sides";
        }
        return {};
    };
}

// Recognises the list by the background picture of a row, not by a text, so it holds in any
// language and for any fixtures.
std::string enLista(const Dump& d, const Contexto&) {
    for (const auto& o : d.objects)
        if (o.onScreen && o.path.find("scenes/Partidos") != std::string::npos && o.image &&
            *o.image == "images/fondo_partido.png")
            return {};
    return "no row of the matches list on screen";
}

// At the list's end the last row clears the banner.
std::string finDeLista(const Dump& d, const Contexto& c) {
    // First makes sure that rows are showing; over an empty list the banner test below would pass
    // without proving anything.
    if (std::string mal = enLista(d, c); !mal.empty()) return mal;
    // The banner may be absent from the dump, hence the null test before its position is used. One
    // that is off screen counts as missing too.
    const apptest::DumpObject* banner = d.findImage("images/ads/banner.png");
    if (!banner || !banner->onScreen) return "no banner at the list's end";
    // Compares the drawn ink, not the text's box, which may be taller than its letters. With a
    // banner from 900 to 1000, ink from 880 to 900 passes, as touching is no overlap; ink from 890
    // to 910 fails. Text without ink is passed over.
    for (const auto& o : d.objects)
        if (o.onScreen && o.text && o.path.find("scenes/Partidos") != std::string::npos && o.ink &&
            o.ink->bottom() > banner->y && o.ink->y < banner->y + banner->height)
            return "\"" + *o.text + "\" of the list's end lies under the banner";
    return {};
}

}  // namespace

// Has the lowest order of this feed's states and sends no commands: it looks at the list just as
// the run finds it. Nothing is opened, so there is no .salir.
GOLMUNDO_ESTADO_RECORRIDO(lista, {.nombre = "matches list today",
                                  .orden = 10,
                                  .entrar = [](const Contexto&) { return std::string(); },
                                  .comprobar = enLista});

// The states numbered in the 20s tap today's rows without scrolling. Those in the 40s drag the
// list up and leave it there, so they have to come later.
GOLMUNDO_ESTADO_RECORRIDO(vivo, {.nombre = "detail of a live match",
                                 .orden = 20,
                                 .entrar = [](const Contexto&) { return abrir(11); },
                                 .salir = cerrar,
                                 .comprobar = detalleDe("ARGENTINA")});
GOLMUNDO_ESTADO_RECORRIDO(tanda_en_juego, {.nombre = "detail of a shoot-out under way",
                                           .orden = 21,
                                           .entrar = [](const Contexto&) { return abrir(7); },
                                           .salir = cerrar,
                                           .comprobar = detalleDe("ECUADOR")});
GOLMUNDO_ESTADO_RECORRIDO(prorroga, {.nombre = "detail in extra time",
                                     .orden = 22,
                                     .entrar = [](const Contexto&) { return abrir(9); },
                                     .salir = cerrar,
                                     .comprobar = detalleDe("BOLIVIA")});
GOLMUNDO_ESTADO_RECORRIDO(sin_empezar, {.nombre = "detail of a coming match",
                                        .orden = 23,
                                        .entrar = [](const Contexto&) { return abrir(12); },
                                        .salir = cerrar,
                                        .comprobar = detalleDe("COLOMBIA")});
// Same match as the state before, one tap further. No scheme is passed, as there is none to show
// yet; the header is what the check can rely on.
GOLMUNDO_ESTADO_RECORRIDO(sin_formacion, {.nombre = "line-up not yet known",
                                          .orden = 24,
                                          .entrar = [](const Contexto&) { return abrir(12) + formacion; },
                                          .salir = cerrar,
                                          .comprobar = detalleDe("COLOMBIA")});
// The scheme must be a whole text on screen, and asking for one also brings in the measuring of
// the pitch and the switch.
GOLMUNDO_ESTADO_RECORRIDO(formacion_334, {.nombre = "home line-up 3-3-4",
                                          .orden = 25,
                                          .entrar = [](const Contexto&) { return abrir(9) + formacion; },
                                          .salir = cerrar,
                                          .comprobar = detalleDe("BOLIVIA", "3-3-4")});
// The header still names the home team, so BOLIVIA is right although the line-up shown is the
// visitors'.
GOLMUNDO_ESTADO_RECORRIDO(formacion_4411,
                          {.nombre = "away line-up 4-4-1-1",
                           .orden = 26,
                           .entrar = [](const Contexto&) { return abrir(9) + formacion + visitante; },
                           .salir = cerrar,
                           .comprobar = detalleDe("BOLIVIA", "4-4-1-1")});
// A short drag of 200 units, slower than the others and with a longer wait. It asks for no scheme,
// which the drag may have carried out of view.
GOLMUNDO_ESTADO_RECORRIDO(
    formacion_desplazada,
    {.nombre = "line-up scrolled",
     .orden = 27,
     .entrar = [](const Contexto&) { return abrir(9) + formacion + "drag 384 900 384 700 400\nwait 2000\n"; },
     .salir = cerrar,
     .comprobar = detalleDe("BOLIVIA")});
GOLMUNDO_ESTADO_RECORRIDO(
    alerta_compartir, {.nombre = "share alert",
                       .orden = 28,
                       .entrar =
                           [](const Contexto&) {
                               // The share button is below the line-up, so three drags of 650
                               // units come before the tap. On leaving, the alert is dismissed
                               // first; until then the back button beneath it is not free to be
                               // tapped.
                               std::string s = abrir(11) + formacion;
                               for (int i = 0; i < 3; ++i) s += "drag 384 950 384 300 300\nwait 1500\n";
                               return s + "tap-id compartir\nwait 500\n";
                           },
                       .salir = [](const Contexto& c) { return "alert-button 1\nwait 500\n" + cerrar(c); },
                       .comprobar = recorrido::conTexto("Cannot send share message.")});

// Scrolls up on its own account instead of relying on the state before, so each of the 40s can
// also start from a freshly opened list.
GOLMUNDO_ESTADO_RECORRIDO(terminado, {.nombre = "detail of a finished match",
                                      .orden = 40,
                                      .entrar = [](const Contexto&) { return arriba + abrir(3); },
                                      .salir = cerrar,
                                      .comprobar = detalleDe("CHILE")});
GOLMUNDO_ESTADO_RECORRIDO(formacion_433,
                          {.nombre = "home line-up 4-3-3",
                           .orden = 41,
                           .entrar = [](const Contexto&) { return arriba + abrir(3) + formacion; },
                           .salir = cerrar,
                           .comprobar = detalleDe("CHILE", "4-3-3")});
// CHILE is the home side of match 3; the 4-2-3-1 is its opponent's.
GOLMUNDO_ESTADO_RECORRIDO(
    formacion_4231, {.nombre = "away line-up 4-2-3-1",
                     .orden = 42,
                     .entrar = [](const Contexto&) { return arriba + abrir(3) + formacion + visitante; },
                     .salir = cerrar,
                     .comprobar = detalleDe("CHILE", "4-2-3-1")});
GOLMUNDO_ESTADO_RECORRIDO(tanda, {.nombre = "detail of a finished shoot-out",
                                  .orden = 43,
                                  .entrar = [](const Contexto&) { return arriba + abrir(4); },
                                  .salir = cerrar,
                                  .comprobar = detalleDe("URUGUAY")});
GOLMUNDO_ESTADO_RECORRIDO(formacion_532,
                          {.nombre = "home line-up 5-3-2",
                           .orden = 44,
                           .entrar = [](const Contexto&) { return arriba + abrir(4) + formacion; },
                           .salir = cerrar,
                           .comprobar = detalleDe("URUGUAY", "5-3-2")});
// Match 5 is opened just for the visitors' scheme; the header to expect is again the home team's.
GOLMUNDO_ESTADO_RECORRIDO(
    formacion_4141, {.nombre = "away line-up 4-1-4-1",
                     .orden = 45,
                     .entrar = [](const Contexto&) { return arriba + abrir(5) + formacion + visitante; },
                     .salir = cerrar,
                     .comprobar = detalleDe("ARGENTINA", "4-1-4-1")});
// Comes after the states that tap rows, because it leaves the list at its end: with nothing opened
// there is no .salir, and nothing scrolls back.
GOLMUNDO_ESTADO_RECORRIDO(fin_de_lista, {.nombre = "matches list scrolled to the end",
                                         .orden = 60,
                                         .entrar = [](const Contexto&) { return abajo; },
                                         .comprobar = finDeLista});

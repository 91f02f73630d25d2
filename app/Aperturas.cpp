/*
 * Turns a script line such as "open NAME ARG" into the navigation a user's tap would cause.
 * registrar attaches one opener per name to the scene registry; abrirDesdeScript splits the line
 * and has the registry run the opener it names. An opener judges its arguments first, then looks
 * at the current scene, the bar or the open overlays where it depends on them, and only then acts.
 * The answer is a message for the script, and empty text means success. Nothing is stored here:
 * the openers read the screen and the loaded model afresh on each run.
 */
#include "app/Aperturas.h"

#include <charconv>
#include <string>
#include <vector>

#include "core/Escenas.h"
#include "data/Modelo.h"
#include "engine/core/Scene.h"
#include "engine/harness/Commands.h"
#include "screens/competitions/Competencias.h"
#include "screens/matches/InstruccionesFavoritos.h"
#include "screens/matches/Partidos.h"
#include "screens/settings/Favoritos.h"
#include "screens/settings/Idioma.h"
#include "screens/settings/Notificaciones.h"
#include "screens/standings/DetalleEquipo.h"
#include "screens/standings/DetallePlantilla.h"
#include "screens/standings/Equipos.h"
#include "screens/standings/Plantilla.h"
#include "screens/standings/Tabla.h"
#include "shell/navbar.h"
#include "shell/publicidad.h"
#include "shell/tabs.h"

namespace app::Aperturas {
namespace {

using Argumentos = std::vector<std::string>;

// Gives back a ready refusal, or empty text when the list is empty, so a caller can return any
// non-empty result as its own answer.
std::string sinArgumentos(const char* nombre, const Argumentos& a) {
    if (a.empty()) return {};
    return std::string(nombre) + " takes no arguments";
}

// A section scene opens as its tab's press would.
std::string abrirSeccion(const char* nombre, const Argumentos& a) {
    if (auto error = sinArgumentos(nombre, a); !error.empty()) return error;
    // Openers are attached in arrancar, before the splash, while the screens' own registrar
    // functions run after it. A line that arrives in between finds its opener but must be refused
    // here.
    if (!engine::scenes::isRegistered(nombre)) return std::string(nombre) + " is not registered yet";
    return tabs::abrir(nombre);
}

// The error scene is what the failed load's OK button shows.
std::string abrirError(const Argumentos& a) {
    if (auto error = sinArgumentos(Escenas::error, a); !error.empty()) return error;
    if (!engine::scenes::isRegistered(Escenas::error)) return "Error is not registered yet";
    // The listener goes on before the scene change is requested, so the bar is ready once the
    // error scene shows.
    navbar::addListenerUpdate();
    engine::scenes::gotoScene(Escenas::error);
    return {};
}

// Detalles N: the match at place N of the match list, as the tap on its row.
std::string abrirDetalles(const Argumentos& a) {
    // The count is read on every call because the list comes from the last load. With no match
    // loaded the message reads "1 to 0" and every N is refused.
    const std::size_t total = cargarData::retornarPartidos().second.size();
    const std::string uso = "Detalles wants N, the match's place in the list (1 to " + std::to_string(total) + ")";
    if (a.size() != 1) return uso;
    std::size_t n = 0;
    // from_chars skips no blanks and takes no plus sign, and it reports a number too large for
    // size_t as an error instead of wrapping it.
    const auto [fin, error] = std::from_chars(a[0].data(), a[0].data() + a[0].size(), n);
    // The whole argument has to be the number: "12x" parses as 12 but stops at the x, so fin falls
    // short of the end and the line is refused. With 26 matches, 1 and 26 pass while 0 and 27 get
    // the usage text.
    if (error != std::errc{} || fin != a[0].data() + a[0].size() || n < 1 || n > total) return uso;
    if (engine::scenes::currentName() != Escenas::partidos) return "Detalles opens from the matches list, which is not showing";
    Partidos::abrirDetalles(a[0]);
    return {};
}

// The scorers scene has a tab only when the bar is built with four; with three the line goes
// there as that fourth tab's press would.
std::string abrirGoleadores(const Argumentos& a) {
    if (auto error = sinArgumentos(Escenas::goleadores, a); !error.empty()) return error;
    if (!engine::scenes::isRegistered(Escenas::goleadores)) return "Goleadores is not registered yet";
    const std::string error = tabs::abrir(Escenas::goleadores);
    // rfind with position 0 tests only the start of the text. Success (empty) and every other
    // refusal go straight back; only a message that begins with these words leads to the fallback
    // below. Rewording that message in tabs::abrir would cut the fallback off.
    if (error.rfind("no tab opens", 0) != 0) return error;
    if (!navbar::creado()) return "the navigation bar is not built yet";
    // No tab press does the clean-up on this path, so listeners and adverts are dealt with here
    // before the scene changes.
    tabs::removeListeners();
    publicidad::cancelarAds();
    engine::scenes::gotoScene(Escenas::goleadores);
    return {};
}

// DetalleEquipo KEY: the team of that row of the group tables, as the tap on the row.
std::string abrirDetalleEquipo(const Argumentos& a) {
    if (a.size() != 1) return "DetalleEquipo wants KEY, a team of the group tables as its row holds it (perú)";
    if (engine::scenes::currentName() != Escenas::tabla)
        return "DetalleEquipo opens from the standings, which are not showing";
    // abrirEquipo searches and opens in one call, so its false result is the only sign that no row
    // has this key.
    if (!Tabla::abrirEquipo(a[0])) return "no row of the group tables is " + a[0];
    return {};
}

// A competition screen with its two texts, TITLE and IMAGE, over the standings, as a control of
// the standings would open it.
std::string abrirCompetencia(const char* nombre, const Argumentos& a) {
    const std::string uso = std::string(nombre) + " wants TITLE IMAGE, the competition's name and its bracket's image name";
    if (a.size() != 2) return uso;
    if (engine::scenes::currentName() != Escenas::tabla)
        return std::string(nombre) + " opens over the standings, which are not showing";
    if (Competencias::abierto()) return "a competition screen is already open";
    if (DetalleEquipo::abierto()) return std::string(nombre) + " opens over the standings, and a team overlay covers them";
    // crearTabla reports nothing back to this function, so each refusal has to come before it.
    // Both texts are passed on as typed.
    Competencias::crearTabla(nombre, a[0], a[1]);
    return {};
}

std::string abrirMenu(const Argumentos& a) {
    if (auto error = sinArgumentos(Escenas::menu, a); !error.empty()) return error;
    // The menu is shown by the navigation bar, so the bar's existence is the condition here, not a
    // scene registration.
    if (!navbar::creado()) return "the navigation bar is not built yet";
    navbar::mostrarMenu();
    return {};
}

// The front-most layer answers alone: no second team overlay over the first.
bool overlayDeEquipoAbierto() { return DetallePlantilla::abierto() || Plantilla::abierto(); }

// DetallePlantilla NAME: the tap on that team's row of the teams list.
std::string abrirDetallePlantilla(const Argumentos& a) {
    if (a.size() != 1) return "DetallePlantilla wants NAME, a team as the squads document spells it";
    if (engine::scenes::currentName() != Escenas::equipos)
        return "DetallePlantilla opens from the teams list, which is not showing";
    if (overlayDeEquipoAbierto()) return "a team overlay is already open";
    // The list is asked before the call below, whose outcome is not read: without this question an
    // unknown name would be answered as a success.
    if (!Equipos::listaEquipo(a[0])) return "the teams list has no team " + a[0];
    Equipos::abrirPlantilla(a[0]);
    return {};
}

// Plantilla N: the standalone roster of the N-th squad, over the teams list.
std::string abrirPlantilla(const Argumentos& a) {
    const std::size_t total = cargarData::retornarEquipos().size();
    const std::string uso = "Plantilla wants N, the squad's place in the squads list (1 to " + std::to_string(total) + ")";
    if (a.size() != 1) return uso;
    std::size_t n = 0;
    const auto [fin, error] = std::from_chars(a[0].data(), a[0].data() + a[0].size(), n);
    if (error != std::errc{} || fin != a[0].data() + a[0].size() || n < 1 || n > total) return uso;
    // Tested before the tab switch below, so a refused line leaves the current scene as it was.
    if (overlayDeEquipoAbierto()) return "a team overlay is already open";
    // Unlike Detalles, this opener brings up the scene it needs by itself. A failed switch ends
    // the line with the tab's own message, and no roster is created.
    if (engine::scenes::currentName() != Escenas::equipos) {
        if (!engine::scenes::isRegistered(Escenas::equipos)) return "Equipos is not registered yet";
        if (auto e = tabs::abrir(Escenas::equipos); !e.empty()) return e;
    }
    Plantilla::crearPlantilla(n);
    return {};
}

// A settings screen opens over inert layers, as after the menu entry; its close rebuilds them.
std::string abrirAjustes(const char* nombre, void (*crear)(), const Argumentos& a) {
    // The three settings screens share these checks and differ only in the name and the function
    // passed as crear.
    if (auto error = sinArgumentos(nombre, a); !error.empty()) return error;
    if (!navbar::creado()) return "the navigation bar is not built yet";
    crear();
    return {};
}

std::string abrirInstrucciones(const Argumentos& a) {
    if (auto error = sinArgumentos(Escenas::instrucciones_favoritos, a); !error.empty()) return error;
    InstruccionesFavoritos::crearInstrucciones();  // nothing once seen: that is not an error
    return {};
}

}  // namespace

std::string abrirDesdeScript(const std::string& linea) {
    std::string error;
    std::vector<std::string> palabras = Escenas::partirArgumentos(linea, error);
    // A split failure comes back through error, so it is tested before the words are used. No name
    // is known yet, hence the bare "open: " prefix.
    if (!error.empty()) return "open: " + error;
    if (palabras.empty()) return "open wants NAME [ARG...]";
    // This must be a copy: the erase below shifts the words down, and a reference to the first
    // would then show the first argument. "Detalles 3" ends as the name Detalles and the single
    // argument 3.
    const std::string nombre = palabras.front();
    palabras.erase(palabras.begin());
    error = Escenas::abrir(nombre, palabras);
    return error.empty() ? error : "open " + nombre + ": " + error;
}

void registrar() {
    Escenas::registrarApertura(Escenas::partidos, [](const Argumentos& a) { return abrirSeccion(Escenas::partidos, a); });
    Escenas::registrarApertura(Escenas::tabla, [](const Argumentos& a) { return abrirSeccion(Escenas::tabla, a); });
    Escenas::registrarApertura(Escenas::goleadores, abrirGoleadores);
    Escenas::registrarApertura(Escenas::detalle_equipo, abrirDetalleEquipo);
    Escenas::registrarApertura(Escenas::error, abrirError);
    Escenas::registrarApertura(Escenas::detalles, abrirDetalles);
    Escenas::registrarApertura(Escenas::menu, abrirMenu);
    // Each lambda captures the pointer c by value because the loop variable is gone by the time an
    // opener runs; a reference would dangle.
    for (const char* c : {Escenas::tabla_copa_america, Escenas::tabla_champions, Escenas::tabla_libertadores,
                          Escenas::tabla_colombia, Escenas::tabla_sudamericana, Escenas::tabla_copa_colombia,
                          Escenas::tabla_tipo_copa})
        Escenas::registrarApertura(c, [c](const Argumentos& a) { return abrirCompetencia(c, a); });
    Escenas::registrarApertura(Escenas::equipos, [](const Argumentos& a) { return abrirSeccion(Escenas::equipos, a); });
    Escenas::registrarApertura(Escenas::detalle_plantilla, abrirDetallePlantilla);
    Escenas::registrarApertura(Escenas::plantilla, abrirPlantilla);
    Escenas::registrarApertura(Escenas::idioma,
                               [](const Argumentos& a) { return abrirAjustes(Escenas::idioma, Idioma::crearIdioma, a); });
    Escenas::registrarApertura(Escenas::notificaciones, [](const Argumentos& a) {
        return abrirAjustes(Escenas::notificaciones, Notificaciones::crearNotificacion, a);
    });
    Escenas::registrarApertura(Escenas::favoritos, [](const Argumentos& a) {
        return abrirAjustes(Escenas::favoritos, Favoritos::crearFavoritos, a);
    });
    Escenas::registrarApertura(Escenas::instrucciones_favoritos, abrirInstrucciones);
    engine::harness::addCommand("open", [](const engine::harness::Command& c) { return abrirDesdeScript(c.rest); });
}

}  // namespace app::Aperturas

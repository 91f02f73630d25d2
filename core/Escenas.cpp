/*
 * Joins a fixed table of names with a map of openers filled at run time. The table decides which
 * names exist; the map decides which of them can be opened, so registrarApertura has to run before
 * abrir can succeed for a name. partirArgumentos turns a line of text into the word list that
 * abrir passes on.
 */
#include "core/Escenas.h"

#include <map>

namespace Escenas {
namespace {

constexpr Entrada kTabla[] = {
    {partidos, Tipo::escena},
    {tabla, Tipo::escena},
    {equipos, Tipo::escena},
    {error, Tipo::escena},
    {goleadores, Tipo::escena},
    {menu, Tipo::overlay},
    {detalles, Tipo::overlay},
    {detalle_equipo, Tipo::overlay},
    {plantilla, Tipo::overlay},
    {detalle_plantilla, Tipo::overlay},
    {idioma, Tipo::overlay},
    {notificaciones, Tipo::overlay},
    {favoritos, Tipo::overlay},
    {instrucciones_favoritos, Tipo::overlay},
    {tabla_copa_america, Tipo::overlay},
    {tabla_champions, Tipo::overlay},
    {tabla_libertadores, Tipo::overlay},
    {tabla_colombia, Tipo::overlay},
    {tabla_sudamericana, Tipo::overlay},
    {tabla_copa_colombia, Tipo::overlay},
    {tabla_tipo_copa, Tipo::overlay},
};

// The transparent std::less<> lets find and count take a string_view without building a string.
std::map<std::string, Apertura, std::less<>>& aperturas() {
    static std::map<std::string, Apertura, std::less<>> a;
    return a;
}

}  // namespace

std::span<const Entrada> todas() { return kTabla; }

const Entrada* buscar(std::string_view nombre) {
    for (const Entrada& e : kTabla)
        if (nombre == e.nombre) return &e;
    return nullptr;
}

// An empty function is refused as well, so abrir can call what it finds. Registering a name again
// replaces its opener.
bool registrarApertura(std::string_view nombre, Apertura apertura) {
    if (!buscar(nombre) || !apertura) return false;
    aperturas()[std::string(nombre)] = std::move(apertura);
    return true;
}

bool tieneApertura(std::string_view nombre) { return aperturas().count(nombre) > 0; }

std::string abrir(std::string_view nombre, const std::vector<std::string>& argumentos) {
    if (!buscar(nombre)) return "no scene or overlay is called " + std::string(nombre);
    auto it = aperturas().find(nombre);
    if (it == aperturas().end()) return std::string(nombre) + " is not in this build";
    Apertura apertura = it->second;  // an opener may register others while it runs
    return apertura(argumentos);
}

// en_palabra is kept apart from the text gathered so far, so that "" between blanks still yields
// an empty word. Quotes may also open in mid-word: a"b c"d is the single word ab cd.
std::vector<std::string> partirArgumentos(std::string_view texto, std::string& error) {
    error.clear();
    std::vector<std::string> palabras;
    std::string actual;
    bool en_palabra = false, entre_comillas = false;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (entre_comillas) {
            // A backslash before anything but a quote, or outside quotes, is kept as an ordinary
            // character.
            if (c == '\\' && i + 1 < texto.size() && texto[i + 1] == '"') {
                actual += '"';
                ++i;
            } else if (c == '"') {
                entre_comillas = false;
            } else {
                actual += c;
            }
        } else if (c == '"') {
            entre_comillas = en_palabra = true;
        } else if (c == ' ' || c == '\t') {
            if (en_palabra) palabras.push_back(std::move(actual));
            // A moved-from string has no specified content; clearing it gives the next word an
            // empty start.
            actual.clear();
            en_palabra = false;
        } else {
            actual += c;
            en_palabra = true;
        }
    }
    // The words already split are dropped, so a caller must look at error to tell this from an
    // empty line.
    if (entre_comillas) {
        error = "a quote is not closed";
        return {};
    }
    if (en_palabra) palabras.push_back(std::move(actual));
    return palabras;
}

void reiniciar() { aperturas().clear(); }

}  // namespace Escenas

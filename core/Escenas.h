#pragma once
// Every scene and overlay of the app by one name. Code that switches to a scene or opens an
// overlay uses these constants, never a string of its own, and a test checks that every tab, menu
// entry and opener names an entry of this table.
//
// A module that builds one of them attaches an opener here (the composition root does the
// wiring): what the script line `open NAME [ARG...]` runs, doing what the screen's own button does.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Escenas {

// Section scenes, switched by the tab strip.
inline constexpr const char* partidos = "Partidos";
inline constexpr const char* tabla = "Tabla";
inline constexpr const char* equipos = "Equipos";
// Scenes reached otherwise.
inline constexpr const char* error = "Error";
inline constexpr const char* goleadores = "Goleadores";
// Overlays, drawn over the current scene.
inline constexpr const char* menu = "Menu";
inline constexpr const char* detalles = "Detalles";
inline constexpr const char* detalle_equipo = "DetalleEquipo";
inline constexpr const char* plantilla = "Plantilla";
inline constexpr const char* detalle_plantilla = "DetallePlantilla";
inline constexpr const char* idioma = "Idioma";
inline constexpr const char* notificaciones = "Notificaciones";
inline constexpr const char* favoritos = "Favoritos";
inline constexpr const char* instrucciones_favoritos = "InstruccionesFavoritos";
// The other competitions' tables, drawn over the standings.
inline constexpr const char* tabla_copa_america = "TablaCopaAmerica";
inline constexpr const char* tabla_champions = "TablaChampions";
inline constexpr const char* tabla_libertadores = "TablaLibertadores";
inline constexpr const char* tabla_colombia = "TablaColombia";
inline constexpr const char* tabla_sudamericana = "TablaSudamericana";
inline constexpr const char* tabla_copa_colombia = "TablaCopaColombia";
inline constexpr const char* tabla_tipo_copa = "TablaTipoCopa";

enum class Tipo { escena, overlay };

struct Entrada {
    const char* nombre;
    Tipo tipo;
};

// The table, in no particular order.
std::span<const Entrada> todas();
// The entry of that name, or null.
const Entrada* buscar(std::string_view nombre);

// Opens the scene or overlay with the words after its name. Returns an error message (wrong
// arguments, say) or empty when it opened.
using Apertura = std::function<std::string(const std::vector<std::string>& argumentos)>;

// Attaches the opener of a name of the table; false (and nothing attached) for a name not in it.
bool registrarApertura(std::string_view nombre, Apertura apertura);
bool tieneApertura(std::string_view nombre);
// Runs the opener: an error for a name not in the table or one this build does not carry.
std::string abrir(std::string_view nombre, const std::vector<std::string>& argumentos);

// The words of an argument list: split at blanks, double quotes group words ("Costa Rica"),
// \" inside quotes is a quote. Empty with error set for an unclosed quote.
std::vector<std::string> partirArgumentos(std::string_view texto, std::string& error);

// Drops every opener, for a fresh start in tests.
void reiniciar();

}  // namespace Escenas

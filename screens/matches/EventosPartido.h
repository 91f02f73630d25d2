#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading the inner texts of a match record: events, penalty shoot-out, possession.
namespace EventosPartido {

enum class Lado { Local, Visitante };
enum class Tipo { Gol, Roja, Cambio };
enum class TipoGol { Normal, Autogol, Penal };

struct Evento {
    Tipo tipo;
    Lado lado;
    std::string minuto;    // as shown, with its apostrophe: "23'", "45+2'"
    std::string jugador;   // scorer, sent-off player, or the first name of a substitution
    std::string jugador2;  // second name of a substitution
    TipoGol tipo_gol = TipoGol::Normal;
};

// A value, or why there is none (a line for the log).
template <class T>
struct Leido {
    std::optional<T> valor;
    std::string problema;
};

// One key of an event object. valor is that key's text; cambio the object's "change" text, which
// every key other than "goal" and "red" is drawn from. A missing text counts as absent.
Leido<Evento> leerEvento(std::string_view clave, std::optional<std::string_view> valor,
                         std::optional<std::string_view> cambio);

// The label under a scorer: "" for a plain goal, "Autogol" translated, or "Penalty" in every language.
std::string etiquetaGol(std::string_view idioma, TipoGol tipo);

struct Penal {
    std::string jugador;
    bool anotado;  // only the flag "F" marks a miss
};

// A team's kicks, "name/flag" joined by ","; an empty text has no kicks.
std::vector<Penal> leerPenales(std::string_view lista);

inline constexpr std::string_view posesion_por_defecto = "53-47";

struct Posesion {
    int local;
    int visitante;
};

// Two whole percentages from 0 to 100 joined by "-", home first.
Leido<Posesion> leerPosesion(std::string_view texto);

struct BarrasPosesion {
    double x_local, ancho_local;
    double x_visitante, ancho_visitante;
};

// The two bars: the home one from 40 units in, each as wide as its share of the visible width
// less 40, never negative; the away bar starts where the home bar ends.
BarrasPosesion barrasPosesion(double izquierda_visible, double ancho_visible, Posesion posesion);

}  // namespace EventosPartido

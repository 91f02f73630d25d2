#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/EventosFeed.h"

// Reading the inner texts of a match record: events, penalty shoot-out, possession.
namespace EventosPartido {

using EventosFeed::Evento;
using EventosFeed::Lado;
using EventosFeed::leerEvento;
using EventosFeed::Leido;
using EventosFeed::Tipo;
using EventosFeed::TipoGol;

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

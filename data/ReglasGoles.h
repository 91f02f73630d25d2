#pragma once
// The goals a new fixtures document brings to one match, and the alert each one shows: plain
// values, no display objects.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Modelo.h"

namespace ReglasGoles {

struct Gol {
    bool local = true;       // the side the goal counts for (an own goal counts for the other)
    std::string jugador;     // "" when the feed names no scorer for it
    std::string minuto;      // "112'", "" likewise
};

// A side's tally is the larger of its score and its goal events, so a goal counts once whether
// the event or the score comes first. A tally that rose brings that many goals, scorers taken
// from the side's goal events that are new, in feed order; one that fell (a disallowed goal)
// brings none. Shoot-out kicks live apart from the events and the score and are never goals.
std::vector<Gol> golesNuevos(const cargarData::Partido& antes, const cargarData::Partido& ahora);

// "¡Gol! ARGENTINA 1 - 0 COLOMBIA · Lautaro Martínez 112'" in the language, with the score of
// ahora; without a scorer the text ends after the away team.
std::string textoAlerta(std::string_view idioma, const cargarData::Partido& ahora, const Gol& gol);

}  // namespace ReglasGoles

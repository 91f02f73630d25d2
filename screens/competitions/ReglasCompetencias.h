#pragma once
// What the other competitions' screens show, decided from plain values: the members' table, the
// markers of each kind of table, the relegation table's numbering and a team's goal average.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/Modelo.h"

namespace ReglasCompetencias {

// The screen a member is: a cup with groups, the league, or a cup of knock-out rounds only.
enum class Clase { copa, liga, eliminatoria };
// How a knock-out member lays out its bracket.
enum class Cuadro { con_goleadores, solo, con_edicion };

struct Miembro {
    const char* modulo;  // its name in the scene registry
    Clase clase;
    std::vector<std::vector<cargarData::FilaPosicion>>& (*posiciones)();  // null: no group tables
    std::vector<cargarData::Goleador>& (*goleadores)();                   // null: no scorers page
    const char* segunda_leyenda;  // the amber square's text
    const char* fase;             // the stage text a team's matches must hold
    Cuadro cuadro = Cuadro::con_goleadores;
};

std::span<const Miembro> miembros();
const Miembro* miembro(std::string_view modulo);

enum class Marcador { ninguno, clasificado, segundo, descenso };

// Places from 1: a cup's group (1 and 2 through, 3 the second kind), the league's general table
// (1 to 8), a playoff group (its winner).
Marcador marcadorCopa(std::size_t lugar);
Marcador marcadorLiga(std::size_t lugar);
Marcador marcadorCuadrangular(std::size_t lugar);
// The relegation table: list rows 1 and 2, and every row after the 24th.
Marcador marcadorDescenso(std::size_t fila);
// The relegation table counts down: the first of n rows shows n, the last 1.
std::size_t numeroDescenso(std::size_t fila, std::size_t filas);

// Goals scored per match played, unrounded; not finite without a played match.
double promedio(const cargarData::ValorFeed& goles_favor, const cargarData::ValorFeed& partidos_jugados);

// The bar's title: the competition's name in capitals (the screens' copy), translated.
std::string titulo(std::string_view idioma, std::string_view nombre);

// A bracket image name that stays inside the documents folder: no separators, not a dot name.
bool nombreImagenValido(std::string_view nombre);

}  // namespace ReglasCompetencias

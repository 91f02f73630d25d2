#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Where the players of a line-up stand on the pitch.
namespace Formacion {

inline constexpr double x_portero = 384.0;
inline constexpr double y_portero = 145.0;
inline constexpr double escala_camiseta = 0.66;
// A name label's centre lies this far plus half the shirt's unscaled height below the shirt's centre.
inline constexpr double separacion_etiqueta = 5.0;

enum class Linea { Portero, Defensa, Medio, PrimerMedio, SegundoMedio, Delantero };

struct Jugador {
    std::string nombre;
    Linea linea;
    int numero;         // place in its group, from 1
    double x;           // shirt centre, content units
    double y;           // shirt centre, panel units
    double y_etiqueta;  // centre of the name label
};

// Something of the text that could not be placed; the caller logs it.
struct Omision {
    enum class Motivo {
        GrupoAusente,     // the text has fewer groups than its form needs
        SinPosiciones,    // no positions for this many players in this row
        GruposSobrantes,  // groups beyond the fifth are ignored
    };
    Motivo motivo;
    Linea linea;
    std::size_t cantidad;  // players in the row, or groups ignored
};

struct Alineacion {
    bool cinco_grupos = false;
    std::string esquema;  // the counts joined by "-", e.g. "4-3-3" or "4-2-3-1"
    std::vector<Jugador> jugadores;
    std::vector<Omision> omisiones;
};

// Groups split at "/", players at ","; exactly five groups is the form with two midfield lines.
// An empty group has no players. alto_portero and alto_camiseta are the unscaled heights of
// the goalkeeper's and the outfield players' shirt images.
Alineacion ubicarAlineacion(std::string_view texto, double alto_portero, double alto_camiseta);

// One log line for an omission.
std::string describir(const Omision& omision);

}  // namespace Formacion

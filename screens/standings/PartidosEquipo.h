#pragma once
// One match of a team and its optional standing, as the team overlays take them. Every screen that
// opens a team's matches builds these records the same way.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Modelo.h"

namespace PartidosEquipo {

struct PartidoEquipo {
    std::string fecha_partido;   // local date, YYYY-MM-DD
    std::string fecha_detalles;  // long date as the match model gives it
    std::string equipo_local;
    std::string equipo_visitante;
    std::string fase;       // "Competition | phase", or a text without the separator
    std::string resultado;  // home goals, " - ", away goals
    std::string estado;
    std::string hora;  // local kick-off, HH:MM
};

// The standing of a team in its table, when the caller has one.
struct ArregloPosicion {
    int posicion = 0;
    double goles_favor = 0;
    double goles_contra = 0;
    double promedio = 0;  // goals scored per match played; not finite without a played match
    double puntos = 0;
};

PartidoEquipo partidoEquipo(const cargarData::Partido& partido);

// A match name as a team key: every "Ú" made "ú", then A to Z lower-cased, so PERÚ and PERú are perú.
std::string claveEquipo(std::string_view nombre);

// The matches, in list order, that one side of which has the key and whose stage names the competition.
std::vector<PartidoEquipo> partidosDeEquipo(std::string_view clave, const std::vector<cargarData::Partido>& partidos,
                                            std::string_view competencia);

}  // namespace PartidosEquipo

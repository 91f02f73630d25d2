#pragma once
// One match of a team, as the team overlays take it from the screen that opens them.
#include <string>

#include "data/cargarData.h"

struct PartidoEquipo {
    std::string fecha_partido;  // YYYY-MM-DD
    std::string fecha_detalles;
    std::string equipo_local;
    std::string equipo_visitante;
    std::string fase;
    std::string resultado;  // home goals " - " away goals
    std::string estado;
    std::string hora;  // HH:MM

    static PartidoEquipo desde(const cargarData::Partido& partido);
};

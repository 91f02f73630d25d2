#pragma once
// The state of cargarData in one place, for the module's own files only.
#include <vector>

#include "data/cargarData.h"

namespace cargarData::detalle {

struct Estado {
    std::vector<DiaPartidos> dias;
    std::vector<Partido> partidos;
    std::vector<std::vector<FilaPosicion>> posiciones;
    std::vector<Goleador> goleadores;
    std::vector<PlantillaEquipo> equipos;
    std::vector<ValorFeed> playoffs;
};

Estado& estado();

}  // namespace cargarData::detalle

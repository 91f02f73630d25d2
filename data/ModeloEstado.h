#pragma once
// The model's state in one place, for the model's and the readers' own files only.
#include <vector>

#include "data/Modelo.h"

namespace cargarData::detalle {

// What the optional keys of the fixtures document fill; a load replaces all of it.
struct Competencias {
    std::vector<std::vector<FilaPosicion>> posiciones_champions;
    std::vector<Goleador> goleadores_champions;
    std::vector<std::vector<FilaPosicion>> posiciones_libertadores;
    std::vector<Goleador> goleadores_libertadores;
    std::vector<Goleador> goleadores_sudamericana;
    std::vector<std::vector<FilaPosicion>> posiciones_colombia;
    std::vector<Goleador> goleadores_colombia;
    std::vector<FilaReclasificacion> reclasificacion;
    std::vector<FilaCociente> cociente;
};

struct Estado {
    std::vector<DiaPartidos> dias;
    std::vector<Partido> partidos;
    std::vector<std::vector<FilaPosicion>> posiciones;
    std::vector<Goleador> goleadores;
    std::vector<PlantillaEquipo> equipos;
    std::vector<std::vector<FilaCuadrangular>> playoffs;
    Competencias competencias;
};

Estado& estado();

}  // namespace cargarData::detalle

#pragma once
// The state of cargarData in one place, for the module's own files only.
#include <string>
#include <vector>

#include "data/cargarData.h"
#include "engine/core/Widgets.h"
#include "engine/services/Http.h"

namespace cargarData::detalle {

// What the optional keys of the fixtures document fill; a load replaces all of it.
struct Competencias {
    std::vector<std::vector<FilaPosicion>> posiciones_champions;
    std::vector<Goleador> goleadores_champions;
    std::vector<std::vector<FilaPosicion>> posiciones_libertadores;
    std::vector<Goleador> goleadores_libertadores;
    std::vector<Goleador> goleadores_sudamericana;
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

    // The load under way.
    bool cargando = false;
    std::string idioma_carga;              // read when the load started
    engine::http::RequestId peticion = 0;  // the most recent request, for cancel
    engine::AlertId alerta = 0;
};

Estado& estado();

}  // namespace cargarData::detalle

#pragma once
// The state of cargarData in one place, for the module's own files only.
#include <string>
#include <vector>

#include "data/cargarData.h"
#include "engine/core/Widgets.h"
#include "engine/services/Http.h"

namespace cargarData::detalle {

struct Estado {
    std::vector<DiaPartidos> dias;
    std::vector<Partido> partidos;
    std::vector<std::vector<FilaPosicion>> posiciones;
    std::vector<Goleador> goleadores;
    std::vector<PlantillaEquipo> equipos;
    std::vector<ValorFeed> playoffs;

    // The load under way.
    bool cargando = false;
    std::string idioma_carga;              // read when the load started
    engine::http::RequestId peticion = 0;  // the most recent request, for cancel
    engine::http::RequestId descarga = 0;  // the bracket picture, which outlives its load
    engine::AlertId alerta = 0;
    bool completa = false;  // a load of this run completed: there is a model to go back to
    OyenteCarga oyente;
};

Estado& estado();

}  // namespace cargarData::detalle

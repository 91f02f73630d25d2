#pragma once
// The state of cargarData in one place, for the module's own files only.
#include <optional>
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
    std::string idioma_carga;                         // read when the load started
    engine::http::RequestId peticion = 0;             // the fixtures
    engine::http::RequestId peticion_plantillas = 0;  // the squads
    engine::http::RequestId descarga = 0;             // the bracket picture, which outlives its load
    // The three are asked for together; what comes in early waits for its turn, so the effects
    // keep the chain's order: fixtures, squads, picture.
    bool partidos_listos = false, plantillas_listas = false;
    std::optional<engine::http::Response> plantillas_en_espera;
    std::optional<engine::http::DownloadEvent> imagen_en_espera;
    engine::http::Headers cabeceras_partidos;  // of the fixtures answer: its validators
    std::string cuerpo_partidos;  // kept once the whole load is in, so a stored copy is a whole tournament
    engine::AlertId alerta = 0;
    bool completa = false;  // a load of this run completed: there is a model to go back to
    OyenteCarga oyente;
};

Estado& estado();

}  // namespace cargarData::detalle

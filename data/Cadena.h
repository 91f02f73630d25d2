#pragma once
// The download chain under the loading overlay: fixtures, squads and the bracket picture are asked
// for together, and each answer takes effect in that order (one that arrives early waits for the
// one before). The model on show stays until a new document has been parsed. The picture does
// not hold the load up: no screen needs it, so its failure is only logged. The other competitions'
// pictures (Cuadros.h) are asked for with them and play no part in the load. One load at a time: a
// call while one runs is ignored.
//
// The chain shows nothing: it tells its turns as events to whoever shows them (the shell: the
// overlay, the list, the error alert and its retry) and to whoever builds on them (the refresh).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/services/Http.h"

namespace cargarData {

void obtenerDatos();
void insertPartidos(const engine::http::Response& event);
void obtenerDatosPlantillas();
void insertPlantillas(const engine::http::Response& event);
void obtenerDatosFinalesAmerica();
void insertFinalesAmerica(const engine::http::DownloadEvent& event);

enum class Aviso {
    empieza,   // a load started: cover the screen
    lista,     // there is a model to show: the chain completed, or a failed load was given up
    sinDatos,  // given up with nothing to show: the update button is the way on
    fallo,     // a step failed: the error alert, whose buttons give up or retry
};

struct EventoCarga {
    Aviso aviso = Aviso::empieza;
    // With lista: the headers of this load's fixtures answer when the load completed; none when
    // a failed load was given up and an earlier model, or the stored tournament, is on show.
    std::optional<engine::http::Headers> cabeceras;
    // With lista after giving up on the stored tournament: when it was downloaded.
    std::optional<std::int64_t> datos_utc;
};

using OyenteCarga = std::function<void(const EventoCarga&)>;
// One listener a name, told in the order they first listened; a second call under a name
// replaces its listener, an empty one removes it.
void escucharCarga(const std::string& nombre, OyenteCarga oyente);

// The answers to the error alert: give up (back to the model on show, else nothing to show) or
// start the chain again from the fixtures. Both end the failed load first.
void abandonarCarga();
void reintentarCarga();

// The language read when the load started: its texts and its error alert use it.
const std::string& idiomaCarga();

// From obtenerDatos until the end of the chain or an answer to the error alert.
bool cargando();
// Forgets the load under way (its requests cancelled), for a fresh start in tests.
void reiniciarCadena();

inline constexpr const char* ruta_partidos = "/Apps/Plazoleta/fixtures_plazoleta.json";
inline constexpr const char* ruta_plantillas = "/Apps/Torneral/squads_copaamerica.json";
inline constexpr const char* ruta_finales = "/Apps/Plazoleta/img_copaamerica.png";
inline constexpr const char* archivo_finales = "img_copaamerica.png";

}  // namespace cargarData

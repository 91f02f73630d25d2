#pragma once
// The live refresh: while a match is on it asks for the fixtures again, quietly and as a
// conditional request, and tells whoever shows the model what changed. It never covers the
// screen nor shows an alert; a failure only waits longer and marks the app as offline.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/ReglasRefresco.h"
#include "engine/core/Runtime.h"
#include "engine/services/Http.h"

namespace Refresco {

// What a refresh changed in the model, told in the frame the document was parsed.
struct CambiosModelo {
    ReglasRefresco::Cambios partidos;
    bool posiciones = false;
    bool goleadores = false;
    bool plantillas = false;
    bool vacio() const { return partidos.vacio() && !posiciones && !goleadores && !plantillas; }
};
using OyenteCambios = std::function<void(const CambiosModelo&)>;
// One listener per name: a screen listens under its own, and a second call replaces the first.
// An empty listener removes it.
void escucharCambios(const std::string& nombre, OyenteCambios oyente);

struct Conexion {
    bool sin_conexion = false;               // the last attempt failed; until the next success
    std::optional<std::int64_t> datos_utc;   // the stored tournament on show: when it was downloaded
};
using OyenteConexion = std::function<void(const Conexion&)>;
void escucharConexion(OyenteConexion oyente);

// The download chain's turns, which conectar follows. A load starts: it takes over, the refresh
// stops. A load completed: the fixtures answer's validators make the next request conditional.
void detener();
void cargaCompleta(const engine::http::Headers& cabeceras_partidos);
// The chain failed and the user gave up: the model on show stays (the stored tournament with
// the moment it was downloaded, or the earlier load's), and the refresh goes on trying.
void seguirSinConexion(std::optional<std::int64_t> datos_utc);

// Follows the download chain and the device's pause and resume; the composition root calls it
// once per run, after the shell listens to the chain (the list is up before the refresh plans).
void conectar();

// Asks now, whatever the timer says (benchmarks).
void consultarAhora();
// Whether a refresh request is on the wire.
bool consultando();

// Forgets everything (a fresh start in tests).
void reiniciar();

}  // namespace Refresco

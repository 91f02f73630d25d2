// The download chain: three requests asked for together, their effects in the chain's order.
#include "data/Cadena.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/Configuracion.h"
#include "core/fileSqlite.h"
#include "core/traductor.h"
#include "data/Cuadros.h"
#include "data/Guardados.h"
#include "data/Lectores.h"
#include "data/Modelo.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Runtime.h"

namespace cargarData {
namespace {

struct Estado {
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
    bool completa = false;  // a load of this run completed: there is a model to go back to
    std::vector<std::pair<std::string, OyenteCarga>> oyentes;
};

Estado& estado() {
    static Estado e;
    return e;
}

// The picture lands under this name first, so that a bad body never replaces the last good one.
constexpr const char* archivo_descarga = "img_copaamerica.descarga.png";

std::string direccion(const char* ruta) {
    std::string base = Configuracion::actual().feed_base;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return engine::http::withQuery(base + ruta, "a", std::to_string(engine::utcNowMs() / 1000));
}

void avisar(EventoCarga evento) {
    // A copy: a listener may add or remove listeners.
    const auto oyentes = estado().oyentes;
    for (const auto& [nombre, oyente] : oyentes) oyente(evento);
}

void avisar(Aviso aviso) { avisar(EventoCarga{.aviso = aviso}); }

void fallo(const char* linea) {
    engine::log(linea);
    avisar(Aviso::fallo);
}

// The squads answer waits for the fixtures to be in; the picture's for the squads.
void llegaronPlantillas(const engine::http::Response& event) {
    auto& e = estado();
    e.peticion_plantillas = 0;
    if (e.partidos_listos)
        insertPlantillas(event);
    else
        e.plantillas_en_espera = event;
}

void llegoImagen(const engine::http::DownloadEvent& event) {
    auto& e = estado();
    if (event.phase != engine::http::DownloadPhase::ended || e.plantillas_listas)
        insertFinalesAmerica(event);
    else
        e.imagen_en_espera = event;
}

// A load that stops leaves nothing of its own behind: its other requests and a picture that came
// in but whose turn never came.
void descartarPendientes() {
    auto& e = estado();
    if (e.peticion_plantillas) engine::http::cancel(e.peticion_plantillas);
    if (e.descarga && !e.plantillas_listas) engine::http::cancel(e.descarga);
    if (!e.plantillas_listas) {
        if (e.descarga || e.imagen_en_espera) {
            std::error_code ec;
            std::filesystem::remove(engine::resolveImagePath(archivo_descarga, engine::Source::documents),
                                    ec);
        }
        e.descarga = 0;
    }
    e.peticion_plantillas = 0;
    e.plantillas_en_espera.reset();
    e.imagen_en_espera.reset();
}

void terminarCarga() {
    auto& e = estado();
    e.cargando = false;
    e.peticion = 0;
    e.completa = true;
    engine::log("Carga completa");
    fileSqlite::updateTablaParametros(1, 1);
    avisar({.aviso = Aviso::lista, .cabeceras = e.cabeceras_partidos});
}

// Given up with nothing of this run to show: the tournament as it was last downloaded, when a
// copy of it is kept.
bool mostrarGuardado() {
    auto& e = estado();
    e.cuerpo_partidos.clear();
    if (e.partidos_listos) {
        // This load's fixtures are in the model; the stored squads stand in for the ones that failed.
        if (!Guardados::leer(Guardados::Documento::partidos)) return false;
        std::optional<Guardados::Copia> plantillas = Guardados::leer(Guardados::Documento::plantillas);
        if (!plantillas) return false;
        const ResultadoCarga r = cargarPlantillas(plantillas->cuerpo);
        if (!r.ok) {
            Guardados::descartar(Guardados::Documento::plantillas, r.linea_log);
            return false;
        }
        e.completa = true;
        fileSqlite::updateTablaParametros(1, 1);
        avisar(Aviso::lista);
        return true;
    }
    OpcionesCarga op;
    op.idioma = e.idioma_carga;
    op.recordatorios = fileSqlite::consultarTablaNotificaciones() == 1;
    op.ahora_utc = engine::utcNowMs() / 1000;
    std::optional<Guardados::TorneoGuardado> guardado = Guardados::cargarTorneo(op);
    if (!guardado) return false;
    engine::notifications::replaceAll(guardado->recordatorios);
    e.completa = true;
    fileSqlite::updateTablaParametros(1, 1);
    avisar({.aviso = Aviso::lista, .datos_utc = guardado->descargado_utc});
    return true;
}

// The failed load ends: its requests cancelled, whatever it still had running dropped.
void terminarFallida() {
    auto& e = estado();
    engine::http::cancel(e.peticion);
    e.peticion = 0;
    descartarPendientes();
    cancelarCuadrosCompetencias();
    e.cargando = false;
}

}  // namespace

void escucharCarga(const std::string& nombre, OyenteCarga oyente) {
    auto& oyentes = estado().oyentes;
    auto it = std::find_if(oyentes.begin(), oyentes.end(), [&](const auto& o) { return o.first == nombre; });
    if (!oyente) {
        if (it != oyentes.end()) oyentes.erase(it);
    } else if (it != oyentes.end()) {
        it->second = std::move(oyente);
    } else {
        oyentes.emplace_back(nombre, std::move(oyente));
    }
}

const std::string& idiomaCarga() { return estado().idioma_carga; }

bool cargando() { return estado().cargando; }

void reiniciarCadena() {
    auto& e = estado();
    if (e.peticion) engine::http::cancel(e.peticion);
    if (e.peticion_plantillas) engine::http::cancel(e.peticion_plantillas);
    if (e.descarga) engine::http::cancel(e.descarga);
    cancelarCuadrosCompetencias();
    e.cargando = false;
    e.completa = false;
    e.idioma_carga.clear();
    e.peticion = 0;
    e.peticion_plantillas = 0;
    e.descarga = 0;
    e.partidos_listos = e.plantillas_listas = false;
    e.plantillas_en_espera.reset();
    e.imagen_en_espera.reset();
    e.cabeceras_partidos.clear();
    e.cuerpo_partidos.clear();
}

void obtenerDatos() {
    auto& e = estado();
    if (e.cargando) {
        engine::log("Carga en curso: obtenerDatos ignorado");
        return;
    }
    e.cargando = true;
    e.cuerpo_partidos.clear();
    e.idioma_carga = traductor::consultarIdioma();
    // This load fetches its own picture.
    if (e.descarga) engine::http::cancel(e.descarga);
    e.descarga = 0;
    e.partidos_listos = e.plantillas_listas = false;
    e.plantillas_en_espera.reset();
    e.imagen_en_espera.reset();
    avisar(Aviso::empieza);
    e.peticion = engine::http::get(direccion(ruta_partidos), insertPartidos);
    obtenerDatosPlantillas();
    obtenerDatosFinalesAmerica();
    obtenerCuadrosCompetencias(direccion);
}

void insertPartidos(const engine::http::Response& event) {
    auto& e = estado();
    if (event.isError) return fallo("Network error!");
    if (!event.body || *event.body == "null") return fallo("Datos nulos");

    OpcionesCarga op;
    op.idioma = e.idioma_carga;
    op.recordatorios = fileSqlite::consultarTablaNotificaciones() == 1;
    op.ahora_utc = engine::utcNowMs() / 1000;
    ResultadoPartidos r = cargarPartidos(*event.body, op);
    if (!r.ok) {
        avisar(Aviso::fallo);  // cargarPartidos wrote the reason
        return;
    }
    engine::notifications::replaceAll(r.recordatorios);
    const auto [dias, partidos] = retornarPartidos();
    engine::log("Partidos cargados: " + std::to_string(partidos.size()) + " en " + std::to_string(dias.size()) +
                " días; posiciones: " + std::to_string(retornarPosiciones().size()) +
                " grupos; goleadores: " + std::to_string(retornarGoleadores().size()) +
                "; recordatorios: " + std::to_string(r.recordatorios.size()));
    e.cuerpo_partidos = *event.body;
    e.cabeceras_partidos = event.headers;
    e.peticion = 0;
    e.partidos_listos = true;
    if (auto plantillas = std::exchange(e.plantillas_en_espera, std::nullopt)) insertPlantillas(*plantillas);
}

void obtenerDatosPlantillas() {
    estado().peticion_plantillas = engine::http::get(direccion(ruta_plantillas), llegaronPlantillas);
}

void insertPlantillas(const engine::http::Response& event) {
    if (event.isError) return fallo("Network error!");
    if (!event.body || *event.body == "null") return fallo("Datos nulos");
    if (!cargarPlantillas(*event.body).ok) {
        avisar(Aviso::fallo);
        return;
    }
    auto& e = estado();
    const std::int64_t ahora = engine::utcNowMs() / 1000;
    Guardados::guardar(Guardados::Documento::partidos, std::exchange(e.cuerpo_partidos, {}), ahora);
    Guardados::guardar(Guardados::Documento::plantillas, *event.body, ahora);
    engine::log("Plantillas cargadas: " + std::to_string(retornarEquipos().size()));
    e.plantillas_listas = true;
    terminarCarga();
    if (auto imagen = std::exchange(e.imagen_en_espera, std::nullopt)) insertFinalesAmerica(*imagen);
}

void obtenerDatosFinalesAmerica() {
    estado().descarga = engine::http::download(direccion(ruta_finales), archivo_descarga, llegoImagen);
}

// The picture of an earlier load stays until a good one replaces it.
void insertFinalesAmerica(const engine::http::DownloadEvent& event) {
    if (event.phase == engine::http::DownloadPhase::progress && !event.isError) return;
    if (event.phase == engine::http::DownloadPhase::began && !event.isError) {
        engine::log("Image download started");
        return;
    }
    estado().descarga = 0;
    if (event.isError) {
        engine::log("Image download error!");
        return;
    }
    if (!colocarCuadro(archivo_descarga, archivo_finales)) engine::log("Image download error!");
}

void reintentarCarga() {
    terminarFallida();
    // The model on show stays until the new documents are in.
    fileSqlite::updateTablaParametros(0, 1);
    obtenerDatos();
}

void abandonarCarga() {
    terminarFallida();
    if (estado().completa) {
        fileSqlite::updateTablaParametros(1, 1);
        avisar(Aviso::lista);
    } else if (!mostrarGuardado()) {
        avisar(Aviso::sinDatos);
    }
}

}  // namespace cargarData

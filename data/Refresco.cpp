/*
 * Keeps the fixtures current after a load: a timer leads to a conditional request, its answer is
 * applied to the model, and the next timer is planned from the outcome. Control runs from
 * programar to consultar, llego and aplicar, then back to programar. The loop's state sits in one
 * static Estado reached through st(), where an id of 0 means there is nothing to cancel. The start
 * of a download stops the loop, and its end starts it again, with validators after a completed
 * load and without them after one that was given up.
 */
#include "data/Refresco.h"

#include <map>
#include <utility>
#include <vector>

#include "core/Configuracion.h"
#include "core/fileSqlite.h"
#include "core/traductor.h"
#include "data/Cadena.h"
#include "data/Guardados.h"
#include "data/Lectores.h"
#include "data/Modelo.h"
#include "data/ReglasGoles.h"
#include "engine/core/Log.h"
#include "engine/services/Notifications.h"

namespace Refresco {
namespace {

struct Estado {
    bool activo = false;  // a model is on show and the chain is not running
    int fallos = 0;       // in a row
    // Sent back with the next request; an empty one leaves its header out, so with both empty the
    // whole document is asked for.
    std::string etag, ultima_modificacion;
    engine::TimerId temporizador = 0;
    engine::http::RequestId peticion = 0;
    engine::http::RequestId peticion_plantillas = 0;
    // The stored tournament is on show: the first success also brings squads and picture.
    bool completar = false;
    Conexion conexion;
    std::map<std::string, OyenteCambios> oyentes;
    OyenteConexion oyente_conexion;
    engine::PhaseListenerId fase = 0;
};

Estado& st() {
    static Estado e;
    return e;
}

// The routes begin with a slash, so the base must lose its own: "feed//" and "/Apps/x" join as
// "feed/Apps/x".
std::string direccion(const char* ruta) {
    std::string base = Configuracion::actual().feed_base;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // No cache breaker: the validators say whether the document changed, and a cache in front of
    // the feed may answer for it.
    return base + ruta;
}

std::int64_t ahora() { return engine::utcNowMs() / 1000; }

void avisarConexion() {
    if (st().oyente_conexion) st().oyente_conexion(st().conexion);
}

// Tells the listener only when something changes: a second failure in a row is silent, while a
// success still counts as a change if a stored moment is set, because the model on show is then no
// longer the stored one.
void cambiarConexion(bool sin_conexion) {
    Estado& e = st();
    if (e.conexion.sin_conexion == sin_conexion && (sin_conexion || !e.conexion.datos_utc)) return;
    e.conexion.sin_conexion = sin_conexion;
    if (!sin_conexion) e.conexion.datos_utc.reset();
    avisarConexion();
}

void avisarCambios(const CambiosModelo& c) {
    if (c.vacio()) return;
    // A copy: a listener may register or leave while it is told.
    const auto oyentes = st().oyentes;
    for (const auto& [nombre, oyente] : oyentes) oyente(c);
}

void cancelarTemporizador() {
    Estado& e = st();
    if (e.temporizador) engine::cancelTimer(e.temporizador);
    e.temporizador = 0;
}

void cancelarPeticiones() {
    Estado& e = st();
    if (e.peticion) engine::http::cancel(e.peticion);
    if (e.peticion_plantillas) engine::http::cancel(e.peticion_plantillas);
    e.peticion = e.peticion_plantillas = 0;
}

void consultar();

// A repeating timer cancelled at its first step: the wait counts as a match clock does, never as
// the app being busy, so an app waiting for the next refresh is idle.
void programar() {
    Estado& e = st();
    cancelarTemporizador();
    // While a request is out no timer is needed, since llego plans again when it ends; after a
    // pause, alCambiarFase takes the loop up again.
    if (!e.activo || engine::appPaused() || e.peticion) return;
    const auto espera = ReglasRefresco::proximaConsulta(cargarData::retornarPartidos().second, ahora(), e.fallos,
                                                        Configuracion::refrescoSegundos());
    // With nothing to come no timer is left, and the loop rests until a resume, another load or
    // consultarAhora.
    if (!espera) return;
    // At least one second, so a period of 0 cannot make the loop spin; a wait of 30 becomes 30000
    // ms.
    const engine::Millis ms = std::max<std::int64_t>(1, *espera) * 1000;
    e.temporizador = engine::timerAfter(
        ms,
        [](int) {
            cancelarTemporizador();
            consultar();
        },
        0);
}

// Raises the count that lengthens the next wait but plans nothing itself: llego does that once,
// whichever branch failed.
void fallo(const std::string& motivo) {
    Estado& e = st();
    ++e.fallos;
    engine::log("Refresco fallido (" + std::to_string(e.fallos) + "): " + motivo);
    cambiarConexion(true);
}

// Cells are compared as the feed sent them, so the number 3 and the text "3" make two different
// rows.
bool mismaFila(const cargarData::FilaPosicion& a, const cargarData::FilaPosicion& b) {
    using ReglasRefresco::mismoValor;
    return a.posicion == b.posicion && a.equipos == b.equipos && mismoValor(a.partidos_jugados, b.partidos_jugados) &&
           mismoValor(a.goles_favor, b.goles_favor) && mismoValor(a.goles_contra, b.goles_contra) &&
           mismoValor(a.diferencia_gol, b.diferencia_gol) && mismoValor(a.puntos, b.puntos);
}

// Order matters: the same rows in other places, or the same groups swapped, count as a change.
bool mismasPosiciones(const std::vector<std::vector<cargarData::FilaPosicion>>& a,
                      const std::vector<std::vector<cargarData::FilaPosicion>>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t g = 0; g < a.size(); ++g) {
        if (a[g].size() != b[g].size()) return false;
        for (std::size_t i = 0; i < a[g].size(); ++i)
            if (!mismaFila(a[g][i], b[g][i])) return false;
    }
    return true;
}

bool mismosGoleadores(const std::vector<cargarData::Goleador>& a, const std::vector<cargarData::Goleador>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].jugador != b[i].jugador || a[i].equipo != b[i].equipo || a[i].cantidad_goles != b[i].cantidad_goles)
            return false;
    return true;
}

// One alert per goal the document brought, matches paired by kick-off, stage and teams: a
// match that was not there before brings none.
void alertarGoles(const std::vector<cargarData::Partido>& antes, const std::vector<cargarData::Partido>& ahora_) {
    if (fileSqlite::consultarTablaNotificaciones() != 1) return;
    const std::string idioma = traductor::consultarIdioma();
    for (const auto& p : ahora_) {
        for (const auto& a : antes) {
            if (a.inicio_utc != p.inicio_utc || a.fase != p.fase || a.eq_local != p.eq_local ||
                a.eq_visitante != p.eq_visitante)
                continue;
            for (const ReglasGoles::Gol& g : ReglasGoles::golesNuevos(a, p))
                engine::notifications::present(ReglasGoles::textoAlerta(idioma, p, g), 0);
            // Only the first earlier match that pairs is used, so a repeated entry in the old list
            // cannot alert twice for the same goal.
            break;
        }
    }
}

void plantillasLlegaron(const engine::http::Response& r) {
    st().peticion_plantillas = 0;
    if (r.isError || !r.body) return;  // the squads on show stay; logged by the HTTP service
    if (!cargarData::cargarPlantillas(*r.body).ok) return;
    // Kept only after it parsed, so a body that cannot be loaded does not replace the stored one.
    Guardados::guardar(Guardados::Documento::plantillas, *r.body, ahora());
    CambiosModelo c;
    c.plantillas = true;
    avisarCambios(c);
}

// Squads and the bracket picture, quietly: what changes them is a knock-out match ending.
void pedirPlantillasEImagen() {
    Estado& e = st();
    // The earlier request gives way to the new one, which leaves a single squads answer to wait
    // for and one id to track.
    if (e.peticion_plantillas) engine::http::cancel(e.peticion_plantillas);
    e.peticion_plantillas = engine::http::get(direccion(cargarData::ruta_plantillas), plantillasLlegaron);
    cargarData::obtenerDatosFinalesAmerica();
}

// The validators are taken only with a document that parsed: a bad one is asked for again whole.
void aplicar(const std::string& cuerpo, const engine::http::Response& respuesta) {
    Estado& e = st();
    // These three must be copies taken before cargarPartidos: the model hands out references to
    // its own lists, and through those the old and new state would be the same and no change would
    // be found.
    const std::vector<cargarData::Partido> antes = cargarData::retornarPartidos().second;
    const auto posiciones_antes = cargarData::retornarPosiciones();
    const auto goleadores_antes = cargarData::retornarGoleadores();

    cargarData::OpcionesCarga op;
    op.idioma = traductor::consultarIdioma();
    op.recordatorios = fileSqlite::consultarTablaNotificaciones() == 1;
    op.ahora_utc = ahora();
    cargarData::ResultadoPartidos r = cargarData::cargarPartidos(cuerpo, op);
    if (!r.ok) return fallo(r.linea_log);  // the model on show stays
    e.etag = respuesta.header("ETag").value_or("");
    e.ultima_modificacion = respuesta.header("Last-Modified").value_or("");
    e.fallos = 0;
    cambiarConexion(false);
    Guardados::guardar(Guardados::Documento::partidos, cuerpo, op.ahora_utc);
    // The whole set is swapped, so a reminder for a match that moved or left the fixtures does not
    // linger.
    engine::notifications::replaceAll(r.recordatorios);

    const std::vector<cargarData::Partido>& ahora_ = cargarData::retornarPartidos().second;
    CambiosModelo c;
    c.partidos = ReglasRefresco::compararPartidos(antes, ahora_);
    c.posiciones = !mismasPosiciones(posiciones_antes, cargarData::retornarPosiciones());
    c.goleadores = !mismosGoleadores(goleadores_antes, cargarData::retornarGoleadores());
    engine::log("Refresco: " + std::to_string(c.partidos.partidos.size()) + " partidos cambiados" +
                (c.partidos.estructura ? ", lista nueva" : ""));
    alertarGoles(antes, ahora_);
    // Read and cleared in one step, so squads and picture are fetched for this reason once, at the
    // first document applied after the stored tournament was shown.
    const bool completar = std::exchange(e.completar, false);
    if (completar || ReglasRefresco::terminoEliminatoria(antes, ahora_)) pedirPlantillasEImagen();
    avisarCambios(c);
}

void llego(const engine::http::Response& r) {
    Estado& e = st();
    // Cleared before anything else, because programar refuses to plan while a request id is set
    // and the loop would end here.
    e.peticion = 0;
    if (r.isError) {
        fallo(r.errorMessage);
    } else if (r.notModified()) {
        // The server confirmed the document already held: model and validators stay, and only the
        // failure count and the offline mark are reset. This branch comes before the body test
        // because such an answer carries no body.
        e.fallos = 0;
        cambiarConexion(false);
    } else if (!r.body) {
        fallo("Datos nulos");
    } else {
        aplicar(*r.body, r);
    }
    // Each outcome ends here with its count already updated: a first failure plans 30 s ahead, a
    // success goes by the match times.
    programar();
}

void consultar() {
    Estado& e = st();
    if (!e.activo || engine::appPaused()) return;
    // A newer question replaces the one under way, so two answers never compete to update the
    // model.
    if (e.peticion) engine::http::cancel(e.peticion);
    engine::http::RequestOptions o;
    if (!e.etag.empty()) o.headers.push_back({"If-None-Match", e.etag});
    if (!e.ultima_modificacion.empty()) o.headers.push_back({"If-Modified-Since", e.ultima_modificacion});
    e.peticion = engine::http::get(direccion(cargarData::ruta_partidos), o, llego);
}

void alCambiarFase(engine::AppPhase fase) {
    Estado& e = st();
    if (fase == engine::AppPhase::paused) {
        // Only the fixtures request is dropped on pause; a squads request is left to finish.
        // Setting the id to 0 lets programar plan again later.
        cancelarTemporizador();
        if (e.peticion) engine::http::cancel(e.peticion);
        e.peticion = 0;
        return;
    }
    // Back in front: what happened meanwhile is asked for at once.
    if (e.activo) consultar();
}

}  // namespace

void escucharCambios(const std::string& nombre, OyenteCambios oyente) {
    if (oyente)
        st().oyentes[nombre] = std::move(oyente);
    else
        st().oyentes.erase(nombre);
}

void escucharConexion(OyenteConexion oyente) { st().oyente_conexion = std::move(oyente); }

// Clearing activo also blocks programar and consultar until cargaCompleta or seguirSinConexion
// sets it again. Listeners, validators and the connection state are kept.
void detener() {
    Estado& e = st();
    e.activo = false;
    cancelarTemporizador();
    cancelarPeticiones();
}

void cargaCompleta(const engine::http::Headers& cabeceras_partidos) {
    Estado& e = st();
    e.etag = engine::http::findHeader(cabeceras_partidos, "ETag").value_or("");
    e.ultima_modificacion = engine::http::findHeader(cabeceras_partidos, "Last-Modified").value_or("");
    e.activo = true;
    e.fallos = 0;
    // The completed chain asked for squads and picture itself, so the next success need not.
    e.completar = false;
    cambiarConexion(false);
    programar();
}

void seguirSinConexion(std::optional<std::int64_t> datos_utc) {
    Estado& e = st();
    e.activo = true;
    // At least one failure is counted, so the backoff applies: 0 becomes 1 and waits 30 s, while 4
    // stays 4 and waits 300 s.
    e.fallos = std::max(e.fallos, 1);
    // Without validators the next good answer brings a full document; a "not modified" would clear
    // the offline mark without running aplicar, which completar depends on.
    e.etag.clear();
    e.ultima_modificacion.clear();
    // The stored tournament may still be what shows after a failed reload: its moment stays.
    e.completar = e.completar || datos_utc.has_value();
    // Set directly, not through cambiarConexion, which returns early when already offline and
    // would leave a new stored moment untold.
    e.conexion.sin_conexion = true;
    if (datos_utc) e.conexion.datos_utc = datos_utc;
    avisarConexion();
    programar();
}

void conectar() {
    Estado& e = st();
    // Dropping the earlier listener first keeps a repeated call from asking twice on each resume.
    if (e.fase) engine::removePhaseListener(e.fase);
    e.fase = engine::addPhaseListener(alCambiarFase);
    cargarData::escucharCarga("refresco", [](const cargarData::EventoCarga& evento) {
        if (evento.aviso == cargarData::Aviso::empieza) {
            detener();
        } else if (evento.aviso == cargarData::Aviso::lista) {
            // Headers come with a load that completed; their absence means the load was given up.
            if (evento.cabeceras)
                cargaCompleta(*evento.cabeceras);
            else
                seguirSinConexion(evento.datos_utc);
        }
    });
}

void consultarAhora() {
    cancelarTemporizador();
    consultar();
}

bool consultando() { return st().peticion != 0; }

void reiniciar() {
    Estado& e = st();
    cancelarTemporizador();
    cancelarPeticiones();
    if (e.fase) engine::removePhaseListener(e.fase);
    cargarData::escucharCarga("refresco", {});
    // Comes last: it wipes the ids that the cancellations above need.
    e = Estado{};
}

}  // namespace Refresco

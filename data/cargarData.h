#pragma once
// The model every screen draws from: matches by day and stage, standings, scorers and squads.
// It is built from the feed documents and lives until the next load.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/HoraLocal.h"
#include "data/ValorFeed.h"
#include "engine/services/Http.h"
#include "engine/services/Notifications.h"

namespace cargarData {

struct Partido {
    std::string eq_local;  // ASCII letters upper-cased, other bytes as sent
    std::string eq_visitante;
    ValorFeed resul_local;  // absent or null before the match
    ValorFeed resul_visit;
    std::string fecha;  // local date YYYY-MM-DD
    std::string hora;   // local time HH:MM:SS
    std::string estado;
    ValorFeed estadio;
    ValorFeed mensaje;
    ValorFeed siguiente_ronda;
    ValorFeed eventos;
    std::string fase;
    std::string fecha_detalles;  // " 04 Junio 2016"
    ValorFeed posesion;
    ValorFeed formacion_local;
    ValorFeed formacion_visitante;
    ValorFeed tv;
    ValorFeed penalties;
    std::int64_t inicio_utc = 0;  // kick-off, Unix seconds, for clocks and reminders
};

struct FaseDia {
    std::string stage;
    std::string fecha;
    std::string hora;              // local time of the stage's first match that day, in feed order
    std::vector<Partido> partido;  // stays empty: screens pair matches by date and stage
    std::string estado_partidos;   // written by the matches scene
};

struct DiaPartidos {
    std::string fecha;          // unique within the day list
    std::string fecha_formato;  // "Saturday 04, June 2016"
    std::string hora;           // local time of the day's first match, in feed order
    std::vector<FaseDia> fase;  // in order of first appearance in the feed
};

struct FilaPosicion {
    int posicion = 0;     // place in the feed's group, from 1
    std::string equipos;  // ASCII letters lower-cased
    ValorFeed partidos_jugados;
    ValorFeed goles_favor;  // number or numeric text
    ValorFeed goles_contra;
    ValorFeed diferencia_gol;  // as the feed gives it; never used for ordering
    ValorFeed puntos;
};

struct Goleador {
    std::string jugador;
    std::string equipo;
    int cantidad_goles = 0;
};

// The other competitions' tables, as a league's screen shows them: in the feed's order, values unchanged.
struct FilaReclasificacion {
    std::string equipo;  // ASCII letters lower-cased
    ValorFeed partidos_jugados;
    ValorFeed diferencia_gol;
    ValorFeed puntos;
};

struct FilaCociente {
    std::string equipo;
    ValorFeed total;         // points counted for the quotient
    ValorFeed total_juegos;  // matches counted for it
    ValorFeed cociente;
};

struct FilaCuadrangular {
    std::string equipo;
    ValorFeed partidos_jugados;
    ValorFeed goles_favor;  // number or numeric text
    ValorFeed goles_contra;
    ValorFeed puntos;
};

struct PlantillaEquipo {
    std::string equipo;
    std::string fecha;
    std::string porteros;  // empty: the squad is not published yet
    std::string defensas;
    std::string centrocampistas;
    std::string delanteros;
    // Whether the document held the field as a text: an absent position reads "" above, yet
    // its section shows no row at all, while an empty one shows one bare row.
    bool hay_porteros = true;
    bool hay_defensas = true;
    bool hay_centrocampistas = true;
    bool hay_delanteros = true;
};

// A match-start reminder as the notification service takes it.
using Recordatorio = engine::notifications::Scheduled;

// The model's own lists: screens read and may reorder them in place.
std::pair<std::vector<DiaPartidos>&, std::vector<Partido>&> retornarPartidos();
std::vector<std::vector<FilaPosicion>>& retornarPosiciones();
std::vector<Goleador>& retornarGoleadores();
std::vector<PlantillaEquipo>& retornarEquipos();
// The league's playoff groups (at most two), from the fixtures document's optional key.
std::vector<std::vector<FilaCuadrangular>>& retornarPlayoffs();

// The other competitions. The tournament's own are the lists above; the rest come from optional
// keys of the fixtures document (see README) and stay empty without them.
std::vector<std::vector<FilaPosicion>>& retornarPosicionesCopaAmerica();
std::vector<Goleador>& retornarGoleadoresCopaAmerica();
std::vector<std::vector<FilaPosicion>>& retornarPosicionesChampions();
std::vector<Goleador>& retornarGoleadoresChampions();
std::vector<std::vector<FilaPosicion>>& retornarPosicionesLibertadores();
std::vector<Goleador>& retornarGoleadoresLibertadores();
std::vector<Goleador>& retornarGoleadoresSudamericana();
// The league's general table (one group) and scorers.
std::vector<std::vector<FilaPosicion>>& retornarPosicionesColombia();
std::vector<Goleador>& retornarGoleadoresColombia();
std::vector<FilaReclasificacion>& retornarReclasificacion();
std::vector<FilaCociente>& retornarCociente();

// Empties the day, match and squad lists.
void resetArrays();
// Empties everything, as at the start of a run.
void reiniciarModelo();

struct OpcionesCarga {
    std::string idioma;          // read when the load started
    bool recordatorios = true;   // the reminder setting is 1
    std::int64_t ahora_utc = 0;  // now, Unix seconds
    FuenteDesfase desfase;       // empty: the system's time-zone rules
};

struct ResultadoCarga {
    bool ok = false;
    std::string linea_log;  // when not ok: the line already written to the log
};

struct ResultadoPartidos : ResultadoCarga {
    // For the whole load: cancel all, then schedule these. Empty when not ok.
    std::vector<Recordatorio> recordatorios;
};

// The fixtures document: matches, days and stages, standings, scorers and the reminders to schedule.
// A body that cannot serve (absent, "null", not JSON, no fixtures array) leaves the model as it was.
ResultadoPartidos cargarPartidos(std::string_view cuerpo, const OpcionesCarga& opciones);

// The squads document, under the same rule.
ResultadoCarga cargarPlantillas(std::string_view cuerpo);

// The download chain under the loading overlay: fixtures, squads and the bracket picture are asked
// for together, and each answer takes effect in that order (one that arrives early waits for the
// one before). The model on show stays until a new document has been parsed. The picture does
// not hold the load up: no screen needs it, so its failure is only logged. One load at a time: a
// call while one runs is ignored.
void obtenerDatos();
void insertPartidos(const engine::http::Response& event);
void obtenerDatosPlantillas();
void insertPlantillas(const engine::http::Response& event);
void obtenerDatosFinalesAmerica();
void insertFinalesAmerica(const engine::http::DownloadEvent& event);

// The error alert of a failed step, in the load's language; its buttons go to updateApp.
void alertaError();
// 1 = "OK" (give up: back to the list when an earlier load completed, else the error scene),
// 2 = retry; anything else (no press) does nothing.
void updateApp(int boton);

// What a load tells whoever shows it; the chain itself knows no overlay, tab or scene.
enum class Aviso {
    empieza,   // a load started: cover the screen
    lista,     // there is a model to show: the chain completed, or a failed refresh was given up
    sinDatos,  // given up with nothing to show: the update button is the way on
};
using OyenteCarga = std::function<void(Aviso)>;
void escucharCarga(OyenteCarga oyente);

// From obtenerDatos until the end of the chain or a button of the error alert.
bool cargando();
// Forgets the load under way (its request cancelled), for a fresh start in tests.
void reiniciarCadena();

inline constexpr const char* ruta_partidos = "/Apps/Plazoleta/fixtures_plazoleta.json";
inline constexpr const char* ruta_plantillas = "/Apps/Torneral/squads_copaamerica.json";
inline constexpr const char* ruta_finales = "/Apps/Plazoleta/img_copaamerica.png";
inline constexpr const char* archivo_finales = "img_copaamerica.png";

}  // namespace cargarData

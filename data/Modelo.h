#pragma once
// The model every screen draws from: matches by day and stage, standings, scorers and squads.
// It is built from the feed documents and lives until the next load.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/ValorFeed.h"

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

}  // namespace cargarData

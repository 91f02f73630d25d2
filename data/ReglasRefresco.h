#pragma once
// When the live refresh asks the feed again, and what a new fixtures document changed: plain
// values in, plain values out, no display objects.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/Modelo.h"

namespace ReglasRefresco {

// A match counts as on from this long before its kick-off.
inline constexpr std::int64_t antes_del_inicio_s = 10 * 60;
// A match the feed still calls scheduled counts as on for this long after its kick-off: the
// feed may be late to say it started, never this late.
inline constexpr std::int64_t tras_el_inicio_s = 3 * 60 * 60;

// "LIVE", "EXTRATIME" and "PENALTIES".
bool enVivo(std::string_view estado);

// A match is live, or kicks off within antes_del_inicio_s.
bool hayPartidoEnJuego(const std::vector<cargarData::Partido>& partidos, std::int64_t ahora_utc);

// After the n-th failure in a row (from 1): 30, 60, 120 s, then every 5 minutes.
std::int64_t esperaTrasFallo(int fallos);

// Seconds until the next refresh: the backoff after failures, else the period while a match is
// on, else until the next match is antes_del_inicio_s from kick-off; none when nothing is to come.
std::optional<std::int64_t> proximaConsulta(const std::vector<cargarData::Partido>& partidos,
                                            std::int64_t ahora_utc, int fallos, int periodo_s);

// A stage of the group phase ("Fase de Grupos", "Group A"); every other stage is a knock-out.
bool esFaseDeGrupos(std::string_view fase);

// A knock-out match of ahora is finished that was not finished before: the squads and the
// bracket picture are worth asking for again. Matches pair by teams-free identity: stage and
// kick-off instant.
bool terminoEliminatoria(const std::vector<cargarData::Partido>& antes,
                         const std::vector<cargarData::Partido>& ahora);

// What a new document changed in the match list.
struct Cambios {
    // The list no longer lines up with the one drawn (a match more or less, another day, stage or
    // kick-off at some place): it must be drawn again as a whole.
    bool estructura = false;
    // Places (from 1) whose match shows something new: teams, score, status, message, the next
    // round's side, events, shoot-out, possession, line-ups, channel, stadium.
    std::vector<int> partidos;
    bool vacio() const { return !estructura && partidos.empty(); }
};
Cambios compararPartidos(const std::vector<cargarData::Partido>& antes,
                         const std::vector<cargarData::Partido>& ahora);

// Same feed values (both absent, or equal JSON).
bool mismoValor(const cargarData::ValorFeed& a, const cargarData::ValorFeed& b);

}  // namespace ReglasRefresco

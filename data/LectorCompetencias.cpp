// The tables of the other competitions, from optional keys of the fixtures document. None of them
// is needed for a load: an absent key leaves its screen empty, an unreadable one too, with a line.
#include <string>

#include "core/Textos.h"
#include "data/LectorDocumento.h"
#include "data/Modelo.h"
#include "data/NodoFeed.h"
#include "engine/core/Log.h"

namespace cargarData::detalle {
namespace {

using nlohmann::json;

inline constexpr const char* clave_posiciones_champions = "standingsChampions";
inline constexpr const char* clave_goleadores_champions = "topScorersChampions";
inline constexpr const char* clave_posiciones_libertadores = "standingsLibertadores";
inline constexpr const char* clave_goleadores_libertadores = "topScorersLibertadores";
inline constexpr const char* clave_goleadores_sudamericana = "topScorersSudamericana";
inline constexpr const char* clave_posiciones_colombia = "standingsColombia";
inline constexpr const char* clave_goleadores_colombia = "topScorersColombia";
inline constexpr const char* clave_reclasificacion = "reclassificationColombia";
inline constexpr const char* clave_cociente = "quotientColombia";
inline constexpr const char* clave_playoffs = "playoffsColombia";

// Gives a pointer into documento, so readers can move values out of it. A null pointer means the
// key is absent; a key holding a JSON null gives a valid pointer, and is later reported as not
// being a list by the readers below that check for one.
json* valorDe(json& documento, const char* clave) {
    const auto it = documento.find(clave);
    return it == documento.end() ? nullptr : &*it;
}

// The team name of a row, A to Z lower-cased; empty when the row has no text there.
std::string equipoDe(json& fila) {
    const auto it = fila.find("teamName");
    // Text is tested before get, which would throw on another type. The name is copied, so the row
    // keeps its own.
    if (it == fila.end() || !it->is_string()) return {};
    return Textos::minusculasAscii(it->get<std::string>());
}

// Rows of one list of objects with a team name; others are left out and counted.
template <typename Fila, typename Llenar>
std::vector<Fila> filasDe(json& lista, const std::string& donde, Omitidos& omitidos, Llenar llenar) {
    std::vector<Fila> filas;
    // A value of the wrong type gets its own log line at once, since there are no rows to count;
    // the caller receives an empty list.
    if (!lista.is_array()) {
        engine::log(donde + " no es una lista");
        return filas;
    }
    for (std::size_t i = 0; i < lista.size(); ++i) {
        json& f = lista[i];
        // Rows that are not objects take the same path as rows without a name: both end with an
        // empty equipo. A name that is present but "" is left out too.
        std::string equipo = f.is_object() ? equipoDe(f) : std::string();
        if (equipo.empty()) {
            // Counted under one reason per list instead of logged per row, so thirty bad rows add
            // one entry to the final summary.
            omitidos.contar(donde + ", teamName no es un texto");
            continue;
        }
        Fila fila;
        fila.equipo = std::move(equipo);
        // llenar fills only the columns that differ between row types; the team is already set. It
        // moves values out of f, so a row can be read only once.
        llenar(f, fila);
        filas.push_back(std::move(fila));
    }
    return filas;
}

std::vector<FilaReclasificacion> reclasificacion(json* valor, Omitidos& omitidos) {
    if (!valor) return {};
    // Only the team name decides whether a row stays. A missing number is left as an absent value
    // in its field, and the row is kept.
    return filasDe<FilaReclasificacion>(*valor, clave_reclasificacion, omitidos, [](json& f, FilaReclasificacion& r) {
        r.partidos_jugados = tomar(f, "playedGames");
        r.diferencia_gol = tomar(f, "goalDifference");
        r.puntos = tomar(f, "points");
    });
}

std::vector<FilaCociente> cociente(json* valor, Omitidos& omitidos) {
    if (!valor) return {};
    return filasDe<FilaCociente>(*valor, clave_cociente, omitidos, [](json& f, FilaCociente& c) {
        // The feed's "points" and "playedGames" go to total and total_juegos here, not to the
        // field names used by the other tables.
        c.total = tomar(f, "points");
        c.total_juegos = tomar(f, "playedGames");
        c.cociente = tomar(f, "quotient");
    });
}

std::vector<std::vector<FilaCuadrangular>> playoffs(json* valor, Omitidos& omitidos) {
    std::vector<std::vector<FilaCuadrangular>> grupos;
    if (!valor) return grupos;
    if (!valor->is_array()) {
        engine::log(std::string(clave_playoffs) + " no es una lista");
        return grupos;
    }
    for (std::size_t g = 0; g < valor->size(); ++g) {
        // Groups are numbered from 1 in messages, so the element at index 0 is reported as
        // "playoffsColombia 1".
        const std::string donde = std::string(clave_playoffs) + " " + std::to_string(g + 1);
        // A group that is not a list still adds an empty entry, which keeps the later groups at
        // their own positions.
        grupos.push_back(filasDe<FilaCuadrangular>((*valor)[g], donde, omitidos, [](json& f, FilaCuadrangular& c) {
            c.partidos_jugados = tomar(f, "playedGames");
            c.goles_favor = tomar(f, "goals");
            c.goles_contra = tomar(f, "goalsAgainst");
            c.puntos = tomar(f, "points");
        }));
    }
    return grupos;
}

std::vector<std::vector<FilaPosicion>> posiciones(json& documento, const char* clave, Omitidos& omitidos) {
    json* valor = valorDe(documento, clave);
    // The null test stays here so that an absent key gives an empty table without going into the
    // row reader.
    return valor ? construirPosiciones(valor, omitidos, clave) : std::vector<std::vector<FilaPosicion>>{};
}

std::vector<Goleador> goleadores(json& documento, const char* clave, Omitidos& omitidos) {
    json* valor = valorDe(documento, clave);
    // Same rule as for the tables: absent gives an empty list, and anything present is judged by
    // the row reader, with its omissions added to the shared count.
    return valor ? construirGoleadores(valor, omitidos, clave) : std::vector<Goleador>{};
}

}  // namespace

void cargarCompetencias(json& documento) {
    // One counter is shared by all the reads below, so their omitted rows end up in a single line.
    Omitidos omitidos;
    // Every list is assigned whole, even when its key is absent, so no rows of an earlier load
    // remain beside the new ones. The reads take values out of documento, which should not be used
    // for these keys afterwards.
    retornarPosicionesChampions() = posiciones(documento, clave_posiciones_champions, omitidos);
    retornarGoleadoresChampions() = goleadores(documento, clave_goleadores_champions, omitidos);
    retornarPosicionesLibertadores() = posiciones(documento, clave_posiciones_libertadores, omitidos);
    retornarGoleadoresLibertadores() = goleadores(documento, clave_goleadores_libertadores, omitidos);
    retornarGoleadoresSudamericana() = goleadores(documento, clave_goleadores_sudamericana, omitidos);
    retornarPosicionesColombia() = posiciones(documento, clave_posiciones_colombia, omitidos);
    retornarGoleadoresColombia() = goleadores(documento, clave_goleadores_colombia, omitidos);
    retornarReclasificacion() = reclasificacion(valorDe(documento, clave_reclasificacion), omitidos);
    retornarCociente() = cociente(valorDe(documento, clave_cociente), omitidos);
    retornarPlayoffs() = playoffs(valorDe(documento, clave_playoffs), omitidos);
    // Must come after the last read; rows counted later would not appear in the line.
    omitidos.registrar("Otras competiciones");
}

}  // namespace cargarData::detalle

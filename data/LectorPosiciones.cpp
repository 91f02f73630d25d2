/*
 * Builds sorted standings and scorer lists from JSON values already decoded. Each row is checked
 * in full before anything is moved out of it, so a refused row is only counted, and the sort keys
 * are read as numbers before the feed's values pass to the model. A missing key or one that is not
 * a list is logged and gives an empty result, never an error for the caller.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Textos.h"
#include "data/LectorDocumento.h"
#include "data/NodoFeed.h"
#include "engine/core/Log.h"

namespace cargarData::detalle {
namespace {

using nlohmann::json;

using Textos::minusculasAscii;

// Points into the object without copying. A key that holds null still gives a pointer, so callers
// must check the type as well.
const json* buscar(const json& objeto, const char* clave) {
    const auto it = objeto.find(clave);
    return it == objeto.end() ? nullptr : &*it;
}

std::optional<double> numeroEn(const json& objeto, const char* clave) {
    const json* v = buscar(objeto, clave);
    return v ? numeroDe(*v) : std::nullopt;
}

// Stricter than numeroEn: a text such as "7" is refused here though numeroEn takes it. Points and
// a scorer's goals go through this one, a row's goals for and against through the other.
std::optional<double> numeroJsonEn(const json& objeto, const char* clave) {
    const json* v = buscar(objeto, clave);
    if (!v || !v->is_number()) return std::nullopt;
    return numeroDe(*v);
}

// The keys sit beside the row as plain numbers, because the row itself carries the feed's values,
// which may be numeric texts.
struct FilaOrdenable {
    double puntos, diferencia, goles;
    FilaPosicion fila;
};

}  // namespace

std::vector<std::vector<FilaPosicion>> construirPosiciones(json* valor, Omitidos& omitidos, std::string_view clave) {
    std::vector<std::vector<FilaPosicion>> grupos;
    if (!valor) {
        engine::log("Falta " + std::string(clave));
        return grupos;
    }
    if (!valor->is_array()) {
        engine::log(std::string(clave) + " no es una lista");
        return grupos;
    }
    for (std::size_t g = 0; g < valor->size(); ++g) {
        json& grupo = (*valor)[g];
        // The reference stays good for this pass only: the next emplace_back may move the groups.
        auto& filas_modelo = grupos.emplace_back();
        // An unreadable group stays as an empty one, so the groups after it keep their places.
        if (!grupo.is_array()) {
            omitidos.contar("grupo, no es una lista");
            continue;
        }
        std::vector<FilaOrdenable> filas;
        for (std::size_t i = 0; i < grupo.size(); ++i) {
            json& f = grupo[i];
            const auto omitir = [&](const char* motivo) { omitidos.contar(std::string("fila, ") + motivo); };
            if (!f.is_object()) {
                omitir("no es un objeto");
                continue;
            }
            const json* nombre = buscar(f, "teamName");
            if (!nombre || !nombre->is_string()) {
                omitir("teamName no es un texto");
                continue;
            }
            const auto goles = numeroEn(f, "goals");
            if (!goles) {
                omitir("goals no es un número");
                continue;
            }
            const auto contra = numeroEn(f, "goalsAgainst");
            if (!contra) {
                omitir("goalsAgainst no es un número");
                continue;
            }
            const auto puntos = numeroJsonEn(f, "points");
            if (!puntos) {
                omitir("points no es un número");
                continue;
            }
            // The difference is worked out from goals for and against, so 5 and 3 give 2, whatever
            // goalDifference says.
            FilaOrdenable o{*puntos, *goles - *contra, *goles, {}};
            // Two finite numbers can still overflow when subtracted: 1e308 minus -1e308 is
            // infinite.
            if (!std::isfinite(o.diferencia)) {
                omitir("goals fuera de rango");
                continue;
            }
            // Counts the omitted rows too: when the second row is left out, the third still gets
            // 3.
            o.fila.posicion = static_cast<int>(i + 1);
            o.fila.equipos = minusculasAscii(nombre->get<std::string>());
            o.fila.partidos_jugados = tomar(f, "playedGames");
            o.fila.goles_favor = tomar(f, "goals");
            o.fila.goles_contra = tomar(f, "goalsAgainst");
            o.fila.diferencia_gol = tomar(f, "goalDifference");
            o.fila.puntos = tomar(f, "points");
            filas.push_back(std::move(o));
        }
        // More points first, then difference, then goals: 6 points with +2 goes before 6 with +1.
        // The feed place is unique in its group and settles full ties, so the result is fixed
        // without a stable sort.
        std::sort(filas.begin(), filas.end(), [](const FilaOrdenable& a, const FilaOrdenable& b) {
            if (a.puntos != b.puntos) return a.puntos > b.puntos;
            if (a.diferencia != b.diferencia) return a.diferencia > b.diferencia;
            if (a.goles != b.goles) return a.goles > b.goles;
            return a.fila.posicion < b.fila.posicion;
        });
        filas_modelo.reserve(filas.size());
        for (auto& o : filas) filas_modelo.push_back(std::move(o.fila));
    }
    return grupos;
}

std::vector<Goleador> construirGoleadores(json* valor, Omitidos& omitidos, std::string_view clave) {
    std::vector<Goleador> goleadores;
    if (!valor) {
        engine::log("Falta " + std::string(clave));
        return goleadores;
    }
    if (!valor->is_array()) {
        engine::log(std::string(clave) + " no es una lista");
        return goleadores;
    }
    for (std::size_t i = 0; i < valor->size(); ++i) {
        json& g = (*valor)[i];
        const auto omitir = [&](const char* motivo) { omitidos.contar(std::string("goleador, ") + motivo); };
        if (!g.is_object()) {
            omitir("no es un objeto");
            continue;
        }
        const json* jugador = buscar(g, "player");
        const json* equipo = buscar(g, "team");
        if (!jugador || !jugador->is_string()) {
            omitir("player no es un texto");
            continue;
        }
        if (!equipo || !equipo->is_string()) {
            omitir("team no es un texto");
            continue;
        }
        const auto goles = numeroJsonEn(g, "goals");
        // The range is checked before the cast below, as converting a double that does not fit an
        // int is undefined. 3.0 passes as 3; 2.5 differs from its floor and is refused.
        if (!goles || *goles != std::floor(*goles) || *goles < std::numeric_limits<int>::min() ||
            *goles > std::numeric_limits<int>::max()) {
            omitir("goals no es un número entero");
            continue;
        }
        // Both texts are moved out of the document, so jugador and equipo must not be read after
        // this.
        goleadores.push_back(
            {textoDe(std::move(g["player"])), textoDe(std::move(g["team"])), static_cast<int>(*goles)});
    }
    // Equal goals go by player name in byte order; entries equal in both keep the feed's order.
    std::stable_sort(goleadores.begin(), goleadores.end(), [](const Goleador& a, const Goleador& b) {
        if (a.cantidad_goles != b.cantidad_goles) return a.cantidad_goles > b.cantidad_goles;
        return a.jugador < b.jugador;
    });
    return goleadores;
}

}  // namespace cargarData::detalle

/*
 * Decides how long the refresh waits and what differs between two match lists, from its arguments
 * alone, the current time included. The wait comes from the failure count first, then from matches
 * in play, then from the nearest kick-off. The comparison first checks that both lists line up
 * place by place, and only then looks for places with new content.
 */
#include "data/ReglasRefresco.h"

#include <algorithm>

#include "data/NodoFeed.h"

namespace ReglasRefresco {

bool enVivo(std::string_view estado) {
    return estado == "LIVE" || estado == "EXTRATIME" || estado == "PENALTIES";
}

namespace {

bool porEmpezar(std::string_view estado) { return estado == "TIMED" || estado == "TBD"; }

// For a kick-off at 10000 a scheduled match counts from 9400 up to, but not including, 20800. A
// finished match does not count even inside that window.
bool enJuego(const cargarData::Partido& p, std::int64_t ahora) {
    if (enVivo(p.estado)) return true;
    return porEmpezar(p.estado) && ahora >= p.inicio_utc - antes_del_inicio_s &&
           ahora < p.inicio_utc + tras_el_inicio_s;
}

}  // namespace

bool hayPartidoEnJuego(const std::vector<cargarData::Partido>& partidos, std::int64_t ahora_utc) {
    return std::any_of(partidos.begin(), partidos.end(),
                       [&](const cargarData::Partido& p) { return enJuego(p, ahora_utc); });
}

std::int64_t esperaTrasFallo(int fallos) {
    static constexpr std::int64_t esperas[] = {30, 60, 120};
    // Keeps the index inside the table for counts below 1; 2 reads the second entry, 60 s, and 4
    // falls through to 300.
    if (fallos < 1) return esperas[0];
    if (fallos <= 3) return esperas[fallos - 1];
    return 5 * 60;
}

std::optional<std::int64_t> proximaConsulta(const std::vector<cargarData::Partido>& partidos,
                                            std::int64_t ahora_utc, int fallos, int periodo_s) {
    // Failures come before live matches, so a feed that is down is not asked at the match pace.
    if (fallos > 0) return esperaTrasFallo(fallos);
    if (hayPartidoEnJuego(partidos, ahora_utc)) return periodo_s;
    std::optional<std::int64_t> proxima;
    for (const auto& p : partidos) {
        if (!porEmpezar(p.estado)) continue;
        const std::int64_t desde = p.inicio_utc - antes_del_inicio_s;
        if (desde <= ahora_utc) continue;  // past its window (already counted above when within it)
        // Keeps the nearest opening: a kick-off 3600 s away gives 3000.
        if (!proxima || desde - ahora_utc < *proxima) proxima = desde - ahora_utc;
    }
    return proxima;
}

// The search is case-sensitive and finds the word anywhere, so "Grupos" matches through "Grupo".
bool esFaseDeGrupos(std::string_view fase) {
    return fase.find("Grupo") != std::string_view::npos || fase.find("Group") != std::string_view::npos;
}

bool terminoEliminatoria(const std::vector<cargarData::Partido>& antes,
                         const std::vector<cargarData::Partido>& ahora) {
    for (const auto& p : ahora) {
        if (p.estado != "FINISHED" || esFaseDeGrupos(p.fase)) continue;
        const auto previo = std::find_if(antes.begin(), antes.end(), [&](const cargarData::Partido& a) {
            return a.inicio_utc == p.inicio_utc && a.fase == p.fase;
        });
        // A finished knock-out match with no earlier counterpart also counts as just ended.
        if (previo == antes.end() || previo->estado != "FINISHED") return true;
    }
    return false;
}

bool mismoValor(const cargarData::ValorFeed& a, const cargarData::ValorFeed& b) {
    // An absent key and a key holding null are different values here.
    if (a.existe() != b.existe()) return false;
    if (!a.existe()) return true;
    // Copies of a value share one node, which spares comparing the JSON in depth.
    if (a.nodo() == b.nodo()) return true;
    return cargarData::comoJson(a) == cargarData::comoJson(b);
}

namespace {

// Teams are left out on purpose of place: a side that becomes known changes the content of that
// place, not the layout of the list.
bool mismoLugar(const cargarData::Partido& a, const cargarData::Partido& b) {
    return a.fecha == b.fecha && a.hora == b.hora && a.fase == b.fase && a.inicio_utc == b.inicio_utc;
}

bool mismoContenido(const cargarData::Partido& a, const cargarData::Partido& b) {
    return a.eq_local == b.eq_local && a.eq_visitante == b.eq_visitante && a.estado == b.estado &&
           mismoValor(a.resul_local, b.resul_local) && mismoValor(a.resul_visit, b.resul_visit) &&
           mismoValor(a.mensaje, b.mensaje) && mismoValor(a.siguiente_ronda, b.siguiente_ronda) &&
           mismoValor(a.eventos, b.eventos) && mismoValor(a.penalties, b.penalties) &&
           mismoValor(a.posesion, b.posesion) && mismoValor(a.formacion_local, b.formacion_local) &&
           mismoValor(a.formacion_visitante, b.formacion_visitante) && mismoValor(a.tv, b.tv) &&
           mismoValor(a.estadio, b.estadio);
}

}  // namespace

Cambios compararPartidos(const std::vector<cargarData::Partido>& antes,
                         const std::vector<cargarData::Partido>& ahora) {
    Cambios c;
    if (antes.size() != ahora.size()) {
        c.estructura = true;
        return c;
    }
    for (std::size_t i = 0; i < ahora.size(); ++i) {
        if (!mismoLugar(antes[i], ahora[i])) {
            c.estructura = true;
            // Places found so far are dropped, since a full redraw covers them.
            c.partidos.clear();
            return c;
        }
        // Index 0 is reported as place 1.
        if (!mismoContenido(antes[i], ahora[i])) c.partidos.push_back(static_cast<int>(i) + 1);
    }
    return c;
}

}  // namespace ReglasRefresco

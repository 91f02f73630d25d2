/*
 * Finds the goals a match gained between two versions of the fixtures and words the alert for
 * each. The rise of a side's tally decides how many goals there are, while the goal texts that are
 * new only supply scorers and minutes. No state is kept here between calls, so the caller must
 * hold on to the earlier version.
 */
#include "data/ReglasGoles.h"

#include <algorithm>
#include <cmath>

#include "core/traductor.h"
#include "data/EventosFeed.h"
#include "data/NodoFeed.h"

namespace ReglasGoles {
namespace {

using nlohmann::json;

// The goal events of a match, as texts in feed order.
std::vector<std::string> textosDeGoles(const cargarData::Partido& p) {
    std::vector<std::string> goles;
    const json& eventos = cargarData::comoJson(p.eventos);
    if (!eventos.is_array()) return goles;
    for (const json& e : eventos) {
        if (!e.is_object()) continue;
        const auto gol = e.find("goal");
        if (gol != e.end() && gol->is_string()) goles.push_back(gol->get<std::string>());
    }
    return goles;
}

// Empty when the text cannot be read as a goal; lado then leaves it out of the tally.
std::optional<EventosFeed::Evento> leerGol(const std::string& texto) {
    return EventosFeed::leerEvento("goal", texto, std::nullopt).valor;
}

// Absent, null, negative, non-numeric or huge values read as 0, which also keeps the conversion
// within int; 2 and "2" both give 2.
int goles(const cargarData::ValorFeed& v) {
    const std::optional<double> n = v.comoNumero();
    return n && *n >= 0 && *n < 1000 ? static_cast<int>(std::lround(*n)) : 0;
}

struct Lado {
    int tanteo = 0;                        // the larger of score and goal events
    std::vector<EventosFeed::Evento> eventos;  // the side's goal events
};

// With a score of 1 and two goal events for the side, the tally is 2.
Lado lado(const cargarData::Partido& p, const std::vector<std::string>& textos, bool local) {
    Lado l;
    for (const std::string& t : textos) {
        const auto g = leerGol(t);
        if (g && (g->lado == EventosFeed::Lado::Local) == local) l.eventos.push_back(*g);
    }
    const int marcador = goles(local ? p.resul_local : p.resul_visit);
    l.tanteo = std::max(marcador, static_cast<int>(l.eventos.size()));
    return l;
}

// The events of ahora not in antes, counting repeats: the same text twice is two goals.
std::vector<std::string> nuevos(const std::vector<std::string>& antes, std::vector<std::string> ahora) {
    std::vector<std::string> quedan = antes;
    std::vector<std::string> r;
    for (std::string& t : ahora) {
        const auto it = std::find(quedan.begin(), quedan.end(), t);
        if (it != quedan.end()) {
            // Each old text is used up by one match: with A before and A, A now, the first A is
            // struck off and the second is new.
            quedan.erase(it);
            continue;
        }
        r.push_back(std::move(t));
    }
    return r;
}

// "Name (OG)" reads as "Name " once its mark is cut.
std::string recortado(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

std::vector<Gol> golesNuevos(const cargarData::Partido& antes, const cargarData::Partido& ahora) {
    const std::vector<std::string> textos_antes = textosDeGoles(antes);
    const std::vector<std::string> textos_ahora = textosDeGoles(ahora);
    const std::vector<std::string> recien = nuevos(textos_antes, textos_ahora);
    std::vector<Gol> r;
    for (const bool local : {true, false}) {
        // If the score goes from 1 to 2 while the events stay at one, the rise is 1 and the goal
        // has no scorer. When its event arrives later the tally is still 2, so it is not announced
        // again.
        const int subieron = lado(ahora, textos_ahora, local).tanteo - lado(antes, textos_antes, local).tanteo;
        if (subieron <= 0) continue;
        std::vector<EventosFeed::Evento> suyos = lado(ahora, recien, local).eventos;
        // The newest of them when more events than goals are new (an event fixed in place).
        if (static_cast<int>(suyos.size()) > subieron)
            suyos.erase(suyos.begin(), suyos.end() - subieron);
        for (int i = 0; i < subieron; ++i) {
            Gol g;
            g.local = local;
            if (static_cast<std::size_t>(i) < suyos.size()) {
                g.jugador = recortado(suyos[static_cast<std::size_t>(i)].jugador);
                g.minuto = suyos[static_cast<std::size_t>(i)].minuto;
            }
            r.push_back(std::move(g));
        }
    }
    return r;
}

std::string textoAlerta(std::string_view idioma, const cargarData::Partido& ahora, const Gol& gol) {
    // An absent or null score prints as 0, by way of goles.
    std::string texto = traductor::traducir(idioma, "¡Gol!") + " " + ahora.eq_local + " " +
                        std::to_string(goles(ahora.resul_local)) + " - " + std::to_string(goles(ahora.resul_visit)) +
                        " " + ahora.eq_visitante;
    if (!gol.jugador.empty()) {
        texto += " · " + gol.jugador;
        if (!gol.minuto.empty()) texto += " " + gol.minuto;
    }
    return texto;
}

}  // namespace ReglasGoles

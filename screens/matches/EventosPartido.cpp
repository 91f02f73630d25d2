/*
 * Turns short texts of a match record into values for drawing: shoot-out kicks, possession shares
 * and the label under a scorer. The functions share no state; the pair that leerPosesion reads is
 * the input barrasPosesion needs to lay out two adjoining bars.
 */
#include "screens/matches/EventosPartido.h"

#include <algorithm>
#include <charconv>

#include "core/traductor.h"

namespace EventosPartido {
namespace {

// from_chars takes a leading minus and stops at the first non-digit, hence the checks on range and
// end: "53" gives 53, while "-5", "53%" and "101" give nullopt.
std::optional<int> porcentaje(std::string_view texto) {
    if (texto.empty() || texto.size() > 3) return std::nullopt;
    int valor = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    if (error != std::errc{} || fin != texto.data() + texto.size() || valor < 0 || valor > 100)
        return std::nullopt;
    return valor;
}

}  // namespace

std::string etiquetaGol(std::string_view idioma, TipoGol tipo) {
    switch (tipo) {
        case TipoGol::Autogol:
            return traductor::traducir(idioma, "Autogol");
        case TipoGol::Penal:
            return "Penalty";
        case TipoGol::Normal:
            break;
    }
    return {};
}

std::vector<Penal> leerPenales(std::string_view lista) {
    std::vector<Penal> penales;
    if (lista.empty()) return penales;
    std::size_t desde = 0;
    while (true) {
        const std::size_t coma = lista.find(',', desde);
        const std::string_view tiro =
            lista.substr(desde, coma == std::string_view::npos ? lista.npos : coma - desde);
        const std::size_t barra = tiro.find('/');
        // No slash means scored: "Ana/F,Luis" gives Ana a miss and Luis a goal.
        if (barra == std::string_view::npos) {
            penales.push_back({std::string(tiro), true});
        } else {
            const std::string_view resto = tiro.substr(barra + 1);
            const std::string_view marca = resto.substr(0, resto.find('/'));
            penales.push_back({std::string(tiro.substr(0, barra)), marca != "F"});
        }
        // Checked after the push so that the last kick is kept; a trailing comma therefore adds a
        // scored kick with an empty name.
        if (coma == std::string_view::npos) break;
        desde = coma + 1;
    }
    return penales;
}

Leido<Posesion> leerPosesion(std::string_view texto) {
    const std::size_t guion = texto.find('-');
    if (guion != std::string_view::npos) {
        const auto local = porcentaje(texto.substr(0, guion));
        const auto visitante = porcentaje(texto.substr(guion + 1));
        if (local && visitante) return {Posesion{*local, *visitante}, {}};
    }
    return {std::nullopt, "Possession not read: " + std::string(texto)};
}

BarrasPosesion barrasPosesion(double izquierda_visible, double ancho_visible, Posesion posesion) {
    BarrasPosesion b;
    b.x_local = izquierda_visible + 40;
    // With 640 visible from 0 and 53-47, the home bar runs from 40 to 339.2 and the away bar on to
    // 600, leaving 40 free at each side.
    b.ancho_local = std::max(0.0, ancho_visible * posesion.local / 100.0 - 40);
    b.x_visitante = b.x_local + b.ancho_local;
    b.ancho_visitante = std::max(0.0, ancho_visible * posesion.visitante / 100.0 - 40);
    return b;
}

}  // namespace EventosPartido

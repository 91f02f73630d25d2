/*
 * Turns the compact texts of a match record into values that a screen can draw. Events, shoot-out
 * kicks and possession each have their own reader, and the readers share only small text helpers
 * and keep no state. The event and possession readers return either a value or a sentence telling
 * why there is none, so a malformed text never throws. The possession result can then go to the
 * function that computes the two bars.
 */
#include "screens/matches/EventosPartido.h"

#include <algorithm>
#include <charconv>

#include "core/traductor.h"

namespace EventosPartido {
namespace {

bool terminaEn(std::string_view texto, std::string_view fin) {
    return texto.size() >= fin.size() && texto.substr(texto.size() - fin.size()) == fin;
}

// The count is capped at the text's length, because an unsigned subtraction below zero would wrap
// and return the text uncut.
std::string_view sinFinal(std::string_view texto, std::size_t n) {
    return texto.substr(0, texto.size() - std::min(n, texto.size()));
}

// At most three characters are accepted, so the number cannot overflow an int.
std::optional<int> porcentaje(std::string_view texto) {
    if (texto.empty() || texto.size() > 3) return std::nullopt;
    int valor = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    // from_chars stops quietly at the first character that is not a digit, so the end pointer is
    // checked as well: "5a" is refused although 5 was read. "100" passes and "101" does not.
    if (error != std::errc{} || fin != texto.data() + texto.size() || valor < 0 || valor > 100)
        return std::nullopt;
    return valor;
}

}  // namespace

Leido<Evento> leerEvento(std::string_view clave, std::optional<std::string_view> valor,
                         std::optional<std::string_view> cambio) {
    Tipo tipo = Tipo::Cambio;
    if (clave == "goal") {
        tipo = Tipo::Gol;
    } else if (clave == "red") {
        tipo = Tipo::Roja;
    } else {
        // For every key but "goal" and "red" the passed valor is dropped, even when it holds a
        // text.
        valor = cambio;
    }
    if (!valor) return {std::nullopt, "Event \"" + std::string(clave) + "\" without a text"};

    const std::string_view texto = *valor;
    // The apostrophe and the space are searched together, which lets stoppage time through:
    // "L-45+2' A(P)" splits into "L-45+2" and "A(P)", giving the home side, minute "45+2'", scorer
    // "A" and a penalty.
    const std::size_t corte = texto.find("' ");
    if (corte == std::string_view::npos) return {std::nullopt, "Event without minute: " + std::string(texto)};

    Evento e{tipo, texto.starts_with("L-") ? Lado::Local : Lado::Visitante, {}, {}, {}};
    const std::string_view antes = texto.substr(0, corte);
    // The first two characters are the side prefix. The cap avoids the exception substr throws for
    // a start past the end, so a text beginning with "' " yields just "'" as its minute.
    e.minuto = std::string(antes.substr(std::min<std::size_t>(2, antes.size()))) + "'";
    // Everything after the first "' ", so a name holding one stays whole.
    std::string_view resto = texto.substr(corte + 2);

    if (tipo == Tipo::Cambio) {
        const std::size_t coma = resto.find(',');
        if (coma == std::string_view::npos)
            return {std::nullopt, "Substitution without two names: " + std::string(texto)};
        e.jugador = std::string(resto.substr(0, coma));
        // The first comma separates the names, so any later comma stays in the second one. Spaces
        // around it are kept.
        e.jugador2 = std::string(resto.substr(coma + 1));
        return {std::move(e), {}};
    }
    if (tipo == Tipo::Gol) {
        if (terminaEn(texto, "(OG)")) {
            e.tipo_gol = TipoGol::Autogol;
            resto = sinFinal(resto, 4);
        } else if (terminaEn(texto, "(P)")) {
            e.tipo_gol = TipoGol::Penal;
            resto = sinFinal(resto, 3);
        }
    }
    e.jugador = std::string(resto);
    return {std::move(e), {}};
}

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
        if (barra == std::string_view::npos) {
            penales.push_back({std::string(tiro), true});
        } else {
            const std::string_view resto = tiro.substr(barra + 1);
            // A kick may carry more parts after its flag: "B/F/x" is still a miss because the flag
            // ends at the second slash. A kick without a slash counts as scored.
            const std::string_view marca = resto.substr(0, resto.find('/'));
            penales.push_back({std::string(tiro.substr(0, barra)), marca != "F"});
        }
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
        // Both halves must be readable, but their sum is not checked.
        if (local && visitante) return {Posesion{*local, *visitante}, {}};
    }
    return {std::nullopt, "Possession not read: " + std::string(texto)};
}

BarrasPosesion barrasPosesion(double izquierda_visible, double ancho_visible, Posesion posesion) {
    BarrasPosesion b;
    b.x_local = izquierda_visible + 40;
    // With a left edge of 0, a width of 500 and 60-40, the home bar starts at 40 and is 300 - 40 =
    // 260 wide, and the away bar runs from 300 for 160. The clamp matters for shares under 40
    // units, such as 0 percent.
    b.ancho_local = std::max(0.0, ancho_visible * posesion.local / 100.0 - 40);
    b.x_visitante = b.x_local + b.ancho_local;
    b.ancho_visitante = std::max(0.0, ancho_visible * posesion.visitante / 100.0 - 40);
    return b;
}

}  // namespace EventosPartido

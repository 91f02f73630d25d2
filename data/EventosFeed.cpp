/*
 * Splits one event text of the feed into side, minute, names and kind of goal. The key picks the
 * event type and which of the two texts is read; the text is then cut at its first "' ", with side
 * and minute before it and names after it. Failures come back as an empty value plus a line for
 * the log, and nothing is logged here.
 */
#include "data/EventosFeed.h"

#include <algorithm>

namespace EventosFeed {
namespace {

// The size is compared first because the unsigned subtraction would wrap on a text shorter than
// the ending.
bool terminaEn(std::string_view texto, std::string_view fin) {
    return texto.size() >= fin.size() && texto.substr(texto.size() - fin.size()) == fin;
}

std::string_view sinFinal(std::string_view texto, std::size_t n) {
    return texto.substr(0, texto.size() - std::min(n, texto.size()));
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
        valor = cambio;
    }
    if (!valor) return {std::nullopt, "Event \"" + std::string(clave) + "\" without a text"};

    const std::string_view texto = *valor;
    const std::size_t corte = texto.find("' ");
    if (corte == std::string_view::npos) return {std::nullopt, "Event without minute: " + std::string(texto)};

    // For "L-23' Perez(P)" corte is 4: the side is Local, the minute "23'", and resto "Perez(P)"
    // ends as "Perez" with Penal. Any start other than "L-" counts as Visitante.
    Evento e{tipo, texto.starts_with("L-") ? Lado::Local : Lado::Visitante, {}, {}, {}};
    const std::string_view antes = texto.substr(0, corte);
    // The clamp keeps substr from throwing when fewer than two characters precede the apostrophe.
    e.minuto = std::string(antes.substr(std::min<std::size_t>(2, antes.size()))) + "'";
    // Everything after the first "' ", so a name holding one stays whole.
    std::string_view resto = texto.substr(corte + 2);

    if (tipo == Tipo::Cambio) {
        // The first comma divides the names; spaces around it are kept.
        const std::size_t coma = resto.find(',');
        if (coma == std::string_view::npos)
            return {std::nullopt, "Substitution without two names: " + std::string(texto)};
        e.jugador = std::string(resto.substr(0, coma));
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

}  // namespace EventosFeed

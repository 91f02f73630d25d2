#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The translation dictionary: per language, ordered substring rules and then
// an exact table, both matched on the exact bytes.
namespace traductor {

struct Par {
    std::string_view clave;
    std::string_view texto;
};

struct Diccionario {
    std::span<const Par> reglas;
    std::span<const Par> filas;
};

// The dictionary of "en", "es" or "pt"; absent for any other code.
std::optional<Diccionario> diccionario(std::string_view idioma);

// texto in idioma; an unknown code or an untouched text comes back unchanged.
std::string traducir(std::string_view idioma, std::string_view texto);

// A date written with English month names ("25 November 2026") in idioma: each month name, as a
// whole word, becomes its own translation; the rest stays as it is.
std::string traducirMeses(std::string_view idioma, std::string_view fecha);

// The stored language, read at every call. Without a stored row it is "es",
// the language the app's own texts are written in.
std::string consultarIdioma();

}  // namespace traductor

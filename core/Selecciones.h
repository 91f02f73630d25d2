#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The national teams: one table (core/selecciones.txt) for the importer's names, the
// dictionary's rows of the teams it lacks, and the crests and shirts the build draws.
namespace Selecciones {

struct Seleccion {
    std::string_view codigo;     // FIFA code, "BRA"
    std::string_view nombre;     // Spanish name as the feed writes it, "Brasil"
    std::string_view ingles;     // "Brazil"
    std::string_view portugues;  // "Brasil"
    std::string_view otros;      // other names data files use, comma-separated
};

std::span<const Seleccion> todas();

const Seleccion* porCodigo(std::string_view codigo);
// By the Spanish, English or Portuguese name or another listed one; ASCII case is ignored.
const Seleccion* porNombre(std::string_view nombre);

// Upper case per code point ("Bélgica" -> "BÉLGICA").
std::string mayusculas(std::string_view texto);

// The app's key of a team: its Spanish name in capitals, "ESTADOS UNIDOS".
std::string clave(const Seleccion& seleccion);

// The team rows of the dictionary: the key and the Spanish name give the English or
// Portuguese name, in capitals for a text in capitals. None when the text names no team
// (and always in Spanish, whose names the feed already carries).
std::optional<std::string> traducir(std::string_view idioma, std::string_view texto);

}  // namespace Selecciones

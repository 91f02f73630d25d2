#pragma once
// What the team overlay shows and where its list opens, decided from plain values.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ReglasDetalleEquipo {

// One decimal, halves upwards, no trailing zero (2 shows as 2, 1.25 as 1.3); "-" for a value that is
// not finite, as a team without a played match gives.
std::string textoPromedio(double promedio);

// The competition line: the translated stage up to its first " | "; empty without matches.
std::string lineaCompetencia(std::string_view idioma, std::optional<std::string_view> primera_fase);

// A match's heading: the translated phase after the first " | " (the whole stage untranslated
// without one), " | " and the long date.
std::string encabezadoPartido(std::string_view idioma, std::string_view fase, std::string_view fecha_detalles);

struct Centro {
    std::string texto;
    int tamano;
};
// Kick-off time unless finished (then the result) or to be defined.
Centro centroPartido(std::string_view idioma, std::string_view estado, std::string_view resultado,
                     std::string_view hora);

// offset(k) = -(h + 81) * k + (H - 110): h the heading strip's height, H the list's.
double desplazamiento(int k, double alto_encabezado, double alto_lista);

// Where the list opens: nothing for its top, or offset(k) by the five rules. inicios holds each
// record's kick-off (Unix seconds), nothing where the record's date or time cannot be read.
std::optional<double> desplazamientoInicial(std::span<const std::optional<std::int64_t>> inicios,
                                            std::int64_t ahora, double alto_encabezado, double alto_lista);

// An offset kept inside the list's scroll range, so the list never opens past either end.
double dentroDelRecorrido(double desplazamiento, double alto_contenido, double alto_lista);

}  // namespace ReglasDetalleEquipo

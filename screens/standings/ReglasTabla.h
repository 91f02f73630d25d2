#pragma once
// What the standings scene and the scorers scene show, decided from plain values; the scenes only draw.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>


namespace ReglasTabla {

// The competition whose matches a tapped team lists (the setting torneo): stages naming it are kept.
std::string torneoSeguido();

// Heading letter of the group at that place (from 0): A, B, C ... Z, then AA, AB ...
std::string letraGrupo(std::size_t indice);

enum class Marcador { Ninguno, Clasificado, Tercero };
// Rows 1 and 2 of every group go through, row 3 may go as a best third.
Marcador marcadorFila(std::size_t lugar);

// A number as a table shows it: whole numbers without a decimal point.
std::string textoNumero(double valor);
// "Goles": goals for, ":" and goals against, as the feed wrote them (5:2).
std::string columnaGoles(std::string_view favor, std::string_view contra);
// "DG": computed from the two counts; "-" when either is not a number.
std::string columnaDiferencia(std::optional<double> favor, std::optional<double> contra);

// The scorers scene's team line: upper-cased, translated, lower-cased, capital initial, then the
// scene's own accent fixes (a scorer of Perú reads Perú in Spanish and Peru in English).
std::string lineaEquipoGoleador(std::string_view idioma, std::string_view equipo);

}  // namespace ReglasTabla

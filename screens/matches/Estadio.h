#pragma once

#include <cstddef>
#include <string_view>

// Home stadium of a club, for matches whose record names none.
namespace Estadio {

inline constexpr std::string_view sin_informacion = "Sin información";

// Exact, case-sensitive match on the team name; "Sin información" when unknown.
std::string_view getEstadio(std::string_view equipo);

// The table's rows in order, so callers can list the known clubs.
std::size_t cantidadEstadios();
std::string_view equipoEnFila(std::size_t fila);  // empty past the end

}  // namespace Estadio

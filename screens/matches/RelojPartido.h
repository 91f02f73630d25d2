#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The running match clock of a live match: the text it shows at every step.
namespace RelojPartido {

inline constexpr std::int64_t periodo_ms = 1000;

// A local kick-off date and time as the match model stores them.
struct FechaHora {
    int anio = 0, mes = 0, dia = 0;
    int hora = 0, minuto = 0, segundo = 0;
};

// fecha "YYYY-MM-DD" and hora "HH:MM:SS"; nullopt when either has another form.
std::optional<FechaHora> leerFechaHora(std::string_view fecha, std::string_view hora);

// The UTC instant of a local date and time, given the UTC offset in force then (seconds east).
std::int64_t instanteUtc(const FechaHora& local, std::int64_t desfase_utc);

// n seconds as whole minutes, a colon and the remaining seconds, both at least two digits.
std::string relojDe(std::int64_t segundos);

// The text shown transcurrido seconds after kick-off for a match in the given state,
// translated into idioma.
std::string textoReloj(std::string_view idioma, std::string_view estado, std::int64_t transcurrido);

}  // namespace RelojPartido

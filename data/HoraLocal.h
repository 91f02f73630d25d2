#pragma once
// Feed times are UTC; the model holds the device's local dates and times.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cargarData {

// Offset from UTC in seconds that the device's rules give at a UTC instant.
using FuenteDesfase = std::function<std::int64_t(std::int64_t utc_s)>;

// The system's time-zone rules (TZ), read at each instant asked for.
std::int64_t desfaseSistema(std::int64_t utc_s);

// A feed date: characters 1-10 the UTC date YYYY-MM-DD, characters 12-19 the UTC time HH:MM:SS,
// anything after ignored. Nothing when it is not of that form or not a real date and time.
std::optional<std::int64_t> leerFechaFeed(std::string_view date);

struct MomentoLocal {
    std::string fecha;  // YYYY-MM-DD
    std::string hora;   // HH:MM:SS
    int anio = 0;
    int mes = 1;         // 1-12
    int dia = 1;         // 1-31
    int dia_semana = 0;  // 0 = Sunday
};

// The local date and time of a UTC instant with the full offset in force at that instant.
// An empty source means the system's rules.
MomentoLocal aHoraLocal(std::int64_t utc_s, const FuenteDesfase& fuente = {});

// English names, the keys the translation table knows.
std::string_view nombreDiaSemana(int dia_semana);  // 0 = Sunday
std::string_view nombreMes(int mes);               // 1 = January

}  // namespace cargarData

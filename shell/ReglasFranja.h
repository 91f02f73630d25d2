#pragma once
// The text of the strip under the tabs that says the app is not reaching the feed: plain
// values, no display objects.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/HoraLocal.h"

namespace ReglasFranja {

// "Sin conexión"; with the moment the data on show was downloaded (a start on the stored
// tournament), "Sin conexión · datos del 20 jun 21:30" in local time, the month as the language
// shortens it.
std::string texto(std::string_view idioma, std::optional<std::int64_t> datos_utc,
                  const cargarData::FuenteDesfase& desfase = {});

// The short month name (1 = January) in the language: "jun", "Jun", "jun".
std::string mesCorto(std::string_view idioma, int mes);

}  // namespace ReglasFranja

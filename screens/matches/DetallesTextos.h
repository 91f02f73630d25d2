#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The texts of the match detail that depend only on the match record.
namespace DetallesTextos {

// "TIMED", "TBD" and "POSTPONED": the fixed events heading is shown for them.
bool esNoIniciado(std::string_view estado);
// "FINISHED" or a live state.
bool esIniciado(std::string_view estado);

struct LineasFase {
    std::string competencia;
    std::string etapa;  // empty without " | "
};

// Split of the translated stage text at " | ": before the first, and up to a second one.
LineasFase lineasFase(std::string_view fase_traducida);

// "1 - 0" when finished, "1-0" in a live state, else "-- : --" (also when the score is missing).
std::string textoMarcador(std::string_view estado, std::optional<std::string_view> resul_local,
                          std::optional<std::string_view> resul_visit);

// The date line of a scheduled match: "Hoy" or "Mañana" translated, else the translated English
// month and the two-digit day ("June 14"); nullopt when fecha is not YYYY-MM-DD.
std::optional<std::string> lineaFecha(std::string_view idioma, std::string_view fecha, std::string_view hoy,
                                      std::string_view manana);

// The notice of the match panel, if any: a started match without events, or any match that
// has not started.
std::optional<std::string> avisoPartido(std::string_view idioma, std::string_view estado, bool hay_eventos);

// The stadium shown: the record's own, or the home club's from the stadium table.
std::string estadioResuelto(std::optional<std::string_view> estadio, std::string_view eq_local);

// The lines of the information section, top to bottom.
std::vector<std::string> lineasInformacion(std::string_view idioma, std::string_view estado,
                                           std::optional<std::string_view> tv,
                                           std::string_view fecha_detalles, std::string_view hora,
                                           std::string_view estadio);

}  // namespace DetallesTextos

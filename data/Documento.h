#pragma once
// Decoding of a feed document, shared by the fixtures and squads steps.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "data/ValorFeed.h"

namespace cargarData::detalle {

// The decoded document when it is a JSON object whose key `lista` holds an array. Otherwise writes
// the reason to the log, puts it in `linea_log` and gives nothing.
std::optional<nlohmann::json> decodificar(std::string_view cuerpo, const char* lista, std::string& linea_log);

// A number, or a text that is wholly a number; finite values only.
std::optional<double> numeroDe(const nlohmann::json& v);

// The text, or "" when the value is not a text.
std::string textoDe(nlohmann::json&& v);

// The value under clave, moved out of the object: absent keys stay absent, present values move
// over untouched.
ValorFeed tomar(nlohmann::json& objeto, const char* clave);
// The text under clave, "" when it is absent or not a text.
std::string tomarTexto(nlohmann::json& objeto, const char* clave);

}  // namespace cargarData::detalle

#include "data/cargarData.h"

namespace cargarData::detalle {

// The groups of `standingsCopaAmerica` and the list of `topScorersCopaAmerica` (or of another
// competition's key of the same shape), sorted; rows with the wrong types are left out with a log
// line. `valor` may be null (key absent).
std::vector<std::vector<FilaPosicion>> construirPosiciones(nlohmann::json* valor,
                                                           std::string_view clave = "standingsCopaAmerica");
std::vector<Goleador> construirGoleadores(nlohmann::json* valor, std::string_view clave = "topScorersCopaAmerica");

// The other competitions' optional keys of the fixtures document; each absent or unreadable one
// leaves its lists empty (with a log line when it is there but unreadable).
struct Estado;
void cargarCompetencias(nlohmann::json& documento, Estado& estado);

}  // namespace cargarData::detalle

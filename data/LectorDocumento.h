#pragma once
// Decoding of a feed document, shared by the fixtures and squads steps.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/NodoFeed.h"
#include "data/ValorFeed.h"

namespace cargarData::detalle {

class Omitidos;

// Why an element of the document's list is left out, or null to keep it.
using Filtro = std::function<const char*(const nlohmann::json& elemento)>;

// The decoded document when it is a JSON object whose key `lista` holds an array. Otherwise writes
// the reason to the log, puts it in `linea_log` and gives nothing. Elements of the list that the
// filter leaves out are dropped as they are read, never held, and counted in `omitidos`; a
// document that would hold more values than a phone can afford is refused.
std::optional<nlohmann::json> decodificar(std::string_view cuerpo, const char* lista, std::string& linea_log,
                                          const Filtro& filtro = {}, Omitidos* omitidos = nullptr);

// How many values a document may hold: decoded, a value takes up to about 80 bytes.
inline constexpr std::size_t kValoresMaximos = 1600000;

// The text, or "" when the value is not a text.
std::string textoDe(nlohmann::json&& v);

// The value under clave, moved out of the object: absent keys stay absent, present values move
// over untouched.
ValorFeed tomar(nlohmann::json& objeto, const char* clave);
// The text under clave, "" when it is absent or not a text.
std::string tomarTexto(nlohmann::json& objeto, const char* clave);

// The items of a document that were left out, counted by reason and logged as one line, so
// that a document of a million bad items costs one line, not a million.
class Omitidos {
  public:
    void contar(std::string_view motivo);
    // "<documento>: N omitidos (motivo: n; ...)", when anything was left out.
    void registrar(std::string_view documento) const;
    std::size_t total() const { return total_; }

  private:
    std::vector<std::pair<std::string, std::size_t>> motivos_;  // in order of first appearance
    std::size_t total_ = 0;
};

}  // namespace cargarData::detalle

#include "data/Modelo.h"

namespace cargarData::detalle {

// The groups of `standingsCopaAmerica` and the list of `topScorersCopaAmerica` (or of another
// competition's key of the same shape, named by clave), sorted; rows with the wrong types are left
// out and counted. `valor` may be null (key absent).
std::vector<std::vector<FilaPosicion>> construirPosiciones(nlohmann::json* valor, Omitidos& omitidos,
                                                           std::string_view clave = "standingsCopaAmerica");
std::vector<Goleador> construirGoleadores(nlohmann::json* valor, Omitidos& omitidos,
                                          std::string_view clave = "topScorersCopaAmerica");

// The other competitions' optional keys of the fixtures document; each absent or unreadable one
// leaves its lists empty (rows left out are counted in one line).
void cargarCompetencias(nlohmann::json& documento);

}  // namespace cargarData::detalle

#pragma once
// The JSON side of ValorFeed, for the few modules that read a value's inner structure; built with
// it in ValorFeed.cpp.
#include <nlohmann/json.hpp>
#include <optional>

namespace cargarData {

class ValorFeed;

struct NodoFeed {
    nlohmann::json valor;
};

// The value as JSON; null when the key was absent.
const nlohmann::json& comoJson(const ValorFeed& v);

// Takes the value over without copying it.
ValorFeed crearValor(nlohmann::json&& valor);

namespace detalle {
// A number, or a text that is wholly a number; finite values only.
std::optional<double> numeroDe(const nlohmann::json& v);
}  // namespace detalle

}  // namespace cargarData

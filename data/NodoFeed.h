#pragma once
// The JSON side of ValorFeed, for the few modules that read a value's inner structure.
#include <nlohmann/json.hpp>

#include "data/ValorFeed.h"

namespace cargarData {

struct NodoFeed {
    nlohmann::json valor;
};

// The value as JSON; null when the key was absent.
const nlohmann::json& comoJson(const ValorFeed& v);

// Takes the value over without copying it.
ValorFeed crearValor(nlohmann::json&& valor);

}  // namespace cargarData

/*
 * Answers what kind of value the feed sent and converts it to a number or text, giving an empty
 * result when the kind does not fit. Copies of a ValorFeed share one constant node, so reading
 * never alters the JSON.
 */
#include "data/ValorFeed.h"

#include <cmath>

#include "data/NodoFeed.h"
#include "engine/core/Numbers.h"

namespace cargarData {

namespace detalle {

std::optional<double> numeroDe(const nlohmann::json& v) {
    double x;
    if (v.is_number()) {
        x = v.get<double>();
    } else if (v.is_string()) {
        const auto leido = engine::parseDecimal(v.get_ref<const std::string&>());
        if (!leido) return std::nullopt;
        x = *leido;
    } else {
        return std::nullopt;
    }
    // Checked for numbers and texts alike, so callers may compare and round the result freely.
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

}  // namespace detalle

bool ValorFeed::presente() const { return nodo_ && !nodo_->valor.is_null(); }

bool ValorFeed::esTexto() const { return nodo_ && nodo_->valor.is_string(); }

bool ValorFeed::esNumero() const { return nodo_ && nodo_->valor.is_number(); }

std::optional<std::string> ValorFeed::texto() const {
    if (!esTexto()) return std::nullopt;
    return nodo_->valor.get_ref<const std::string&>();
}

std::optional<double> ValorFeed::numero() const {
    if (!esNumero()) return std::nullopt;
    return nodo_->valor.get<double>();
}

std::optional<double> ValorFeed::comoNumero() const {
    if (!nodo_) return std::nullopt;
    return detalle::numeroDe(nodo_->valor);
}

std::string ValorFeed::comoTexto() const {
    if (!presente()) return {};
    // Returned directly because dump would put quotes around it.
    if (nodo_->valor.is_string()) return nodo_->valor.get_ref<const std::string&>();
    // Replace, not throw, on invalid UTF-8 inside nested texts.
    return nodo_->valor.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const nlohmann::json& comoJson(const ValorFeed& v) {
    // Static, so the reference returned for an absent value stays valid after the call; a
    // default-built json is null.
    static const nlohmann::json nulo;
    return v.nodo() ? v.nodo()->valor : nulo;
}

ValorFeed crearValor(nlohmann::json&& valor) {
    return ValorFeed(std::make_shared<const NodoFeed>(NodoFeed{std::move(valor)}));
}

}  // namespace cargarData

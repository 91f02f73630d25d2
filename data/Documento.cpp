/*
 * Turns the raw text of a feed document into a JSON tree and takes single values out of it.
 * decodificar checks in a fixed order: empty text, nesting, syntax, then shape; a failure at any
 * step goes through fallo, which leaves one line for the caller and the log. tomar and tomarTexto
 * then move values out of the decoded tree, so a key is meant to be read once.
 */
#include "data/Documento.h"

#include <charconv>
#include <cmath>

#include "data/NodoFeed.h"
#include "engine/core/Log.h"

namespace cargarData::detalle {
namespace {

// Deeper nesting than any feed needs would only invite stack exhaustion in whoever walks the
// value recursively (copies, dumps, comparisons).
constexpr int kProfundidadMaxima = 128;

// Counts brackets in the raw text, before any tree exists, and ignores those inside strings. Depth
// 128 passes and the 129th open bracket is refused. Unbalanced brackets are left for the parser to
// reject.
bool demasiadoProfundo(std::string_view s) {
    int profundidad = 0;
    bool en_texto = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (en_texto) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                en_texto = false;
        } else if (c == '"') {
            en_texto = true;
        } else if (c == '[' || c == '{') {
            if (++profundidad > kProfundidadMaxima) return true;
        } else if (c == ']' || c == '}') {
            --profundidad;
        }
    }
    return false;
}

std::optional<nlohmann::json> fallo(std::string& linea_log, std::string linea) {
    linea_log = std::move(linea);
    engine::log(linea_log);
    return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> decodificar(std::string_view cuerpo, const char* lista,
                                          std::string& linea_log) {
    if (cuerpo.empty() || cuerpo == "null") return fallo(linea_log, "Datos nulos");
    if (demasiadoProfundo(cuerpo)) return fallo(linea_log, "Datos inválidos: anidamiento excesivo");
    // With exceptions turned off a syntax error yields a discarded value, which must be tested
    // before doc is used.
    nlohmann::json doc = nlohmann::json::parse(cuerpo, nullptr, false);
    if (doc.is_discarded()) return fallo(linea_log, "Datos inválidos: no es JSON");
    if (!doc.is_object()) return fallo(linea_log, "Datos inválidos: no es un objeto");
    const auto it = doc.find(lista);
    if (it == doc.end()) return fallo(linea_log, std::string("Datos inválidos: falta ") + lista);
    if (!it->is_array())
        return fallo(linea_log, std::string("Datos inválidos: ") + lista + " no es una lista");
    return doc;
}

std::optional<double> numeroDe(const nlohmann::json& v) {
    double x;
    if (v.is_number()) {
        x = v.get<double>();
    } else if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        const char* fin = s.data() + s.size();
        const auto [p, ec] = std::from_chars(s.data(), fin, x);
        // from_chars stops at the first character it cannot use, so p must reach the end: "12"
        // gives 12, while "12 " and "12abc" give nothing.
        if (ec != std::errc() || p != fin || s.empty()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // The texts "inf" and "nan" convert without an error and are stopped here.
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

std::string textoDe(nlohmann::json&& v) {
    if (!v.is_string()) return {};
    return std::move(v.get_ref<std::string&>());
}

ValorFeed tomar(nlohmann::json& objeto, const char* clave) {
    const auto it = objeto.find(clave);
    if (it == objeto.end()) return {};
    return crearValor(std::move(*it));
}

std::string tomarTexto(nlohmann::json& objeto, const char* clave) {
    const auto it = objeto.find(clave);
    return it == objeto.end() ? std::string() : textoDe(std::move(*it));
}

}  // namespace cargarData::detalle

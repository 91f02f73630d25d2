/*
 * Decodes a feed document while filtering one of its lists, so that unwanted elements do not
 * occupy memory until the end. decodificar checks nesting, repairs the UTF-8 and runs the parser,
 * which drives Constructor event by event; Constructor builds the tree, asks the filter about each
 * element of the list and enforces a ceiling on the values held. Omitidos gathers the reasons for
 * what was left out and writes them as one line when registrar is called. The remaining helpers
 * move values out of the finished tree.
 */
#include "data/LectorDocumento.h"

#include <utf8proc.h>

#include <algorithm>
#include <cmath>

#include "data/NodoFeed.h"
#include "engine/core/Log.h"

namespace cargarData::detalle {
namespace {

// Deeper nesting than any feed needs would only invite stack exhaustion in whoever walks the
// value recursively (copies, dumps, comparisons).
constexpr int kProfundidadMaxima = 128;

// Works on the raw bytes, ahead of the UTF-8 repair; that is possible because the characters it
// looks for are all ASCII and the repair leaves ASCII bytes alone.
bool demasiadoProfundo(std::string_view s) {
    int profundidad = 0;
    bool en_texto = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (en_texto) {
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

// A copy with each byte that starts no valid UTF-8 sequence replaced by U+FFFD, or nothing when
// the text is valid already: one bad byte costs that text a letter, not the whole document.
std::optional<std::string> sinUtf8Invalido(std::string_view s) {
    const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(s.data());
    const std::size_t n = s.size();
    std::optional<std::string> limpio;
    std::size_t copiado = 0;  // bytes of s already in limpio
    for (std::size_t i = 0; i < n;) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        utf8proc_int32_t cp = 0;
        // A UTF-8 sequence has at most four bytes, and the limit of n - i keeps the read inside
        // the text when it ends in the middle of one.
        const utf8proc_ssize_t largo =
            utf8proc_iterate(p + i, static_cast<utf8proc_ssize_t>(std::min<std::size_t>(n - i, 4)), &cp);
        if (largo > 0) {
            i += static_cast<std::size_t>(largo);
            continue;
        }
        // The copy is created at the first bad byte, so a valid text costs no allocation. Each
        // replacement adds two bytes to the length, so the spare 16 cover eight of them before the
        // string has to grow.
        if (!limpio) {
            limpio.emplace();
            limpio->reserve(n + 16);
        }
        limpio->append(s.substr(copiado, i - copiado));
        limpio->append("\xEF\xBF\xBD");
        // Only the one bad byte is skipped, and reading resumes right after it. For "a", 0xFF, "b"
        // the copy receives "a" and the mark, copiado becomes 2, and the tail "b" is added after
        // the loop.
        copiado = ++i;
    }
    if (limpio) limpio->append(s.substr(copiado));
    return limpio;
}

// Builds the document as the parser reads it (a SAX handler), counting the values it holds and
// dropping each element of the list that the filter leaves out as soon as that element is
// complete, so that its values never pile up. Every step is constant time: no rescans.
class Constructor {
  public:
    using json = nlohmann::json;

    // lista and filtro are kept as a view and a reference, so both must outlive the parse.
    Constructor(std::string_view lista, const Filtro& filtro, Omitidos* omitidos)
        : lista_(lista), filtro_(filtro), omitidos_(omitidos) {}

    bool null() { return valor(nullptr); }
    bool boolean(bool b) { return valor(b); }
    bool number_integer(json::number_integer_t v) { return valor(v); }
    bool number_unsigned(json::number_unsigned_t v) { return valor(v); }
    bool number_float(json::number_float_t v, const std::string&) { return valor(v); }
    bool string(std::string& v) { return valor(std::move(v)); }
    bool binary(json::binary_t& v) { return valor(json::binary(std::move(v))); }
    bool start_object(std::size_t) { return abrir(json::object()); }
    bool end_object() { return cerrar(); }
    bool start_array(std::size_t) { return abrir(json::array()); }
    bool end_array() { return cerrar(); }
    bool key(std::string& k) {
        clave_ = std::move(k);
        // With one container open the key belongs to the root object. Deeper keys leave en_lista_
        // alone, so it holds until the next root key.
        if (pila_.size() == 1) en_lista_ = clave_ == lista_;
        return true;
    }
    // Returning false ends the parse without an exception; sax_parse then reports failure.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    json& documento() { return raiz_; }
    bool demasiados() const { return demasiados_; }

  private:
    // An element of the list is being placed.
    bool enLista() const { return en_lista_ && pila_.size() == 2 && filtro_ && pila_.back()->is_array(); }

    // Puts v where the parser stands: at the root, at the end of the open array, or under the last
    // key read. The returned pointer stays good while that container is open, because an array can
    // only grow, and move its elements, when no child of it is open.
    json* colocar(json&& v) {
        // Scalars and containers count one each. Exactly kValoresMaximos are admitted; the next
        // one stops the parse.
        if (++valores_ > kValoresMaximos) {
            demasiados_ = true;
            return nullptr;
        }
        if (pila_.empty()) {
            raiz_ = std::move(v);
            return &raiz_;
        }
        json& padre = *pila_.back();
        if (padre.is_array()) {
            auto& elementos = padre.get_ref<json::array_t&>();
            elementos.push_back(std::move(v));
            return &elementos.back();
        }
        // With a repeated key the later value replaces the earlier one.
        json& sitio = padre[clave_];
        sitio = std::move(v);
        return &sitio;
    }

    bool valor(json&& v) {
        if (enLista()) {
            // The filter answers null to keep and a reason to drop. A scalar is already complete,
            // so it is judged before being placed and never counts towards the ceiling; true lets
            // the parse go on.
            if (const char* motivo = filtro_(v)) {
                if (omitidos_) omitidos_->contar(motivo);
                return true;
            }
        }
        return colocar(std::move(v)) != nullptr;
    }

    bool abrir(json&& v) {
        // Both values are taken before colocar and the push change them: enLista needs the list on
        // top of the stack, and antes must not include the new container.
        const bool elemento = enLista();
        const std::size_t antes = valores_;
        json* nuevo = colocar(std::move(v));
        if (!nuevo) return false;
        // Set only for direct elements of the list, so containers nested inside one do not
        // overwrite its starting count.
        if (elemento) al_empezar_ = antes;
        pila_.push_back(nuevo);
        return true;
    }

    bool cerrar() {
        // The closed container leaves the stack first; enLista then sees its parent and is true
        // only if an element of the list has just ended.
        pila_.pop_back();
        if (enLista()) {
            auto& elementos = pila_.back()->get_ref<json::array_t&>();
            if (const char* motivo = filtro_(elementos.back())) {
                elementos.pop_back();
                // Gives back everything the element had added. With 10 values held, an object with
                // 5 plain fields raises the count to 16, and dropping it returns to 10. While it
                // is being read those values do count towards the ceiling.
                valores_ = al_empezar_;
                // The element is gone by now, so the reason returned by the filter must not point
                // into it.
                if (omitidos_) omitidos_->contar(motivo);
            }
        }
        return true;
    }

    std::string_view lista_;
    const Filtro& filtro_;
    Omitidos* omitidos_;
    json raiz_;
    std::vector<json*> pila_;
    std::string clave_;
    bool en_lista_ = false;
    bool demasiados_ = false;
    std::size_t valores_ = 0;
    std::size_t al_empezar_ = 0;  // values held before the element under way
};

std::optional<nlohmann::json> fallo(std::string& linea_log, std::string linea) {
    linea_log = std::move(linea);
    engine::log(linea_log);
    return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> decodificar(std::string_view cuerpo, const char* lista, std::string& linea_log,
                                          const Filtro& filtro, Omitidos* omitidos) {
    if (cuerpo.empty() || cuerpo == "null") return fallo(linea_log, "Datos nulos");
    if (demasiadoProfundo(cuerpo)) return fallo(linea_log, "Datos inválidos: anidamiento excesivo");
    const std::optional<std::string> limpio = sinUtf8Invalido(cuerpo);
    if (limpio) engine::log("Datos con UTF-8 inválido: se reemplaza por U+FFFD");
    Constructor constructor(lista, filtro, omitidos);
    // texto may view limpio, which therefore has to live until the parse ends.
    const std::string_view texto = limpio ? std::string_view(*limpio) : cuerpo;
    const bool leido = nlohmann::json::sax_parse(texto.begin(), texto.end(), &constructor);
    // Tested before leido, because reaching the ceiling also makes sax_parse return false and
    // would otherwise be reported as bad JSON.
    if (constructor.demasiados()) return fallo(linea_log, "Datos inválidos: demasiados elementos");
    if (!leido) return fallo(linea_log, "Datos inválidos: no es JSON");
    nlohmann::json doc = std::move(constructor.documento());
    if (!doc.is_object()) return fallo(linea_log, "Datos inválidos: no es un objeto");
    const auto it = doc.find(lista);
    if (it == doc.end()) return fallo(linea_log, std::string("Datos inválidos: falta ") + lista);
    if (!it->is_array())
        return fallo(linea_log, std::string("Datos inválidos: ") + lista + " no es una lista");
    return doc;
}

std::string textoDe(nlohmann::json&& v) {
    if (!v.is_string()) return {};
    // The string is moved out, so the caller's value no longer holds its text.
    return std::move(v.get_ref<std::string&>());
}

void Omitidos::contar(std::string_view motivo) {
    ++total_;
    // A plain search keeps the reasons in the order they first appeared and suits a short list of
    // distinct texts; the cost of each call grows with that list.
    for (auto& [texto, veces] : motivos_)
        if (texto == motivo) {
            ++veces;
            return;
        }
    motivos_.emplace_back(std::string(motivo), 1);
}

void Omitidos::registrar(std::string_view documento) const {
    // Nothing omitted means no line. Otherwise two rows for reason a and one for b give "Otras
    // competiciones: 3 omitidos (a: 2; b: 1)".
    if (total_ == 0) return;
    std::string linea = std::string(documento) + ": " + std::to_string(total_) + " omitidos (";
    for (std::size_t i = 0; i < motivos_.size(); ++i) {
        if (i > 0) linea += "; ";
        linea += motivos_[i].first + ": " + std::to_string(motivos_[i].second);
    }
    engine::log(linea + ")");
}

ValorFeed tomar(nlohmann::json& objeto, const char* clave) {
    const auto it = objeto.find(clave);
    // An absent key gives an empty ValorFeed, while a present null is passed to crearValor like
    // any other value.
    if (it == objeto.end()) return {};
    return crearValor(std::move(*it));
}

std::string tomarTexto(nlohmann::json& objeto, const char* clave) {
    const auto it = objeto.find(clave);
    return it == objeto.end() ? std::string() : textoDe(std::move(*it));
}

}  // namespace cargarData::detalle

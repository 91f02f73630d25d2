/*
 * Looks teams up in a table compiled into the program and translates their names. porNombre and
 * traducir search maps built from that table on first use, while porCodigo scans it directly.
 * Lookups by name fold ASCII case; translation instead matches the exact text, stored both as
 * written and in capitals. Returned pointers lead into the table and stay valid while the program
 * runs.
 */
#include "core/Selecciones.h"

#include <utf8proc.h>

#include <map>

namespace Selecciones {
namespace {

constexpr Seleccion kTabla[] = {
#include "SeleccionesTabla.inc"
};

// Bytes outside A-Z pass unchanged, which keeps UTF-8 sequences whole but leaves "É" and "é"
// different.
std::string minusculasAscii(std::string_view texto) {
    std::string s(texto);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Calls f with each name, splitting otros at its commas: "A,B" gives "A" and "B". Blanks around a
// comma are not trimmed and would become part of the name.
template <typename F>
void paraCadaNombre(const Seleccion& s, F&& f) {
    f(s.nombre);
    f(s.ingles);
    f(s.portugues);
    std::string_view resto = s.otros;
    while (!resto.empty()) {
        auto coma = resto.find(',');
        f(resto.substr(0, coma));
        if (coma == std::string_view::npos) break;
        resto.remove_prefix(coma + 1);
    }
}

using Filas = std::map<std::string, std::string, std::less<>>;

// Built once: the table never changes while the app runs.
const Filas& filas(std::string_view idioma) {
    // Each team adds two rows, as written and in capitals; emplace keeps the first row when a key
    // repeats.
    static const auto construir = [](auto origen, auto destino) {
        Filas f;
        for (const Seleccion& s : kTabla) {
            std::string_view de = origen(s), a = destino(s);
            f.emplace(std::string(de), std::string(a));
            f.emplace(mayusculas(de), mayusculas(a));
        }
        return f;
    };
    static const Filas en = construir([](const Seleccion& s) { return s.nombre; },
                                      [](const Seleccion& s) { return s.ingles; });
    static const Filas pt = construir([](const Seleccion& s) { return s.nombre; },
                                      [](const Seleccion& s) { return s.portugues; });
    static const Filas ninguna;
    // Any other language, Spanish included, gets the empty map, so traducir finds nothing.
    if (idioma == "en") return en;
    if (idioma == "pt") return pt;
    return ninguna;
}

}  // namespace

std::span<const Seleccion> todas() { return kTabla; }

const Seleccion* porCodigo(std::string_view codigo) {
    for (const Seleccion& s : kTabla)
        if (s.codigo == codigo) return &s;
    return nullptr;
}

// When two teams share a name, the earlier one in the table keeps it.
const Seleccion* porNombre(std::string_view nombre) {
    static const std::map<std::string, const Seleccion*, std::less<>> indice = [] {
        std::map<std::string, const Seleccion*, std::less<>> m;
        for (const Seleccion& s : kTabla)
            paraCadaNombre(s, [&](std::string_view n) { m.emplace(minusculasAscii(n), &s); });
        return m;
    }();
    auto it = indice.find(minusculasAscii(nombre));
    return it == indice.end() ? nullptr : it->second;
}

// Decodes, raises and encodes one code point at a time, since a capital may take a different
// number of bytes. Each pass consumes at least one byte, so malformed input cannot stall the loop.
std::string mayusculas(std::string_view texto) {
    std::string out;
    out.reserve(texto.size());
    auto p = reinterpret_cast<const utf8proc_uint8_t*>(texto.data());
    utf8proc_ssize_t quedan = utf8proc_ssize_t(texto.size());
    while (quedan > 0) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t n = utf8proc_iterate(p, quedan, &cp);
        if (n <= 0) {  // not UTF-8: the byte goes through
            out.push_back(char(*p));
            ++p;
            --quedan;
            continue;
        }
        utf8proc_uint8_t buf[4];
        utf8proc_ssize_t m = utf8proc_encode_char(utf8proc_toupper(cp), buf);
        out.append(reinterpret_cast<const char*>(buf), size_t(m));
        p += n;
        quedan -= n;
    }
    return out;
}

std::string clave(const Seleccion& seleccion) { return mayusculas(seleccion.nombre); }

std::optional<std::string> traducir(std::string_view idioma, std::string_view texto) {
    const Filas& f = filas(idioma);
    auto it = f.find(texto);
    // A name that is the same in both languages counts as no translation: "Brasil" to Portuguese
    // gives none, to English "Brazil".
    if (it == f.end() || it->second == texto) return std::nullopt;
    return it->second;
}

}  // namespace Selecciones

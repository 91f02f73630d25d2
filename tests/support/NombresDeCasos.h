#pragma once
// Names parameterised test cases by what they check, so CTest lists words rather than bytes:
// the given texts in CamelCase, ASCII letters and digits, accents dropped and signs spelt out,
// joined by "_" and cut to a length that fits a terminal line. A name seen before gets a number.
#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace apptest {

class NombresDeCasos {
  public:
    std::string operator()(std::initializer_list<std::string_view> partes) {
        std::string nombre;
        for (std::string_view parte : partes) {
            if (!nombre.empty()) nombre += '_';
            nombre += palabras(parte);
        }
        if (nombre.size() > largo_maximo) nombre.resize(largo_maximo);
        const int visto = ++vistos_[nombre];
        if (visto > 1) {
            nombre += '_';
            nombre += std::to_string(visto);
        }
        return nombre;
    }

  private:
    static constexpr std::size_t largo_maximo = 40;

    static std::string palabras(std::string_view texto) {
        if (texto.empty()) return "Empty";
        std::string out;
        bool nueva = true;
        auto poner = [&](char c) {
            out += nueva && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            nueva = false;
        };
        for (std::size_t i = 0; i < texto.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(texto[i]);
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
                poner(static_cast<char>(c));
            } else if (c == 0xC3 && i + 1 < texto.size()) {
                // U+00C0 to U+00FF: the Latin letters with their accent left off.
                static constexpr std::string_view base =
                    "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo_ouuuuyty";
                const unsigned char b = static_cast<unsigned char>(texto[++i]);
                if (b >= 0x80 && b <= 0xBF) poner(base[b - 0x80]);
            } else if (c >= 0x80) {
                continue;  // other letters: left out
            } else if (const char* signo = nombreDe(static_cast<char>(c))) {
                out += signo;
                nueva = true;
            } else {
                nueva = true;  // spaces and the like part words
            }
        }
        return out.empty() ? "Blank" : out;
    }

    static const char* nombreDe(char c) {
        switch (c) {
            case ',': return "Comma";
            case '|': return "Bar";
            case '(': return "Paren";
            case '\'': return "Quote";
            case ':': return "Colon";
            case '#': return "Hash";
            case '-': return "Dash";
            case '+': return "Plus";
            case '.': return "Dot";
            case '/': return "Slash";
            default: return nullptr;
        }
    }

    std::map<std::string, int> vistos_;
};

}  // namespace apptest

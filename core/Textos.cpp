/*
 * Turns text such as team names into the spelling a screen module needs, by running a table of
 * steps over a UTF-8 string. The row for a module in kModulos points at its step arrays and flags;
 * a Copia keeps just the module and its name, looks the row up on each call, checks through tiene
 * that the function exists there, and hands the steps to aplicar. Steps run in array order, each
 * on the result of the one before, so reordering an array can change the output. The tables are
 * constant and shared; para builds the Copia objects once, on first use.
 */
#include "core/Textos.h"

#include <utf8proc.h>

#include <array>
#include <cassert>

namespace Textos {
namespace {

using Tipo = Paso::Tipo;

// The step holds views, not copies, so both arguments must outlive the tables; the string literals
// used here do.
constexpr Paso r(std::string_view buscar, std::string_view reemplazo) {
    return Paso{Tipo::reemplazar, buscar, reemplazo};
}
// For the two case steps aplicar never reads buscar and reemplazo, so they stay empty.
constexpr Paso kMinusculas{Tipo::minusculasAscii, {}, {}};
constexpr Paso kMayusculas{Tipo::mayusculasAscii, {}, {}};

// Joins two step lists at compile time, a's steps first; charsE gets 9 + 1 = 10 steps this way.
template <std::size_t N, std::size_t M>
constexpr std::array<Paso, N + M> unir(const std::array<Paso, N>& a, const std::array<Paso, M>& b) {
    std::array<Paso, N + M> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = a[i];
    for (std::size_t i = 0; i < M; ++i) out[N + i] = b[i];
    return out;
}

// replaceChars
constexpr std::array charsA{r("Ș", "s"), r("ș", "s"), r("Ø", "ø"), r("á", "Á"), r("é", "É"),
                            r("í", "Í"), r("ó", "Ó"), r("ú", "Ú"), r("ñ", "Ñ")};
// "zpor" has to come before kMayusculas, because the search is case-sensitive and would miss
// "ZPOR": "zportugal" becomes "portugal", then "PORTUGAL". The accented pairs are spelled out
// because kMayusculas changes ASCII letters only.
constexpr std::array charsB{r("ø", "Ø"), r("ö", "Ö"), r("ș", "Ș"), r("á", "Á"),
                            r("é", "É"), r("í", "Í"), r("ó", "Ó"), r("ú", "Ú"),
                            r("ñ", "Ñ"), r("zpor", "por"), kMayusculas};
constexpr std::array charsC{r("ø", "Ø"), r("ö", "Ö"), r("ș", "Ș"), r("á", "Á"), r("é", "É"),
                            r("í", "Í"), r("ó", "Ó"), r("ú", "Ú"), r("ñ", "Ñ")};
constexpr std::array charsD{r("Á", "á"), r("É", "é"), r("Ú", "ú"),
                            r("Ñ", "n"), r("Â", "â"), r("Õ", "õ")};
// The final step also raises what charsA wrote in ASCII: "ș" becomes "s", then "S". The "ø" that
// replaced "Ø" is not ASCII and stays small.
constexpr auto charsE = unir(charsA, std::array{kMayusculas});

// replaceCharsUp
constexpr std::array upA{r("á", "Á"), r("é", "É"), r("í", "Í"), r("ó", "Ó"), r("ú", "Ú")};
constexpr std::array upB{r("á", "Á"), r("é", "É"), r("ú", "Ú")};
constexpr std::array upC{r("É", "é"), r("Ó", "ó"), r("Ú", "ú"), r("Ã", "ã"),
                         r("Ô", "o"), r("N", "n"), r("O", "o")};

// replaceCharsImage: the crest file name
constexpr std::array imageA{kMinusculas, r("Á", "a"), r("É", "e"), r("Í", "i"), r("Ó", "o"),
                            r("Ú", "u"),  r("á", "a"), r("é", "e"), r("í", "i"), r("ó", "o"),
                            r("ú", "u"),  r("Ñ", "N"), r("ñ", "n"), r(" ", "-"), r("'", "-"),
                            r("zpor", "por"), kMinusculas};
// The same without the final lower-casing.
constexpr std::span<const Paso> imageB = std::span<const Paso>(imageA).first(imageA.size() - 1);
// Here lower-casing comes last, so "zpor" is found only when already small: "Zportugal" gives
// "zportugal", whereas imageA, which lower-cases first, gives "portugal".
constexpr std::array imageC{r("á", "a"), r("é", "e"), r("í", "i"), r("ó", "o"),
                            r("ú", "u"), r("Ú", "u"), r(" ", "-"), r("'", "-"),
                            r("ñ", "n"), r("Ñ", "n"), r("zpor", "por"), kMinusculas};
// Same as imageC but without the step for "Ú", which therefore passes through unchanged, since
// kMinusculas leaves non-ASCII bytes alone.
constexpr std::array imageD{r("á", "a"), r("é", "e"), r("í", "i"), r("ó", "o"),
                            r("ú", "u"), r(" ", "-"), r("'", "-"), r("ñ", "n"),
                            r("Ñ", "n"), r("zpor", "por"), kMinusculas};

using Pasos = std::span<const Paso>;  // an empty span: the module has no such copy

// One module's row. The spans point into the arrays above and own nothing; the single flag
// splitStarts answers for both split and starts. Rows are filled by position, so a change in field
// order must be matched in kModulos.
struct Datos {
    Modulo modulo;
    std::string_view nombre;
    Pasos chars;
    Pasos up;
    Pasos image;
    bool first;
    bool title;
    bool splitStarts;
};

// The size is written out: a new module needs a higher number and its own row. A size larger than
// the rows given would compile and leave value-initialised rows, whose modulo equals
// DetalleEquipo, the first enumerator.
constexpr std::array<Datos, 16> kModulos{{
    {Modulo::DetalleEquipo, "DetalleEquipo", charsA, {}, imageA, false, false, true},
    {Modulo::DetallePlantilla, "DetallePlantilla", charsA, {}, imageA, false, false, true},
    {Modulo::Detalles, "Detalles", charsB, {}, imageA, false, false, true},
    {Modulo::Equipos, "Equipos", charsC, upC, imageC, false, true, false},
    {Modulo::Goleadores, "Goleadores", charsD, upB, imageD, true, false, false},
    {Modulo::Partidos, "Partidos", charsB, {}, imageB, false, false, false},
    {Modulo::Plantilla, "Plantilla", charsD, upB, imageC, false, false, true},
    {Modulo::Tabla, "Tabla", charsB, {}, imageD, true, false, false},
    {Modulo::TablaChampions, "TablaChampions", charsE, upB, imageA, true, false, true},
    {Modulo::TablaColombia, "TablaColombia", charsE, upB, imageA, true, false, true},
    {Modulo::TablaCopaAmerica, "TablaCopaAmerica", charsE, upB, imageA, true, false, true},
    {Modulo::TablaCopaColombia, "TablaCopaColombia", charsE, {}, imageA, false, false, true},
    {Modulo::TablaLibertadores, "TablaLibertadores", charsE, upB, imageA, true, false, true},
    {Modulo::TablaSudamericana, "TablaSudamericana", charsE, {}, imageA, true, false, true},
    {Modulo::TablaTipoCopa, "TablaTipoCopa", charsE, {}, imageA, false, false, true},
    {Modulo::navbar, "navbar", {}, upA, {}, false, false, false},
}};

// Searches by value, so rows need not follow the enum's order. With asserts off, a module without
// a row gets the first row.
const Datos& datos(Modulo modulo) {
    for (const Datos& d : kModulos)
        if (d.modulo == modulo) return d;
    assert(false && "module missing from the table");
    return kModulos.front();
}

bool letraAscii(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool digitoAscii(unsigned char c) { return c >= '0' && c <= '9'; }

// Four bytes are enough for the longest UTF-8 form of a code point; n tells how many were used.
void anexarCodigo(std::string& out, utf8proc_int32_t codigo) {
    utf8proc_uint8_t buf[4];
    utf8proc_ssize_t n = utf8proc_encode_char(codigo, buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
}

// Each run that starts with an ASCII letter and goes on over letters, digits,
// '_' and '\'' gets a title-case first letter and small letters after it.
std::string titularTramos(std::string_view texto) {
    std::string out;
    out.reserve(texto.size());
    std::size_t i = 0;
    while (i < texto.size()) {
        unsigned char c = static_cast<unsigned char>(texto[i]);
        // Bytes of accented letters fail this test and are copied as they are, which also ends a
        // run: "atlético" becomes "AtléTico". A digit cannot start a run but can continue one, so
        // "1abc" gives "1Abc" and "a1b" gives "A1b".
        if (!letraAscii(c)) {
            out += texto[i++];
            continue;
        }
        anexarCodigo(out, utf8proc_totitle(c));
        ++i;
        while (i < texto.size()) {
            unsigned char d = static_cast<unsigned char>(texto[i]);
            if (!letraAscii(d) && !digitoAscii(d) && d != '_' && d != '\'') break;
            anexarCodigo(out, utf8proc_tolower(d));
            ++i;
        }
    }
    return out;
}

std::string sinCopia(Funcion, std::string_view texto) {
    assert(false && "this module carries no copy of the function");
    return std::string(texto);
}

}  // namespace

void reemplazarTodo(std::string& texto, std::string_view buscar, std::string_view reemplazo) {
    // An empty buscar would match at the same place forever, and the loop below would never end.
    if (buscar.empty()) return;
    std::string out;
    std::size_t desde = 0;
    std::size_t pos = texto.find(buscar);
    if (pos == std::string::npos) return;
    out.reserve(texto.size());
    while (pos != std::string::npos) {
        out.append(texto, desde, pos - desde);
        out.append(reemplazo);
        // Searching resumes in the original text, past the match. For "zpor" to "por" in "zzpor",
        // pos is 1 and desde becomes 5, giving "zpor", which is not shortened again.
        desde = pos + buscar.size();
        pos = texto.find(buscar, desde);
    }
    out.append(texto, desde, std::string::npos);
    texto = std::move(out);
}

std::string minusculasAscii(std::string_view texto) {
    std::string out(texto);
    // Works byte by byte, which is sound for UTF-8 because the bytes of multi-byte characters lie
    // outside the ASCII ranges.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string mayusculasAscii(std::string_view texto) {
    std::string out(texto);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string mayusculasUnicode(std::string_view texto) {
    std::string out;
    out.reserve(texto.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(texto.data());
    std::size_t i = 0;
    while (i < texto.size()) {
        utf8proc_int32_t codigo = 0;
        const utf8proc_ssize_t n =
            utf8proc_iterate(bytes + i, static_cast<utf8proc_ssize_t>(texto.size() - i), &codigo);
        // A byte that starts no valid sequence is copied alone, and decoding resumes at the next
        // one, so the loop advances on bad input too.
        if (n <= 0) {
            out += texto[i++];
            continue;
        }
        anexarCodigo(out, utf8proc_totitle(codigo));
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// An empty list of steps returns a plain copy of the text.
std::string aplicar(std::span<const Paso> pasos, std::string_view texto) {
    std::string out(texto);
    for (const Paso& paso : pasos) {
        switch (paso.tipo) {
            case Tipo::reemplazar: reemplazarTodo(out, paso.buscar, paso.reemplazo); break;
            case Tipo::minusculasAscii: out = minusculasAscii(out); break;
            case Tipo::mayusculasAscii: out = mayusculasAscii(out); break;
        }
    }
    return out;
}

std::vector<std::string> split(std::string_view texto, std::string_view separador,
                               std::vector<std::string> lista) {
    // Without this exit an empty separator would match repeatedly without moving desde, and lista
    // would grow without end.
    if (separador.empty()) {
        lista.emplace_back(texto);
        return lista;
    }
    std::size_t desde = 0;
    for (std::size_t pos = texto.find(separador); pos != std::string_view::npos;
         pos = texto.find(separador, desde)) {
        lista.emplace_back(texto.substr(desde, pos - desde));
        desde = pos + separador.size();
    }
    // The tail is added even when empty, so there is one piece more than separators: "a,,b" gives
    // "a", "", "b", and an empty text gives one empty piece.
    lista.emplace_back(texto.substr(desde));
    return lista;
}

bool starts(std::string_view texto, std::string_view prefijo) { return texto.starts_with(prefijo); }

// The row itself is the answer: a replace function exists when its span has steps, the others when
// their flag is set.
bool Copia::tiene(Funcion funcion) const {
    const Datos& d = datos(modulo_);
    switch (funcion) {
        case Funcion::replaceChars: return !d.chars.empty();
        case Funcion::replaceCharsUp: return !d.up.empty();
        case Funcion::replaceCharsImage: return !d.image.empty();
        case Funcion::firstToUpper: return d.first;
        case Funcion::titleCase: return d.title;
        case Funcion::split:
        case Funcion::starts: return d.splitStarts;
    }
    return false;
}

std::string Copia::replaceChars(std::string_view texto) const {
    if (!tiene(Funcion::replaceChars)) return sinCopia(Funcion::replaceChars, texto);
    return aplicar(datos(modulo_).chars, texto);
}

std::string Copia::replaceCharsUp(std::string_view texto) const {
    if (!tiene(Funcion::replaceCharsUp)) return sinCopia(Funcion::replaceCharsUp, texto);
    return aplicar(datos(modulo_).up, texto);
}

std::string Copia::replaceCharsImage(std::string_view texto) const {
    if (!tiene(Funcion::replaceCharsImage)) return sinCopia(Funcion::replaceCharsImage, texto);
    return aplicar(datos(modulo_).image, texto);
}

std::string Copia::firstToUpper(std::string_view texto) const {
    if (!tiene(Funcion::firstToUpper)) return sinCopia(Funcion::firstToUpper, texto);
    std::string out(texto);
    // Looks at the first byte alone: "once" becomes "Once", while a text starting with "ñ" is
    // returned unchanged.
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

// Builds on the module's image and up steps, so a row with title set needs both. The up steps run
// again after titularTramos because it creates new capitals: for Equipos, "Once Caldas" becomes
// "once-caldas", then "Once-Caldas", and the last pass turns "O" into "o", giving "once-Caldas".
std::string Copia::titleCase(std::string_view texto) const {
    if (!tiene(Funcion::titleCase)) return sinCopia(Funcion::titleCase, texto);
    const Datos& d = datos(modulo_);
    std::string out = aplicar(d.image, texto);
    out = aplicar(d.up, out);
    out = titularTramos(out);
    return aplicar(d.up, out);
}

std::vector<std::string> Copia::split(std::string_view texto, std::string_view separador,
                                      std::vector<std::string> lista) const {
    assert(tiene(Funcion::split));
    // The qualifier is needed: plain split would name this member and call itself endlessly. The
    // assert is the sole check, so with asserts off the text is still split.
    return Textos::split(texto, separador, std::move(lista));
}

bool Copia::starts(std::string_view texto, std::string_view prefijo) const {
    assert(tiene(Funcion::starts));
    return Textos::starts(texto, prefijo);
}

const Copia& para(Modulo modulo) {
    // Built once and never changed afterwards, so references and pointers handed out by both para
    // functions stay valid while the program runs.
    static const std::vector<Copia> copias = [] {
        std::vector<Copia> v;
        for (const Datos& d : kModulos) v.emplace_back(d.modulo, d.nombre);
        return v;
    }();
    for (const Copia& c : copias)
        if (c.modulo() == modulo) return c;
    assert(false && "module missing from the table");
    return copias.front();
}

// The match is exact and case-sensitive: "navbar" is found, "Navbar" gives null.
const Copia* para(std::string_view nombre) {
    for (const Datos& d : kModulos)
        if (d.nombre == nombre) return &para(d.modulo);
    return nullptr;
}

}  // namespace Textos

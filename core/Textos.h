#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The screens' text helpers. Every screen module carries its own copy and
// the copies differ on purpose: a copy is a table of steps, run by one engine.
namespace Textos {

enum class Modulo {
    DetalleEquipo,
    DetallePlantilla,
    Detalles,
    Equipos,
    Goleadores,
    Partidos,
    Plantilla,
    Tabla,
    TablaChampions,
    TablaColombia,
    TablaCopaAmerica,
    TablaCopaColombia,
    TablaLibertadores,
    TablaSudamericana,
    TablaTipoCopa,
    navbar,
};

enum class Funcion { replaceChars, replaceCharsUp, replaceCharsImage, firstToUpper, titleCase, split, starts };

// One step of a copy: a plain find/replace, or ASCII-only case conversion.
struct Paso {
    enum class Tipo { reemplazar, minusculasAscii, mayusculasAscii };
    Tipo tipo = Tipo::reemplazar;
    std::string_view buscar;
    std::string_view reemplazo;
};

// Replaces every occurrence of buscar, left to right, never rescanning a replacement.
void reemplazarTodo(std::string& texto, std::string_view buscar, std::string_view reemplazo);
std::string aplicar(std::span<const Paso> pasos, std::string_view texto);

std::string minusculasAscii(std::string_view texto);
std::string mayusculasAscii(std::string_view texto);
// Every letter in its title-case (capital) form, code point by code point; bytes that are not
// valid UTF-8 pass through.
std::string mayusculasUnicode(std::string_view texto);

// The pieces between separators, appended to lista; an empty separator gives the whole text.
std::vector<std::string> split(std::string_view texto, std::string_view separador,
                               std::vector<std::string> lista = {});
bool starts(std::string_view texto, std::string_view prefijo);

// One module's copy. Calling a function the module does not carry is a
// programming error: it asserts in debug builds and returns the text unchanged.
class Copia {
public:
    Copia(Modulo modulo, std::string_view nombre) : modulo_(modulo), nombre_(nombre) {}

    Modulo modulo() const { return modulo_; }
    std::string_view nombre() const { return nombre_; }
    bool tiene(Funcion funcion) const;

    std::string replaceChars(std::string_view texto) const;
    std::string replaceCharsUp(std::string_view texto) const;
    std::string replaceCharsImage(std::string_view texto) const;
    std::string firstToUpper(std::string_view texto) const;
    std::string titleCase(std::string_view texto) const;
    std::vector<std::string> split(std::string_view texto, std::string_view separador,
                                   std::vector<std::string> lista = {}) const;
    bool starts(std::string_view texto, std::string_view prefijo) const;

private:
    Modulo modulo_;
    std::string_view nombre_;
};

const Copia& para(Modulo modulo);
// By the module's name ("Partidos", "navbar", ...); null for an unknown name.
const Copia* para(std::string_view nombre);

}  // namespace Textos

/*
 * Turns group positions, goal counts and team names into the strings and row markers that the
 * standings and scorers draw. It stores nothing between calls: the goal difference is formatted by
 * textoNumero, while a scorer's team name goes through the case and dictionary lookups of Textos,
 * Selecciones and traductor.
 */
#include "screens/standings/ReglasTabla.h"

#include <cmath>
#include <cstdio>

#include "core/Configuracion.h"
#include "core/Selecciones.h"
#include "core/Textos.h"
#include "core/traductor.h"

namespace ReglasTabla {

std::string torneoSeguido() { return Configuracion::torneo(); }

std::string letraGrupo(std::size_t indice) {
    std::string letras;
    std::size_t n = indice + 1;
    // Counts in base 26 without a zero digit, hence the decrement before each letter. For indice
    // 27, n starts at 28: 27 % 26 gives 'B', then n = 1 gives 'A', inserted in front, so "AB".
    while (n > 0) {
        --n;
        letras.insert(letras.begin(), static_cast<char>('A' + n % 26));
        n /= 26;
    }
    return letras;
}

Marcador marcadorFila(std::size_t lugar) {
    if (lugar == 1 || lugar == 2) return Marcador::Clasificado;
    if (lugar == 3) return Marcador::Tercero;
    return Marcador::Ninguno;
}

std::string textoNumero(double valor) {
    if (!std::isfinite(valor)) return "-";
    char buf[64];
    if (valor == std::floor(valor) && std::fabs(valor) < 1e15) {
        // A negative zero compares equal to 0 and is replaced, so it never prints as "-0".
        std::snprintf(buf, sizeof buf, "%.0f", valor == 0 ? 0.0 : valor);
    } else {
        std::snprintf(buf, sizeof buf, "%g", valor);
    }
    return buf;
}

std::string columnaGoles(std::string_view favor, std::string_view contra) {
    std::string s(favor);
    s += ':';
    s += contra;
    return s;
}

std::string columnaDiferencia(std::optional<double> favor, std::optional<double> contra) {
    if (!favor || !contra) return "-";
    return textoNumero(*favor - *contra);
}

std::string lineaEquipoGoleador(std::string_view idioma, std::string_view equipo) {
    const Textos::Copia& copia = Textos::para(Textos::Modulo::Goleadores);
    std::string s = copia.replaceCharsUp(Textos::mayusculasAscii(equipo));
    std::string traducido = traductor::traducir(idioma, s);
    // This copy upper-cases only some accented letters, so "JAPóN" is no dictionary key: the
    // name in real capitals is looked up before it is left in Spanish.
    if (traducido == s) {
        const std::string capitales = Selecciones::mayusculas(equipo);
        // A result equal to its input counts as not translated.
        if (std::string otro = traductor::traducir(idioma, capitales); otro != capitales) traducido = otro;
    }
    s = Textos::minusculasAscii(traducido);
    return copia.replaceChars(copia.firstToUpper(s));
}

}  // namespace ReglasTabla

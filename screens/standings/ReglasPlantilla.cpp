/*
 * Holds the rules of a roster: how squad texts are split into players, the measures of the two
 * variants, the shirt picture, the row heights and the banner draw. secciones asks disponible
 * first and then runs each position text through jugadores, which calls jugador for each entry.
 * Nothing is drawn here; whether a picture exists and which number is drawn come from functions
 * the caller passes in.
 */
#include "screens/standings/ReglasPlantilla.h"

#include "core/Textos.h"

namespace ReglasPlantilla {
namespace {

constexpr Estilo kDetalle{.modulo = Textos::Modulo::DetallePlantilla,
                          .prefijo_camisa = "images/shirts/F",
                          .aviso_tamano = 24, .aviso_ancho = 420, .aviso_desfase = 88,
                          .encabezado_tamano = 22,
                          .paso_fila = 96,
                          .escala_camisa = 0.5, .camisa_al_borde = true,
                          .nombre_tamano = 23, .nombre_sobre_centro = 11,
                          .detalle_tamano = 19};
constexpr Estilo kSuelta{.modulo = Textos::Modulo::Plantilla,
                         .prefijo_camisa = "images/shirts/",
                         .aviso_tamano = 25, .aviso_ancho = 450, .aviso_desfase = 40,
                         .encabezado_tamano = 23,
                         .paso_fila = 100,
                         .escala_camisa = 0.6, .camisa_al_borde = false,
                         .nombre_tamano = 25, .nombre_sobre_centro = 10,
                         .detalle_tamano = 21};

constexpr const char* ruta_sin_camisa = "images/shields/noShield.png";

}  // namespace

// "Ana (Club) (9)" gives the name "Ana " and the detail "Club ": spaces are kept, and whatever
// follows the second "(" is dropped. Without a "(" the whole entry is the name.
Jugador jugador(std::string_view entrada) {
    const std::size_t abre = entrada.find('(');
    if (abre == std::string_view::npos) return {std::string(entrada), {}};
    Jugador j{std::string(entrada.substr(0, abre)), {}};
    std::string_view resto = entrada.substr(abre + 1);
    resto = resto.substr(0, resto.find('('));
    for (char c : resto)
        if (c != ')') j.detalle += c;
    return j;
}

std::vector<Jugador> jugadores(const Textos::Copia& copia, std::string_view texto, bool presente) {
    std::vector<Jugador> r;
    if (!presente) return r;
    for (const std::string& entrada : copia.split(texto, ", ")) r.push_back(jugador(entrada));
    return r;
}

bool disponible(const cargarData::PlantillaEquipo& p) { return p.hay_porteros && !p.porteros.empty(); }

// The order fixed here is the order on screen, and each key is also the text the heading is
// translated from.
std::vector<Seccion> secciones(const Textos::Copia& copia, const cargarData::PlantillaEquipo& p) {
    std::vector<Seccion> r;
    if (!disponible(p)) return r;
    r.push_back({"Porteros", jugadores(copia, p.porteros, p.hay_porteros)});
    r.push_back({"Defensas", jugadores(copia, p.defensas, p.hay_defensas)});
    r.push_back({"Centrocampistas", jugadores(copia, p.centrocampistas, p.hay_centrocampistas)});
    r.push_back({"Delanteros", jugadores(copia, p.delanteros, p.hay_delanteros)});
    return r;
}

const Estilo& estilo(Variante variante) { return variante == Variante::Detalle ? kDetalle : kSuelta; }

std::string rutaCamisa(Variante variante, std::string_view equipo,
                       const std::function<bool(const std::string&)>& existe) {
    const Estilo& e = estilo(variante);
    const std::string ruta =
        std::string(e.prefijo_camisa) + Textos::para(e.modulo).replaceCharsImage(equipo) + ".png";
    return existe(ruta) ? ruta : ruta_sin_camisa;
}

// The heights of a section add up to n * paso_fila. With 3 rows, a picture 96 high and a pitch of
// 100, they are 96, 96 and 300 - 192 = 108. With a pitch of 96 all rows are equal. The test for n
// == 0 keeps the unsigned n - 1 from wrapping.
double altoFila(std::size_t r, std::size_t n, double alto_fila, double paso_fila) {
    if (n == 0 || r + 1 < n) return alto_fila;
    return static_cast<double>(n) * paso_fila - static_cast<double>(n - 1) * alto_fila;
}

bool bannerAlAbrir(const Azar& azar) { return azar(1, 3) == 2; }

}  // namespace ReglasPlantilla

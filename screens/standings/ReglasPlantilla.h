#pragma once
// How a squad's position texts become the four sections of a roster, and where they go.
#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Textos.h"
#include "data/Modelo.h"

namespace ReglasPlantilla {

inline constexpr const char* aviso_no_disponible = "La lista de convocados aún no se encuentra disponible.";
inline constexpr double banda_final = 105;

struct Jugador {
    std::string nombre;   // up to the first "(", as written
    std::string detalle;  // up to the next "(", without ")"
};

Jugador jugador(std::string_view entrada);

// The players of one position, split at ", ". An absent field has none; an empty one has a
// single player with empty lines.
std::vector<Jugador> jugadores(const Textos::Copia& copia, std::string_view texto, bool presente);

// Only the goalkeepers decide: without them the roster is the notice alone.
bool disponible(const cargarData::PlantillaEquipo& plantilla);

struct Seccion {
    std::string_view clave;  // heading, for traducir
    std::vector<Jugador> jugadores;
};
// Goalkeepers, defenders, midfielders, forwards; empty when the squad is not available.
std::vector<Seccion> secciones(const Textos::Copia& copia, const cargarData::PlantillaEquipo& plantilla);

// The two screens that draw a roster.
enum class Variante { Detalle, Suelta };

struct Estilo {
    Textos::Modulo modulo;  // whose copies of the text helpers
    std::string_view prefijo_camisa;
    double aviso_tamano, aviso_ancho, aviso_desfase;
    double encabezado_tamano;
    double paso_fila;  // for placing the next heading
    double escala_camisa;
    bool camisa_al_borde;  // else a third of the width left of the centre, plus 20
    double nombre_tamano, nombre_sobre_centro;
    double detalle_tamano;
};
const Estilo& estilo(Variante variante);

// The shirt picture of every row: the variant's path when that picture exists, else the neutral crest.
std::string rutaCamisa(Variante variante, std::string_view equipo,
                       const std::function<bool(const std::string&)>& existe);

// Height of row r of a section of n rows. Rows lie one picture height apart, while the next
// section's heading comes n times the variant's pitch below this one's: the last row takes the rest.
double altoFila(std::size_t r, std::size_t n, double alto_fila, double paso_fila);

// The standalone overlay shows the banner on one opening in three: a draw from 1 to 3 that gives 2.
// azar(desde, hasta) gives a whole number in that closed range.
using Azar = std::function<int(int desde, int hasta)>;
bool bannerAlAbrir(const Azar& azar);

}  // namespace ReglasPlantilla

#pragma once
// The tables every standings screen draws the same way: blocks of team rows under a heading and
// column strip (the groups of a tournament, a league, its reclassification), a list of top
// scorers, and a knock-out picture that scrolls up and down. The screens decide what goes in
// (texts already translated, markers, widths) and what a released row does.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Tema.h"
#include "core/Textos.h"
#include "data/Modelo.h"
#include "engine/core/List.h"
#include "screens/kit/Contexto.h"

namespace kit {

struct ColumnaTabla {
    std::string titulo;  // as shown
    double ancho = 50;   // the value is centred in it
    bool titulo_negrita = false;
};

// The strip at a row's left edge.
struct MarcadorFila {
    engine::Color color;
    std::string nombre;  // of the strip in the display tree ("marcador clasificado")
};

struct FilaTabla {
    std::string clave;                 // team key: crest, name and the row button's id
    std::string numero;                // before the name: "3"
    std::vector<std::string> valores;  // one per column; the last in bold and white
    std::optional<MarcadorFila> marcador;
};

struct BloqueTabla {
    std::string titulo;  // the heading strip's text ("Grupo A"); empty: no heading strip
    std::vector<FilaTabla> filas;
};

struct LineaLeyenda {
    std::optional<engine::Color> color;  // its square; none: the text alone, where the square would start
    std::string texto;
};

// What every list of these takes: its name, the screen's copy and language, its box.
struct OpcionesLista {
    std::string nombre;                    // of the list in the display tree
    const Textos::Copia* copia = nullptr;  // the screen's copy: crest file and display name
    std::string idioma = "es";             // the names are translated into it
    double left = 0, top = 0, width = 768, height = 0;
    bool bounce = true;
};

// A list named nombre over caja, in the screen's copy and language.
void enmarcar(OpcionesLista& o, const Contexto& c, const std::string& nombre, const Caja& caja);

struct OpcionesTabla : OpcionesLista {
    // Content above the first block that scrolls with it (a selector); 0: none.
    double alto_cabeza = 0;
    std::function<void(engine::ListCell&)> cabeza;
    // Shown alone under the head when there is no block or the first one has no row.
    std::string texto_vacio;
    double tamano_vacio = Tema::etiqueta::aviso;

    std::string imagen_columnas = "images/header_tabla.png";
    float alpha_columnas = 0.7f;
    std::string titulo_equipo;  // the first column's heading ("#    EQUIPO")
    std::vector<ColumnaTabla> columnas;
    std::string imagen_fila = "images/fondo_partido_xs.png";
    std::string imagen_fila_over;  // with alSoltar: the pressed row
    double ancho_nombre = 140;

    std::vector<BloqueTabla> bloques;
    // Blocks are drawn even when the first has no rows (its strips alone), instead of nothing.
    bool bloques_sin_filas = false;
    std::vector<LineaLeyenda> leyenda;  // squares under the last block; none: no legend
    double tamano_leyenda = Tema::etiqueta::l;
    double primera_linea = 107 - 30;  // from the last row's bottom to the first line's centre
    double entre_lineas = 55;
    double banda_final = 100;  // empty band that closes the list, after the legend if any

    // A released row (not dragged) with its key; empty: the rows are pictures.
    std::function<void(const std::string& clave)> alSoltar;
};

inline constexpr double alto_fila_tabla = 60;
inline constexpr double ancho_marcador = 7;

engine::Handle<engine::List> tablaPosiciones(engine::Group& padre, OpcionesTabla opciones);

struct OpcionesGoleadores : OpcionesLista {
    // The heading strip stays above the list instead of scrolling with the rows.
    bool encabezado_fijo = false;
    double tamano_jugador = Tema::fila::l, tamano_equipo = Tema::fila::m, tamano_goles = Tema::marcador::l;
    double escudo = 36, escudo_neutro = 36;  // edge of a crest, and of the neutral one
    double tamano_vacio = Tema::etiqueta::xxl, ancho_vacio = 480;
    std::vector<cargarData::Goleador> goleadores;
};

// The heading strip, the rows in list order and a closing band; the empty text instead of rows
// when the list is empty or its first entry names no player. With a fixed heading the strip is
// drawn in padre above the list.
engine::Handle<engine::List> listaGoleadores(engine::Group& padre, OpcionesGoleadores opciones);

// A picture of the documents directory, centred and at most as wide as the visible area, its top
// `arriba` below the view's top, in a view that scrolls vertically only and bounces. Empty when it
// can't be loaded.
engine::Handle<engine::ScrollView> vistaCuadro(engine::Group& padre, const std::string& nombre, double top,
                                               const std::string& archivo, double arriba);

}  // namespace kit

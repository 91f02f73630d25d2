#pragma once
// What the teams scene and the squad-detail overlay show, decided from plain values.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/Modelo.h"
#include "screens/standings/PartidosEquipo.h"

namespace ReglasEquipos {

// A team's name in a row of the teams list: capitals first, then translated, then written as
// words with a small-letter tail ("JAPÓN" gives "Japón", "ESTADOS UNIDOS" "Estados-Unidos").
std::string nombreEquipo(std::string_view idioma, std::string_view equipo);

// Equal once the letters A to Z are lower-cased; accented capitals still differ.
bool mismoEquipo(std::string_view a, std::string_view b);

// Every match of the team, of any stage, in the list's order.
std::vector<PartidosEquipo::PartidoEquipo> partidosDe(std::string_view equipo, std::span<const cargarData::Partido> partidos);

// The squad spelt exactly as the key; the last one when several are. Null when none is.
const cargarData::PlantillaEquipo* buscarPlantilla(std::string_view equipo,
                                                   std::span<const cargarData::PlantillaEquipo> equipos);

// The squad-detail overlay's title bar.
std::string tituloDetalle(std::string_view idioma, std::string_view equipo);
// A side's name on a match strip of that overlay.
std::string nombreLado(std::string_view idioma, std::string_view equipo);

struct TextoCentro {
    std::string texto;
    int tamano;
};
// Centre of a match strip: the "TBD" notice, the result of a finished match, else the kick-off.
TextoCentro centroPartido(std::string_view idioma, const PartidosEquipo::PartidoEquipo& partido);

// The strip above the squad: "Última convocatoria: " and the squad's date, both translated.
std::string textoConvocatoria(std::string_view idioma, std::string_view fecha);

}  // namespace ReglasEquipos

#pragma once
// The roster of one squad: four position sections, or the notice of a squad not yet published.
#include <string_view>

#include "data/cargarData.h"
#include "engine/core/Display.h"
#include "screens/standings/ReglasPlantilla.h"

namespace ListaPlantilla {

// Draws into contenido (a scrolling area's content) from y = arriba; aviso_y is where the
// notice goes when the squad (null: none found) is not available. Returns the content's height.
double crearLista(engine::Group& contenido, const cargarData::PlantillaEquipo* plantilla,
                  ReglasPlantilla::Variante variante, std::string_view idioma, double arriba, double aviso_y);

}  // namespace ListaPlantilla

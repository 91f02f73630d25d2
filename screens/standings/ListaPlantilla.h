#pragma once
// The roster of one squad as sections of a list: four position sections, or the notice of a squad
// not yet published, under what the screen puts above it.
#include <functional>
#include <string>
#include <vector>

#include "data/Modelo.h"
#include "engine/core/List.h"
#include "screens/standings/ReglasPlantilla.h"

namespace ListaPlantilla {

struct Lista {
    std::vector<engine::ListSection> secciones;
    std::function<void(engine::ListCell&)> makeHeader;
    std::function<void(engine::ListCell&)> makeRow;
};

// The squad is copied (null: none found). arriba draws the first header, alto_arriba units high
// (0: nothing above); aviso_y is where the notice goes, from the top of the list.
Lista crearLista(const cargarData::PlantillaEquipo* plantilla, ReglasPlantilla::Variante variante,
                 const std::string& idioma, double alto_arriba, std::function<void(engine::ListCell&)> arriba,
                 double aviso_y);

}  // namespace ListaPlantilla

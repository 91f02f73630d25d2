#pragma once
// The match-detail overlay with its match panel and line-up panel.
#include <string>

namespace Detalles {

// posicion: the match's place in the sorted match list, counted from 1, as decimal text.
void crearDetalles(const std::string& posicion);
void destroyInterface();
void cerrarPlantilla();
bool abierto();

}  // namespace Detalles

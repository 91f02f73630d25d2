#pragma once
// The match-detail overlay with its match panel and line-up panel.
#include <string>

#include "data/Modelo.h"

namespace Detalles {

// posicion: the match's place in the sorted match list, counted from 1, as decimal text.
void crearDetalles(const std::string& posicion);
// Removes the overlay and gives the touches back to the matches scene, its tab and the bar.
// Does nothing when no overlay is open.
void destroyInterface();
// The back button's release: stops the clock and leaves through the interstitial.
void cerrarPlantilla();
bool abierto();

// The sub-tabs.
void mostrarMatch();
void mostrarFormacion();
// The share button of the line-up panel.
void compartirFormacion();

// The header's match clock, started on the header's clock text; closing cancels it.
void restarFechas(const cargarData::Partido& partido);

// Drops any overlay without touching the layers below (tests, a fresh start).
void reiniciar();

}  // namespace Detalles

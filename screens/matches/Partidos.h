#pragma once
// The scene "Partidos": every match of the model by day and stage, live clocks, opens the match detail.
#include <cstdint>
#include <string>

#include "core/Escenas.h"
#include "data/Modelo.h"

namespace Partidos {

inline constexpr const char* nombre_escena = Escenas::partidos;

void registrar();  // registers the scene with the scene manager
void graficarDatos();
void removeListeners();
void addListeners();

// What a row's release does: the layers go inert and the detail of the match at that place (from
// 1, as decimal text) opens over them.
void abrirDetalles(const std::string& posicion);

// Starts the clock of a live row: the label of the match at that place (from 1) of the match list
// steps once a second, the first step one second from now.
void restarFechas(const cargarData::Partido& partido, int posicion);

}  // namespace Partidos

#pragma once
// The scene "Tabla": the group tables, the knock-out picture and the top scorers, under three
// sub-tabs; a tap on a team opens its matches.
#include <string>

#include "core/Escenas.h"

namespace Tabla {

inline constexpr const char* nombre_escena = Escenas::tabla;

// Sub-tab ids, in the order the views are built.
inline constexpr int id_playoffs = 1;
inline constexpr int id_grupos = 2;
inline constexpr int id_goleadores = 3;

void registrar();  // registers the scene with the scene manager

// Selects a sub-tab: the banner, the buttons, the labels and the views follow.
void mostrarTabla(int id);
int seleccionado();  // id of the selected sub-tab; 0 while the scene does not exist

// The touch contract: the sub-tab buttons; addListeners also gives the group rows and the
// scrolling of the groups view back, which removeListenersTabla takes away.
void removeListeners();
void addListeners();
void removeListenersTabla();

// What a release on the row of that key does (the key as the rows hold it, "perú"); false when no
// row of the group tables has it.
bool abrirEquipo(const std::string& clave);

// 1 when Playoffs was selected last, 2 for the other sub-tabs: the banner when the scene shows again.
int estado_pantalla_libertadores();

}  // namespace Tabla

#pragma once
// The seven competition screens (TablaCopaAmerica, TablaChampions, TablaLibertadores,
// TablaColombia, TablaSudamericana, TablaCopaColombia, TablaTipoCopa): one frame of a title bar,
// sub-tabs and pages over the standings scene, its members told apart by the table in
// ReglasCompetencias. Over the standings: the overlay stack quiets them, the tab strip and the bar
// when a screen opens, and wakes them when it has gone.
#include <string>
#include <string_view>

namespace Competencias {

// Builds and shows the member's screen; the title is the competition's name, the image the base
// name of its bracket picture in the documents directory. False for a module that is no member
// or while a screen is open.
bool crearTabla(std::string_view modulo, const std::string& titulo, const std::string& imagen);

// Selects sub-tab k (from 1): its page shows, the others hide.
void mostrarTabla(int k);
// After the team overlay: the back button, the group table and sub-tab 1 again.
void addListenersTabla();
// The back button's release: fades and slides out, then the standings come back.
void cerrarPlantilla();

// The league's selector (1 Reclasificación, 2 General, 3 Descenso): rebuilds its table.
void elegirSegmento(int segmento);
// What a release on the row of that key in the first page's table does; false when none has it.
bool abrirEquipo(const std::string& clave);

bool abierto();
std::string moduloAbierto();  // empty when closed
int seleccionado();           // the sub-tab shown, 0 when closed
int segmento();               // the league's chosen segment

// Drops the screen without touching the layers below (tests, a fresh start).
void reiniciar();

}  // namespace Competencias

#pragma once
// The bracket pictures in the documents folder. A download lands under a name of its own first and
// replaces the picture of an earlier load only once it is a whole PNG the app can draw, so a bad
// body never takes the last good one away. Besides the tournament's picture, each load fetches the
// other competitions' pictures that their screens show, quietly: one that fails leaves the picture
// of an earlier load, or with none its screen's bracket view empty, and the load goes on as before.
#include <cstddef>
#include <string>

namespace cargarData {

struct CuadroCompetencia {
    const char* ruta;     // after the feed server's base address
    const char* archivo;  // in the documents folder, where its screen looks for it
};
inline constexpr CuadroCompetencia cuadros_competencias[] = {
    {"/Apps/Plazoleta/img_sudamericana.png", "img_sudamericana.png"},
    {"/Apps/Plazoleta/img_copacolombia.png", "img_copacolombia.png"},
};

// A finished download, `descarga`, becomes `archivo` (both plain names in the documents folder)
// when it is a picture to show; else it is removed. True when it took the place.
bool colocarCuadro(const std::string& descarga, const std::string& archivo);

// Starts the download of every picture of cuadros_competencias at the address `direccion` gives
// for its path; one still running from an earlier load is cancelled first.
void obtenerCuadrosCompetencias(std::string (*direccion)(const char* ruta));
// Cancels those still running, as a load that fails or starts again does; what they wrote goes.
void cancelarCuadrosCompetencias();

}  // namespace cargarData

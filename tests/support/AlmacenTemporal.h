#pragma once
// The settings store of a scene test: fresh, with Spanish chosen, in a documents folder of this
// process (ctest runs the cases side by side); closed and removed at the test's end.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/fileSqlite.h"

namespace apptest {

inline std::filesystem::path abrirAlmacenEnEspanol(const std::string& nombre) {
    const std::filesystem::path carpeta =
        std::filesystem::temp_directory_path() / (nombre + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);
    fileSqlite::setDirectorioDocumentos(carpeta);
    fileSqlite::crearBD();
    fileSqlite::crearTablaIdioma();
    fileSqlite::insertDatosIdioma(1, "es");
    return carpeta;
}

inline void cerrarAlmacen(const std::filesystem::path& carpeta) {
    fileSqlite::cerrarBD();
    std::filesystem::remove_all(carpeta);
}

}  // namespace apptest

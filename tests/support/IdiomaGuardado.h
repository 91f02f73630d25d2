#pragma once
// The language an app run finds stored when it starts, as if chosen in an earlier run; only the
// language screen ever stores one the device does not speak, such as "pt".
#include <filesystem>
#include <string>

#include "core/fileSqlite.h"
#include "tests/support/AppRunner.h"

namespace apptest {

inline void sembrarIdioma(AppRunner& app, const std::string& idioma) {
    std::filesystem::create_directories(app.path("documents"));
    fileSqlite::setDirectorioDocumentos(app.path("documents"));
    fileSqlite::crearBD();
    fileSqlite::crearTablaIdioma();
    fileSqlite::insertDatosIdioma(1, idioma);
    fileSqlite::cerrarBD();
}

}  // namespace apptest

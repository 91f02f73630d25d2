#pragma once
// The part every section scene's handlers share: once the scene has shown, its tab is marked
// chosen; its hiding and its going are logged.
#include <functional>
#include <string>

#include "engine/core/Scene.h"

namespace kit {

// alMostrar runs when the scene has shown, before its tab is marked; alDestruir when it goes,
// after the log line. The log lines read "<nombre_log> oculta" and "<nombre_log> destruida".
engine::SceneHandlers manejadoresSeccion(const char* nombre, std::string nombre_log, std::function<void()> alMostrar,
                                         std::function<void()> alDestruir);

}  // namespace kit

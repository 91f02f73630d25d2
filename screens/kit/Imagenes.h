#pragma once
// Pictures every screen draws the same way.
#include <string>
#include <string_view>

#include "core/Textos.h"
#include "engine/core/Display.h"

namespace kit {

// The size a resource image has on disk, read without drawing it; siFalta when it cannot be read
// (a missing file, no backend in a test).
engine::Size tamanoNatural(const std::string& ruta, engine::Size siFalta);

// A team's crest at its natural size, centred on (0, 0) of padre: the picture of the crest folder
// (Escudo::getEscudo) named by the screen's copy (copia.replaceCharsImage(equipo)), or the neutral
// crest "images/shields/noShield.png" when the team has none. Empty only when both are missing.
engine::Handle<engine::Image> escudo(engine::Group& padre, const Textos::Copia& copia,
                                     std::string_view equipo);

inline constexpr const char* escudo_neutro = "images/shields/noShield.png";

// Whether a resource image can be read.
bool existeImagen(const std::string& ruta);

// The picture at its natural size, centred on (0, 0) of padre, or the neutral crest when it is
// missing (a shirt, a crest from a fixed folder). Empty only when both are missing.
engine::Handle<engine::Image> imagenONeutra(engine::Group& padre, const std::string& ruta);

}  // namespace kit

#include "screens/kit/Imagenes.h"

#include "engine/core/Loop.h"
#include "screens/kit/Escudo.h"

namespace kit {

engine::Size tamanoNatural(const std::string& ruta, engine::Size siFalta) {
    engine::ResourceBackend* backend = engine::resourceBackend();
    const std::string archivo = engine::resolveImagePath(ruta, engine::Source::resources);
    if (!backend || archivo.empty()) return siFalta;
    return backend->imageSize(archivo).value_or(siFalta);
}

engine::Handle<engine::Image> escudo(engine::Group& padre, const textos::Copia& copia,
                                     std::string_view equipo) {
    const std::string ruta =
        "images/" + std::string(Escudo::getEscudo()) + copia.replaceCharsImage(equipo) + ".png";
    engine::Handle<engine::Image> imagen = engine::newImage(padre, ruta);
    if (!imagen) imagen = engine::newImage(padre, escudo_neutro);
    return imagen;
}

}  // namespace kit

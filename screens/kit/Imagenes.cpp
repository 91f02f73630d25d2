/*
 * Loads screen pictures from resources with a fallback: sizes are asked of the resource backend
 * without creating an image, and a picture that cannot be loaded is replaced by the neutral crest.
 */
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

bool existeImagen(const std::string& ruta) {
    engine::ResourceBackend* backend = engine::resourceBackend();
    const std::string archivo = engine::resolveImagePath(ruta, engine::Source::resources);
    return backend && !archivo.empty() && backend->imageSize(archivo).has_value();
}

engine::Handle<engine::Image> imagenONeutra(engine::Group& padre, const std::string& ruta) {
    engine::Handle<engine::Image> imagen = engine::newImage(padre, ruta);
    // This second load can fail too, so callers must check the handle before using it.
    if (!imagen) imagen = engine::newImage(padre, escudo_neutro);
    return imagen;
}

engine::Handle<engine::Image> escudo(engine::Group& padre, const Textos::Copia& copia,
                                     std::string_view equipo) {
    // With the crest folder "shields/" and a team name turned into "abc", the path is
    // "images/shields/abc.png".
    return imagenONeutra(padre,
                         "images/" + std::string(Escudo::getEscudo()) + copia.replaceCharsImage(equipo) + ".png");
}

}  // namespace kit

#include "shell/Error.h"

#include <algorithm>
#include <string>

#include "core/Variables.h"
#include "core/Escenas.h"
#include "core/limites.h"
#include "core/Tema.h"
#include "core/traductor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Error {
namespace {

constexpr const char* kMensaje =
    "Lo sentimos la información no pudo ser cargada. Oprime el botón actualizar para recargar la aplicación.";
constexpr double ancho_texto = 480;
constexpr double tamano_texto = Tema::fila::xxl;
constexpr double margen_bajo_navbar = 40;
constexpr double margen_lados = 16;

engine::SceneHandlers escena() {
    engine::SceneHandlers h;
    h.create = [](engine::Group& vista) {
        const std::string idioma = traductor::consultarIdioma();
        engine::TextOptions o;
        o.text = traductor::traducir(idioma, kMensaje);
        o.x = engine::contentWidth / 2;
        o.y = Tema::alto_navbar + margen_bajo_navbar;
        // Narrower on screens that show less than the box: the text stays whole.
        o.width = std::min(ancho_texto, limites::bottomRight().x - limites::topLeft().x - 2 * margen_lados);
        o.font = Tema::fuente;
        o.fontSize = tamano_texto;
        o.align = engine::Align::center;
        o.color = Tema::color::texto;
        auto texto = engine::newText(vista, o);
        texto->anchorY = 0;  // y is the top of the text
    };
    h.show = [](engine::Group&, engine::Phase fase) {
        engine::log(fase == engine::Phase::will ? "Error: show will" : "Error: show did");
    };
    h.hide = [](engine::Group&, engine::Phase fase) {
        // Built afresh at the next visit, so its text follows the language of that moment.
        if (fase == engine::Phase::did) engine::scenes::removeScene(Escenas::error);
    };
    return h;
}

}  // namespace

void registrar() { engine::scenes::registerScene(Escenas::error, escena); }

}  // namespace Error

#include "screens/settings/Idioma.h"

#include <optional>
#include <string>

#include "core/fileSqlite.h"
#include "core/limites.h"
#include "core/Tema.h"
#include "core/traductor.h"
#include "screens/kit/Imagenes.h"
#include "screens/kit/Marco.h"
#include "screens/settings/Recarga.h"
#include "screens/settings/ReglasAjustes.h"
#include "shell/Pila.h"

namespace Idioma {
namespace {

constexpr engine::Millis entrada_ms = 700;
constexpr double tamano_titulo = Tema::titulo::xl;
constexpr double tamano_opcion = Tema::fila::xxl;
constexpr double escala_radio = 1.3;
constexpr double margen = 30;
constexpr double lado_radio = 56;  // a frame of sheet_radio.png

struct Estado {
    engine::Handle<engine::Group> grupo;
    engine::Handle<engine::Button> volver;
};

Estado& estado() {
    static Estado e;
    return e;
}

// A tap on the label chooses its language as the radio button does; a touch that ends off the
// label chooses nothing.
void elegirAlTocar(engine::Text& etiqueta, engine::Handle<engine::Switch> radio) {
    etiqueta.setTouchHandler([radio](engine::DisplayObject& self, const engine::TouchEvent& t) {
        if (t.phase == engine::TouchPhase::began) {
            engine::setFocus(self, t.id);
        } else if (t.phase == engine::TouchPhase::ended || t.phase == engine::TouchPhase::cancelled) {
            if (engine::focusOf(t.id) != &self) return false;
            engine::releaseFocus(t.id);
            auto r = radio.lock();
            if (t.phase == engine::TouchPhase::ended && r && r->touchEnabled && self.contentBounds().contains(t.pos))
                r->setState(true, true);
        }
        return true;
    });
}

}  // namespace

void crearIdioma() {
    Estado& e = estado();
    if (e.grupo) return;
    Recarga::abrirPantalla(nombre_pantalla, cerrarPlantilla);
    const std::string idioma = traductor::consultarIdioma();
    const std::optional<std::size_t> elegida = ReglasAjustes::opcionSeleccionada(fileSqlite::consultarTablaIdioma());

    kit::Marco m = kit::marco(nombre_pantalla, traductor::traducir(idioma, "Idioma"), tamano_titulo,
                              [] { cerrarPlantilla(); });
    e.grupo = m.grupo;
    e.volver = m.volver;

    const engine::Point tl = limites::topLeft();
    const engine::Point br = limites::bottomRight();
    const double alto = kit::tamanoNatural("images/fondo_partido.png", {768, 96}).height;
    // Three fixed rows, no scrolling: the radio buttons share one group, which makes them exclusive.
    auto radios = engine::newGroup(*e.grupo);
    radios->name = "idioma.radios";
    const auto& opciones = ReglasAjustes::opcionesIdioma();
    for (std::size_t i = 0; i < opciones.size(); ++i) {
        const double centroY = m.arriba + alto * static_cast<double>(i) + alto / 2;
        if (auto fila = engine::newImage(*e.grupo, "images/fondo_partido.png")) {
            fila->x = engine::contentWidth / 2;
            fila->y = centroY;
        }
        auto etiqueta = engine::newText(*e.grupo, {.text = std::string(opciones[i].etiqueta),
                                   .x = tl.x + margen,
                                   .y = centroY,
                                   .font = Tema::fuente,
                                   .fontSize = tamano_opcion,
                                   .color = Tema::color::texto,
                                   .anchorX = 0});
        engine::SwitchOptions o;
        o.style = engine::SwitchStyle::radio;
        o.sheet = {"images/sheet_radio.png", engine::Source::resources, lado_radio, lado_radio, 2};
        o.id = std::string(opciones[i].codigo);
        o.initialOn = elegida == i;
        // Every press writes, also one on the option already chosen.
        o.onPress = [](engine::Switch& radio) { fileSqlite::updateTablaIdioma(radio.id, 1); };
        auto radio = engine::newSwitch(*radios, o);
        radio->xScale = radio->yScale = escala_radio;
        radio->x = br.x - margen - lado_radio * escala_radio / 2;
        radio->y = centroY;
        elegirAlTocar(*etiqueta, radio);
    }
    e.grupo->toFront(*radios);
    kit::deslizarDesdeDerecha(e.grupo, entrada_ms);
}

void cerrarPlantilla() {
    Estado& e = estado();
    Recarga::cerrarPantalla(nombre_pantalla, e.grupo, e.volver);
}

bool abierta() { return static_cast<bool>(estado().grupo); }

void reiniciar() {
    estado() = {};
    Pila::soltar(nombre_pantalla);
}

}  // namespace Idioma

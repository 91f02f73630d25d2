/*
 * Shows one row per language option, a label on the left and a radio button on the right, with the
 * stored language's button on at opening. Each button carries its language code as its id, and a
 * press writes that id to the store. The label's touch handler passes a tap on to the button of
 * the same row. The single static Pantalla serves opening, closing and the open test.
 */
#include "screens/settings/Idioma.h"

#include <optional>
#include <string>

#include "core/fileSqlite.h"
#include "core/Tema.h"
#include "screens/kit/Marco.h"
#include "screens/settings/PantallaAjustes.h"
#include "screens/settings/ReglasAjustes.h"

namespace Idioma {
namespace {

constexpr engine::Millis entrada_ms = 700;
constexpr double tamano_opcion = Tema::fila::xxl;
constexpr double escala_radio = 1.3;
constexpr double margen = 30;
constexpr double lado_radio = 56;  // a frame of sheet_radio.png

PantallaAjustes::Pantalla& pantalla() {
    static PantallaAjustes::Pantalla p;
    return p;
}

// A tap on the label chooses its language as the radio button does; a touch that ends off the
// label chooses nothing.
void elegirAlTocar(engine::Text& etiqueta, engine::Handle<engine::Switch> radio) {
    etiqueta.setTouchHandler([radio](engine::DisplayObject& self, const engine::TouchEvent& t) {
        if (t.phase == engine::TouchPhase::began) {
            // Focus ties the rest of this touch to the label, so its end arrives here even when
            // the finger has slid away.
            engine::setFocus(self, t.id);
        } else if (t.phase == engine::TouchPhase::ended || t.phase == engine::TouchPhase::cancelled) {
            // A touch that did not begin on this label is not handled here.
            if (engine::focusOf(t.id) != &self) return false;
            engine::releaseFocus(t.id);
            // The handler holds only a handle, so the button may be gone by the time of the tap.
            auto r = radio.lock();
            if (t.phase == engine::TouchPhase::ended && r && r->touchEnabled && self.contentBounds().contains(t.pos))
                r->setState(true, true);
        }
        return true;
    });
}

}  // namespace

void crearIdioma() {
    PantallaAjustes::Pantalla& p = pantalla();
    if (!PantallaAjustes::abrir(p, nombre_pantalla, "Idioma", cerrarPlantilla)) return;
    const std::optional<std::size_t> elegida = ReglasAjustes::opcionSeleccionada(fileSqlite::consultarTablaIdioma());

    const double alto = PantallaAjustes::altoFila();
    // Three fixed rows, no scrolling: the radio buttons share one group, which makes them exclusive.
    auto radios = engine::newGroup(*p.grupo);
    radios->name = "idioma.radios";
    const auto& opciones = ReglasAjustes::opcionesIdioma();
    for (std::size_t i = 0; i < opciones.size(); ++i) {
        // Rows stack down from the bar: at a height of 96 the centres lie 48, 144 and 240 below
        // it.
        const double centroY = p.arriba + alto * static_cast<double>(i) + alto / 2;
        auto etiqueta =
            PantallaAjustes::fila(p, *p.grupo, centroY, std::string(opciones[i].etiqueta), tamano_opcion, margen);
        engine::SwitchOptions o;
        o.style = engine::SwitchStyle::radio;
        o.sheet = {"images/sheet_radio.png", engine::Source::resources, lado_radio, lado_radio, 2};
        o.id = std::string(opciones[i].codigo);
        // With no stored match elegida is empty and equals no index, so every button starts off.
        o.initialOn = elegida == i;
        // Every press writes, also one on the option already chosen.
        o.onPress = [](engine::Switch& radio) { fileSqlite::updateTablaIdioma(radio.id, 1); };
        auto radio = engine::newSwitch(*radios, o);
        radio->xScale = radio->yScale = escala_radio;
        // The drawn button is 56 * 1.3 = 72.8 wide, so its centre lies 30 + 36.4 = 66.4 in from
        // the visible right edge.
        radio->x = p.ctx.visible.derecha - margen - lado_radio * escala_radio / 2;
        radio->y = centroY;
        elegirAlTocar(*etiqueta, radio);
    }
    // The row bands joined the parent group after the radios' group did and would cover the
    // buttons.
    p.grupo->toFront(*radios);
    kit::deslizarDesdeDerecha(p.grupo, entrada_ms);
}

void cerrarPlantilla() { PantallaAjustes::cerrar(pantalla(), nombre_pantalla); }

bool abierta() { return static_cast<bool>(pantalla().grupo); }

void reiniciar() { PantallaAjustes::reiniciar(pantalla(), nombre_pantalla); }

}  // namespace Idioma

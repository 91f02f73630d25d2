#include "screens/settings/Idioma.h"

#include <string>
#include <vector>

#include "core/tema.h"
#include "core/fileSqlite.h"
#include "core/limites.h"
#include "core/traductor.h"
#include "screens/settings/MarcoAjustes.h"
#include "screens/settings/Recarga.h"
#include "screens/settings/ReglasAjustes.h"

namespace Idioma {
namespace {

constexpr engine::Millis entrada_ms = 700;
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

void elegir(engine::Switch& radio) {
    fileSqlite::updateTablaIdioma(radio.id, 1);
}

}  // namespace

void crearIdioma() {
    Estado& e = estado();
    if (e.grupo) return;
    const std::string idioma = traductor::consultarIdioma();
    const std::optional<std::size_t> elegida = ReglasAjustes::opcionSeleccionada(fileSqlite::consultarTablaIdioma());

    MarcoAjustes::Marco m =
        MarcoAjustes::crearMarco(nombre_pantalla, traductor::traducir(idioma, "Idioma"), [] { cerrarPlantilla(); });
    e.grupo = m.grupo;
    e.volver = m.volver;

    const limites::Punto tl = limites::topLeft();
    const limites::Punto br = limites::bottomRight();
    // The radio buttons must share one parent group to be exclusive.
    auto radios = engine::newGroup(*e.grupo);
    radios->name = "idioma.radios";
    double arriba = m.arriba;
    const auto& opciones = ReglasAjustes::opcionesIdioma();
    for (std::size_t i = 0; i < opciones.size(); ++i) {
        auto fila = engine::newImage(*e.grupo, "images/fondo_partido.png");
        const double alto = fila ? fila->height : 96;
        const double centroY = arriba + alto / 2;
        if (fila) {
            fila->x = engine::contentWidth / 2;
            fila->y = centroY;
        }
        engine::TextOptions t;
        t.text = std::string(opciones[i].etiqueta);
        t.font = tema::fuente;
        t.fontSize = MarcoAjustes::tamano_fila;
        t.color = tema::blanco;
        auto etiqueta = engine::newText(*e.grupo, t);
        etiqueta->anchorX = 0;
        etiqueta->x = tl.x + margen;
        etiqueta->y = centroY;

        engine::SwitchOptions o;
        o.style = engine::SwitchStyle::radio;
        o.sheet = {"images/sheet_radio.png", engine::Source::resources, lado_radio, lado_radio, 2};
        o.id = std::string(opciones[i].codigo);
        o.initialOn = elegida == i;
        o.onPress = elegir;
        auto radio = engine::newSwitch(*radios, o);
        radio->xScale = radio->yScale = escala_radio;
        radio->x = br.x - margen - lado_radio * escala_radio / 2;
        radio->y = centroY;
        arriba += alto;
    }
    // The rows sit above the radio group in drawing order.
    e.grupo->toFront(*radios);
    MarcoAjustes::deslizarDentro(e.grupo, entrada_ms);
}

void cerrarPlantilla() {
    Estado& e = estado();
    if (!e.grupo) return;
    Estado cerrando = e;
    e = {};
    Recarga::recargarAjustes(cerrando.grupo, cerrando.volver);
}

bool abierta() { return static_cast<bool>(estado().grupo); }

void reiniciar() { estado() = {}; }

}  // namespace Idioma

#include "screens/settings/Notificaciones.h"

#include <string>

#include "core/fileSqlite.h"
#include "core/limites.h"
#include "core/Tema.h"
#include "core/traductor.h"
#include "engine/services/Notifications.h"
#include "screens/kit/Imagenes.h"
#include "screens/kit/Marco.h"
#include "screens/settings/Recarga.h"
#include "screens/settings/ReglasAjustes.h"
#include "shell/Pila.h"

namespace Notificaciones {
namespace {

constexpr engine::Millis entrada_ms = 700;
constexpr double tamano_titulo = Tema::titulo::xl;
constexpr double tamano_fila = Tema::fila::xxl;
constexpr double margen = 30;
constexpr double margen_casilla = 60;  // the check box's centre, in from the right edge
constexpr double lado_casilla = 73;
constexpr double cuadro_hoja = 150;  // a frame of sheet_check.png

struct Estado {
    engine::Handle<engine::Group> grupo;
    engine::Handle<engine::Button> volver;
};

Estado& estado() {
    static Estado e;
    return e;
}

}  // namespace

void cambiarRecordatorios(bool encendidos) {
    if (encendidos) {
        // Scheduled again by the load that closing the screen starts.
        fileSqlite::updateTablaNotificaciones(1, 1);
        return;
    }
    fileSqlite::updateTablaNotificaciones(0, 1);
    engine::notifications::cancelAll();
}

void crearNotificacion() {
    Estado& e = estado();
    if (e.grupo) return;
    Recarga::abrirPantalla(nombre_pantalla, cerrarNotificaciones);
    const std::string idioma = traductor::consultarIdioma();
    kit::Marco m = kit::marco(nombre_pantalla, traductor::traducir(idioma, "Notificaciones"), tamano_titulo,
                              [] { cerrarNotificaciones(); });
    e.grupo = m.grupo;
    e.volver = m.volver;

    const engine::Point tl = limites::topLeft();
    const engine::Point br = limites::bottomRight();
    const double centroY = m.arriba + kit::tamanoNatural("images/fondo_partido.png", {768, 96}).height / 2;
    if (auto fila = engine::newImage(*e.grupo, "images/fondo_partido.png")) {
        fila->x = engine::contentWidth / 2;
        fila->y = centroY;
    }
    engine::newText(*e.grupo, {.text = traductor::traducir(idioma, "Al inicio de los partidos"),
                               .x = tl.x + margen,
                               .y = centroY,
                               .font = Tema::fuente,
                               .fontSize = tamano_fila,
                               .color = Tema::color::texto,
                               .anchorX = 0});

    engine::SwitchOptions o;
    o.style = engine::SwitchStyle::checkbox;
    o.sheet = {"images/sheet_check.png", engine::Source::resources, cuadro_hoja, cuadro_hoja, 2};
    o.id = "recordatorios";
    o.width = o.height = lado_casilla;
    o.x = br.x - margen_casilla;
    o.y = centroY;
    o.initialOn = ReglasAjustes::recordatoriosEncendidos(fileSqlite::consultarTablaNotificaciones());
    o.onPress = [](engine::Switch& casilla) { cambiarRecordatorios(casilla.isOn()); };
    engine::newSwitch(*e.grupo, o);

    kit::deslizarDesdeDerecha(e.grupo, entrada_ms);
}

void cerrarNotificaciones() {
    Estado& e = estado();
    Recarga::cerrarPantalla(nombre_pantalla, e.grupo, e.volver);
}

bool abierta() { return static_cast<bool>(estado().grupo); }

void reiniciar() {
    estado() = {};
    Pila::soltar(nombre_pantalla);
}

}  // namespace Notificaciones

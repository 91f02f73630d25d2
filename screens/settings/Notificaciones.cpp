#include "screens/settings/Notificaciones.h"

#include <string>

#include "core/tema.h"
#include "core/fileSqlite.h"
#include "core/limites.h"
#include "core/traductor.h"
#include "engine/services/Notifications.h"
#include "screens/settings/MarcoAjustes.h"
#include "screens/settings/Recarga.h"
#include "screens/settings/ReglasAjustes.h"

namespace Notificaciones {
namespace {

constexpr engine::Millis entrada_ms = 700;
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
        fileSqlite::updateTablaNotificaciones(1, 1);
        return;
    }
    fileSqlite::updateTablaNotificaciones(0, 1);
    engine::notifications::cancelAll();
}

void crearNotificacion() {
    Estado& e = estado();
    if (e.grupo) return;
    const std::string idioma = traductor::consultarIdioma();
    MarcoAjustes::Marco m = MarcoAjustes::crearMarco(nombre_pantalla, traductor::traducir(idioma, "Notificaciones"),
                                                     [] { cerrarNotificaciones(); });
    e.grupo = m.grupo;
    e.volver = m.volver;

    const limites::Punto tl = limites::topLeft();
    const limites::Punto br = limites::bottomRight();
    auto fila = engine::newImage(*e.grupo, "images/fondo_partido.png");
    const double alto = fila ? fila->height : 96;
    const double centroY = m.arriba + alto / 2;
    if (fila) {
        fila->x = engine::contentWidth / 2;
        fila->y = centroY;
    }

    const double casillaX = br.x - margen_casilla;
    engine::TextOptions t;
    t.text = traductor::traducir(idioma, "Al inicio de los partidos");
    t.font = tema::fuente;
    t.fontSize = MarcoAjustes::tamano_fila;
    t.color = tema::blanco;
    auto etiqueta = engine::newText(*e.grupo, t);
    etiqueta->anchorX = 0;
    etiqueta->x = tl.x + margen;
    etiqueta->y = centroY;

    engine::SwitchOptions o;
    o.style = engine::SwitchStyle::checkbox;
    o.sheet = {"images/sheet_check.png", engine::Source::resources, cuadro_hoja, cuadro_hoja, 2};
    o.id = "recordatorios";
    o.width = o.height = lado_casilla;
    o.x = casillaX;
    o.y = centroY;
    o.initialOn = ReglasAjustes::recordatoriosEncendidos(fileSqlite::consultarTablaNotificaciones());
    o.onPress = [](engine::Switch& casilla) { cambiarRecordatorios(casilla.isOn()); };
    engine::newSwitch(*e.grupo, o);

    MarcoAjustes::deslizarDentro(e.grupo, entrada_ms);
}

void cerrarNotificaciones() {
    Estado& e = estado();
    if (!e.grupo) return;
    Estado cerrando = e;
    e = {};
    Recarga::recargarAjustes(cerrando.grupo, cerrando.volver);
}

bool abierta() { return static_cast<bool>(estado().grupo); }

void reiniciar() { estado() = {}; }

}  // namespace Notificaciones

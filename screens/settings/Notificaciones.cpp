/*
 * Shows a single row with a check box for the match reminders. The box starts from the stored
 * setting, and a press hands its new position to cambiarRecordatorios, which writes it and, when
 * switching off, also clears what is scheduled. One static Pantalla is shared by opening, closing
 * and the open test.
 */
#include "screens/settings/Notificaciones.h"

#include <string>

#include "core/fileSqlite.h"
#include "core/Tema.h"
#include "engine/services/Notifications.h"
#include "screens/kit/Marco.h"
#include "screens/settings/PantallaAjustes.h"
#include "screens/settings/ReglasAjustes.h"

namespace Notificaciones {
namespace {

constexpr engine::Millis entrada_ms = 700;
constexpr double tamano_fila = Tema::fila::xxl;
constexpr double margen = 30;
constexpr double margen_casilla = 60;  // the check box's centre, in from the right edge

PantallaAjustes::Pantalla& pantalla() {
    static PantallaAjustes::Pantalla p;
    return p;
}

}  // namespace

void cambiarRecordatorios(bool encendidos) {
    if (encendidos) {
        // Scheduled again by the load that closing the screen starts.
        fileSqlite::updateTablaNotificaciones(1, 1);
        return;
    }
    // Stored before the cancelling, so the setting already reads off when the scheduled reminders
    // go.
    fileSqlite::updateTablaNotificaciones(0, 1);
    engine::notifications::cancelAll();
}

void crearNotificacion() {
    PantallaAjustes::Pantalla& p = pantalla();
    // Does nothing more when the screen already shows, so the row is never drawn twice.
    if (!PantallaAjustes::abrir(p, nombre_pantalla, "Notificaciones", cerrarNotificaciones)) return;
    // Half a row under the bar: a row 96 high is centred 48 below it.
    const double centroY = p.arriba + PantallaAjustes::altoFila() / 2;
    PantallaAjustes::fila(p, *p.grupo, centroY, p.ctx.t("Al inicio de los partidos"), tamano_fila, margen);
    PantallaAjustes::casilla(*p.grupo, "recordatorios", p.ctx.visible.derecha - margen_casilla, centroY,
                             ReglasAjustes::recordatoriosEncendidos(fileSqlite::consultarTablaNotificaciones()),
                             [](engine::Switch& casilla) { cambiarRecordatorios(casilla.isOn()); });
    kit::deslizarDesdeDerecha(p.grupo, entrada_ms);
}

void cerrarNotificaciones() { PantallaAjustes::cerrar(pantalla(), nombre_pantalla); }

bool abierta() { return static_cast<bool>(pantalla().grupo); }

void reiniciar() { PantallaAjustes::reiniciar(pantalla(), nombre_pantalla); }

}  // namespace Notificaciones

#pragma once
// The notifications screen: match-start reminders on or off. Off cancels every scheduled reminder
// at once; on is stored only, and the settings reload that closing runs schedules them again.

#include "core/Escenas.h"

namespace Notificaciones {

inline constexpr const char* nombre_pantalla = Escenas::notificaciones;

void crearNotificacion();
void cerrarNotificaciones();  // the back button's release
// What a press on the check box does once it has toggled.
void cambiarRecordatorios(bool encendidos);
bool abierta();
void reiniciar();

}  // namespace Notificaciones

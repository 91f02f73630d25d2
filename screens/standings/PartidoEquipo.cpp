/*
 * Flattens a match into strings for the overlays; a time such as "18:30:00" is cut to its first
 * five characters, "18:30".
 */
#include "screens/standings/PartidoEquipo.h"

PartidoEquipo PartidoEquipo::desde(const cargarData::Partido& p) {
    PartidoEquipo r;
    r.fecha_partido = p.fecha;
    r.fecha_detalles = p.fecha_detalles;
    r.equipo_local = p.eq_local;
    r.equipo_visitante = p.eq_visitante;
    r.fase = p.fase;
    r.resultado = p.resul_local.comoTexto() + " - " + p.resul_visit.comoTexto();
    r.estado = p.estado;
    r.hora = p.hora.substr(0, 5);
    return r;
}

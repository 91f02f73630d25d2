/*
 * Converts match records into the form the team overlays take, and picks out the matches of one
 * team in one competition. partidosDeEquipo compares keys, so its clave must already have gone
 * through claveEquipo; a raw name with capitals would match nothing.
 */
#include "screens/standings/PartidosEquipo.h"

#include "core/Textos.h"

namespace PartidosEquipo {

PartidoEquipo partidoEquipo(const cargarData::Partido& partido) {
    PartidoEquipo r;
    r.fecha_partido = partido.fecha;
    r.fecha_detalles = partido.fecha_detalles;
    r.equipo_local = partido.eq_local;
    r.equipo_visitante = partido.eq_visitante;
    r.fase = partido.fase;
    r.resultado = partido.resul_local.comoTexto() + " - " + partido.resul_visit.comoTexto();
    r.estado = partido.estado;
    // Cuts seconds off, "18:30:00" giving "18:30"; a shorter text, even an empty one, stays whole.
    r.hora = partido.hora.substr(0, 5);
    return r;
}

std::string claveEquipo(std::string_view nombre) {
    std::string s(nombre);
    Textos::reemplazarTodo(s, "Ú", "ú");
    return Textos::minusculasAscii(s);
}

std::vector<PartidoEquipo> partidosDeEquipo(std::string_view clave, const std::vector<cargarData::Partido>& partidos,
                                            std::string_view competencia) {
    std::vector<PartidoEquipo> lista;
    for (const auto& p : partidos) {
        const bool suyo = claveEquipo(p.eq_local) == clave || claveEquipo(p.eq_visitante) == clave;
        // A plain substring test, so an empty competencia accepts every stage.
        if (suyo && p.fase.find(competencia) != std::string::npos) lista.push_back(partidoEquipo(p));
    }
    return lista;
}

}  // namespace PartidosEquipo

/*
 * Turns plain match data into what the list displays: local dates, day headings, empty-state
 * texts, stage order, row contents and the opening scroll offset. Dates travel as YYYY-MM-DD text,
 * so the window test and the search for the target row are plain string comparisons against the
 * reference dates. Stage marks are gathered from the matches first, and the stage order is then
 * worked out from such marks. A row is assembled by choosing its centre text and then adjusting it
 * for a live match. Apart from the marks map, nothing is kept between calls.
 */
#include "screens/matches/ReglasPartidos.h"

#include <algorithm>
#include <cstdio>

#include "core/Tema.h"
#include "core/Textos.h"
#include "core/traductor.h"
#include "screens/matches/Calendario.h"

namespace ReglasPartidos {
namespace {


using Textos::mayusculasAscii;  // accented letters stay as they are

}  // namespace

bool esEstadoEnVivo(std::string_view estado) {
    return estado == "LIVE" || estado == "EXTRATIME" || estado == "PENALTIES";
}

// The offset is added before the day is taken, so 02:00 UTC with an offset of -10800 falls on the
// previous date. Zero padding keeps text order equal to date order for four-digit years, which the
// comparisons below depend on.
std::string fechaLocal(std::int64_t instante_utc, std::int64_t desfase_utc) {
    const Calendario::Dia d =
        Calendario::diaDesdeEpoca(Calendario::diaDeInstante(instante_utc + desfase_utc));
    char texto[32];
    std::snprintf(texto, sizeof texto, "%04lld-%02u-%02u", static_cast<long long>(d.anio), d.mes, d.dia);
    return texto;
}

FechasReferencia fechasReferencia(std::int64_t ahora_utc,
                                  const std::function<std::int64_t(std::int64_t)>& desfase_en) {
    // The offset is looked up for each instant, because a clock change may lie between now and the
    // window's ends.
    const auto fecha = [&](std::int64_t instante) { return fechaLocal(instante, desfase_en(instante)); };
    return {fecha(ahora_utc), fecha(ahora_utc + dia_s), fecha(ahora_utc - ventana_atras_s),
            fecha(ahora_utc + ventana_adelante_s)};
}

bool diaEnVentana(std::string_view fecha, const FechasReferencia& referencia) {
    return fecha > std::string_view(referencia.desde) && fecha < std::string_view(referencia.hasta);
}

std::string encabezadoDia(std::string_view idioma, std::string_view fecha, std::string_view fecha_formato,
                          const FechasReferencia& referencia) {
    std::string etiqueta;
    if (fecha == referencia.hoy) {
        etiqueta = traductor::traducir(idioma, "HOY");
    } else if (fecha == referencia.manana) {
        etiqueta = traductor::traducir(idioma, "MAÑANA");
    } else {
        etiqueta = mayusculasAscii(fecha_formato);
    }
    return "- " + etiqueta + " -";
}

std::optional<std::string> textoSinPartidos(std::string_view idioma, bool hay_dias,
                                            bool hay_dias_en_ventana) {
    // This test goes first: with no days at all, the window flag is false too and would select the
    // other text.
    if (!hay_dias) return traductor::traducir(idioma, "You have no favorites selected.");
    if (!hay_dias_en_ventana)
        return traductor::traducir(idioma, "None of the favorites you follow are playing today.");
    return std::nullopt;
}

std::string_view estadoFase(std::string_view fecha_dia, std::string_view stage,
                            std::span<const PartidoFase> partidos) {
    // Builds the whole map for a single lookup; for several stages, keep one MarcasFases. The
    // result stays valid after the temporary is gone because marks are string literals.
    return MarcasFases(partidos).de(fecha_dia, stage);
}

// The keys are views, so the strings behind the matches must outlive this object. Assignment
// overwrites, so a "FINISHED" match followed by a "TIMED" one on the same day and stage leaves
// "TIMED".
MarcasFases::MarcasFases(std::span<const PartidoFase> partidos) {
    for (const PartidoFase& p : partidos)
        marcas_[{p.fecha, p.fase}] = (p.estado == "FINISHED" || p.estado == "POSTPONED") ? "FINISHED" : "TIMED";
}

std::string_view MarcasFases::de(std::string_view fecha_dia, std::string_view stage) const {
    const auto it = marcas_.find({fecha_dia, stage});
    return it == marcas_.end() ? std::string_view{} : it->second;
}

std::vector<std::size_t> ordenFases(std::span<const std::string_view> estados_partidos) {
    std::vector<std::size_t> orden;
    orden.reserve(estados_partidos.size());
    // Two passes keep each group in order: marks FINISHED, TIMED, empty, FINISHED give 1, 2, 0, 3.
    for (bool terminadas : {false, true}) {
        for (std::size_t i = 0; i < estados_partidos.size(); ++i) {
            if ((estados_partidos[i] == "FINISHED") == terminadas) orden.push_back(i);
        }
    }
    return orden;
}

EstiloNombre estiloNombreEquipo(double ancho_visible) {
    return ancho_visible < ancho_estrecho ? EstiloNombre{14, 114.0} : EstiloNombre{16, 130.0};
}

TextoCentro textoCentro(std::string_view idioma, std::string_view estado,
                        std::optional<std::string_view> resul_local,
                        std::optional<std::string_view> resul_visit, std::string_view hora) {
    if (estado == "TBD") {
        return {TipoCentro::PorDefinir,
                traductor::traducir(idioma, "Horario a definir"),
                20,
                110.0,
                false,
                false,
                Tema::color::texto};
    }
    // A score needs both sides; half of one would read "1 - ".
    if (!resul_local || !resul_visit || estado == "TIMED") {
        // Cuts "18:30:00" to "18:30"; a shorter or empty time passes through whole.
        return {TipoCentro::Hora, std::string(hora.substr(0, 5)), 27, 0.0, true, false, Tema::color::texto};
    }
    if (estado == "POSTPONED") {
        return {TipoCentro::Pospuesto,
                traductor::traducir(idioma, "Postponed"),
                20,
                0.0,
                false,
                true,
                Tema::color::aplazado};
    }
    return {TipoCentro::Marcador,
            std::string(*resul_local) + " - " + std::string(*resul_visit),
            27,
            0.0,
            true,
            false,
            Tema::color::acento_suave};
}

PresentacionFila presentacionFila(std::string_view idioma, std::string_view estado,
                                  std::optional<std::string_view> resul_local,
                                  std::optional<std::string_view> resul_visit, std::string_view hora,
                                  std::optional<std::string_view> mensaje) {
    PresentacionFila fila{esEstadoEnVivo(estado),
                          textoCentro(idioma, estado, resul_local, resul_visit, hora),
                          ExtraFila::Ninguno,
                          {}};
    // Only "LIVE" gets the minute label, and it drops any message. Extra time and penalties use
    // the live panel but can still carry a message.
    if (mensaje && estado != "LIVE") {
        fila.extra = ExtraFila::Mensaje;
        fila.mensaje = traductor::traducir(idioma, *mensaje);
    } else if (estado == "LIVE") {
        fila.extra = ExtraFila::MinutoEnVivo;
        // Replaces the score's accent colour, so this must follow the call to textoCentro.
        fila.centro.color = Tema::color::texto;
    }
    return fila;
}

// The first match is the nearest day only if rows come in ascending date order. Gives nullopt when
// the list is empty or every row is past.
std::optional<std::size_t> filaObjetivo(std::span<const std::string_view> fechas_filas,
                                        std::string_view hoy) {
    for (std::size_t i = 0; i < fechas_filas.size(); ++i) {
        if (fechas_filas[i] >= hoy) return i;
    }
    return std::nullopt;
}

double desplazamientoObjetivo(double centro_fila, double alto_contenido, double alto_lista) {
    // The floor of zero keeps the clamp's bounds ordered when the content is shorter than the
    // list. With content 1200 and list 600 the limit is 600: a centre at 900 wants 765 and gets
    // 600, one at 100 wants -35 and gets 0.
    const double maximo = std::max(0.0, alto_contenido - alto_lista);
    return std::clamp(centro_fila - desfase_objetivo, 0.0, maximo);
}

}  // namespace ReglasPartidos

/*
 * Chooses and builds the texts of the match detail from the match status, the language and the raw
 * data. Status tests come first and the other functions branch on them; phrases then go through
 * the dictionary, while scores, days and channel names are joined on untouched. Nothing is stored
 * between calls.
 */
#include "screens/matches/DetallesTextos.h"

#include <array>

#include "core/traductor.h"
#include "screens/matches/Estadio.h"
#include "screens/matches/ReglasPartidos.h"
#include "screens/matches/RelojPartido.h"

namespace DetallesTextos {

// Not the opposite of esIniciado: a status known to neither is false in both, and avisoPartido
// then treats it as not started.
bool esNoIniciado(std::string_view estado) {
    return estado == "TIMED" || estado == "TBD" || estado == "POSTPONED";
}

bool esIniciado(std::string_view estado) {
    return estado == "FINISHED" || ReglasPartidos::esEstadoEnVivo(estado);
}

// "A | B | C" gives "A" and "B" and drops the rest. Without a separator the whole text is the
// first line and the second is empty.
LineasFase lineasFase(std::string_view fase_traducida) {
    constexpr std::string_view separador = " | ";
    const std::size_t primero = fase_traducida.find(separador);
    if (primero == std::string_view::npos) return {std::string(fase_traducida), {}};
    const std::string_view resto = fase_traducida.substr(primero + separador.size());
    return {std::string(fase_traducida.substr(0, primero)),
            std::string(resto.substr(0, resto.find(separador)))};
}

// A finished match reads "2 - 1" and a live one "2-1". Any other status shows dashes even if both
// scores are present, as does a missing score.
std::string textoMarcador(std::string_view estado, std::optional<std::string_view> resul_local,
                          std::optional<std::string_view> resul_visit) {
    if (resul_local && resul_visit) {
        if (estado == "FINISHED") return std::string(*resul_local) + " - " + std::string(*resul_visit);
        if (ReglasPartidos::esEstadoEnVivo(estado))
            return std::string(*resul_local) + "-" + std::string(*resul_visit);
    }
    return "-- : --";
}

std::optional<std::string> lineaFecha(std::string_view idioma, std::string_view fecha, std::string_view hoy,
                                      std::string_view manana) {
    static constexpr std::array<std::string_view, 12> meses{"January",   "February", "March",    "April",
                                                            "May",       "June",     "July",     "August",
                                                            "September", "October",  "November", "December"};
    if (fecha == hoy) return traductor::traducir(idioma, "Hoy");
    if (fecha == manana) return traductor::traducir(idioma, "Mañana");
    // The midnight time only completes the input. A date that cannot be read must stop here, since
    // the month indexes the table and the day is cut from characters 8 and 9: "2024-05-14" gives
    // "14".
    const auto dia = RelojPartido::leerFechaHora(fecha, "00:00:00");
    if (!dia) return std::nullopt;
    // Only the month goes through the dictionary: some months are exact keys, which a longer text
    // would never match ("May 14" would stay in English).
    return traductor::traducir(idioma, meses[dia->mes - 1]) + " " + std::string(fecha.substr(8, 2));
}

// hay_eventos matters only once the match has started; before that a notice is returned
// regardless.
std::optional<std::string> avisoPartido(std::string_view idioma, std::string_view estado, bool hay_eventos) {
    if (esIniciado(estado)) {
        if (hay_eventos) return std::nullopt;
        return traductor::traducir(
            idioma, estado == "FINISHED" ? "El juego terminó 0 - 0." : "El partido está en juego.");
    }
    return traductor::traducir(
        idioma, estado == "POSTPONED" ? "El partido ha sido pospuesto." : "El partido no ha empezado.");
}

std::string estadioResuelto(std::optional<std::string_view> estadio, std::string_view eq_local) {
    // An empty name counts as missing, and the stadium is then looked up by home team.
    if (estadio && !estadio->empty()) return std::string(*estadio);
    return std::string(Estadio::getEstadio(eq_local));
}

std::vector<std::string> lineasInformacion(std::string_view idioma, std::string_view estado,
                                           std::optional<std::string_view> tv,
                                           std::string_view fecha_detalles, std::string_view hora,
                                           std::string_view estadio) {
    const auto t = [&](std::string_view texto) { return traductor::traducir(idioma, texto); };
    std::vector<std::string> lineas;
    // The channel line needs both a channel and Spanish as the language.
    if (tv && idioma == "es") lineas.push_back(t("Canal de TV") + ": " + std::string(*tv));
    lineas.push_back(t("Fecha") + ": " + t(fecha_detalles));
    // Keeps hours and minutes and forces the seconds to zero: "20:45:30" becomes "20:45:00". With
    // status TBD the hour is not used.
    const std::string tiempo = estado == "TBD" ? t("Por definir") : std::string(hora.substr(0, 6)) + "00";
    lineas.push_back(t("Hora") + ": " + tiempo);
    lineas.push_back(t("Estadio") + ": " + t(estadio));
    return lineas;
}

}  // namespace DetallesTextos

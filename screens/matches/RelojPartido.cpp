/*
 * Reads kick-off texts into numbers, turns a local date and time into UTC seconds, and picks the
 * clock text for the seconds since kick-off. leerFechaHora checks form first and ranges second,
 * and its result is what instanteUtc expects. textoReloj walks a ladder of ascending limits, so
 * each test relies on the earlier ones having failed. No function here keeps state between calls.
 */
#include "screens/matches/RelojPartido.h"

#include <charconv>
#include <cstdio>

#include "core/traductor.h"
#include "screens/matches/Calendario.h"

namespace RelojPartido {
namespace {

// The caller must ensure that desde + largo lies within texto. The digit loop is needed because
// from_chars alone would accept "-1" and would stop without an error at the "x" of "1x".
bool leerNumero(std::string_view texto, std::size_t desde, std::size_t largo, int& valor) {
    for (std::size_t i = desde; i < desde + largo; ++i) {
        if (texto[i] < '0' || texto[i] > '9') return false;
    }
    const char* inicio = texto.data() + desde;
    return std::from_chars(inicio, inicio + largo, valor).ec == std::errc{};
}

bool esBisiesto(int anio) { return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0; }

// mes must be 1 to 12, since it indexes the table. February of 2024 or 2000 gives 29, of 1900
// gives 28.
int diasDelMes(int anio, int mes) {
    static constexpr int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mes == 2 && esBisiesto(anio) ? 29 : dias[mes - 1];
}

}  // namespace

std::optional<FechaHora> leerFechaHora(std::string_view fecha, std::string_view hora) {
    if (fecha.size() != 10 || fecha[4] != '-' || fecha[7] != '-') return std::nullopt;
    if (hora.size() != 8 || hora[2] != ':' || hora[5] != ':') return std::nullopt;
    FechaHora f;
    if (!leerNumero(fecha, 0, 4, f.anio) || !leerNumero(fecha, 5, 2, f.mes) ||
        !leerNumero(fecha, 8, 2, f.dia) || !leerNumero(hora, 0, 2, f.hora) ||
        !leerNumero(hora, 3, 2, f.minuto) || !leerNumero(hora, 6, 2, f.segundo)) {
        return std::nullopt;
    }
    // The month test comes before diasDelMes in the same condition, so a month of 0 or 13 never
    // reaches its table.
    if (f.mes < 1 || f.mes > 12 || f.dia < 1 || f.dia > diasDelMes(f.anio, f.mes)) return std::nullopt;
    if (f.hora > 23 || f.minuto > 59 || f.segundo > 59) return std::nullopt;
    return f;
}

std::int64_t instanteUtc(const FechaHora& local, std::int64_t desfase_utc) {
    const std::int64_t dias = Calendario::diasDesdeEpoca(local.anio, static_cast<unsigned>(local.mes),
                                                         static_cast<unsigned>(local.dia));
    // The offset counts east as positive, so it is subtracted: 20:00 at -18000 becomes 72000 +
    // 18000 = 90000, which is 01:00 UTC on the next day.
    return dias * 86400 + local.hora * 3600 + local.minuto * 60 + local.segundo - desfase_utc;
}

std::string relojDe(std::int64_t segundos) {
    // A negative count shows as 00:00. Minutes are not folded into hours: 6000 gives 100:00.
    if (segundos < 0) segundos = 0;
    char texto[32];
    std::snprintf(texto, sizeof texto, "%02lld:%02lld", static_cast<long long>(segundos / 60),
                  static_cast<long long>(segundos % 60));
    return texto;
}

std::string textoReloj(std::string_view idioma, std::string_view estado, std::int64_t e) {
    const auto enVivo = [&] {
        return traductor::traducir(idioma, estado == "PENALTIES" ? "Penalties" : "En Vivo");
    };
    const auto descanso = [&] { return traductor::traducir(idioma, "half-time"); };

    if (e < 0) return enVivo();
    if (e <= 2700) return relojDe(e + 1);
    if (e < 2760) return "45+1'";
    if (e < 2820) return "45+2'";
    if (e < 2880) return "45+3'";
    if (e < 3780) return descanso();
    // The 18-minute break is left out of the count.
    if (e <= 6480) return relojDe(e - 1080);
    if (e < 6540) return "90+1'";
    if (e < 6600) return "90+2'";
    if (e < 6660) return "90+3'";
    if (estado != "EXTRATIME") return enVivo();

    // Only EXTRATIME gets this far. Each part subtracts the pauses before it: 6960 - 1560 = 5400
    // shows 90:00, and 8040 - 1740 = 6300 shows 105:00.
    if (e < 6960) return descanso();
    if (e < 7860) return relojDe(e - 1560);
    if (e < 8040) return descanso();
    if (e < 8940) return relojDe(e - 1740);
    return traductor::traducir(idioma, "En Vivo");
}

}  // namespace RelojPartido

/*
 * Turns the feed's UTC timestamps into the calendar fields of the device's zone. leerFechaFeed
 * validates the text and reduces it to seconds since 1970, with no zone involved. aHoraLocal adds
 * the offset in force at that instant and splits the sum into date, time and weekday, whose
 * numbers nombreDiaSemana and nombreMes turn into words.
 */
#include "data/HoraLocal.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace cargarData {
namespace {

// The caller must have checked that s reaches desde + n. Signs and spaces fail like any other
// non-digit, so the result is never negative.
bool leerDigitos(std::string_view s, std::size_t desde, std::size_t n, int& valor) {
    valor = 0;
    for (std::size_t i = desde; i < desde + n; ++i) {
        const char c = s[i];
        if (c < '0' || c > '9') return false;
        valor = valor * 10 + (c - '0');
    }
    return true;
}

// Plain division rounds toward zero, which would put instants before 1970 in the wrong day: -1 /
// 86400 gives 0, and the correction makes it -1.
std::int64_t divisionPiso(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

// tm_gmtoff counts seconds east of UTC, daylight saving included; a failed conversion counts as
// UTC.
std::int64_t desfaseSistema(std::int64_t utc_s) {
    const std::time_t t = static_cast<std::time_t>(utc_s);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    return tm.tm_gmtoff;
}

std::optional<std::int64_t> leerFechaFeed(std::string_view d) {
    if (d.size() < 19) return std::nullopt;
    // The character at index 10, between date and time, is not checked.
    if (d[4] != '-' || d[7] != '-' || d[13] != ':' || d[16] != ':') return std::nullopt;
    int y, m, dd, h, mi, s;
    if (!leerDigitos(d, 0, 4, y) || !leerDigitos(d, 5, 2, m) || !leerDigitos(d, 8, 2, dd) ||
        !leerDigitos(d, 11, 2, h) || !leerDigitos(d, 14, 2, mi) || !leerDigitos(d, 17, 2, s))
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(dd)}};
    // ok() refuses dates such as 30 February; a leap second, written :60, is refused too.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const std::int64_t dias = sys_days{ymd}.time_since_epoch().count();
    // 1970-01-02 01:00:00 gives 1 * 86400 + 3600 = 90000.
    return dias * 86400 + h * 3600 + mi * 60 + s;
}

MomentoLocal aHoraLocal(std::int64_t utc_s, const FuenteDesfase& fuente) {
    using namespace std::chrono;
    // Real zones stay within a day of UTC; a wilder source must not push the calendar out of range.
    const std::int64_t desfase =
        std::clamp<std::int64_t>(fuente ? fuente(utc_s) : desfaseSistema(utc_s), -86400, 86400);
    const std::int64_t local = utc_s + desfase;
    const std::int64_t n_dias = divisionPiso(local, 86400);
    // With local = -3600, n_dias is -1 and segundos 82800, that is 23:00:00 on 1969-12-31.
    const std::int64_t segundos = local - n_dias * 86400;
    const sys_days dia_local{days{n_dias}};
    const year_month_day ymd{dia_local};

    MomentoLocal r;
    r.anio = static_cast<int>(ymd.year());
    r.mes = static_cast<int>(static_cast<unsigned>(ymd.month()));
    r.dia = static_cast<int>(static_cast<unsigned>(ymd.day()));
    r.dia_semana = static_cast<int>(weekday{dia_local}.c_encoding());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", r.anio, r.mes, r.dia);
    r.fecha = buf;
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(segundos / 3600),
                  static_cast<int>(segundos / 60 % 60), static_cast<int>(segundos % 60));
    r.hora = buf;
    return r;
}

std::string_view nombreDiaSemana(int dia_semana) {
    static constexpr std::array<std::string_view, 7> nombres{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                             "Thursday", "Friday", "Saturday"};
    return nombres[static_cast<std::size_t>(dia_semana) % 7];
}

std::string_view nombreMes(int mes) {
    static constexpr std::array<std::string_view, 12> nombres{
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    // Months count from 1 and the table from 0; the remainder keeps the index inside the table.
    return nombres[static_cast<std::size_t>(mes - 1) % 12];
}

}  // namespace cargarData

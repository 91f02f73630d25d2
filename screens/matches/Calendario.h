/*
 * Converts between dates and days since 1 January 1970 with integer arithmetic alone, in 400-year
 * eras of 146097 days.
 */
#pragma once

#include <cstdint>

// Proleptic Gregorian day counts, so local dates need no time-zone database.
namespace Calendario {

struct Dia {
    std::int64_t anio;
    unsigned mes;  // 1 to 12
    unsigned dia;  // 1 to 31
};

// Years run from March, which puts the leap day last, so January and February belong to the year
// before. 1 January 1970 becomes year 1969, day 306: 4 * 146097 + 135080 - 719468 = 0. mes and dia
// must be in range; they are not checked.
constexpr std::int64_t diasDesdeEpoca(std::int64_t anio, unsigned mes, unsigned dia) {
    anio -= mes <= 2;
    const std::int64_t era = (anio >= 0 ? anio : anio - 399) / 400;
    const auto ano_era = static_cast<unsigned>(anio - era * 400);
    const unsigned dia_ano = (153 * (mes > 2 ? mes - 3 : mes + 9) + 2) / 5 + dia - 1;
    const unsigned dia_era = ano_era * 365 + ano_era / 4 - ano_era / 100 + dia_ano;
    return era * 146097 + static_cast<std::int64_t>(dia_era) - 719468;
}

// The inverse of diasDesdeEpoca, undoing its steps in reverse order.
constexpr Dia diaDesdeEpoca(std::int64_t dias) {
    dias += 719468;
    const std::int64_t era = (dias >= 0 ? dias : dias - 146096) / 146097;
    const auto dia_era = static_cast<unsigned>(dias - era * 146097);
    const unsigned ano_era = (dia_era - dia_era / 1460 + dia_era / 36524 - dia_era / 146096) / 365;
    const unsigned dia_ano = dia_era - (365 * ano_era + ano_era / 4 - ano_era / 100);
    const unsigned mp = (5 * dia_ano + 2) / 153;
    const unsigned dia = dia_ano - (153 * mp + 2) / 5 + 1;
    const unsigned mes = mp < 10 ? mp + 3 : mp - 9;
    // January and February get their calendar year back.
    return {static_cast<std::int64_t>(ano_era) + era * 400 + (mes <= 2), mes, dia};
}

// Floor division, so instants before 1970 land on the right day.
constexpr std::int64_t diaDeInstante(std::int64_t segundos) {
    // -1 and -86400 both give day -1; -86401 gives -2.
    return segundos >= 0 ? segundos / 86400 : -((-segundos + 86399) / 86400);
}

}  // namespace Calendario

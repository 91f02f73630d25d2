/*
 * Composes the strip's text from dictionary lookups and, when a download moment is given, its
 * local day, short month and time.
 */
#include "shell/ReglasFranja.h"

#include <array>
#include <cstdio>

#include "core/traductor.h"

namespace ReglasFranja {

std::string mesCorto(std::string_view idioma, int mes) {
    // Keys of the dictionary: the Spanish short names.
    static constexpr std::array<const char*, 12> meses{"ene", "feb", "mar", "abr", "may", "jun",
                                                       "jul", "ago", "sep", "oct", "nov", "dic"};
    // Checked before indexing: 12 reads meses[11], while 0 and 13 give an empty string.
    if (mes < 1 || mes > 12) return {};
    return traductor::traducir(idioma, meses[static_cast<std::size_t>(mes - 1)]);
}

std::string texto(std::string_view idioma, std::optional<std::int64_t> datos_utc,
                  const cargarData::FuenteDesfase& desfase) {
    std::string t = traductor::traducir(idioma, "Sin conexión");
    if (!datos_utc) return t;
    const cargarData::MomentoLocal m = cargarData::aHoraLocal(*datos_utc, desfase);
    char dia[8];
    std::snprintf(dia, sizeof dia, "%d", m.dia);
    // Five characters hold a time such as 21:30; whatever follows them is dropped.
    return t + " · " + traductor::traducir(idioma, "datos del") + " " + dia + " " + mesCorto(idioma, m.mes) + " " +
           m.hora.substr(0, 5);
}

}  // namespace ReglasFranja

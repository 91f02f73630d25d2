/*
 * Rules for a team's detail view, free of drawing: they turn match data into display texts and
 * work out where the match list should first be scrolled. Scroll offsets are zero at the top and
 * negative further down. desplazamiento gives a raw offset that can lie outside the list, and
 * dentroDelRecorrido brings it back into range.
 */
#include "screens/standings/ReglasDetalleEquipo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/traductor.h"

namespace ReglasDetalleEquipo {
namespace {

constexpr std::string_view separador = " | ";
constexpr int minimo_para_saltar = 6;

}  // namespace

// Rounds to one decimal and drops a trailing ".0": 1.25 becomes "1.3" and 2.0 becomes "2".
std::string textoPromedio(double promedio) {
    if (!std::isfinite(promedio)) return "-";
    // The nudge keeps a half that binary fractions store a hair low (x.x5) rounding upwards.
    const double decimas = std::floor(promedio * 10 + 0.5 + 1e-9);
    // A finite average can still overflow when multiplied by 10. The upper bound also keeps the
    // printed number well inside the buffer.
    if (!std::isfinite(decimas) || std::fabs(decimas) > 1e15) return "-";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f", decimas / 10);
    std::string s = buf;
    if (s.size() >= 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    if (s == "-0") s = "0";
    return s;
}

std::string lineaCompetencia(std::string_view idioma, std::optional<std::string_view> primera_fase) {
    if (!primera_fase) return {};
    const std::string_view fase = *primera_fase;
    // Without a separator find returns npos, and the whole text is taken as the competition.
    return traductor::traducir(idioma, fase.substr(0, fase.find(separador)));
}

std::string encabezadoPartido(std::string_view idioma, std::string_view fase, std::string_view fecha_detalles) {
    const std::size_t corte = fase.find(separador);
    // Just the part after the separator is translated; a stage without one is shown as it stands.
    std::string s = corte == std::string_view::npos
                        ? std::string(fase)
                        : traductor::traducir(idioma, fase.substr(corte + separador.size()));
    s += separador;
    s += fecha_detalles;
    return s;
}

Centro centroPartido(std::string_view idioma, std::string_view estado, std::string_view resultado,
                     std::string_view hora) {
    if (estado == "TBD") return {traductor::traducir(idioma, "Horario a definir"), 21};
    if (estado == "FINISHED") return {std::string(resultado), 28};
    // Every other status, unknown ones included, shows the kick-off time.
    return {std::string(hora), 28};
}

double desplazamiento(int k, double alto_encabezado, double alto_lista) {
    // With a heading of 50 and a list of 800, k = 6 gives -131 * 6 + 690 = -96, while k = 1 gives
    // 559, which is past the top.
    return -(alto_encabezado + 81) * k + (alto_lista - 110);
}

// Chooses the match to scroll to, counted from 1; no value means the list stays at its top. If the
// last match has begun, that is the last one, otherwise the first with a start after ahora.
// Matches without a start time are passed over.
std::optional<double> desplazamientoInicial(std::span<const std::optional<std::int64_t>> inicios,
                                            std::int64_t ahora, double alto_encabezado, double alto_lista) {
    const int n = static_cast<int>(inicios.size());
    if (n < minimo_para_saltar) return std::nullopt;
    const auto offset = [&](int k) { return desplazamiento(k, alto_encabezado, alto_lista); };
    if (inicios.back() && *inicios.back() < ahora) return offset(n);
    // Remains 1 when no later match is found, which ends in no scrolling, as do targets among the
    // first five.
    int b = 1;
    for (int k = 1; k <= n; ++k) {
        if (inicios[k - 1] && *inicios[k - 1] > ahora) {
            b = k;
            break;
        }
    }
    if (b >= n) return offset(n);
    if (b >= minimo_para_saltar) return offset(b);
    return std::nullopt;
}

double dentroDelRecorrido(double desplazamiento, double alto_contenido, double alto_lista) {
    // Content of 1000 in a list of 800 allows -200 to 0, so -300 becomes -200. Content that fits
    // allows just 0.
    const double fondo = -std::max(0.0, alto_contenido - alto_lista);
    return std::clamp(desplazamiento, fondo, 0.0);
}

}  // namespace ReglasDetalleEquipo

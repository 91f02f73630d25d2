/*
 * Turns elapsed match time into the ring drawn on the dial. Seconds become a dial minute, the
 * minute becomes the degrees left to run, and those become an outline that is finally placed
 * against the dial image. The functions keep no state.
 */
#include "screens/matches/DetallesReloj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace DetallesReloj {
namespace {

// C++ division rounds towards zero; this rounds down, so -1 / 60 gives -1 instead of 0 and times
// before kick-off stay negative.
std::int64_t divisionPiso(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

engine::Point puntoEn(double radio, int grados) {
    const double rad = grados * std::numbers::pi / 180.0;
    return {radio * std::cos(rad), radio * std::sin(rad)};
}

}  // namespace

int minutoCirculo(std::int64_t transcurrido_s) {
    const std::int64_t m = divisionPiso(transcurrido_s + 30, 60);
    if (m < 0) return 0;
    if (m <= 45) return static_cast<int>(m);
    if (m <= 63) return 45;
    // Taking off 18 carries on from the held 45: 64 gives 46 and 107 gives 89.
    if (m <= 107) return static_cast<int>(m - 18);
    return 93;
}

int minutoJuego(int minuto) { return minuto > 90 ? 0 : 360 - 4 * minuto; }

std::vector<engine::Point> arc(int angulo_restante) {
    const int cubierto = std::clamp(360 - angulo_restante, 0, 360);
    std::vector<int> angulos;
    // Starts at -90, the top of the circle. Minute 1 covers 4 degrees, giving one angle and no
    // ring; minute 2 covers 8, giving two angles and four points.
    for (int a = 0; a <= cubierto; a += paso_grados) angulos.push_back(-90 + a);
    if (angulos.size() * 2 < 3) return {};

    std::vector<engine::Point> puntos;
    puntos.reserve(angulos.size() * 2);
    for (int a : angulos) puntos.push_back(puntoEn(radio_exterior, a));
    for (auto it = angulos.rbegin(); it != angulos.rend(); ++it)
        puntos.push_back(puntoEn(radio_exterior - grosor, *it));
    return puntos;
}

engine::Bounds cajaAnillo(std::span<const engine::Point> anillo) {
    if (anillo.empty()) return {};
    double x0 = anillo[0].x, x1 = x0, y0 = anillo[0].y, y1 = y0;
    for (const engine::Point& p : anillo) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

engine::Bounds ubicarAnillo(int minuto, std::span<const engine::Point> anillo, engine::Bounds dial) {
    // Only the position is replaced; the size stays that of the outline.
    engine::Bounds caja = cajaAnillo(anillo);
    caja.y = dial.y + 1;
    caja.x = minuto <= 45 ? dial.x + dial.width / 2 + 1 : dial.x + dial.width - caja.width;
    return caja;
}

}  // namespace DetallesReloj

/*
 * Loads both images into one pixel format, walks them in step and gathers the count, the largest
 * difference and the bounding box in a Comparacion. An unreadable file or unequal sizes ends the
 * comparison early with the error set and iguales still false, so a caller can test iguales and
 * print resumen in either case. The marked picture is painted during the same walk.
 */
#include "tests/app/matches/ComparaImagen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace apptest {
namespace {

// Lets the smart pointer free the surfaces on every early return.
struct LiberarSuperficie {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Superficie = std::unique_ptr<SDL_Surface, LiberarSuperficie>;

// RGBA32 whatever the file holds, so pixels compare byte by byte.
Superficie cargar(const std::string& archivo, std::string& error) {
    Superficie leida(IMG_Load(archivo.c_str()));
    if (!leida) {
        error = "cannot read " + archivo + ": " + IMG_GetError();
        return nullptr;
    }
    Superficie rgba(SDL_ConvertSurfaceFormat(leida.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) error = "cannot convert " + archivo + ": " + SDL_GetError();
    return rgba;
}

// Steps by pitch, the bytes per row, because SDL may pad a row beyond 4 * w bytes.
const Uint8* fila(const SDL_Surface* s, int y) { return static_cast<const Uint8*>(s->pixels) + y * s->pitch; }

}  // namespace

std::string Comparacion::resumen() const {
    if (!error.empty()) return error;
    char texto[256];
    std::snprintf(
        texto, sizeof texto,
        "%ld of %d pixels differ (%.4f%%), largest channel difference %d, inside x %d..%d, y %d..%d",
        distintos, ancho * alto, fraccion * 100, diferencia_maxima, x0, x1, y0, y1);
    return texto;
}

Comparacion compararPng(const std::string& actual_png, const std::string& dorada_png,
                        const Tolerancia& tolerancia, const std::string& diff_png) {
    Comparacion c;
    Superficie actual = cargar(actual_png, c.error);
    if (!actual) return c;
    Superficie dorada = cargar(dorada_png, c.error);
    if (!dorada) return c;
    if (actual->w != dorada->w || actual->h != dorada->h) {
        c.error = "sizes differ: " + std::to_string(actual->w) + "x" + std::to_string(actual->h) +
                  " against " + std::to_string(dorada->w) + "x" + std::to_string(dorada->h);
        return c;
    }
    c.ancho = actual->w;
    c.alto = actual->h;
    // The box starts inside out, with the minimums at the size and the maximums at -1, so the
    // first differing pixel sets all four edges. A single one at (5, 7) gives x 5..5, y 7..7.
    c.x0 = c.ancho;
    c.y0 = c.alto;
    // A separate copy, since painting on the actual image would alter pixels still to be compared.
    // If the copy fails, only the marking is skipped.
    Superficie marcas(SDL_ConvertSurfaceFormat(actual.get(), SDL_PIXELFORMAT_RGBA32, 0));
    for (int y = 0; y < c.alto; ++y) {
        const Uint8* a = fila(actual.get(), y);
        const Uint8* d = fila(dorada.get(), y);
        Uint8* m = marcas ? static_cast<Uint8*>(marcas->pixels) + y * marcas->pitch : nullptr;
        for (int x = 0; x < c.ancho; ++x) {
            int mayor = 0;
            for (int k = 0; k < 4; ++k)
                mayor = std::max(mayor, std::abs(int(a[4 * x + k]) - int(d[4 * x + k])));
            // Recorded before the threshold is applied, so a matching pair can still report a
            // difference of, say, 20.
            c.diferencia_maxima = std::max(c.diferencia_maxima, mayor);
            // With a threshold of 24, a pixel off by 24 still counts as equal and one off by 25
            // does not.
            const bool distinto = mayor > tolerancia.umbral;
            if (distinto) {
                ++c.distintos;
                c.x0 = std::min(c.x0, x);
                c.y0 = std::min(c.y0, y);
                c.x1 = std::max(c.x1, x);
                c.y1 = std::max(c.y1, y);
            }
            if (m) {
                Uint8* p = m + 4 * x;
                if (distinto) {
                    p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;
                } else {
                    for (int k = 0; k < 3; ++k) p[k] = static_cast<Uint8>(p[k] / 4);
                }
            }
        }
    }
    if (c.distintos == 0) c.x0 = c.y0 = 0;
    c.fraccion = static_cast<double>(c.distintos) / (static_cast<double>(c.ancho) * c.alto);
    // At 768x1024 and 0.002 the limit is 1572.864 pixels: 1572 differing ones pass, 1573 fail.
    c.iguales = c.fraccion <= tolerancia.fraccion_maxima;
    if (!c.iguales && marcas && !diff_png.empty()) IMG_SavePNG(marcas.get(), diff_png.c_str());
    return c;
}

}  // namespace apptest

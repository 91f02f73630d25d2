#pragma once
// Screenshot against a golden image, with a tolerance: a pixel differs when any channel is off by more
// than `umbral`; the images match when at most `fraccion_maxima` of the pixels differ.
#include <string>

namespace apptest {

struct Tolerancia {
    int umbral = 24;                 // 0..255, per channel
    double fraccion_maxima = 0.002;  // of all pixels
};

struct Comparacion {
    bool iguales = false;
    std::string error;  // an image could not be read, or the sizes differ
    int ancho = 0, alto = 0;
    long distintos = 0;
    double fraccion = 0;
    int diferencia_maxima = 0;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // box around the differing pixels

    // One line for a failure message.
    std::string resumen() const;
};

// When diff_png is given and the images differ, writes there the actual image dimmed with the
// differing pixels in red.
Comparacion compararPng(const std::string& actual_png, const std::string& dorada_png,
                        const Tolerancia& tolerancia, const std::string& diff_png = {});

}  // namespace apptest

#pragma once

// The visible part of the 768 x 1024 content area, which is scaled
// uniformly to fill the screen with the overflow cut off.
namespace limites {

struct Punto {
    double x = 0;
    double y = 0;
};

struct Tamano {
    double ancho = 0;
    double alto = 0;
};

struct Esquinas {
    Punto topLeft;
    Punto bottomRight;
};

inline constexpr double ancho_contenido = 768;
inline constexpr double alto_contenido = 1024;

// The corners of a visible area of visibleW x visibleH centred on the content.
Esquinas calcular(double contentW, double contentH, double visibleW, double visibleH);

// The visible area in content units for a screen of pantallaW x pantallaH pixels.
// A screen without a size shows the whole content.
Tamano visibleParaPantalla(double pantallaW, double pantallaH);

// The visible area that topLeft and bottomRight use; full content until set.
void setVisible(double visibleW, double visibleH);
void reiniciar();

Punto topLeft();
Punto bottomRight();

}  // namespace limites

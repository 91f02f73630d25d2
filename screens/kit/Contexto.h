#pragma once
// What a screen reads once, when it is built: the language, its own copy of the text helpers, the
// visible box, and translation into that language. A screen keeps one in its state instead of
// asking the store, the text table and the visible area again in every helper.
#include <string>
#include <string_view>

#include "core/Textos.h"
#include "engine/core/Display.h"

namespace kit {

// A box in content units, by its edges.
struct Caja {
    double izquierda = 0, arriba = 0, derecha = engine::contentWidth, abajo = engine::contentHeight;
    double ancho() const { return derecha - izquierda; }
    double alto() const { return abajo - arriba; }
    double centroX() const { return (izquierda + derecha) / 2; }
    double centroY() const { return (arriba + abajo) / 2; }
};

struct Contexto {
    std::string idioma = "es";
    const Textos::Copia* copia = nullptr;  // the screen's own
    Caja visible;  // the visible part of the content area

    std::string t(std::string_view texto) const;  // translated into idioma
    const Textos::Copia& textos() const { return *copia; }
};

// The context now: the language the store holds, the copy of modulo, the visible area.
Contexto contexto(Textos::Modulo modulo);
// A screen without a copy of its own.
Contexto contexto();
Contexto contexto(const Textos::Copia& copia);

}  // namespace kit

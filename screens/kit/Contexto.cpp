/*
 * Builds the context a screen keeps: language and visible box are read at the call and not
 * followed afterwards.
 */
#include "screens/kit/Contexto.h"

#include "core/limites.h"
#include "core/traductor.h"

namespace kit {

std::string Contexto::t(std::string_view texto) const { return traductor::traducir(idioma, texto); }

Contexto contexto() {
    const engine::Point tl = limites::topLeft();
    const engine::Point br = limites::bottomRight();
    return {.idioma = traductor::consultarIdioma(), .visible = {tl.x, tl.y, br.x, br.y}};
}

Contexto contexto(const Textos::Copia& copia) {
    Contexto c = contexto();
    // Only the address is kept, so copia must outlive the context.
    c.copia = &copia;
    return c;
}

Contexto contexto(Textos::Modulo modulo) { return contexto(Textos::para(modulo)); }

}  // namespace kit

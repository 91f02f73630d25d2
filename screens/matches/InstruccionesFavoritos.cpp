/*
 * Shows a one-time hint as a faded overlay and remembers that it was dismissed. crearInstrucciones
 * checks the stored flag, registers the hint with Pila and builds it; the accept button and Pila's
 * close callback both lead to cerrar, which fades it out and then lets destroyInstrucciones store
 * the flag and bring back the banner. One static state holds the handles that tell these steps
 * whether the hint is up or already closing.
 */
#include "screens/matches/InstruccionesFavoritos.h"

#include "core/Escenas.h"
#include "core/Tema.h"
#include "core/fileSqlite.h"
#include "core/limites.h"
#include "core/traductor.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Widgets.h"
#include "screens/kit/Imagenes.h"
#include "shell/Pila.h"
#include "shell/publicidad.h"

namespace InstruccionesFavoritos {
namespace {

constexpr engine::Millis fundido_ms = 600;
constexpr double opacidad_fondo = 0.7;
constexpr double opacidad_boton = 0.7;
constexpr double ajuste_boton = 28;
constexpr double margen_flecha = 70;
constexpr double separacion = 15;
constexpr double tamano_texto = Tema::etiqueta::aviso_l;
constexpr double ancho_texto = 455;
constexpr double tamano_aceptar = Tema::etiqueta::xxl;

// A set grupo means the hint is on screen, fade-out included; cerrando is true only from the start
// of that fade-out until the group is destroyed.
struct Estado {
    std::string idioma;  // fixed by the first load
    bool cargado = false;
    engine::Handle<engine::Group> grupo;
    engine::Handle<engine::Button> aceptar;
    bool cerrando = false;
};

Estado& estado() {
    static Estado e;
    return e;
}

}  // namespace

void cargar() {
    Estado& e = estado();
    if (e.cargado) return;
    e.cargado = true;
    e.idioma = traductor::consultarIdioma();
}

bool crearInstrucciones() {
    Estado& e = estado();
    cargar();
    // A hint already up counts as shown, so a second call neither builds another group nor
    // registers again with Pila.
    if (e.grupo) return true;
    if (fileSqlite::consultarInstruccionesFavoritos() != 0) {
        engine::log("InstruccionesFavoritos: ya vistas");
        return false;
    }
    // Over everything, whatever scene is current; once it has gone, the matches' tab is marked.
    Pila::abrir({.nombre = nombre_pantalla, .cerrar = cerrar, .abajo = {.seccion = Escenas::partidos}});

    const engine::Point tl = limites::topLeft();
    const engine::Point br = limites::bottomRight();
    e.grupo = engine::newGroup(engine::overlayLayer());
    engine::Group& g = *e.grupo;
    g.name = nombre_pantalla;
    auto velo = engine::newRect(g, engine::contentWidth / 2, engine::contentHeight / 2, engine::contentWidth,
                                engine::contentHeight);
    velo->fillColor = Tema::color::fondo;
    velo->alpha = opacidad_fondo;

    if (auto boton = engine::newImage(g, "images/navbar_btn_favoritos.png")) {
        boton->alpha = opacidad_boton;
        boton->x = br.x - boton->width / 2;
        boton->y = tl.y + Tema::alto_navbar / 2.0 + boton->height / 2 - ajuste_boton;
    }
    // Without the arrow image this stays at the top margin, so the text and button below still get
    // a place.
    double abajoFlecha = tl.y + margen_flecha;
    if (auto flecha = engine::newImage(g, "images/flecha_instrucciones.png")) {
        flecha->x = br.x - margen_flecha - flecha->width / 2;
        flecha->y = tl.y + margen_flecha + flecha->height / 2;
        abajoFlecha += flecha->height;
    }

    // Centred on the screen: under the arrow it would run off a narrow phone.
    auto texto = engine::newText(
        g, {.text = traductor::traducir(e.idioma, "En esta sección puedes seleccionar los favoritos que deseas seguir."),
            .x = engine::contentWidth / 2,
            .y = abajoFlecha + separacion,
            .width = ancho_texto,
            .font = Tema::fuente,
            .fontSize = tamano_texto,
            .align = engine::Align::center,
            .color = Tema::color::texto,
            .anchorY = 0});
    // Measured after the text is made, because the wrapped height depends on the translation; the
    // button hangs from this edge.
    const double abajoTexto = texto->y + texto->size().height;

    engine::ButtonOptions o;
    o.defaultFile = "images/btn_aceptar.png";
    o.overFile = "images/btn_aceptar_over.png";
    o.id = "aceptar";
    o.onRelease = [](engine::Button&, const engine::TouchEvent& toque) { closeInstrucciones(toque); };
    e.aceptar = engine::newButton(g, o);
    e.aceptar->x = engine::contentWidth / 2;
    // The button is placed by its centre, so half its height is added: at a height of 80 it lies
    // 15 + 40 = 55 below the text.
    e.aceptar->y = abajoTexto + separacion + kit::tamanoNatural(o.defaultFile, {280, 80}).height / 2;
    engine::newText(*e.aceptar, {.text = traductor::traducir(e.idioma, "Aceptar"),
                                 .font = Tema::fuente,
                                 .fontSize = tamano_aceptar,
                                 .color = Tema::color::texto});

    g.alpha = 0;
    engine::TweenOptions entrada;
    entrada.alpha = 1;
    entrada.time = fundido_ms;
    engine::transitionTo(e.grupo, entrada);
    return true;
}

void closeInstrucciones(const engine::TouchEvent& event) {
    if (event.phase == engine::TouchPhase::ended) cerrar();
}

void cerrar() {
    Estado& e = estado();
    // A second press or back key during the fade-out would otherwise start the fade again.
    if (!e.grupo || e.cerrando) return;
    e.cerrando = true;
    // The fade-in may still be running, and both transitions would drive the same alpha.
    engine::cancelTransitions(*e.grupo);
    engine::TweenOptions salida;
    salida.alpha = 0;
    salida.time = fundido_ms;
    // The group has to outlive the fade, so removal and the stored flag wait for its end.
    salida.onComplete = [] { destroyInstrucciones(); };
    engine::transitionTo(e.grupo, salida);
}

// Ends the hint at once, with or without a fade before it. The group check makes a repeated call
// do nothing, so the flag, Pila and the banner are handled once per hint.
void destroyInstrucciones() {
    Estado& e = estado();
    if (!e.grupo) return;
    if (auto b = e.aceptar.lock()) b->setEnabled(false);
    e.grupo->removeSelf();
    e.grupo.reset();
    e.aceptar.reset();
    // Left true, it would make cerrar ignore the next hint.
    e.cerrando = false;
    fileSqlite::updateTablaInstruccionesFavoritos(1, 1);
    Pila::cerrado(nombre_pantalla);
    publicidad::crearBanner();
}

bool mostrando() { return static_cast<bool>(estado().grupo); }

// Forgets the hint without marking it as seen or creating the banner. The loaded mark goes too, so
// the next cargar reads the language again.
void reiniciar() {
    estado() = {};
    Pila::soltar(nombre_pantalla);
}

}  // namespace InstruccionesFavoritos

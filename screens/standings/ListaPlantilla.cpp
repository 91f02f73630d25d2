/*
 * Turns one squad into the sections and drawing callbacks of a scrolling list. crearLista reads
 * the squad once, fixes the header heights and hands back makeHeader and makeRow, which draw a
 * cell whenever the list asks for it. Both share one Datos block and read the section number as a
 * place in the order crearLista pushed: what lies above first, then either the notice, or the
 * position sections and an empty closing band. Changing that order means changing the callbacks
 * too. Sizes, and the choice of text helpers, come from the variant's Estilo.
 */
#include "screens/standings/ListaPlantilla.h"

#include <algorithm>
#include <memory>

#include "core/limites.h"
#include "core/Tema.h"
#include "core/traductor.h"
#include "screens/kit/Imagenes.h"
#include "screens/kit/Textos.h"

namespace ListaPlantilla {
namespace {

using ReglasPlantilla::Variante;

constexpr const char* fondo_encabezado = "images/fondo_header.png";
constexpr const char* fondo_fila = "images/fondo_partido.png";
constexpr double sangria_encabezado = 35;
constexpr double separacion_nombre = 15;
constexpr double margen_derecho = 10;
constexpr double alto_aviso = 120;  // room for the notice on up to four lines

// The middle of the screen limits, used for the texts and the shirt; the background pictures are
// centred on the content width instead.
double centroX() { return (limites::topLeft().x + limites::bottomRight().x) / 2; }

// What the factories need once the rows come near, long after the opening.
struct Datos {
    Variante variante;
    std::string idioma;
    std::string camisa;
    bool disponible = false;
    // Index 0 here is section 1 of the list, because section 0 belongs to what the screen puts
    // above.
    std::vector<ReglasPlantilla::Seccion> secciones;
    std::function<void(engine::ListCell&)> arriba;
    double aviso_desfase = 0;  // from the top of the notice's section
    double alto_fila = 96;
};

void aviso(engine::ListCell& c, const Datos& d) {
    const ReglasPlantilla::Estilo& e = ReglasPlantilla::estilo(d.variante);
    // The box narrows with the screen so that 40 units of the visible width stay free: with 400
    // visible, a 450 wide notice wraps at 360. Anchored at its top, the text grows downwards into
    // the room kept by alto_aviso.
    auto texto = engine::newText(c.group, {.text = traductor::traducir(d.idioma, ReglasPlantilla::aviso_no_disponible),
                                           .x = centroX(),
                                           .y = d.aviso_desfase,
                                           .width = std::min(e.aviso_ancho, engine::visibleArea().width - 40),
                                           .font = Tema::fuente,
                                           .fontSize = e.aviso_tamano,
                                           .align = engine::Align::center,
                                           .color = Tema::color::texto,
                                           .anchorY = 0});
    texto->name = "plantilla.aviso";
}

void encabezado(engine::ListCell& c, const Datos& d, const std::string& titulo) {
    const ReglasPlantilla::Estilo& e = ReglasPlantilla::estilo(d.variante);
    // c.height is the strip's natural height as crearLista measured it, so the picture fills the
    // header exactly.
    auto fondo = engine::newImageRect(c.group, fondo_encabezado, engine::contentWidth, c.height);
    fondo->anchorY = 0;
    fondo->x = engine::contentWidth / 2;
    auto texto = engine::newText(c.group, {.text = titulo,
                                           .x = limites::topLeft().x + sangria_encabezado,
                                           .y = c.height / 2,
                                           .font = Tema::fuente_negrita,
                                           .fontSize = e.encabezado_tamano,
                                           .color = Tema::color::texto,
                                           .anchorX = 0});
    texto->name = "plantilla.seccion";
}

void fila(engine::ListCell& c, const Datos& d, const ReglasPlantilla::Jugador& j) {
    const ReglasPlantilla::Estilo& e = ReglasPlantilla::estilo(d.variante);
    c.group.name = "plantilla.fila";
    auto fondo = engine::newImageRect(c.group, fondo_fila, engine::contentWidth, d.alto_fila);
    fondo->anchorY = 0;
    fondo->x = engine::contentWidth / 2;
    // Centred on the picture's height and not on the cell's: altoFila can make the last row of a
    // section higher, and its contents must still line up with the picture.
    const double cy = d.alto_fila / 2;

    auto imagen = kit::imagenONeutra(c.group, d.camisa);
    imagen->xScale = imagen->yScale = e.escala_camisa;
    imagen->y = cy;
    const double ancho_camisa = imagen ? imagen->width * e.escala_camisa : 0;
    double derecha_camisa = 0;
    // Either way derecha_camisa ends up as the shirt's right edge, from which the texts are
    // placed. At the border the anchor is the left edge, so the full width is added; otherwise x
    // is the shirt's middle and half the width is added. With limits and visible area from 0 to
    // 768, x is 384 - 256 + 20 = 148, and a shirt drawn 60 wide ends at 178.
    if (e.camisa_al_borde) {
        imagen->anchorX = 0;
        imagen->x = limites::topLeft().x;
        derecha_camisa = limites::topLeft().x + ancho_camisa;
    } else {
        imagen->x = centroX() - engine::visibleArea().width / 3 + 20;
        derecha_camisa = imagen->x + ancho_camisa / 2;
    }
    const double x = derecha_camisa + separacion_nombre;
    const double disponible = limites::bottomRight().x - margen_derecho - x;

    // The name hangs by its bottom edge and the detail by its top edge, 4 units lower, so the two
    // lines cannot overlap whatever their font sizes. For a row 96 high with nombre_sobre_centro
    // 10, the name ends at 38 and the detail starts at 42.
    auto nombre = engine::newText(c.group, {.text = j.nombre,
                                            .x = x,
                                            .y = cy - e.nombre_sobre_centro,
                                            .font = Tema::fuente,
                                            .fontSize = e.nombre_tamano,
                                            .color = Tema::color::texto,
                                            .anchorX = 0,
                                            .anchorY = 1});
    kit::encogerAlAncho(*nombre, disponible);
    auto detalle = engine::newText(c.group, {.text = j.detalle,
                                             .x = x,
                                             .y = cy - e.nombre_sobre_centro + 4,
                                             .font = Tema::fuente,
                                             .fontSize = e.detalle_tamano,
                                             .color = Tema::color::tenue_detalle,
                                             .anchorX = 0,
                                             .anchorY = 0});
    kit::encogerAlAncho(*detalle, disponible);
}

}  // namespace

Lista crearLista(const cargarData::PlantillaEquipo* plantilla, Variante variante, const std::string& idioma,
                 double alto_arriba, std::function<void(engine::ListCell&)> arriba, double aviso_y) {
    const ReglasPlantilla::Estilo& e = ReglasPlantilla::estilo(variante);
    // Shared by both callbacks, which outlive this call; the last one to go frees it.
    auto d = std::make_shared<Datos>();
    d->variante = variante;
    d->idioma = idioma;
    d->arriba = std::move(arriba);
    d->alto_fila = kit::tamanoNatural(fondo_fila, {768, 96}).height;
    // A null squad and a squad without goalkeepers take the same path: the notice instead of
    // sections.
    d->disponible = plantilla && ReglasPlantilla::disponible(*plantilla);
    if (d->disponible) {
        d->secciones = ReglasPlantilla::secciones(Textos::para(e.modulo), *plantilla);
        d->camisa = ReglasPlantilla::rutaCamisa(variante, plantilla->equipo,
                                                [](const std::string& r) { return kit::existeImagen(r); });
    }

    Lista l;
    l.secciones.push_back({.headerHeight = alto_arriba});
    if (!d->disponible) {
        // aviso_y counts from the top of the list while the notice is drawn inside its own
        // section, so the height above is taken off. With 360 above and aviso_y 400 the notice
        // sits 40 down in a header 160 high; a smaller aviso_y than the height above gives 0.
        d->aviso_desfase = std::max(0.0, aviso_y - alto_arriba);
        l.secciones.push_back({.headerHeight = d->aviso_desfase + alto_aviso});
    } else {
        const double alto_encabezado = kit::tamanoNatural(fondo_encabezado, {768, 50}).height;
        for (const auto& s : d->secciones) {
            const std::size_t n = s.jugadores.size();
            // Copied into plain values so that the height function holds no reference to this
            // call's locals.
            const double alto_fila = d->alto_fila, paso = e.paso_fila;
            l.secciones.push_back({.headerHeight = alto_encabezado,
                                   .rowCount = n,
                                   .rowHeightAt = [n, alto_fila, paso](std::size_t r) {
                                       return ReglasPlantilla::altoFila(r, n, alto_fila, paso);
                                   }});
        }
        l.secciones.push_back({.headerHeight = ReglasPlantilla::banda_final});
    }
    // With a squad there are six sections: 0 above, 1 to 4 the positions, 5 the closing band. The
    // test against cuantas - 1 leaves the band undrawn and keeps the index into d->secciones
    // within range.
    const std::size_t cuantas = l.secciones.size();
    l.makeHeader = [d, cuantas](engine::ListCell& c) {
        if (c.section == 0) {
            if (d->arriba) d->arriba(c);
        } else if (!d->disponible) {
            aviso(c, *d);
        } else if (c.section < cuantas - 1) {
            encabezado(c, *d, traductor::traducir(d->idioma, d->secciones[c.section - 1].clave));
        }
    };
    // Only the position sections have a rowCount, so a row's section is at least 1 and the
    // subtraction cannot wrap.
    l.makeRow = [d](engine::ListCell& c) { fila(c, *d, d->secciones[c.section - 1].jugadores[c.row]); };
    return l;
}

}  // namespace ListaPlantilla

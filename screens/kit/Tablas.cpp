/*
 * Builds the scrolling tables of a competition: standings in blocks, the scorers' list and the
 * bracket picture. tablaPosiciones and listaGoleadores turn their options into list sections with
 * fixed heights and hand the engine two callbacks that draw a header or a row. The options live in
 * a shared pointer that the callbacks hold, since they are used after the function has returned.
 * Heights are worked out before drawing, so a change in what a header draws must be matched in the
 * height given to its section. vistaCuadro shows one picture in a scroll view.
 */
#include "screens/kit/Tablas.h"

#include <algorithm>
#include <array>

#include "core/Variables.h"
#include "core/Tema.h"
#include "core/limites.h"
#include "core/traductor.h"
#include "engine/core/Log.h"
#include "engine/core/Widgets.h"
#include "screens/kit/Imagenes.h"
#include "screens/kit/Textos.h"

namespace kit {
namespace {

constexpr double lado_leyenda = 30;
constexpr double alto_vacio = 150;
constexpr double margen_cuadro = 4;  // beside the bracket picture at the visible area's sides

double altoTira() { return tamanoNatural("images/fondo_header.png", {768, 50}).height; }

// A strip picture across the row whose top edge is at y.
void tira(engine::Group& padre, const std::string& imagen, double ancho, double y, double alto, float alpha = 1) {
    engine::Handle<engine::Image> fondo = engine::newImageRect(padre, imagen, ancho, alto);
    fondo->anchorY = 0;
    fondo->x = ancho / 2;
    fondo->y = y;
    fondo->alpha = alpha;
}

// The crest of a team at the edge given, the neutral one at its own.
void escudoEn(engine::Group& padre, const Textos::Copia& copia, const std::string& equipo, double x, double y,
              double lado, double lado_neutro) {
    engine::Handle<engine::Image> imagen = escudo(padre, copia, equipo);
    if (!imagen) return;
    imagen->width = imagen->height = imagen->path == escudo_neutro ? lado_neutro : lado;
    imagen->x = x;
    imagen->y = y;
}

constexpr double delante_nombre = ancho_marcador + 56;  // marker and crest
constexpr double ancho_nombre_minimo = 100;

// The name's box: as the screen asks, narrower where the number columns would not fit the width
// otherwise (a narrow phone and two-digit places); a long name wraps onto a second line.
double anchoNombre(const OpcionesTabla& o, double ancho_numero) {
    // The 12 matches the 6 after the name and the 6 at the right edge in columnasTabla; change
    // them together.
    double resto = o.width - delante_nombre - ancho_numero - 12;
    for (const ColumnaTabla& c : o.columnas) resto -= c.ancho;
    // With 140 asked for, a remainder of 200 gives 140, 120 gives 120 and 80 gives 100. The inner
    // min keeps the lower bound from passing the upper one, which std::clamp does not allow, when
    // a screen asks for less than 100.
    return std::clamp(resto, std::min(ancho_nombre_minimo, o.ancho_nombre), o.ancho_nombre);
}

// The marker and crest, the position and name, then each number column spread to the edge.
std::vector<engine::ListColumn> columnasTabla(const OpcionesTabla& o, double ancho_numero, double ancho_nombre) {
    constexpr double delante = delante_nombre;
    const double nombre = ancho_numero + ancho_nombre + 6;
    double libre = o.width - delante - nombre - 6;
    for (const ColumnaTabla& c : o.columnas) libre -= c.ancho;
    // Each number column gets an equal gap in front: 60 units left over three columns make gaps of
    // 20. When nothing is left the gap is 0 rather than negative, and the empty case avoids
    // dividing by zero.
    const double hueco = o.columnas.empty() ? 0 : std::max(0.0, libre / static_cast<double>(o.columnas.size()));
    std::vector<engine::ListColumn> c{{.width = delante}, {.width = nombre}};
    for (const ColumnaTabla& col : o.columnas) {
        c.push_back({.width = hueco});
        c.push_back({.width = col.ancho, .align = engine::Align::center});
    }
    return c;
}
// Columns 0 and 1 are the crest and the name, then gap and value alternate: value 0 is column 3,
// value 1 is column 5. It must follow the order in which columnasTabla adds them.
std::size_t columnaValor(std::size_t i) { return 3 + 2 * i; }

// What the callbacks need after tablaPosiciones has returned: the options and the measures derived
// from them. It is completed before the list is created and only read when drawing.
struct Tabla {
    OpcionesTabla o;
    double ancho_numero = 27;  // from the position to the name: wider for two-digit places
    double ancho_nombre = 140;
    std::size_t primer_bloque = 0;  // section of the first block: 1 with a head section
    double alto_tira = 0, alto_columnas = 0;
    bool vacia = false;
};

void fila(const Tabla& t, engine::ListCell& c) {
    const std::size_t b = c.section - t.primer_bloque;
    // For a section before the first block the unsigned subtraction wraps (0 - 1 is the largest
    // size_t), so this one test refuses it too.
    if (b >= t.o.bloques.size() || c.row >= t.o.bloques[b].filas.size()) return;
    const FilaTabla& f = t.o.bloques[b].filas[c.row];
    const double cy = c.height / 2;
    engine::Handle<engine::Group> grupo = engine::newGroup(c.group);
    grupo->name = "fila " + f.clave;

    // The background goes in first, so that the marker, crest and texts lie over it. With alSoltar
    // it is a button covering the whole row, and its id carries the row's clave to the callback.
    if (t.o.alSoltar) {
        engine::ButtonOptions b;
        b.defaultFile = t.o.imagen_fila;
        b.overFile = t.o.imagen_fila_over.empty() ? t.o.imagen_fila : t.o.imagen_fila_over;
        b.id = f.clave;
        b.x = c.width / 2;
        b.y = cy;
        b.width = c.width;
        b.height = c.height;
        // A drag that begins on the row scrolls the table instead of opening the team.
        b.onEvent = c.list.handOver();
        b.onRelease = [al = t.o.alSoltar](engine::Button& boton, const engine::TouchEvent&) { al(boton.id); };
        engine::newButton(*grupo, b);
    } else {
        tira(*grupo, t.o.imagen_fila, c.width, 0, c.height);
    }
    if (f.marcador) {
        auto barra = engine::newRect(*grupo, ancho_marcador / 2, cy, ancho_marcador, c.height);
        barra->fillColor = f.marcador->color;
        barra->name = f.marcador->nombre;
    }
    const double lado = Variables::escudo_tabla;
    escudoEn(*grupo, *t.o.copia, f.clave, ancho_marcador + 10 + lado / 2, cy, lado, lado);

    engine::newText(*grupo, {.text = f.numero + ". ", .x = c.columnLeft(1), .y = cy, .font = Tema::fuente_negrita,
                             .fontSize = Variables::posicion_tabla, .anchorX = 0});
    auto nombre = engine::newText(*grupo, {.text = traductor::traducir(t.o.idioma, t.o.copia->replaceChars(f.clave)),
                                           .x = c.columnLeft(1) + t.ancho_numero, .y = cy, .width = t.ancho_nombre,
                                           .font = Tema::fuente_negrita, .fontSize = Variables::nombre_equipo_tabla,
                                           .anchorX = 0});
    // A long name wraps onto a second line; one with a word wider than the box is fitted instead.
    if (engine::widestWord(*nombre) > nombre->boxWidth) kit::ajustarEnCaja(*nombre, Tema::minimo::s, 2);
    // Stops at the shorter of the two lists, so surplus values are not drawn. Bold goes to the
    // table's last column; a row with fewer values has none in bold.
    for (std::size_t i = 0; i < f.valores.size() && i < t.o.columnas.size(); ++i) {
        const bool ultimo = i + 1 == t.o.columnas.size();
        engine::newText(*grupo, {.text = f.valores[i], .x = c.columnX(columnaValor(i)), .y = cy,
                                 .font = ultimo ? Tema::fuente_negrita : Tema::fuente,
                                 .fontSize = Variables::estadisticas_tabla, .align = engine::Align::center,
                                 .color = ultimo ? Tema::color::texto : Tema::color::tenue_claro});
    }
}

void encabezadoBloque(const Tabla& t, engine::ListCell& c) {
    // There is no range check here: makeHeader calls this just for sections that are blocks.
    const BloqueTabla& b = t.o.bloques[c.section - t.primer_bloque];
    // A block without a title has no strip and its column band moves up to 0; tablaPosiciones
    // computes the header height by the same rule.
    const double alto_tira = b.titulo.empty() ? 0 : t.alto_tira;
    if (!b.titulo.empty()) {
        tira(c.group, "images/fondo_header.png", c.width, 0, alto_tira);
        engine::newText(c.group, {.text = b.titulo, .x = c.width / 2, .y = alto_tira / 2, .fontSize = Tema::titulo::m,
                                  .color = Tema::color::acento_suave});
    }
    tira(c.group, t.o.imagen_columnas, c.width, alto_tira, t.alto_columnas, t.o.alpha_columnas);
    const double cy = alto_tira + t.alto_columnas / 2;
    const double tam = Variables::fuente_titulo_tabla;
    engine::newText(c.group, {.text = t.o.titulo_equipo, .x = c.columnLeft(1), .y = cy, .fontSize = tam, .anchorX = 0});
    for (std::size_t i = 0; i < t.o.columnas.size(); ++i) {
        const ColumnaTabla& col = t.o.columnas[i];
        engine::newText(c.group, {.text = col.titulo, .x = c.columnX(columnaValor(i)), .y = cy,
                                  .font = col.titulo_negrita ? Tema::fuente_negrita : Tema::fuente, .fontSize = tam,
                                  .align = engine::Align::center});
    }
}

void leyenda(const Tabla& t, engine::ListCell& c) {
    const double x = 22 + lado_leyenda / 2;
    const double x_texto = x + lado_leyenda / 2 + 12;
    for (std::size_t i = 0; i < t.o.leyenda.size(); ++i) {
        const LineaLeyenda& linea = t.o.leyenda[i];
        const double cy = t.o.primera_linea + t.o.entre_lineas * static_cast<double>(i);
        if (linea.color) {
            auto cuadro = engine::newRect(c.group, x, cy, lado_leyenda, lado_leyenda);
            cuadro->fillColor = *linea.color;
            cuadro->name = "leyenda " + std::to_string(i + 1);
        }
        // With a square the text starts at 22 + 30 + 12 = 64; without one it starts at 22, where
        // the square's left edge would be. The width leaves 20 at the right.
        const double desde = linea.color ? x_texto : x - lado_leyenda / 2;
        engine::newText(c.group, {.text = linea.texto, .x = desde, .y = cy, .width = c.width - 20 - desde,
                                  .fontSize = t.o.tamano_leyenda, .anchorX = 0});
    }
}

void cabeza(const Tabla& t, engine::ListCell& c) {
    if (t.o.cabeza) t.o.cabeza(c);
    if (!t.vacia || t.o.texto_vacio.empty()) return;
    auto texto = engine::newText(c.group, {.text = t.o.texto_vacio, .x = c.width / 2, .y = t.o.alto_cabeza + 20,
                                           .width = std::min(500.0, c.width - 40), .fontSize = t.o.tamano_vacio,
                                           .align = engine::Align::center, .anchorY = 0});
    texto->name = "tabla.vacia";
}

}  // namespace

void enmarcar(OpcionesLista& o, const Contexto& c, const std::string& nombre, const Caja& caja) {
    o.nombre = nombre;
    // This is handed on as a pointer that the row callbacks follow later, so the screen's copy
    // must outlive the list built from these options.
    o.copia = c.copia;
    o.idioma = c.idioma;
    o.left = caja.izquierda;
    o.top = caja.arriba;
    o.width = caja.ancho();
    o.height = caja.alto();
}

engine::Handle<engine::List> tablaPosiciones(engine::Group& padre, OpcionesTabla opciones) {
    auto t = std::make_shared<Tabla>();
    t->o = std::move(opciones);
    const OpcionesTabla& o = t->o;
    t->alto_tira = altoTira();
    t->alto_columnas = tamanoNatural(o.imagen_columnas, {768, 40}).height;
    std::size_t digitos = 1;
    for (const BloqueTabla& b : o.bloques)
        for (const FilaTabla& f : b.filas) digitos = std::max(digitos, f.numero.size());
    // 27 fits one digit and each further one adds 12: "7" gives 27, "12" gives 39. The longest
    // number in all blocks decides, so names line up across them.
    t->ancho_numero = 27 + 12 * static_cast<double>(digitos - 1);
    t->ancho_nombre = anchoNombre(o, t->ancho_numero);
    // Only the first block's rows are looked at: if it has none, later blocks are dropped too,
    // unless bloques_sin_filas allows headings over nothing.
    t->vacia = o.bloques.empty() || (o.bloques.front().filas.empty() && !o.bloques_sin_filas);
    // The head section exists if it has a height or a notice to show. With alto_cabeza 0 and rows
    // present it is left out, and the cabeza callback does not run.
    const bool con_cabeza = o.alto_cabeza > 0 || (t->vacia && !o.texto_vacio.empty());

    engine::ListOptions l;
    l.left = o.left;
    l.top = o.top;
    l.width = o.width;
    l.height = o.height;
    l.bounce = o.bounce;
    l.columns = columnasTabla(o, t->ancho_numero, t->ancho_nombre);
    if (con_cabeza) {
        const double vacio = t->vacia && !o.texto_vacio.empty() ? alto_vacio : 0;
        l.sections.push_back({.headerHeight = o.alto_cabeza + vacio});
        t->primer_bloque = 1;
    }
    // Blocks only when the first one has rows: otherwise no headings and no legend either.
    const std::size_t bloques = t->vacia ? 0 : o.bloques.size();
    for (std::size_t b = 0; b < bloques; ++b) {
        const double tira_b = o.bloques[b].titulo.empty() ? 0 : t->alto_tira;
        l.sections.push_back({.headerHeight = tira_b + t->alto_columnas, .rowCount = o.bloques[b].filas.size(),
                              .rowHeight = alto_fila_tabla});
    }
    if (bloques > 0 && (!o.leyenda.empty() || o.banda_final > 0)) {
        const double n = static_cast<double>(o.leyenda.size());
        // Three lines with the first at 40 and 45 between them need 40 + 90 + 30 = 160: the last
        // centre is at 130 and its square ends at 145. The empty case is apart because n - 1 would
        // be -1.
        const double alto_leyenda = o.leyenda.empty() ? 0 : o.primera_linea + o.entre_lineas * (n - 1) + lado_leyenda;
        l.sections.push_back({.headerHeight = alto_leyenda + o.banda_final});
    }
    // Sections come in the order head, blocks, legend, and the number alone tells which one is
    // drawn. The first test must stay first: it keeps the subtraction in the second from wrapping.
    l.makeHeader = [t, bloques](engine::ListCell& c) {
        if (c.section < t->primer_bloque) {
            cabeza(*t, c);
        } else if (c.section - t->primer_bloque < bloques) {
            encabezadoBloque(*t, c);
        } else {
            leyenda(*t, c);
        }
    };
    l.makeRow = [t](engine::ListCell& c) { fila(*t, c); };
    engine::Handle<engine::List> lista = engine::newList(padre, std::move(l));
    lista->name = o.nombre;
    return lista;
}

engine::Handle<engine::List> listaGoleadores(engine::Group& padre, OpcionesGoleadores opciones) {
    auto o = std::make_shared<OpcionesGoleadores>(std::move(opciones));
    // A first scorer without a name counts as an empty list, so the notice is shown instead of a
    // row with a bare number.
    const bool hay = !o->goleadores.empty() && !o->goleadores.front().jugador.empty();
    const double alto_tira = altoTira();
    constexpr double ancho_goles = 100;
    constexpr double banda_final = 100;
    // The larger crest size fixes the crest's centre and the text's start, so names line up
    // whether or not a team has its own crest: 50 and 40 give 20 + 50 + 12 = 82.
    const double lado = std::max(o->escudo, o->escudo_neutro);
    const double inicio_texto = 20 + lado + 12;

    // The heading: JUGADOR at the left, GOLES in bold over the goals column.
    const auto encabezado = [o, alto_tira](engine::Group& g, double ancho) {
        tira(g, "images/fondo_header.png", ancho, 0, alto_tira);
        const double tam = Variables::fuente_titulo_tabla;
        engine::newText(g, {.text = traductor::traducir(o->idioma, "JUGADOR"), .x = 20, .y = alto_tira / 2,
                            .fontSize = tam, .anchorX = 0});
        engine::newText(g, {.text = traductor::traducir(o->idioma, "GOLES"), .x = ancho - ancho_goles / 2,
                            .y = alto_tira / 2, .font = Tema::fuente_negrita, .fontSize = tam});
    };
    double arriba = o->top;
    // A fixed heading is drawn outside the list, which then starts below it and loses its height:
    // 800 with a strip of 50 leaves 750. Otherwise the list's first header draws it.
    if (o->encabezado_fijo) {
        engine::Handle<engine::Group> fijo = engine::newGroup(padre);
        fijo->name = o->nombre + ".encabezado";
        fijo->x = o->left;
        fijo->y = o->top;
        encabezado(*fijo, o->width);
        arriba += alto_tira;
    }
    const double tira_lista = o->encabezado_fijo ? 0 : alto_tira;

    engine::ListOptions l;
    l.left = o->left;
    l.top = arriba;
    l.width = o->width;
    l.height = std::max(0.0, o->height - (arriba - o->top));
    l.bounce = o->bounce;
    l.columns = {{.width = inicio_texto}, {.width = o->width - inicio_texto - ancho_goles},
                 {.width = ancho_goles, .align = engine::Align::center}};
    const double alto_cabeza = tira_lista + (hay ? 0 : alto_vacio);
    if (alto_cabeza > 0) l.sections.push_back({.headerHeight = alto_cabeza});
    // With a fixed heading and scorers no head section is added, so primera is 0 and the rows come
    // first; otherwise it is 1. makeHeader uses it to leave the closing band empty.
    const std::size_t primera = l.sections.size();
    if (hay) {
        l.sections.push_back({.rowCount = o->goleadores.size(), .rowHeight = alto_fila_tabla});
        l.sections.push_back({.headerHeight = banda_final});
    }
    l.makeHeader = [o, hay, tira_lista, encabezado, primera](engine::ListCell& c) {
        if (c.section >= primera) return;
        if (tira_lista > 0) encabezado(c.group, c.width);
        if (hay) return;
        auto vacio = engine::newText(c.group, {.text = traductor::traducir(o->idioma, "There is not scorers in the cup."),
                                               .x = c.width / 2, .y = tira_lista + 40,
                                               .width = std::min(o->ancho_vacio, c.width - 40),
                                               .fontSize = o->tamano_vacio, .align = engine::Align::center,
                                               .anchorY = 0});
        vacio->name = "goleadores.vacio";
    };
    l.makeRow = [o, lado](engine::ListCell& c) {
        if (c.row >= o->goleadores.size()) return;
        const cargarData::Goleador& g = o->goleadores[c.row];
        const double cy = c.height / 2;
        engine::Handle<engine::Group> fila = engine::newGroup(c.group);
        // The row index gives both this name and the place shown, so scorers with equal goals
        // still get different numbers.
        fila->name = "goleador " + std::to_string(c.row + 1);
        tira(*fila, "images/fondo_partido_xs.png", c.width, 0, c.height);
        escudoEn(*fila, *o->copia, g.equipo, 20 + lado / 2, cy, o->escudo, o->escudo_neutro);
        const double x = c.columnLeft(1);
        // A long name is made smaller rather than wrapped onto the team line under it.
        auto jugador = engine::newText(*fila, {.text = std::to_string(c.row + 1) + ". " + g.jugador, .x = x,
                                               .y = cy - 12, .fontSize = o->tamano_jugador, .anchorX = 0});
        encogerAlAncho(*jugador, std::min(350.0, c.columnLeft(2) - x - 8));
        // A national team's name in the chosen language ("Brasil" is "Brazil" in English).
        engine::newText(*fila, {.text = traductor::traducir(o->idioma, o->copia->firstToUpper(g.equipo)), .x = x, .y = cy + 15,
                                .fontSize = o->tamano_equipo, .color = Tema::color::tenue, .anchorX = 0});
        c.text(2, std::to_string(g.cantidad_goles), {.font = Tema::fuente_negrita, .fontSize = o->tamano_goles});
    };
    engine::Handle<engine::List> lista = engine::newList(padre, std::move(l));
    lista->name = o->nombre;
    return lista;
}

engine::Handle<engine::ScrollView> vistaCuadro(engine::Group& padre, const std::string& nombre, double top,
                                               const std::string& archivo, double arriba) {
    engine::ScrollViewOptions o;
    o.top = top;
    o.width = engine::contentWidth;
    o.height = limites::bottomRight().y - top;
    o.horizontalScrollDisabled = true;  // no zoom and no sideways scrolling, whatever its width
    o.bounce = true;
    engine::Handle<engine::ScrollView> vista = engine::newScrollView(padre, o);
    vista->name = nombre;
    engine::Handle<engine::Image> cuadro = engine::newImage(vista->content(), archivo, engine::Source::documents);
    if (!cuadro) {
        engine::log("Sin imagen " + archivo);
        return vista;
    }
    // Whole across the visible width: a narrow phone shows it smaller rather than cut at both sides.
    const double ancho_visible = limites::bottomRight().x - limites::topLeft().x - 2 * margen_cuadro;
    // The cap of 1.0 keeps a narrow picture from being enlarged: with 592 units available, one 768
    // wide is drawn at about 0.77 and one 500 wide at 1.
    const double escala = std::min(1.0, ancho_visible / cuadro->width);
    cuadro->anchorY = 0;
    cuadro->x = engine::contentWidth / 2;
    cuadro->y = arriba;
    cuadro->xScale = cuadro->yScale = escala;
    cuadro->touchEnabled = false;
    // height is the unscaled one, so the scale is applied by hand; without it a reduced picture
    // would leave empty space to scroll through below it.
    vista->setScrollHeight(cuadro->height * escala + arriba);
    return vista;
}

}  // namespace kit

#include "screens/standings/Tabla.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "core/Variables.h"
#include "core/limites.h"
#include "core/tema.h"
#include "core/textos.h"
#include "core/traductor.h"
#include "data/cargarData.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "screens/kit/Imagenes.h"
#include "screens/standings/DetalleEquipo.h"
#include "screens/standings/PartidosEquipo.h"
#include "screens/standings/ReglasTabla.h"
#include "shell/navbar.h"
#include "shell/publicidad.h"
#include "shell/tabs.h"

namespace Tabla {
namespace {

constexpr double alto_subtab = 64;
constexpr double alto_linea = 2;
constexpr double alto_fila = 60;
constexpr double ancho_marcador = 7;
constexpr double ancho_nombre = 140;
constexpr double banda_final = 100;
constexpr double lado_leyenda = 30;
// The legend's first square lies 107 below the last row's centre, the second 55 below the first.
constexpr double primer_cuadro = 107 - alto_fila / 2;
constexpr double entre_cuadros = 55;
constexpr double alto_leyenda = primer_cuadro + entre_cuadros + 30 + banda_final;

constexpr engine::Color azul_subtab{0.09f, 0.54f, 0.84f, 1};  // the labels of the sub-tabs not selected

struct SubTab {
    int id;
    const char* etiqueta;
    const char* imagen;
    const char* imagen_over;
    int columna;  // 0 left, 1 centre, 2 right
};

// Playoffs in the centre, Grupos at its left, Top Scorers at its right.
constexpr std::array<SubTab, 3> subtabs{{
    {id_playoffs, "Playoffs", "images/btn_tabs_tres_center.png", "images/btn_tabs_tres_center_over.png", 1},
    {id_grupos, "Grupos", "images/btn_tabs_tres_left.png", "images/btn_tabs_tres_left_over.png", 0},
    {id_goleadores, "Top Scorers", "images/btn_tabs_tres_right.png", "images/btn_tabs_tres_right_over.png", 2},
}};

struct Pestana {
    engine::Handle<engine::Button> boton;
    engine::Handle<engine::Image> marca;  // the "selected" picture over the button
    engine::Handle<engine::Text> etiqueta;
    engine::Handle<engine::ScrollView> vista;
};

struct Estado {
    engine::Handle<engine::Group> escena;
    std::map<int, Pestana> pestanas;
    engine::Handle<engine::List> grupos;
    std::string idioma = "es";
    int seleccionado = 0;
    int pantalla_libertadores = 2;  // app-wide: outlives the scene
};

Estado& st() {
    static Estado e;
    return e;
}

const textos::Copia& copia() { return textos::para(textos::Modulo::Tabla); }
std::string t(std::string_view texto) { return traductor::traducir(st().idioma, texto); }

double izquierda() { return limites::topLeft().x; }
double anchoVisible() { return limites::bottomRight().x - izquierda(); }

// A strip picture across the row whose top edge is at y; returns its height.
double tira(engine::Group& padre, const char* imagen, double ancho, double y, double alto, double alpha = 1) {
    engine::Handle<engine::Image> fondo = engine::newImageRect(padre, imagen, ancho, alto);
    fondo->anchorY = 0;
    fondo->x = ancho / 2;
    fondo->y = y;
    fondo->alpha = alpha;
    return alto;
}

// A team's crest, edge by edge, the neutral one at the same size.
void escudo(engine::Group& padre, const std::string& equipo, double x, double y) {
    engine::Handle<engine::Image> imagen = kit::escudo(padre, copia(), equipo);
    imagen->width = imagen->height = Variables::escudo_tabla;
    imagen->x = x;
    imagen->y = y;
}

// The list's columns: the position and name, then the four numbers spread to the visible edge.
std::vector<engine::ListColumn> columnas() {
    constexpr double delante = ancho_marcador + 56;  // marker and crest, before the position
    constexpr double nombre = 27 + ancho_nombre + 6;
    constexpr std::array<double, 4> anchos{50, 70, 50, 50};
    double libre = anchoVisible() - delante - nombre - 6;
    for (double a : anchos) libre -= a;
    const double hueco = std::max(0.0, libre / 4);
    std::vector<engine::ListColumn> c{{.width = delante}, {.width = nombre}};
    for (double a : anchos) {
        c.push_back({.width = hueco});
        c.push_back({.width = a, .align = engine::Align::center});
    }
    return c;
}
constexpr std::array<std::size_t, 4> columna_numero{3, 5, 7, 9};

void abrirClave(const std::string& clave) {
    tabs::removeListeners();
    navbar::removeListeners();
    removeListeners();
    removeListenersTabla();
    const auto& partidos = cargarData::retornarPartidos().second;
    DetalleEquipo::crearDetalles(clave, PartidosEquipo::partidosDeEquipo(clave, partidos, ReglasTabla::torneoSeguido()),
                                 nombre_escena);
}

void filaGrupo(engine::ListCell& c) {
    const auto& grupos = cargarData::retornarPosiciones();
    if (c.section >= grupos.size() || c.row >= grupos[c.section].size()) return;
    const cargarData::FilaPosicion& fila = grupos[c.section][c.row];
    const std::size_t lugar = c.row + 1;
    const double cy = c.height / 2;
    engine::Handle<engine::Group> grupo = engine::newGroup(c.group);
    grupo->name = "fila " + fila.equipos;

    engine::ButtonOptions o;
    o.defaultFile = "images/fondo_partido_xs.png";
    o.overFile = "images/fondo_partido_xs_over.png";
    o.id = fila.equipos;
    o.x = c.width / 2;
    o.y = cy;
    o.width = c.width;
    o.height = c.height;
    // A drag that begins on the row scrolls the tables instead of opening the team.
    o.onEvent = c.list.handOver();
    o.onRelease = [](engine::Button& boton, const engine::TouchEvent&) { abrirClave(boton.id); };
    engine::newButton(*grupo, o);

    const ReglasTabla::Marcador m = ReglasTabla::marcadorFila(lugar);
    if (m != ReglasTabla::Marcador::Ninguno) {
        const bool pasa = m == ReglasTabla::Marcador::Clasificado;
        auto barra = engine::newRect(*grupo, ancho_marcador / 2, cy, ancho_marcador, c.height);
        barra->fillColor = pasa ? ReglasTabla::verde_clasificado : ReglasTabla::ambar_tercero;
        barra->name = pasa ? "marcador clasificado" : "marcador tercero";
    }
    escudo(*grupo, fila.equipos, ancho_marcador + 10 + Variables::escudo_tabla / 2.0, cy);

    const double x_nombre = c.columnLeft(1) + 27;
    engine::newText(*grupo, {.text = std::to_string(lugar) + ". ", .x = c.columnLeft(1), .y = cy,
                             .font = tema::fuente_negrita, .fontSize = Variables::posicion_tabla, .anchorX = 0});
    engine::newText(*grupo, {.text = t(copia().replaceChars(fila.equipos)), .x = x_nombre, .y = cy,
                             .width = ancho_nombre, .font = tema::fuente_negrita,
                             .fontSize = Variables::nombre_equipo_tabla, .anchorX = 0});

    const std::array<std::string, 4> valores{
        fila.partidos_jugados.comoTexto(),
        ReglasTabla::columnaGoles(fila.goles_favor.comoTexto(), fila.goles_contra.comoTexto()),
        ReglasTabla::columnaDiferencia(fila.goles_favor.comoNumero(), fila.goles_contra.comoNumero()),
        fila.puntos.comoTexto(),
    };
    for (std::size_t i = 0; i < valores.size(); ++i) {
        const bool puntos = i == 3;
        engine::newText(*grupo, {.text = valores[i], .x = c.columnX(columna_numero[i]), .y = cy,
                                 .font = puntos ? tema::fuente_negrita : tema::fuente,
                                 .fontSize = Variables::estadisticas_tabla, .align = engine::Align::center,
                                 .color = puntos ? tema::blanco : tema::gris_claro});
    }
}

void encabezadoGrupo(engine::ListCell& c, double alto_tira, double alto_columnas) {
    tira(c.group, "images/fondo_header.png", c.width, 0, alto_tira);
    engine::newText(c.group, {.text = t("Grupo ") + ReglasTabla::letraGrupo(c.section), .x = c.width / 2,
                              .y = alto_tira / 2, .fontSize = 22, .color = tema::azul_claro});
    tira(c.group, "images/header_tabla.png", c.width, alto_tira, alto_columnas, 0.7);
    const double cy = alto_tira + alto_columnas / 2;
    const double tam = Variables::fuente_titulo_tabla;
    engine::newText(c.group, {.text = t("#    EQUIPO"), .x = c.columnLeft(1), .y = cy, .fontSize = tam, .anchorX = 0});
    // "P" and "PTS" read the same in every language.
    const std::array<std::string, 4> titulos{"P", t("Goles"), t("DG"), "PTS"};
    for (std::size_t i = 0; i < titulos.size(); ++i) {
        engine::newText(c.group, {.text = titulos[i], .x = c.columnX(columna_numero[i]), .y = cy, .fontSize = tam,
                                  .align = engine::Align::center});
    }
}

void leyenda(engine::ListCell& c) {
    const double x = 22 + lado_leyenda / 2;
    const double x_texto = x + lado_leyenda / 2 + 12;
    const std::array<std::pair<engine::Color, const char*>, 2> lineas{{
        {ReglasTabla::verde_clasificado, "Clasificado para la siguiente ronda"},
        {ReglasTabla::ambar_tercero, "Clasificado como posible mejor tercero"},
    }};
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const double cy = primer_cuadro + entre_cuadros * static_cast<double>(i);
        auto cuadro = engine::newRect(c.group, x, cy, lado_leyenda, lado_leyenda);
        cuadro->fillColor = lineas[i].first;
        engine::newText(c.group, {.text = t(lineas[i].second), .x = x_texto, .y = cy, .width = c.width - 20 - x_texto,
                                  .fontSize = 22, .anchorX = 0});
    }
}

engine::Handle<engine::List> tablaGrupos(engine::Group& escena, double arriba) {
    const auto& grupos = cargarData::retornarPosiciones();
    const double alto_tira = kit::tamanoNatural("images/fondo_header.png", {768, 50}).height;
    const double alto_columnas = kit::tamanoNatural("images/header_tabla.png", {768, 40}).height;
    engine::ListOptions o;
    o.left = izquierda();
    o.top = arriba;
    o.width = anchoVisible();
    o.height = limites::bottomRight().y - arriba;
    o.bounce = true;
    o.columns = columnas();
    // Filled only when the first group has rows: otherwise no headings and no legend either.
    const bool hay = !grupos.empty() && !grupos.front().empty();
    const std::size_t cantidad = hay ? grupos.size() : 0;
    for (std::size_t g = 0; g < cantidad; ++g)
        o.sections.push_back({.headerHeight = alto_tira + alto_columnas, .rowCount = grupos[g].size(),
                              .rowHeight = alto_fila});
    if (hay) o.sections.push_back({.headerHeight = alto_leyenda});
    o.makeHeader = [cantidad, alto_tira, alto_columnas](engine::ListCell& c) {
        if (c.section < cantidad) {
            encabezadoGrupo(c, alto_tira, alto_columnas);
        } else {
            leyenda(c);
        }
    };
    o.makeRow = filaGrupo;
    engine::Handle<engine::List> lista = engine::newList(escena, std::move(o));
    lista->name = "tabla.grupos";
    return lista;
}

engine::Handle<engine::ScrollView> tablaPlayoffs(engine::Group& escena, double arriba) {
    engine::ScrollViewOptions o;
    o.top = arriba;
    o.width = engine::contentWidth;
    o.height = limites::bottomRight().y - arriba;
    o.horizontalScrollDisabled = true;  // no zoom and no sideways scrolling, whatever its width
    o.bounce = true;
    engine::Handle<engine::ScrollView> vista = engine::newScrollView(escena, o);
    vista->name = "tabla.playoffs";
    engine::Handle<engine::Image> cuadro =
        engine::newImage(vista->content(), cargarData::archivo_finales, engine::Source::documents);
    if (!cuadro) {
        engine::log("Sin imagen " + std::string(cargarData::archivo_finales));
        return vista;
    }
    cuadro->anchorY = 0;
    cuadro->x = engine::contentWidth / 2;
    cuadro->y = -35;
    cuadro->touchEnabled = false;
    vista->setScrollHeight(cuadro->height - 35);
    return vista;
}

engine::Handle<engine::List> tablaGoleadores(engine::Group& escena, double arriba) {
    const auto& goleadores = cargarData::retornarGoleadores();
    const bool hay = !goleadores.empty() && !goleadores.front().jugador.empty();
    const double alto_tira = kit::tamanoNatural("images/fondo_header.png", {768, 50}).height;
    const double ancho = anchoVisible();
    constexpr double ancho_goles = 100;
    const double inicio_texto = 20 + Variables::escudo_tabla + 12;
    engine::ListOptions o;
    o.left = izquierda();
    o.top = arriba;
    o.width = ancho;
    o.height = limites::bottomRight().y - arriba;
    o.bounce = true;
    o.columns = {{.width = inicio_texto}, {.width = ancho - inicio_texto - ancho_goles},
                 {.width = ancho_goles, .align = engine::Align::center}};
    // The heading strip scrolls with the rows; the empty text sits under it.
    o.sections.push_back({.headerHeight = hay ? alto_tira : alto_tira + 150,
                          .rowCount = hay ? goleadores.size() : 0, .rowHeight = alto_fila});
    if (hay) o.sections.push_back({.headerHeight = banda_final});
    o.makeHeader = [alto_tira, hay](engine::ListCell& c) {
        if (c.section > 0) return;
        tira(c.group, "images/fondo_header.png", c.width, 0, alto_tira);
        const double tam = Variables::fuente_titulo_tabla;
        engine::newText(c.group, {.text = t("JUGADOR"), .x = 20, .y = alto_tira / 2, .fontSize = tam, .anchorX = 0});
        engine::newText(c.group, {.text = t("GOLES"), .x = c.columnX(2), .y = alto_tira / 2,
                                  .font = tema::fuente_negrita, .fontSize = tam});
        if (!hay) {
            engine::newText(c.group, {.text = t("There is not scorers in the cup."), .x = c.width / 2,
                                      .y = alto_tira + 40, .width = std::min(480.0, c.width - 40), .fontSize = 24,
                                      .align = engine::Align::center, .anchorY = 0});
        }
    };
    o.makeRow = [](engine::ListCell& c) {
        const auto& lista = cargarData::retornarGoleadores();
        if (c.row >= lista.size()) return;
        const cargarData::Goleador& g = lista[c.row];
        const double cy = c.height / 2;
        engine::Handle<engine::Group> fila = engine::newGroup(c.group);
        fila->name = "goleador " + std::to_string(c.row + 1);
        tira(*fila, "images/fondo_partido_xs.png", c.width, 0, c.height);
        escudo(*fila, g.equipo, 20 + Variables::escudo_tabla / 2.0, cy);
        const double x = c.columnLeft(1);
        engine::newText(*fila, {.text = std::to_string(c.row + 1) + ". " + g.jugador, .x = x, .y = cy - 12,
                                .width = std::min(350.0, c.columnLeft(2) - x - 8), .fontSize = 22, .anchorX = 0});
        engine::newText(*fila, {.text = copia().firstToUpper(g.equipo), .x = x, .y = cy + 15, .fontSize = 20,
                                .color = tema::gris, .anchorX = 0});
        c.text(2, std::to_string(g.cantidad_goles), {.font = tema::fuente_negrita, .fontSize = 24});
    };
    engine::Handle<engine::List> lista = engine::newList(escena, std::move(o));
    lista->name = "tabla.goleadores";
    return lista;
}

void cambiarTab(engine::Button& boton, const engine::TouchEvent&) {
    const int id = std::stoi(boton.id);
    removeListeners();
    mostrarTabla(id);
}

void crearSubTabs(engine::Group& escena, double arriba) {
    Estado& s = st();
    const double ancho = anchoVisible() / 3;
    const double cy = arriba + alto_subtab / 2;
    for (const SubTab& sub : subtabs) {
        Pestana& p = s.pestanas[sub.id];
        const double x = izquierda() + ancho * (sub.columna + 0.5);
        engine::ButtonOptions o;
        o.defaultFile = sub.imagen;
        o.overFile = sub.imagen_over;
        o.id = std::to_string(sub.id);
        o.x = x;
        o.y = cy;
        o.width = ancho;
        o.height = alto_subtab;
        o.onRelease = cambiarTab;
        p.boton = engine::newButton(escena, o);
        p.boton->name = std::string("subtab ") + sub.etiqueta;
        p.marca = engine::newImageRect(escena, sub.imagen_over, ancho, alto_subtab);
        p.marca->x = x;
        p.marca->y = cy;
        p.etiqueta = engine::newText(escena, {.text = t(sub.etiqueta), .x = x, .y = cy, .width = ancho - 12,
                                              .align = engine::Align::center, .color = azul_subtab});
    }
    auto linea = engine::newRect(escena, engine::contentWidth / 2, arriba + alto_subtab + alto_linea / 2,
                                 engine::contentWidth, alto_linea);
    linea->fillColor = {1, 1, 1, 0.1f};
}

void crear(engine::Group& escena) {
    Estado& s = st();
    s.pestanas.clear();
    s.escena = engine::handleOf(escena);
    s.idioma = traductor::consultarIdioma();
    const double arriba = tabs::getHeight();
    crearSubTabs(escena, arriba);
    const double tope_vistas = arriba + alto_subtab + alto_linea;
    s.pestanas[id_playoffs].vista = tablaPlayoffs(escena, tope_vistas);
    s.grupos = tablaGrupos(escena, tope_vistas);
    s.pestanas[id_grupos].vista = s.grupos;
    s.pestanas[id_goleadores].vista = tablaGoleadores(escena, tope_vistas);
    mostrarTabla(id_grupos);
}

}  // namespace

void mostrarTabla(int id) {
    Estado& s = st();
    if (!s.pestanas.count(id)) return;
    if (id == id_playoffs) {
        publicidad::cancelarAds();
        s.pantalla_libertadores = 1;
    } else {
        publicidad::crearBanner();
        s.pantalla_libertadores = 2;
    }
    s.seleccionado = id;
    for (auto& [otro, p] : s.pestanas) {
        const bool elegido = otro == id;
        p.boton->setEnabled(!elegido);
        p.etiqueta->color = elegido ? tema::blanco : azul_subtab;
        p.marca->alpha = elegido ? 1 : 0;
        p.vista->alpha = elegido ? 1 : 0;  // an invisible view takes no touches
    }
}

int seleccionado() { return st().escena ? st().seleccionado : 0; }

void removeListeners() {
    for (auto& [id, p] : st().pestanas) p.boton->setEnabled(false);
}

void addListeners() {
    Estado& s = st();
    for (auto& [id, p] : s.pestanas) p.boton->setEnabled(true);
    s.grupos->setEnabled(true);
}

void removeListenersTabla() { st().grupos->setEnabled(false); }

bool abrirEquipo(const std::string& clave) {
    if (!st().escena) return false;
    for (const auto& grupo : cargarData::retornarPosiciones()) {
        for (const auto& fila : grupo) {
            if (fila.equipos != clave) continue;
            abrirClave(clave);
            return true;
        }
    }
    return false;
}

int estado_pantalla_libertadores() { return st().pantalla_libertadores; }

void registrar() {
    engine::scenes::registerScene(nombre_escena, [] {
        engine::SceneHandlers h;
        h.create = crear;
        h.show = [](engine::Group&, engine::Phase fase) {
            if (fase != engine::Phase::did) return;
            if (st().pantalla_libertadores == 1) {
                publicidad::cancelarAds();
            } else {
                publicidad::crearBanner();
            }
            tabs::removerListenerTab(nombre_escena);
        };
        h.hide = [](engine::Group&, engine::Phase fase) {
            if (fase == engine::Phase::did) engine::log("Tabla oculta");
        };
        h.destroy = [](engine::Group&) {
            engine::log("Tabla destruida");
            tabs::removeListeners();
            Estado& s = st();
            s.pestanas.clear();
            s.grupos.reset();
            s.escena.reset();
            s.seleccionado = 0;
        };
        h.removeListeners = removeListeners;
        h.addListeners = addListeners;
        return h;
    });
}

}  // namespace Tabla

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
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "screens/matches/Escudo.h"
#include "screens/standings/DetalleEquipo.h"
#include "screens/standings/PartidoEquipo.h"
#include "screens/standings/ReglasTabla.h"
#include "shell/navbar.h"
#include "shell/publicidad.h"
#include "shell/tabs.h"

namespace Tabla {
namespace {

constexpr double alto_subtab = 64;
constexpr double alto_linea = 2;
constexpr double deslizamiento_toque = 10;
constexpr double alto_fila = 60;
constexpr double ancho_marcador = 7;
constexpr double ancho_nombre = 140;
constexpr double banda_final = 100;
constexpr double lado_leyenda = 30;

constexpr engine::Color blanco = tema::blanco;
constexpr engine::Color azul_subtab{0.09f, 0.54f, 0.84f, 1};  // the labels of the sub-tabs not selected
constexpr engine::Color azul_claro = tema::azul_claro;
constexpr engine::Color gris = tema::gris_claro;
constexpr engine::Color gris_oscuro = tema::gris;

const char* const fuente = tema::fuente;
const char* const negrita = tema::fuente_negrita;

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
    std::vector<engine::Handle<engine::Button>> filas;
    std::string idioma = "es";
    int seleccionado = 0;
    int pantalla_libertadores = 2;  // app-wide: survives the scene
};

Estado& st() {
    static Estado e;
    return e;
}

const textos::Copia& copia() { return textos::para(textos::Modulo::Tabla); }
std::string t(const std::string& texto) { return traductor::traducir(st().idioma, texto); }

double izquierda() { return limites::topLeft().x; }
double derecha() { return limites::bottomRight().x; }
double anchoVisible() { return derecha() - izquierda(); }

engine::Handle<engine::Text> texto(engine::Group& padre, const std::string& contenido, double x, double y,
                                   double tamano, engine::Color color, const char* familia = fuente,
                                   double ancho = 0, engine::Align alineacion = engine::Align::center) {
    engine::TextOptions o;
    o.text = contenido;
    o.x = x;
    o.y = y;
    o.width = ancho;
    o.font = familia;
    o.fontSize = tamano;
    o.align = alineacion;
    o.color = color;
    return engine::newText(padre, o);
}

// A strip picture across the content width whose top edge is at y; returns its height.
double tira(engine::Group& padre, const char* imagen, double y, double alto_defecto, double alpha = 1) {
    engine::Handle<engine::Image> fondo = engine::newImage(padre, imagen);
    const double alto = fondo ? fondo->height : alto_defecto;
    fondo->anchorY = 0;
    fondo->x = engine::contentWidth / 2;
    fondo->y = y;
    fondo->alpha = alpha;
    return alto;
}

// A team's crest, edge by edge, or the neutral one at the same size.
engine::Handle<engine::Image> escudo(engine::Group& padre, const std::string& equipo, double lado) {
    const std::string ruta =
        "images/" + std::string(Escudo::getEscudo()) + copia().replaceCharsImage(equipo) + ".png";
    engine::Handle<engine::Image> imagen = engine::newImageRect(padre, ruta, lado, lado);
    if (!imagen) imagen = engine::newImageRect(padre, "images/shields/noShield.png", lado, lado);
    return imagen;
}

// Centres of the four number columns, right of the name box and spread to the visible edge.
struct Columnas {
    std::array<double, 4> centro;
    static constexpr std::array<double, 4> ancho{50, 70, 50, 50};
};

double inicioPosicion() { return izquierda() + ancho_marcador + 56; }
double inicioNombre() { return inicioPosicion() + 27; }

Columnas columnas() {
    const double desde = inicioNombre() + ancho_nombre + 6;
    const double hasta = derecha() - 6;
    double libre = hasta - desde;
    for (double a : Columnas::ancho) libre -= a;
    const double hueco = std::max(0.0, libre / 4);
    Columnas c{};
    double x = desde;
    for (std::size_t i = 0; i < 4; ++i) {
        x += hueco;
        c.centro[i] = x + Columnas::ancho[i] / 2;
        x += Columnas::ancho[i];
    }
    return c;
}

engine::Handle<engine::ScrollView> vistaGrupos() {
    const auto it = st().pestanas.find(id_grupos);
    return it == st().pestanas.end() ? engine::Handle<engine::ScrollView>() : it->second.vista;
}

bool abrirDetalleEquipo(engine::Button&, const engine::TouchEvent& evento) {
    if (evento.phase == engine::TouchPhase::moved &&
        engine::movedBeyond(evento, engine::Axis::vertical, deslizamiento_toque)) {
        if (auto vista = vistaGrupos().lock()) {
            if (!vista->isLocked()) vista->takeFocus(evento);
        }
        return true;
    }
    return false;
}

void soltarFila(engine::Button& fila, const engine::TouchEvent&) {
    const std::string clave = fila.id;
    tabs::removeListeners();
    navbar::removeListeners();
    removeListeners();
    removeListenersTabla();
    const auto& partidos = cargarData::retornarPartidos().second;
    DetalleEquipo::crearDetalles(clave, standings::partidosDeEquipo(clave, partidos, ReglasTabla::torneoSeguido()),
                                 nombre_escena);
}

// One row of a group whose top edge is at y.
void filaGrupo(engine::Group& contenido, const cargarData::FilaPosicion& fila, std::size_t lugar, double y,
               const Columnas& col) {
    Estado& s = st();
    const double cy = y + alto_fila / 2;
    engine::Handle<engine::Group> grupo = engine::newGroup(contenido);
    grupo->name = "fila " + fila.equipos;

    engine::ButtonOptions o;
    o.defaultFile = "images/fondo_partido_xs.png";
    o.overFile = "images/fondo_partido_xs_over.png";
    o.id = fila.equipos;
    o.x = engine::contentWidth / 2;
    o.y = cy;
    o.width = engine::contentWidth;
    o.height = alto_fila;
    o.onEvent = abrirDetalleEquipo;
    o.onRelease = soltarFila;
    s.filas.push_back(engine::newButton(*grupo, o));

    const ReglasTabla::Marcador m = ReglasTabla::marcadorFila(lugar);
    if (m != ReglasTabla::Marcador::Ninguno) {
        auto barra = engine::newRect(*grupo, izquierda() + ancho_marcador / 2, cy, ancho_marcador, alto_fila);
        barra->fillColor = m == ReglasTabla::Marcador::Clasificado ? ReglasTabla::verde_clasificado
                                                                   : ReglasTabla::ambar_tercero;
        barra->name = m == ReglasTabla::Marcador::Clasificado ? "marcador clasificado" : "marcador tercero";
    }

    auto crest = escudo(*grupo, fila.equipos, Variables::escudo_tabla);
    crest->x = izquierda() + ancho_marcador + 10 + Variables::escudo_tabla / 2.0;
    crest->y = cy;

    texto(*grupo, std::to_string(lugar) + ". ", inicioPosicion(), cy, Variables::posicion_tabla, blanco, negrita)
        ->anchorX = 0;
    auto nombre = texto(*grupo, t(copia().replaceChars(fila.equipos)), inicioNombre(), cy,
                        Variables::nombre_equipo_tabla, blanco, negrita, ancho_nombre, engine::Align::left);
    nombre->anchorX = 0;

    const std::array<std::string, 4> valores{
        fila.partidos_jugados.comoTexto(),
        ReglasTabla::columnaGoles(fila.goles_favor.comoTexto(), fila.goles_contra.comoTexto()),
        ReglasTabla::columnaDiferencia(fila.goles_favor.comoNumero(), fila.goles_contra.comoNumero()),
        fila.puntos.comoTexto(),
    };
    for (std::size_t i = 0; i < valores.size(); ++i) {
        const bool puntos = i == 3;
        texto(*grupo, valores[i], col.centro[i], cy, Variables::estadisticas_tabla, puntos ? blanco : gris,
              puntos ? negrita : fuente, Columnas::ancho[i]);
    }
}

// The heading strips of a group whose top edge is at y; returns their height.
double encabezadoGrupo(engine::Group& contenido, std::size_t indice, double y, const Columnas& col) {
    double alto = tira(contenido, "images/fondo_header.png", y, 50);
    texto(contenido, t("Grupo ") + ReglasTabla::letraGrupo(indice), engine::contentWidth / 2, y + alto / 2, 22,
          azul_claro);
    const double arriba = y + alto;
    const double alto_columnas = tira(contenido, "images/header_tabla.png", arriba, 40, 0.7);
    const double cy = arriba + alto_columnas / 2;
    const double tam = Variables::fuente_titulo_tabla;
    texto(contenido, t("#    EQUIPO"), inicioPosicion(), cy, tam, blanco)->anchorX = 0;
    // "P" and "PTS" read the same in every language.
    const std::array<std::string, 4> titulos{"P", t("Goles"), t("DG"), "PTS"};
    for (std::size_t i = 0; i < titulos.size(); ++i)
        texto(contenido, titulos[i], col.centro[i], cy, tam, blanco, fuente, Columnas::ancho[i]);
    return alto + alto_columnas;
}

double leyenda(engine::Group& contenido, double centro_ultima_fila) {
    const double x = izquierda() + 22 + lado_leyenda / 2;
    const double ancho_texto = derecha() - 20 - (x + lado_leyenda / 2 + 12);
    struct Linea {
        engine::Color color;
        const char* clave;
        double centro;
    };
    const double primero = centro_ultima_fila + 107;
    const std::array<Linea, 2> lineas{{{ReglasTabla::verde_clasificado, "Clasificado para la siguiente ronda", primero},
                                       {ReglasTabla::ambar_tercero, "Clasificado como posible mejor tercero",
                                        primero + 55}}};
    double abajo = 0;
    for (const Linea& l : lineas) {
        auto cuadro = engine::newRect(contenido, x, l.centro, lado_leyenda, lado_leyenda);
        cuadro->fillColor = l.color;
        auto tx = texto(contenido, t(l.clave), x + lado_leyenda / 2 + 12, l.centro, 22, blanco, fuente, ancho_texto,
                        engine::Align::left);
        tx->anchorX = 0;
        abajo = std::max(abajo, l.centro + std::max(lado_leyenda, tx->size().height) / 2);
    }
    return abajo;
}

engine::Handle<engine::ScrollView> crearGrupo(engine::Group& escena, int id, double arriba) {
    engine::ScrollViewOptions o;
    o.left = 0;
    o.top = arriba;
    o.width = engine::contentWidth;
    o.height = limites::bottomRight().y - arriba;
    o.horizontalScrollDisabled = true;
    o.bounce = true;
    engine::Handle<engine::ScrollView> vista = engine::newScrollView(escena, o);
    vista->name = std::string("tabla.") + (id == id_playoffs ? "playoffs" : id == id_grupos ? "grupos" : "goleadores");
    return vista;
}

void tablaGrupos(engine::ScrollView& vista) {
    const auto& grupos = cargarData::retornarPosiciones();
    if (grupos.empty() || grupos.front().empty()) return;
    engine::Group& contenido = vista.content();
    const Columnas col = columnas();
    double y = 0;
    double centro_ultima = 0;
    for (std::size_t g = 0; g < grupos.size(); ++g) {
        y += encabezadoGrupo(contenido, g, y, col);
        centro_ultima = y - alto_fila / 2;
        for (std::size_t i = 0; i < grupos[g].size(); ++i) {
            filaGrupo(contenido, grupos[g][i], i + 1, y, col);
            centro_ultima = y + alto_fila / 2;
            y += alto_fila;
        }
    }
    vista.setScrollHeight(leyenda(contenido, centro_ultima) + banda_final);
}

void tablaPlayoffs(engine::ScrollView& vista) {
    engine::Handle<engine::Image> cuadro =
        engine::newImage(vista.content(), cargarData::archivo_finales, engine::Source::documents);
    if (!cuadro) {
        engine::log("Sin imagen " + std::string(cargarData::archivo_finales));
        return;
    }
    cuadro->anchorY = 0;
    cuadro->x = engine::contentWidth / 2;
    cuadro->y = -35;
    cuadro->touchEnabled = false;
    vista.setScrollHeight(cuadro->height - 35);
}

void tablaGoleadores(engine::ScrollView& vista) {
    engine::Group& contenido = vista.content();
    const double alto = tira(contenido, "images/fondo_header.png", 0, 50);
    const double tam = Variables::fuente_titulo_tabla;
    texto(contenido, t("JUGADOR"), izquierda() + 20, alto / 2, tam, blanco)->anchorX = 0;
    auto titulo_goles = texto(contenido, t("GOLES"), derecha() - 20, alto / 2, tam, blanco, negrita);
    titulo_goles->anchorX = 1;
    const double centro_goles = derecha() - 20 - titulo_goles->size().width / 2;

    const auto& goleadores = cargarData::retornarGoleadores();
    if (goleadores.empty() || goleadores.front().jugador.empty()) {
        const double ancho = std::min(480.0, anchoVisible() - 40);
        auto vacio = texto(contenido, t("There is not scorers in the cup."), engine::contentWidth / 2, alto + 40, 24,
                           blanco, fuente, ancho);
        vacio->anchorY = 0;
        return;
    }
    const double inicio_texto = izquierda() + 20 + Variables::escudo_tabla + 12;
    const double ancho_jugador = std::min(350.0, centro_goles - 24 - inicio_texto);
    double y = alto;
    for (std::size_t i = 0; i < goleadores.size(); ++i) {
        const cargarData::Goleador& g = goleadores[i];
        const double cy = y + alto_fila / 2;
        engine::Handle<engine::Group> fila = engine::newGroup(contenido);
        fila->name = "goleador " + std::to_string(i + 1);
        auto fondo = engine::newImageRect(*fila, "images/fondo_partido_xs.png", engine::contentWidth, alto_fila);
        fondo->x = engine::contentWidth / 2;
        fondo->y = cy;
        auto crest = escudo(*fila, g.equipo, Variables::escudo_tabla);
        crest->x = izquierda() + 20 + Variables::escudo_tabla / 2.0;
        crest->y = cy;
        auto jugador = texto(*fila, std::to_string(i + 1) + ". " + g.jugador, inicio_texto, cy - 12, 22, blanco, fuente,
                             ancho_jugador, engine::Align::left);
        jugador->anchorX = 0;
        auto equipo = texto(*fila, copia().firstToUpper(g.equipo), inicio_texto, cy + 15, 20, gris_oscuro);
        equipo->anchorX = 0;
        texto(*fila, std::to_string(g.cantidad_goles), centro_goles, cy, 24, blanco, negrita);
        y += alto_fila;
    }
    vista.setScrollHeight(y + banda_final);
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
        p.etiqueta = texto(escena, t(sub.etiqueta), x, cy, 20, azul_subtab, fuente, ancho - 12);
    }
    auto linea = engine::newRect(escena, engine::contentWidth / 2, arriba + alto_subtab + alto_linea / 2,
                                 engine::contentWidth, alto_linea);
    linea->fillColor = {1, 1, 1, 0.1f};
}

void crear(engine::Group& escena) {
    Estado& s = st();
    s.pestanas.clear();
    s.filas.clear();
    s.escena = engine::handleOf(escena);
    s.idioma = traductor::consultarIdioma();
    const double arriba = tabs::getHeight();
    crearSubTabs(escena, arriba);
    const double tope_vistas = arriba + alto_subtab + alto_linea;
    for (const int id : {id_playoffs, id_grupos, id_goleadores}) s.pestanas[id].vista = crearGrupo(escena, id, tope_vistas);
    tablaPlayoffs(*s.pestanas[id_playoffs].vista);
    tablaGrupos(*s.pestanas[id_grupos].vista);
    tablaGoleadores(*s.pestanas[id_goleadores].vista);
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
        p.etiqueta->color = elegido ? blanco : azul_subtab;
        p.marca->alpha = elegido ? 1 : 0;
        p.vista->alpha = elegido ? 1 : 0;
    }
}

int seleccionado() { return st().escena ? st().seleccionado : 0; }

void removeListeners() {
    for (auto& [id, p] : st().pestanas) p.boton->setEnabled(false);
}

void addListeners() {
    Estado& s = st();
    for (auto& [id, p] : s.pestanas) p.boton->setEnabled(true);
    vistaGrupos()->setIsLocked(false);
    for (auto& f : s.filas) f->setEnabled(true);
}

void removeListenersTabla() {
    Estado& s = st();
    vistaGrupos()->setIsLocked(true);
    for (auto& f : s.filas) f->setEnabled(false);
}

bool abrirEquipo(const std::string& clave) {
    for (auto& f : st().filas) {
        if (!f || f->id != clave) continue;
        soltarFila(*f, engine::TouchEvent{});
        return true;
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
            s.filas.clear();
            s.escena.reset();
            s.seleccionado = 0;
        };
        h.removeListeners = removeListeners;
        h.addListeners = addListeners;
        return h;
    });
}

}  // namespace Tabla

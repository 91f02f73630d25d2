#include "screens/standings/DetalleEquipo.h"

#include <algorithm>
#include <array>
#include <map>

#include "core/limites.h"
#include "core/tema.h"
#include "core/textos.h"
#include "core/traductor.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "engine/services/Device.h"
#include "screens/matches/Escudo.h"
#include "screens/matches/RelojPartido.h"
#include "screens/standings/ReglasDetalleEquipo.h"
#include "screens/standings/ReglasTabla.h"
#include "shell/navbar.h"
#include "shell/publicidad.h"
#include "shell/tabs.h"

namespace DetalleEquipo {
namespace {

constexpr engine::Millis entrada_ms = 600;
constexpr engine::Millis salida_ms = 500;
constexpr double alto_partido = 60;
constexpr double banda_final = 110;
constexpr double escala_partido = 0.45;
constexpr double ancho_nombre = 121;
constexpr double ancho_centro = 100;

constexpr engine::Color blanco = tema::blanco;
constexpr engine::Color gris = tema::gris_claro;

const char* const fuente = tema::fuente;
const char* const negrita = tema::fuente_negrita;

struct Estado {
    std::string llamador;
    std::string idioma = "es";
    engine::Handle<engine::Group> grupo;
    engine::Handle<engine::Button> volver;
    engine::Handle<engine::ScrollView> lista;
    std::map<std::string, std::function<void()>> llamadores;
    bool cerrando = false;
};

Estado& st() {
    static Estado e;
    return e;
}

const textos::Copia& copia() { return textos::para(textos::Modulo::DetalleEquipo); }
std::string t(std::string_view texto) { return traductor::traducir(st().idioma, texto); }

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

double alto(const engine::DisplayObject& o) { return o.size().height * o.yScale; }

// The crest of a team name, or the neutral one; scale is the share of the picture's size.
engine::Handle<engine::Image> escudo(engine::Group& padre, const std::string& nombre, double escala) {
    const std::string archivo = textos::minusculasAscii(copia().replaceCharsImage(nombre));
    engine::Handle<engine::Image> imagen =
        engine::newImage(padre, "images/" + std::string(Escudo::getEscudo()) + archivo + ".png");
    if (!imagen) imagen = engine::newImage(padre, "images/shields/noShield.png");
    imagen->xScale = imagen->yScale = escala;
    return imagen;
}

std::string nombreEquipo(const std::string& nombre) { return t(copia().replaceChars(nombre)); }

// Crest, name and competition line under the header's centre; returns the bottom of the last.
double encabezado(engine::Group& g, const std::string& clave, const std::vector<standings::PartidoEquipo>& partidos,
                  bool con_posicion, double centro_cabecera) {
    const bool escudos = Escudo::estilo_escudo == Escudo::Estilo::Shield;
    // Without a standing the heading takes its room: a larger crest lower down.
    const double escala = (escudos ? 0.8 : 0.7) * (con_posicion ? 1.0 : 1.3);
    auto crest = escudo(g, clave, escala);
    crest->x = engine::contentWidth / 2;
    crest->y = centro_cabecera - 64 + (con_posicion ? 0 : 60);
    crest->name = "detalle_equipo.escudo";
    double abajo = crest->y + alto(*crest) / 2;

    auto nombre = texto(g, nombreEquipo(textos::mayusculasAscii(clave)), engine::contentWidth / 2, 0, 20, blanco,
                        negrita);
    nombre->anchorY = 0;
    nombre->y = abajo + 5;
    nombre->name = "detalle_equipo.nombre";
    abajo = nombre->y + alto(*nombre);

    const std::optional<std::string_view> primera =
        partidos.empty() ? std::nullopt : std::optional<std::string_view>(partidos.front().fase);
    auto competencia = texto(g, ReglasDetalleEquipo::lineaCompetencia(st().idioma, primera),
                             engine::contentWidth / 2, 0, 18, blanco, negrita);
    competencia->anchorY = 0;
    competencia->y = abajo + 3;
    competencia->name = "detalle_equipo.competencia";
    return competencia->y + (partidos.empty() ? 0 : alto(*competencia));
}

void estadisticas(engine::Group& g, const standings::ArregloPosicion& p, double arriba) {
    const double cx = engine::contentWidth / 2;
    auto caja = engine::newRoundedRect(g, cx, arriba + 8 + 16, 78, 32, 7);
    caja->fillColor = {0, 0, 0, 0};
    caja->strokeColor = blanco;
    caja->strokeWidth = 2;
    texto(g, "Pos. " + std::to_string(p.posicion), cx, caja->y, 19, blanco);

    const double izq = limites::topLeft().x;
    const double ancho = (limites::bottomRight().x - izq) / 3;
    const double tope = caja->y + 16 + 10;
    const std::array<std::pair<const char*, std::string>, 3> columnas{{
        {"GF : GC", ReglasTabla::textoNumero(p.goles_favor) + " : " + ReglasTabla::textoNumero(p.goles_contra)},
        {"Prom. Goles", ReglasDetalleEquipo::textoPromedio(p.promedio)},
        {"Puntos", ReglasTabla::textoNumero(p.puntos)},
    }};
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        const double x = izq + ancho * (static_cast<double>(i) + 0.5);
        texto(g, t(columnas[i].first), x, tope + 12, 19, blanco, fuente, ancho - 8);
        auto valor = texto(g, columnas[i].second, x, tope + 38, 19, blanco, fuente, ancho - 8);
        valor->name = std::string("detalle_equipo.") + columnas[i].first;
        if (i > 0) {
            auto linea = engine::newRect(g, izq + ancho * static_cast<double>(i), tope + 25, 1, 50);
            linea->fillColor = blanco;
        }
    }
}

std::optional<std::int64_t> inicioDe(const standings::PartidoEquipo& p) {
    const auto local = RelojPartido::leerFechaHora(p.fecha_partido, p.hora + ":00");
    if (!local) return std::nullopt;
    const long desfase =
        engine::device::utcOffsetAt(local->anio, local->mes, local->dia, local->hora, local->minuto, 0);
    return RelojPartido::instanteUtc(*local, desfase);
}

// One record: its heading strip and its match strip from y; returns the height of both.
double registro(engine::Group& contenido, const standings::PartidoEquipo& p, std::size_t indice, double y) {
    const double izq = limites::topLeft().x;
    const double der = limites::bottomRight().x;
    const double cx = (izq + der) / 2;
    engine::Handle<engine::Group> grupo = engine::newGroup(contenido);
    grupo->name = "partido " + std::to_string(indice + 1);

    engine::Handle<engine::Image> tira = engine::newImage(*grupo, "images/fondo_header.png");
    const double alto_tira = tira ? tira->height : 50;
    tira->anchorY = 0;
    tira->x = engine::contentWidth / 2;
    tira->y = y;
    auto linea = texto(*grupo, ReglasDetalleEquipo::encabezadoPartido(st().idioma, p.fase, p.fecha_detalles),
                       izq + 25, y + alto_tira / 2, 20, gris);
    linea->anchorX = 0;

    const double cy = y + alto_tira + alto_partido / 2;
    auto fondo = engine::newImageRect(*grupo, "images/fondo_partido.png", der - izq, alto_partido);
    fondo->x = cx;
    fondo->y = cy;

    auto local = escudo(*grupo, p.equipo_local, escala_partido);
    local->anchorX = 0;
    local->x = izq + 10;
    local->y = cy;
    auto visitante = escudo(*grupo, p.equipo_visitante, escala_partido);
    visitante->anchorX = 1;
    visitante->x = der - 10;
    visitante->y = cy;
    const double ancho_escudo = local ? local->width * escala_partido : 0;
    // On a narrow screen the name boxes give way to the centre.
    const double caja = std::min(ancho_nombre, cx - ancho_centro / 2 - 6 - (izq + 16 + ancho_escudo));
    const double tamano = caja < 110 ? 14 : 16;  // so a long name still wraps between words
    texto(*grupo, nombreEquipo(p.equipo_local), izq + 16 + ancho_escudo, cy, tamano, blanco, fuente, caja,
          engine::Align::left)
        ->anchorX = 0;
    texto(*grupo, nombreEquipo(p.equipo_visitante), der - 16 - ancho_escudo, cy, tamano, blanco, fuente, caja,
          engine::Align::right)
        ->anchorX = 1;

    const ReglasDetalleEquipo::Centro centro =
        ReglasDetalleEquipo::centroPartido(st().idioma, p.estado, p.resultado, p.hora);
    auto c = texto(*grupo, centro.texto, cx, cy, centro.tamano, blanco, negrita, ancho_centro);
    c->name = "detalle_equipo.centro";
    return alto_tira + alto_partido;
}

void listaPartidos(engine::Group& g, const std::vector<standings::PartidoEquipo>& partidos, double arriba) {
    Estado& s = st();
    engine::ScrollViewOptions o;
    o.left = 0;
    o.top = arriba;
    o.width = engine::contentWidth;
    o.height = limites::bottomRight().y - arriba;
    o.horizontalScrollDisabled = true;
    o.bounce = false;
    s.lista = engine::newScrollView(g, o);
    s.lista->name = "detalle_equipo.lista";
    if (partidos.empty()) return;

    engine::Group& contenido = s.lista->content();
    double y = 0;
    double alto_tira = 50;
    std::vector<std::optional<std::int64_t>> inicios;
    for (std::size_t i = 0; i < partidos.size(); ++i) {
        const double h = registro(contenido, partidos[i], i, y);
        alto_tira = h - alto_partido;
        y += h;
        inicios.push_back(inicioDe(partidos[i]));
    }
    y += banda_final;
    s.lista->setScrollHeight(y);

    const double H = s.lista->viewSize().height;
    const auto salto =
        ReglasDetalleEquipo::desplazamientoInicial(inicios, engine::utcNowMs() / 1000, alto_tira, H);
    if (salto) s.lista->scrollToPosition(0, ReglasDetalleEquipo::dentroDelRecorrido(*salto, y, H), 1);
}

void devolverToques(const std::string& llamador) {
    Estado& s = st();
    std::function<void()> fn;
    if (auto it = s.llamadores.find(llamador); it != s.llamadores.end()) {
        fn = it->second;
    } else if (const engine::SceneHandlers* h = engine::scenes::handlers(llamador)) {
        fn = h->addListeners;
    }
    if (fn) {
        fn();
    } else {
        engine::log("DetalleEquipo: sin addListeners para " + llamador);
    }
}

}  // namespace

void crearDetalles(const std::string& clave, std::vector<standings::PartidoEquipo> partidos,
                   const std::string& llamador, const std::optional<standings::ArregloPosicion>& arreglo_posicion) {
    Estado& s = st();
    if (s.grupo) reiniciar();  // one overlay at a time
    s.llamador = llamador;
    s.idioma = traductor::consultarIdioma();
    s.cerrando = false;
    publicidad::crearBanner();

    s.grupo = engine::newGroup(engine::overlayLayer());
    s.grupo->name = nombre_overlay;
    engine::Group& g = *s.grupo;
    auto fondo = engine::newImage(g, "images/background.jpg");
    fondo->x = engine::contentWidth / 2;
    fondo->y = engine::contentHeight / 2;
    // The overlay takes every touch that reaches it, so nothing below reacts.
    fondo->setTouchHandler([](engine::DisplayObject&, const engine::TouchEvent&) { return true; });

    const limites::Punto izq = limites::topLeft();
    auto cabecera = engine::newImage(g, "images/partido_fondo_resultado.png");
    const double alto_cabecera = cabecera ? cabecera->height : 360;
    cabecera->anchorY = 0;
    cabecera->x = engine::contentWidth / 2;
    cabecera->y = izq.y;
    const double centro_cabecera = izq.y + alto_cabecera / 2;

    const double abajo = encabezado(g, clave, partidos, arreglo_posicion.has_value(), centro_cabecera);
    if (arreglo_posicion) estadisticas(g, *arreglo_posicion, abajo);

    engine::ButtonOptions volver;
    volver.defaultFile = "images/btn_volver_white.png";
    volver.overFile = "images/btn_volver_white_over.png";
    volver.id = "volver";
    volver.onRelease = [](engine::Button&, const engine::TouchEvent&) { cerrarPlantilla(); };
    s.volver = engine::newButton(g, volver);
    s.volver->name = "detalle_equipo.volver";
    const engine::Size tam = s.volver ? s.volver->size() : engine::Size{90, 90};
    s.volver->x = izq.x + tam.width / 2;
    s.volver->y = izq.y + tam.height / 2;

    listaPartidos(g, partidos, izq.y + alto_cabecera - 5);

    g.x = engine::contentWidth;
    engine::TweenOptions entrada;
    entrada.x = 0;
    entrada.time = entrada_ms;
    entrada.easing = engine::Easing::outBounce;
    engine::transitionTo(s.grupo, entrada);
}

void registrarLlamador(const std::string& nombre, std::function<void()> addListeners) {
    st().llamadores[nombre] = std::move(addListeners);
}

void cerrarPlantilla() {
    Estado& s = st();
    if (!s.grupo || s.cerrando) return;
    s.cerrando = true;
    s.volver->setEnabled(false);
    engine::TweenOptions salida;
    salida.x = engine::contentWidth;
    salida.time = salida_ms;
    salida.easing = engine::Easing::outExpo;
    salida.onComplete = [] { destroyInterface(); };
    engine::transitionTo(s.grupo, salida);
}

void destroyInterface() {
    Estado& s = st();
    if (!s.grupo) return;
    s.grupo->removeSelf();
    s.grupo.reset();
    s.volver.reset();
    s.lista.reset();
    s.cerrando = false;
    devolverToques(s.llamador);
    tabs::removerListenerTab(escenas::tabla);
    navbar::addListeners();
}

bool abierto() { return static_cast<bool>(st().grupo); }

void reiniciar() {
    Estado& s = st();
    if (auto g = s.grupo.lock()) g->removeSelf();
    s.grupo.reset();
    s.volver.reset();
    s.lista.reset();
    s.cerrando = false;
}

}  // namespace DetalleEquipo

#include "screens/standings/Plantilla.h"

#include <random>
#include <string>

#include "core/limites.h"
#include "core/tema.h"
#include "core/textos.h"
#include "core/traductor.h"
#include "engine/core/Runtime.h"
#include "engine/core/Widgets.h"
#include "engine/services/Device.h"
#include "screens/standings/Equipos.h"
#include "screens/standings/ListaPlantilla.h"
#include "screens/standings/Piezas.h"
#include "shell/navbar.h"
#include "shell/publicidad.h"
#include "shell/tabs.h"

namespace Plantilla {
namespace {

constexpr double alto_barra = tema::alto_navbar;
constexpr double sobre_centro_escudo = 35;
constexpr double bajo_escudo = 10;
constexpr double bajo_nombre = 50;
constexpr double ancho_fecha = 400;
constexpr double escala_inicial = 0.05;
constexpr double escala_final = 0.01;
constexpr engine::Millis entrada_ms = 600;
constexpr engine::Millis salida_ms = 500;
constexpr const char* cabecera = "images/partido_fondo_resultado.png";

struct Estado {
    bool abierto = false;
    bool cerrando = false;
    engine::Handle<engine::Group> grupo;
    engine::Handle<engine::Button> volver;
    engine::KeyListenerId tecla = 0;
};

Estado& st() {
    static Estado e;
    return e;
}

int azarDelSistema(int desde, int hasta) {
    static std::mt19937 generador{std::random_device{}()};
    return std::uniform_int_distribution<int>(desde, hasta)(generador);
}

ReglasPlantilla::Azar& azar() {
    static ReglasPlantilla::Azar a = azarDelSistema;
    return a;
}

const textos::Copia& copia() { return textos::para(textos::Modulo::Plantilla); }

double centroX() { return (limites::topLeft().x + limites::bottomRight().x) / 2; }
engine::Point centroPantalla() {
    return {centroX(), (limites::topLeft().y + limites::bottomRight().y) / 2};
}

void barra(engine::Group& g, const std::string& idioma) {
    const double arriba = limites::topLeft().y;
    auto fondo = engine::newImageRect(g, "images/navbar.png", engine::contentWidth, alto_barra);
    fondo->anchorY = 0;
    fondo->x = engine::contentWidth / 2;
    fondo->y = arriba;

    engine::ButtonOptions o;
    o.defaultFile = "images/btn_volver_white.png";
    o.overFile = "images/btn_volver_white_over.png";
    o.id = "volver";
    o.onRelease = [](engine::Button&, const engine::TouchEvent&) { cerrarPlantilla(); };
    const engine::Size tam = Piezas::tamanoNatural(o.defaultFile, {90, 90});
    o.x = limites::topLeft().x + tam.width / 2;
    o.y = arriba + alto_barra / 2;
    st().volver = engine::newButton(g, o);
    st().volver->name = "plantilla.volver";

    Piezas::Texto t;
    t.contenido = traductor::traducir(idioma, "Jugadores");
    t.x = centroX();
    t.y = arriba + alto_barra / 2;
    t.tamano = 26;
    t.anclaX = 0.5;
    Piezas::texto(g, t)->name = "plantilla.titulo";
}

double encabezado(engine::Group& c, const cargarData::PlantillaEquipo& p, const std::string& idioma) {
    auto fondo = engine::newImage(c, cabecera);
    const double alto = fondo ? fondo->height : 360;
    fondo->anchorY = 0;
    fondo->x = engine::contentWidth / 2;
    const double centro = alto / 2;

    auto escudo = Piezas::imagenOEscudo(c, "images/shields/" + copia().replaceCharsImage(p.equipo) + ".png");
    escudo->x = centroX();
    escudo->y = centro - sobre_centro_escudo;
    const double bajo = escudo->y + (escudo ? escudo->height / 2 : 0) + bajo_escudo;

    Piezas::Texto n;
    n.contenido = traductor::traducir(idioma, copia().replaceCharsUp(p.equipo));
    n.x = centroX();
    n.tamano = 28;
    n.fuente = tema::fuente_negrita;
    n.anclaX = 0.5;
    auto nombre = Piezas::texto(c, n);
    nombre->anchorY = 0;
    nombre->y = bajo;
    nombre->name = "plantilla.equipo";
    Piezas::ajustarAncho(*nombre, Piezas::anchoVisible() - 40);

    Piezas::Texto f;
    f.contenido = traductor::traducir(idioma, p.fecha);
    f.x = centroX();
    f.y = bajo + nombre->size().height + bajo_nombre;
    f.tamano = 25;
    f.ancho = std::min(ancho_fecha, Piezas::anchoVisible() - 40);
    f.alineacion = engine::Align::center;
    f.anclaX = 0.5;
    Piezas::texto(c, f)->name = "plantilla.fecha";
    return alto;
}

void quitar() {
    Estado& s = st();
    if (s.tecla) engine::removeKeyListener(s.tecla);
    s.grupo->removeSelf();
    s = Estado{};
}

void destroyInterface() {
    quitar();
    Equipos::addListeners();
    tabs::removerListenerTab(Equipos::nombre_escena);
    navbar::addListeners();
    publicidad::crearBanner();
}

}  // namespace

bool crearPlantilla(std::size_t indice) {
    const auto& equipos = cargarData::retornarEquipos();
    if (indice < 1 || indice > equipos.size()) return false;
    if (st().abierto) quitar();
    const cargarData::PlantillaEquipo& p = equipos[indice - 1];
    const std::string idioma = traductor::consultarIdioma();
    if (ReglasPlantilla::bannerAlAbrir(azar())) publicidad::crearBanner();

    Estado& s = st();
    s.abierto = true;
    s.grupo = engine::newGroup(engine::overlayLayer());
    s.grupo->name = "plantilla";
    engine::Group& g = *s.grupo;
    auto fondo = engine::newImageRect(g, "images/background.jpg", engine::contentWidth, engine::contentHeight);
    fondo->x = engine::contentWidth / 2;
    fondo->y = engine::contentHeight / 2;
    fondo->setTouchHandler([](engine::DisplayObject&, const engine::TouchEvent&) { return true; });
    barra(g, idioma);

    engine::ScrollViewOptions o;
    o.left = 0;
    o.top = limites::topLeft().y + alto_barra;
    o.width = engine::contentWidth;
    o.height = Piezas::altoVisible() - alto_barra + 5;
    o.horizontalScrollDisabled = true;
    o.bounce = false;
    auto vista = engine::newScrollView(g, o);
    vista->name = "plantilla.lista";
    engine::Group& c = vista->content();
    const double alto_cabecera = encabezado(c, p, idioma);
    const double alto = ListaPlantilla::crearLista(
        c, &p, ReglasPlantilla::Variante::Suelta, idioma, alto_cabecera,
        alto_cabecera + ReglasPlantilla::estilo(ReglasPlantilla::Variante::Suelta).aviso_desfase);
    vista->setScrollHeight(alto);

    if (engine::device::platformName() != "android") {
        s.tecla = engine::addKeyListener([](const engine::KeyEvent& k) {
            if (k.key != "back") return false;
            if (k.phase == "up") cerrarPlantilla();
            return true;
        });
    }

    // Grows from the centre of the screen: position and scale move together, so the centre stays.
    const engine::Point c0 = centroPantalla();
    engine::TweenOptions t;
    t.xScale = t.yScale = escala_inicial;
    t.x = c0.x * (1 - escala_inicial);
    t.y = c0.y * (1 - escala_inicial);
    t.time = entrada_ms;
    t.easing = engine::Easing::outBounce;
    engine::transitionFrom(s.grupo, t);
    return true;
}

void cerrarPlantilla() {
    Estado& s = st();
    if (!s.abierto || s.cerrando) return;
    s.cerrando = true;
    s.volver->setEnabled(false);
    engine::cancelTransitions(*s.grupo);
    const engine::Point c0 = centroPantalla();
    engine::TweenOptions t;
    t.xScale = t.yScale = escala_final;
    t.x = c0.x * (1 - escala_final);
    t.y = c0.y * (1 - escala_final);
    t.alpha = 0;
    t.time = salida_ms;
    t.easing = engine::Easing::inExpo;
    t.onComplete = [] { destroyInterface(); };
    engine::transitionTo(s.grupo, t);
}

bool abierto() { return st().abierto; }

void fijarAzar(ReglasPlantilla::Azar a) { azar() = a ? std::move(a) : azarDelSistema; }

void reiniciar() {
    if (st().abierto) quitar();
    st() = Estado{};
}

}  // namespace Plantilla

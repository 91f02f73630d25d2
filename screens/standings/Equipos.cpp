#include "screens/standings/Equipos.h"

#include <string>
#include <vector>

#include "core/limites.h"
#include "core/tema.h"
#include "core/textos.h"
#include "core/traductor.h"
#include "data/cargarData.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "screens/matches/Escudo.h"
#include "screens/standings/DetallePlantilla.h"
#include "screens/standings/Piezas.h"
#include "screens/standings/ReglasEquipos.h"
#include "shell/navbar.h"
#include "shell/publicidad.h"
#include "shell/tabs.h"

namespace Equipos {
namespace {

constexpr double bajo_pantalla = 195;
constexpr double banda_final = 110;
constexpr double lado_escudo = 40;
constexpr double margen = 20;
constexpr double ancho_nombre = 420;
constexpr double deslizamiento_toque = 10;
constexpr const char* fondo_encabezado = "images/fondo_header.png";
constexpr const char* fondo_fila = "images/fondo_partido_xs.png";
constexpr engine::Color gris_claro = tema::gris_claro;

struct Estado {
    engine::Handle<engine::ScrollView> lista;
    std::vector<engine::Handle<engine::Button>> filas;
    std::string idioma = "es";
};

Estado& st() {
    static Estado e;
    return e;
}

const textos::Copia& copia() { return textos::para(textos::Modulo::Equipos); }

void abrir(engine::Button& fila, const engine::TouchEvent&) { abrirPlantilla(fila.id); }

void crearFila(engine::Group& contenido, const std::string& equipo, double tope, double alto) {
    const double izquierda = limites::topLeft().x;
    engine::Handle<engine::Group> g = engine::newGroup(contenido);
    g->name = "equipo";

    engine::ButtonOptions o;
    o.defaultFile = fondo_fila;
    o.overFile = "images/fondo_partido_xs_over.png";
    o.id = equipo;
    o.width = engine::contentWidth;
    o.height = alto;
    o.x = engine::contentWidth / 2;
    o.y = tope + alto / 2;
    o.onEvent = engine::handOverTo(st().lista, engine::Axis::vertical, deslizamiento_toque);
    o.onRelease = abrir;
    st().filas.push_back(engine::newButton(*g, o));

    const std::string ruta =
        "images/" + std::string(Escudo::getEscudo()) + copia().replaceCharsImage(equipo) + ".png";
    engine::Handle<engine::Image> escudo = engine::newImageRect(*g, ruta, lado_escudo, lado_escudo);
    if (!escudo) escudo = engine::newImageRect(*g, "images/shields/noShield.png", lado_escudo, lado_escudo);
    escudo->x = izquierda + margen + lado_escudo / 2;
    escudo->y = tope + alto / 2;

    Piezas::Texto t;
    t.contenido = ReglasEquipos::nombreEquipo(st().idioma, equipo);
    t.x = izquierda + margen + lado_escudo + 15;
    t.y = tope + alto / 2;
    t.tamano = 22;
    t.ancho = std::min(ancho_nombre, limites::bottomRight().x - margen - t.x);
    auto nombre = Piezas::texto(*g, t);
    nombre->name = "equipo.nombre";
}

void crear(engine::Group& vista) {
    Estado& s = st();
    s = Estado{};
    s.idioma = traductor::consultarIdioma();

    engine::ScrollViewOptions o;
    o.left = 0;
    o.top = tabs::getHeight();
    o.width = engine::contentWidth;
    o.height = Piezas::altoVisible() - bajo_pantalla;
    o.horizontalScrollDisabled = true;
    o.bounce = false;
    s.lista = engine::newScrollView(vista, o);
    s.lista->name = "equipos";
    engine::Group& contenido = s.lista->content();

    const double alto_encabezado = Piezas::tamanoNatural(fondo_encabezado, {768, 50}).height;
    auto fondo = engine::newImageRect(contenido, fondo_encabezado, engine::contentWidth, alto_encabezado);
    fondo->anchorY = 0;
    fondo->x = engine::contentWidth / 2;
    Piezas::Texto t;
    t.contenido = traductor::traducir(s.idioma, "Equipos");
    t.x = limites::topLeft().x + margen;
    t.y = alto_encabezado / 2;
    t.tamano = 22;
    t.color = gris_claro;
    Piezas::texto(contenido, t)->name = "equipos.titulo";

    const double alto_fila = Piezas::tamanoNatural(fondo_fila, {768, 60}).height;
    double y = alto_encabezado;
    for (const cargarData::PlantillaEquipo& p : cargarData::retornarEquipos()) {
        crearFila(contenido, p.equipo, y, alto_fila);
        y += alto_fila;
    }
    s.lista->setScrollHeight(y + banda_final);
}

}  // namespace

void abrirPlantilla(const std::string& equipo) {
    tabs::removeListeners();
    navbar::removeListeners();
    removeListeners();
    publicidad::cancelarAds();
    const auto& partidos = cargarData::retornarPartidos().second;
    DetallePlantilla::crearDetalles(equipo, ReglasEquipos::partidosDe(equipo, partidos), nombre_escena);
}

bool listaEquipo(const std::string& equipo) {
    for (const auto& f : st().filas)
        if (f && f->id == equipo) return true;
    return false;
}

void removeListeners() {
    Estado& s = st();
    s.lista->setIsLocked(true);
    for (auto& f : s.filas) f->setEnabled(false);
}

void addListeners() {
    Estado& s = st();
    s.lista->setIsLocked(false);
    for (auto& f : s.filas) f->setEnabled(true);
}

void registrar() {
    engine::scenes::registerScene(nombre_escena, [] {
        engine::SceneHandlers h;
        h.create = crear;
        h.show = [](engine::Group&, engine::Phase fase) {
            if (fase != engine::Phase::did) return;
            publicidad::crearBanner();
            tabs::removerListenerTab(nombre_escena);
        };
        h.hide = [](engine::Group&, engine::Phase fase) {
            if (fase == engine::Phase::did) engine::log("Equipos: oculta");
        };
        h.destroy = [](engine::Group&) {
            engine::log("Equipos: destruida");
            st() = Estado{};
        };
        h.removeListeners = removeListeners;
        h.addListeners = addListeners;
        return h;
    });
}

}  // namespace Equipos

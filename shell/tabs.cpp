#include "shell/tabs.h"

#include <algorithm>

#include "core/Configuracion.h"
#include "core/Escenas.h"
#include "core/limites.h"
#include "core/Tema.h"
#include "core/traductor.h"
#include "engine/core/Display.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "engine/services/Device.h"
#include "shell/publicidad.h"

namespace tabs {
namespace {

constexpr double arriba = Tema::arriba_tabs;
constexpr double alto = Tema::alto_tabs;
constexpr double ancho_etiqueta = 163;
constexpr double tamano_etiqueta = Tema::etiqueta::xs;
constexpr double distancia_arrastre = 10;
constexpr engine::Color color_fondo = Tema::color::panel;
constexpr engine::Color color_seleccionado = Tema::color::tab_elegido;
constexpr engine::Color color_normal = Tema::color::texto_tab;

struct Estado {
    engine::Handle<engine::ScrollView> barra;
    std::vector<Tab> lista;
    std::vector<engine::Handle<engine::Button>> botones;
    std::vector<engine::Handle<engine::Text>> etiquetas;
    engine::Handle<engine::Image> indicador;
    double ancho = 0;
    int seleccionado = 1;
};

Estado& estado() {
    static Estado e;
    return e;
}

void habilitarTodos(bool habilitar) {
    for (auto& b : estado().botones) b->setEnabled(habilitar);
}

// What a tab's press does, from 1.
void abrirTab(int indice) {
    Estado& e = estado();
    if (indice < 1 || indice > static_cast<int>(e.lista.size())) return;
    const std::string escena = e.lista[indice - 1].escena;
    removeListeners();
    if (!engine::scenes::isRegistered(escena)) {
        // Not in this build: the engine logs the name and nothing changes, so the strip stays usable.
        engine::scenes::gotoScene(escena);
        removerListenerTab(engine::scenes::currentName());
        return;
    }
    e.seleccionado = indice;
    publicidad::cancelarAds();
    engine::scenes::gotoScene(escena);
}

void cambiarPantalla(engine::Button& boton, const engine::TouchEvent&) { abrirTab(std::stoi(boton.id)); }

}  // namespace

const std::vector<Tab>& tabsSecciones() {
    static const std::vector<Tab> secciones{
        {"MATCHES", Escenas::partidos},
        {"STANDINGS", Escenas::tabla},
        {"TEAMS", Escenas::equipos},
    };
    return secciones;
}

const std::vector<Tab>& todasLasSecciones() {
    static const std::vector<Tab> todas = [] {
        std::vector<Tab> v = tabsSecciones();
        v.push_back({"TOP SCORERS", Escenas::goleadores});
        return v;
    }();
    return todas;
}

std::size_t cantidadTabs() {
    const std::string& valor = Configuracion::actual().cantidad_tabs;
    std::size_t n = tabsSecciones().size();
    if (valor.size() == 1 && valor[0] >= '0' && valor[0] <= '9') n = static_cast<std::size_t>(valor[0] - '0');
    return std::clamp(n, tabsSecciones().size(), todasLasSecciones().size());
}

double anchoTab(std::size_t cantidad, double anchoVisible, std::string_view modelo) {
    if (cantidad >= 4) return modelo == "iPad" ? 192 : 160;
    return anchoVisible / 3;
}

void crearTabs() {
    const auto& todas = todasLasSecciones();
    crearTabs(std::vector<Tab>(todas.begin(), todas.begin() + static_cast<std::ptrdiff_t>(cantidadTabs())));
}

void crearTabs(const std::vector<Tab>& lista) {
    destroyTabs();
    Estado& e = estado();
    const std::string idioma = traductor::consultarIdioma();
    const engine::Point tl = limites::topLeft();
    const engine::Point br = limites::bottomRight();
    const double visible = br.x - tl.x;

    e.lista = lista;
    e.seleccionado = 1;
    e.ancho = anchoTab(lista.size(), visible, engine::device::model());

    engine::ScrollViewOptions o;
    o.left = tl.x;
    o.top = arriba;
    o.width = visible;
    o.height = alto;
    o.verticalScrollDisabled = true;
    o.bounce = false;
    o.backgroundColor = color_fondo;
    e.barra = engine::newScrollView(engine::overlayLayer(), o);
    e.barra->name = "tabs";
    e.barra->setScrollWidth(e.ancho * static_cast<double>(lista.size()));
    engine::Group& contenido = e.barra->content();

    for (std::size_t i = 0; i < lista.size(); ++i) {
        engine::ButtonOptions b;
        b.defaultFile = "images/tab.png";
        b.overFile = "images/tab_over.png";
        b.id = std::to_string(i + 1);
        b.x = e.ancho * static_cast<double>(i) + e.ancho / 2;
        b.y = alto / 2;
        b.width = e.ancho;
        b.height = alto;
        b.onRelease = cambiarPantalla;
        b.onEvent = engine::handOverTo(e.barra, engine::Axis::horizontal, distancia_arrastre);
        auto boton = engine::newButton(contenido, b);
        boton->name = "tab " + b.id;

        engine::TextOptions t;
        t.text = traductor::traducir(idioma, lista[i].etiqueta);
        t.width = ancho_etiqueta;
        t.font = Tema::fuente;
        t.fontSize = tamano_etiqueta;
        t.align = engine::Align::center;
        t.color = i == 0 ? color_seleccionado : color_normal;
        e.etiquetas.push_back(engine::newText(*boton, t));
        e.botones.push_back(boton);
    }

    e.indicador = engine::newImage(contenido, "images/tab_barra_over.png");
    if (engine::Image* barra = e.indicador.get()) {
        barra->width = e.ancho;
        barra->x = e.ancho / 2;
        barra->y = alto - barra->height / 2;
    }
    habilitarTodos(false);
}

void removerListenerTab(const std::string& escena) {
    Estado& e = estado();
    for (std::size_t i = 0; i < e.botones.size() && i < e.lista.size(); ++i) {
        const bool suya = e.lista[i].escena == escena;
        e.botones[i]->setEnabled(!suya);
        e.etiquetas[i]->color = suya ? color_seleccionado : color_normal;
        if (suya) e.indicador->x = e.ancho * static_cast<double>(i) + e.ancho / 2;
    }
}

void removeListeners() { habilitarTodos(false); }

void addListeners() { habilitarTodos(true); }

double getHeight() { return arriba + alto; }

void destroyTabs() {
    Estado& e = estado();
    habilitarTodos(false);
    if (auto barra = e.barra.lock()) barra->removeSelf();
    e.barra.reset();
    e.botones.clear();
    e.etiquetas.clear();
    e.indicador.reset();
    e.lista.clear();
}

int seleccionado() { return estado().seleccionado; }

std::string abrir(const std::string& escena) {
    Estado& e = estado();
    if (engine::scenes::currentName() == escena) return {};
    for (std::size_t i = 0; i < e.lista.size(); ++i) {
        if (e.lista[i].escena != escena) continue;
        if (!e.botones[i]->enabled()) return "the tab of " + escena + " is disabled";
        abrirTab(static_cast<int>(i) + 1);
        return {};
    }
    return "no tab opens " + escena;
}

void reiniciar() { estado() = {}; }

}  // namespace tabs

/*
 * Builds the scrolling strip of section tabs on the overlay layer and turns a press into a change
 * of scene. One static record holds the strip, its tabs and the selected index. A press disables
 * every tab before the scene changes, and they stay so until removerListenerTab is told which
 * scene shows. crearTabs hands that function and removeListeners to Pila, so both can also be
 * called from there.
 */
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
#include "shell/Pestanas.h"
#include "shell/Pila.h"
#include "shell/publicidad.h"

namespace tabs {
namespace {

constexpr double arriba = Tema::arriba_tabs;
constexpr double alto = Tema::alto_tabs;

struct Estado {
    engine::Handle<engine::ScrollView> barra;
    std::vector<Tab> lista;
    Pestanas::Tira tira;
    int seleccionado = 1;
};

Estado& estado() {
    static Estado e;
    return e;
}

void habilitarTodos(bool habilitar) { Pestanas::habilitar(estado().tira, habilitar); }

// What a tab's press does, from 1.
void abrirTab(int indice) {
    Estado& e = estado();
    if (indice < 1 || indice > static_cast<int>(e.lista.size())) return;
    // Held as a copy, so the name stays valid if the scene change rebuilds the strip and clears
    // the list.
    const std::string escena = e.lista[indice - 1].escena;
    removeListeners();
    if (!engine::scenes::isRegistered(escena)) {
        // Not in this build: the engine logs the name and nothing changes, so the strip stays usable.
        engine::scenes::gotoScene(escena);
        removerListenerTab(engine::scenes::currentName());
        return;
    }
    // Set only once the scene is known to be registered, so a press that leads nowhere keeps the
    // earlier index.
    e.seleccionado = indice;
    publicidad::cancelarAds();
    engine::scenes::gotoScene(escena);
}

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
    // Only a single digit counts: "4" gives 4, "2" is raised to 3 and "9" lowered to 4, while "10"
    // or an empty value falls back to 3.
    const std::string& valor = Configuracion::actual().cantidad_tabs;
    std::size_t n = tabsSecciones().size();
    if (valor.size() == 1 && valor[0] >= '0' && valor[0] <= '9') n = static_cast<std::size_t>(valor[0] - '0');
    return std::clamp(n, tabsSecciones().size(), todasLasSecciones().size());
}

double anchoTab(std::size_t cantidad, double anchoVisible, std::string_view modelo) {
    // Four tabs span 4 × 192 = 768 on an iPad and 640 elsewhere. Fewer than three still get a
    // third each and leave the rest of the strip bare.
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
    const double ancho = anchoTab(lista.size(), visible, engine::device::model());
    e.barra = Pestanas::franja(engine::overlayLayer(), "tabs", tl.x, arriba, visible, true);
    e.barra->setScrollWidth(ancho * static_cast<double>(lista.size()));

    Pestanas::Opciones o{.ancho = ancho, .etiqueta_en_boton = true, .arrastre = e.barra, .alSoltar = abrirTab};
    for (std::size_t i = 0; i < lista.size(); ++i)
        o.pestanas.push_back({traductor::traducir(idioma, lista[i].etiqueta), "tab " + std::to_string(i + 1)});
    e.tira = Pestanas::crear(e.barra->content(), o);
    Pila::fijarTabs(removeListeners, removerListenerTab);
}

void removerListenerTab(const std::string& escena) {
    Estado& e = estado();
    // Stays 0 when no tab opens the scene, which matches none since tabs count from 1.
    int suya = 0;
    for (std::size_t i = 0; i < e.lista.size(); ++i)
        if (e.lista[i].escena == escena) suya = static_cast<int>(i) + 1;
    Pestanas::elegir(e.tira, suya);
}

void removeListeners() { habilitarTodos(false); }

void addListeners() { habilitarTodos(true); }

double getHeight() { return arriba + alto; }

void destroyTabs() {
    // crearTabs comes through here before the first strip exists, so each step has to accept an
    // empty record. The selected index is left as it was.
    Estado& e = estado();
    habilitarTodos(false);
    if (auto barra = e.barra.lock()) barra->removeSelf();
    e.barra.reset();
    e.tira = {};
    e.lista.clear();
}

int seleccionado() { return estado().seleccionado; }

std::string abrir(const std::string& escena) {
    Estado& e = estado();
    if (engine::scenes::currentName() == escena) return {};
    for (std::size_t i = 0; i < e.lista.size(); ++i) {
        if (e.lista[i].escena != escena) continue;
        // abrirTab does not look at the button's state, so it is checked here. The index serves
        // both lists because crearTabs fills them in the same order.
        if (!e.tira.botones[i]->enabled()) return "the tab of " + escena + " is disabled";
        abrirTab(static_cast<int>(i) + 1);
        return {};
    }
    return "no tab opens " + escena;
}

void reiniciar() { estado() = {}; }

}  // namespace tabs

#pragma once
// The strip of section tabs below the navigation bar.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tabs {

struct Tab {
    std::string etiqueta;  // key for traducir
    std::string escena;    // scene the tab opens
};

// Matches, standings, teams.
const std::vector<Tab>& tabsSecciones();
// Every section a tab can open, in tab order: the three above, then the top scorers.
const std::vector<Tab>& todasLasSecciones();
// The build setting cantidad_tabs, kept between 3 and the number of sections.
std::size_t cantidadTabs();

void crearTabs();  // the first cantidadTabs() sections; replaces any strip, all tabs start disabled
void crearTabs(const std::vector<Tab>& lista);
// Marks the tab of that scene as selected and inert and enables the others.
void removerListenerTab(const std::string& escena);
void removeListeners();
void addListeners();
double getHeight();  // y of the strip's bottom edge
void destroyTabs();
int seleccionado();  // index of the selected tab, from 1
// Presses the tab of that scene, as a finger would: an error when the strip has no enabled tab
// for it. Nothing to do when the scene already shows.
std::string abrir(const std::string& escena);

// Width of one tab: a third of the visible width, or a fixed width once the tabs no longer fit.
double anchoTab(std::size_t cantidad, double anchoVisible, std::string_view modelo);

void reiniciar();  // forgets the strip of an earlier run (a fresh engine)

}  // namespace tabs

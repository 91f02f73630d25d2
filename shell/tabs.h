#pragma once
// The strip of section tabs below the navigation bar.
#include <string>

namespace tabs {

void crearTabs();  // replaces any strip that exists; all tabs start disabled
// Marks the tab of that scene as selected and inert and enables the others.
void removerListenerTab(const std::string& escena);
void removeListeners();
void addListeners();
double getHeight();  // y of the strip's bottom edge
void destroyTabs();
int seleccionado();  // index of the selected tab, from 1

}  // namespace tabs

#pragma once
// A strip of tabs drawn from a table: one row of buttons with their labels and the indicator under
// the chosen one. The section tabs, a competition screen's sub-tabs and a squad detail's two tabs
// are this strip; each keeps its own band and its own container (a scroll view, a clipped group).
#include <functional>
#include <string>
#include <vector>

#include "core/Tema.h"
#include "engine/core/Widgets.h"

namespace Pestanas {

struct Pestana {
    std::string etiqueta;  // as shown, already translated
    std::string nombre;    // of its button in the display tree
};

struct Opciones {
    std::vector<Pestana> pestanas;  // left to right; their buttons' ids are "1", "2", ...
    double izquierda = 0;           // x of the first tab's left edge, in the container
    double ancho = 256;             // of one tab
    double alto_tira = Tema::alto_tabs;   // the labels' centre line is halfway, the indicator sits on it
    double alto_boton = Tema::alto_tabs;  // a taller button is cut by its container
    double ancho_etiqueta = 163;
    double tamano = Tema::etiqueta::xs;
    engine::Color elegida = Tema::color::tab_elegido;
    engine::Color otra = Tema::color::texto_tab;
    bool etiqueta_en_boton = false;  // the label is the button's own, on its centre
    // A sideways drag that starts on a tab goes to this view: the strip scrolls instead of pressing.
    engine::Handle<engine::ScrollView> arrastre;
    std::function<void(int indice)> alSoltar;  // the released tab, from 1
};

struct Tira {
    std::vector<engine::Handle<engine::Button>> botones;
    std::vector<engine::Handle<engine::Text>> etiquetas;
    engine::Handle<engine::Image> indicador;
    engine::Color elegida, otra;
};

// The tabs in contenedor, the first one chosen; none responds until the strip is enabled.
Tira crear(engine::Group& contenedor, const Opciones& opciones);

// The tab at indice (from 1) chosen: its label highlighted, the indicator under it, inert. The
// others respond when habilitarOtras.
void elegir(const Tira& tira, int indice, bool habilitarOtras = true);

void habilitar(const Tira& tira, bool si);

// The band a strip sits in when it is a scroll view: the panel colour, no vertical scrolling and no
// bounce; sideways only when desliza (tabs wider than the screen).
engine::Handle<engine::ScrollView> franja(engine::Group& padre, const std::string& nombre, double left,
                                          double top, double width, bool desliza);

}  // namespace Pestanas

/*
 * Builds a row of tab buttons with labels and a single indicator, and keeps their look in step
 * with the chosen tab. crear returns a Tira of handles that the caller keeps and passes to elegir
 * and habilitar; no state is held here. Buttons and labels are stored at matching positions, which
 * elegir relies on.
 */
#include "shell/Pestanas.h"

#include "engine/core/Display.h"

namespace Pestanas {

Tira crear(engine::Group& contenedor, const Opciones& o) {
    Tira t{.elegida = o.elegida, .otra = o.otra};
    for (std::size_t i = 0; i < o.pestanas.size(); ++i) {
        engine::ButtonOptions b;
        b.defaultFile = "images/tab.png";
        b.overFile = "images/tab_over.png";
        b.id = std::to_string(i + 1);
        // The half gives the tab's centre: with izquierda 0 and ancho 256, the second tab (i = 1)
        // sits at x = 384.
        b.x = o.izquierda + o.ancho * (static_cast<double>(i) + 0.5);
        b.y = o.alto_boton / 2;
        b.width = o.ancho;
        b.height = o.alto_boton;
        if (o.alSoltar) {
            // The callback is copied into the lambda because the options may be gone by the time a
            // tab is released.
            b.onRelease = [alSoltar = o.alSoltar](engine::Button& boton, const engine::TouchEvent&) {
                alSoltar(std::stoi(boton.id));
            };
        }
        if (o.arrastre) b.onEvent = engine::handOverTo(o.arrastre, engine::Axis::horizontal);
        auto boton = engine::newButton(contenedor, b);
        boton->name = o.pestanas[i].nombre;

        engine::TextOptions e{.text = o.pestanas[i].etiqueta,
                              .width = o.ancho_etiqueta,
                              .font = Tema::fuente,
                              .fontSize = o.tamano,
                              .align = engine::Align::center,
                              .color = o.otra};
        if (!o.etiqueta_en_boton) {
            e.x = b.x;
            e.y = o.alto_tira / 2;
        }
        // A label inside its button keeps the default x and y, which count from the button; one in
        // the container needs the position set above.
        t.etiquetas.push_back(engine::newText(o.etiqueta_en_boton ? static_cast<engine::Group&>(*boton) : contenedor, e));
        t.botones.push_back(boton);
    }
    t.indicador = engine::newImage(contenedor, "images/tab_barra_over.png");
    if (engine::Image* barra = t.indicador.get()) {
        barra->width = o.ancho;
        // Puts the bar's lower edge on the strip's: y is its centre, so a bar 10 high in a strip
        // of 80 sits at 75.
        barra->y = o.alto_tira - barra->height / 2;
        barra->touchEnabled = false;
    }
    elegir(t, 1, false);
    return t;
}

void elegir(const Tira& t, int indice, bool habilitarOtras) {
    for (std::size_t i = 0; i < t.botones.size(); ++i) {
        // indice counts from 1 and i from 0. If no tab matches, the indicator stays where it was.
        const bool elegido = static_cast<int>(i) + 1 == indice;
        t.botones[i]->setEnabled(!elegido && habilitarOtras);
        t.etiquetas[i]->color = elegido ? t.elegida : t.otra;
        if (elegido) t.indicador->x = t.botones[i]->x;
    }
}

void habilitar(const Tira& t, bool si) {
    // Applies to each button, the chosen one included, unlike elegir.
    for (const auto& b : t.botones) b->setEnabled(si);
}

engine::Handle<engine::ScrollView> franja(engine::Group& padre, const std::string& nombre, double left,
                                          double top, double width, bool desliza) {
    engine::ScrollViewOptions o;
    o.left = left;
    o.top = top;
    o.width = width;
    o.height = Tema::alto_tabs;
    o.horizontalScrollDisabled = !desliza;
    o.verticalScrollDisabled = true;
    o.bounce = false;
    o.backgroundColor = Tema::color::panel;
    auto vista = engine::newScrollView(padre, o);
    vista->name = nombre;
    return vista;
}

}  // namespace Pestanas

/*
 * Builds a scroll view that fills whatever height the visible area leaves below its top.
 */
#include "screens/kit/Paneles.h"

#include <algorithm>

#include "core/limites.h"

namespace kit {

engine::Handle<engine::ScrollView> panelVertical(engine::Group& padre, double arriba,
                                                 const std::string& nombre) {
    engine::ScrollViewOptions o;
    o.left = 0;
    o.top = arriba;
    o.width = engine::contentWidth;
    // A top at or below the visible bottom gives a height of 0, not a negative one.
    o.height = std::max(0.0, limites::bottomRight().y - arriba);
    o.horizontalScrollDisabled = true;
    o.bounce = false;
    o.hideScrollBar = true;
    auto panel = engine::newScrollView(padre, o);
    panel->name = nombre;
    return panel;
}

}  // namespace kit

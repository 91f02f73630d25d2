#pragma once
// Scrolling panels of a screen. A list of rows is the engine's List (engine/core/List.h); this is
// for a panel of free content (a match's events, a line-up).
#include <string>

#include "engine/core/Widgets.h"

namespace kit {

// A vertical panel from content y arriba down to the bottom of the visible area, as wide as the
// content area: no sideways scrolling, no bounce.
engine::Handle<engine::ScrollView> panelVertical(engine::Group& padre, double arriba,
                                                 const std::string& nombre = {});

}  // namespace kit

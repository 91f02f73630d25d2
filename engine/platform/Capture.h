#pragma once
// Pictures of what the app shows: the screen as PNG, a display group as JPEG.
#include <string>

#include "engine/core/Display.h"

namespace engine {

// Draws the current stage at the screen's pixel size and writes it as PNG at path.
bool saveScreenAsPng(const std::string& path);

// Writes the group as a JPEG file into the documents directory, at the screen's pixel density and
// with everything in it, including what lies off screen or scrolled out of a scroll view.
// quality 1..100. False when the name leaves the documents folder, the group
// shows nothing, or the file cannot be written. Empty parts take the background colour.
bool saveGroupAsJpeg(Group& group, const std::string& documentsFileName, int quality,
                     Color background = {0, 0, 0, 1});

}  // namespace engine

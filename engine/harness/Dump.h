#pragma once
// What the display tree shows, object by object, for the harness and tests.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Display.h"

namespace engine::harness {

struct Shown {
    const DisplayObject* object = nullptr;  // valid until the tree changes
    Bounds bounds;                           // content units
    Bounds visiblePart;                      // the part inside the visible area and every clip
    std::optional<Bounds> ink;               // texts: where their glyph lines are drawn
    std::optional<Bounds> clip;              // what the clipping groups above it let through
    double alpha = 1;                        // multiplied through the parents
    bool onScreen = false;
    bool touchable = false;  // a touch there reaches it or a group it is in
    std::string id;          // of the button or switch it belongs to
    std::string layer;       // background, scenes, overlays, alerts (or stage)
    std::string path;        // names of the named groups above it, "/"-separated
};

// Every object that is shown (visible with non-zero alpha through all parents), on screen or not,
// in drawing order, back to front. Groups are not listed: their content is.
std::vector<Shown> shownObjects();

// {"objects": [...]} as described in the README.
std::string dumpJson();

}  // namespace engine::harness

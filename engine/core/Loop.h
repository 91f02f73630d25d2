#pragma once
// What a platform backend drives: the clock, input and the visible area. Implemented by the core;
// called by the SDL platform layer and by tests.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Display.h"
#include "engine/core/Runtime.h"

namespace engine::loop {

// Starts a fresh engine state (empty stage, no scenes or scene registrations, timers, transitions,
// posts, key listeners or alerts; the screen back at 768x1024 pixels). utcStartMs 0 takes the
// system clock.
// Tests call it between cases; runApp calls it once, before setScreenSize.
void reset(std::int64_t utcStartMs = 0);

// Advances the engine clock to t (ms since start): runs posted functions, due timers and transition
// steps in time order. The real-time loop calls it each frame; the harness steps virtual time.
void advanceTo(Millis t);
// Earliest time at which something needs work (none when nothing is scheduled): now when a posted
// function waits, a timer's due time, a delayed transition's start, a running transition's end, the
// next frame of a scroll view in motion.
std::optional<Millis> nextDeadline();

// Input, in content units. The touch goes to the focused object, else front-to-back hit testing
// (see takesTouches) until a handler returns true; a group comes after its children. start and
// timeMs are filled in here. The focus ends with the touch; when its holder is removed mid-touch,
// the rest of that touch goes nowhere. A finger put down on a scroll view that is still coasting
// goes to the view (which stops) before anything inside it.
void dispatchTouch(const TouchEvent& event);
void dispatchKey(const KeyEvent& event);
// The platform's pause and resume (see AppPhase); a phase the app is already in does nothing.
void dispatchAppPhase(AppPhase phase);
// Mouse wheel over pos: the front-most scroll view there that can move that way moves its content
// by (dx, dy) content units (positive dy shows what lies above), stopping hard at its ends.
void dispatchWheel(Point pos, double dx, double dy);

// Recomputed by the platform layer from the screen size (uniform scale that fills the screen).
void setScreenSize(double pixelWidth, double pixelHeight);
double contentScale();  // pixels per content unit
Size screenSize();      // pixels

}  // namespace engine::loop

namespace engine {

// Measurement and image metadata come from the platform layer (fonts, image decoding). Tests may
// install a fake.
class ResourceBackend {
public:
    virtual ~ResourceBackend() = default;
    // Natural size of an image file, none when it cannot be loaded. The path is already resolved
    // and checked to lie inside its folder.
    virtual std::optional<Size> imageSize(const std::string& resolvedPath) = 0;
    // Size of a text object as it will be drawn (wrapping at boxWidth when set).
    virtual Size measureText(const Text& text) = 0;
    // Where its glyphs land, in the text's local box (content units); none when unknown.
    virtual std::optional<Bounds> textInk(const Text&) { return std::nullopt; }
};
void setResourceBackend(ResourceBackend* backend);
ResourceBackend* resourceBackend();

// Resolves an image name inside the resource or documents folder; empty when the name would leave it
// ("..", an absolute path, a NUL byte).
std::string resolveImagePath(const std::string& name, Source source);
void setFolders(const std::string& resources, const std::string& documents);

}  // namespace engine

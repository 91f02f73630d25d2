#pragma once
// What a platform backend drives: the clock, input and the visible area. Implemented by the core;
// called by the SDL platform layer and by tests.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Display.h"
#include "engine/core/ResourceBackend.h"
#include "engine/core/Runtime.h"

namespace engine::loop {

// Starts a fresh engine state (empty stage, no scenes or scene registrations, timers, transitions,
// posts, key listeners or alerts; the screen back at 768x1024 pixels). utcStartMs 0 takes the
// system clock.
// Tests call it between cases; runApp calls it once, before setScreenSize.
void reset(std::int64_t utcStartMs = 0);

// advanceTo and nextDeadline, the clock's side of the loop, come with Runtime.h.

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

#pragma once
// Hooks between the core's modules; not for the app.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Geometry.h"
#include "engine/core/Time.h"

namespace engine {
class DisplayObject;
class Group;
class ScrollView;
struct ScrollViewOptions;
struct KeyEvent;
enum class AppPhase;
}  // namespace engine

namespace engine::detail {

constexpr Millis frameMs = 16;

// Everything aimed at objects of the subtree (timers bound to them, transitions, frame steps, touch
// focus) stops. Runs before the subtree leaves its parent.
void subtreeRemoved(DisplayObject& root);

// A step run at every frame while it returns true; dropped with its owner and counted as busy.
using TickerId = std::uint64_t;
TickerId addTicker(const std::shared_ptr<DisplayObject>& owner, std::function<bool(Millis now)> step);
void removeTicker(TickerId id);
bool tickerActive(TickerId id);

bool transitionActive(TransitionId id);

// Runs after every step of the clock while its owner lives, without keeping the app busy: for
// widgets that follow what moved in the frame (a list building the rows that scrolled near).
using WatcherId = std::uint64_t;
WatcherId addFrameWatcher(const std::shared_ptr<DisplayObject>& owner, std::function<void()> watch);
void removeFrameWatcher(WatcherId id);

// The object that had the touch's focus was removed during the touch.
bool focusLost(int touchId);
void dispatchKeyToListeners(const KeyEvent& event);
void dispatchAppPhase(AppPhase phase);

// What newScrollView does to a fresh view before inserting it; for widgets built on a scroll view.
void setUpScrollView(ScrollView& view, const ScrollViewOptions& options);

void resetDisplay();
void setScreen(double pixelWidth, double pixelHeight);
Size screen();
Group& scenesLayer();

void resetRuntime(std::int64_t utcStartMs);
void resetScenes();
void resetWidgets();

}  // namespace engine::detail

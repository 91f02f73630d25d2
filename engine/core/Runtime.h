#pragma once
// Time, timers, transitions and the event queue of the one event thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Display.h"
#include "engine/core/Time.h"

namespace engine {

// Milliseconds since the run started: real time in normal runs, virtual under the harness and in tests.
Millis nowMs();
// Wall-clock time in milliseconds since the Unix epoch (UTC), on the same clock.
std::int64_t utcNowMs();

// Runs fn on the event thread before the next frame (network completions, service events).
void post(std::function<void()> fn);

// Timers. iterations: 1 = one-shot, 0 = repeat until cancelled. The callback gets the 1-based count.
TimerId timerAfter(Millis delay, std::function<void(int count)> fn, int iterations = 1);
// A timer bound to an object is cancelled when the object, or a group it lies in, is removed; a stale
// owner schedules nothing and returns 0.
TimerId timerAfter(const Handle<DisplayObject>& owner, Millis delay, std::function<void(int count)> fn,
                   int iterations = 1);
void cancelTimer(TimerId id);

enum class Easing { linear, inQuad, outQuad, inOutQuad, inExpo, outExpo, inOutExpo, outBounce, outBack };
double ease(Easing easing, double t);  // t in [0,1] -> progress; ease(e,0)=0, ease(e,1)=1

struct TweenOptions {
    std::optional<double> x, y, xScale, yScale, alpha, rotation;
    Millis time = 500;
    Millis delay = 0;
    Easing easing = Easing::linear;
    std::function<void()> onComplete;  // not called when cancelled
};
// Animates from the current values to the given ones. Removed targets cancel their transitions.
TransitionId transitionTo(const Handle<DisplayObject>& target, TweenOptions options);
// Same, but the target's values are first set to the given ones and animate back to the current ones.
TransitionId transitionFrom(const Handle<DisplayObject>& target, TweenOptions options);
void cancelTransition(TransitionId id);
void cancelTransitions(DisplayObject& target);

// Touch focus: later phases of that touch go to the object wherever the finger moves.
void setFocus(DisplayObject& object, int touchId);
void releaseFocus(int touchId);
DisplayObject* focusOf(int touchId);
// Some touch going on has its focus on the object or on something inside it.
bool touchFocusWithin(const DisplayObject& object);

// Hardware keys ("back" is Escape on the desktop and the Android back key). Phases "down" and "up".
// The latest listener hears a key first.
struct KeyEvent {
    std::string key;
    std::string phase;
};
using KeyListenerId = std::uint64_t;
// A listener that returns true has handled the key; later listeners don't see it.
KeyListenerId addKeyListener(std::function<bool(const KeyEvent&)> listener);
void removeKeyListener(KeyListenerId id);

// The app leaving the foreground (a phone's home button, a minimised window, a hidden browser tab)
// and coming back. A listener hears each change once; a repeated phase is not a change.
enum class AppPhase { paused, resumed };
using PhaseListenerId = std::uint64_t;
PhaseListenerId addPhaseListener(std::function<void(AppPhase)> listener);
void removePhaseListener(PhaseListenerId id);
// Between a pause and the next resume.
bool appPaused();

// Whether the harness may consider the app idle: no transition, one-shot timer, pending post or
// busy service (HTTP requests register themselves through this count).
bool isIdle();
void addBusy(int delta);

// Waiting out the rest of a frame: a service with outside events (network bytes) installs a
// waiter that returns as soon as one arrives, so a transfer finishes in the frame its bytes
// come in. waitForEvents waits at most maxRealMs of real time and says whether the service
// still waits on the outside; without a waiter, or with nothing outstanding, it returns false
// at once and the caller sleeps as before.
void setEventWaiter(std::function<bool(Millis maxRealMs)> waiter);
bool waitForEvents(Millis maxRealMs);

}  // namespace engine

// The clock as a platform backend drives it (see Loop.h).
namespace engine::loop {

// Advances the engine clock to t (ms since start): runs posted functions, due timers and transition
// steps in time order. The real-time loop calls it each frame; the harness steps virtual time.
void advanceTo(Millis t);
// Earliest time at which something needs work (none when nothing is scheduled): now when a posted
// function waits, a timer's due time, a delayed transition's start, a running transition's end, the
// next frame of a scroll view in motion.
std::optional<Millis> nextDeadline();

}  // namespace engine::loop

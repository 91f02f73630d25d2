/*
 * Runs what happens over time on a virtual clock: timers, tweens, tickers, frame watchers and
 * posted functions; it also holds the touch focus and the key and phase listeners. advanceTo moves
 * the clock from one due moment to the next, stepping tweens, timers, tickers and posts at each
 * stop, and runs the watchers once at the end. nextDeadline reports the next such moment. Display
 * objects are held weakly, and subtreeRemoved clears what hangs on a removed subtree. Callbacks
 * may add or cancel entries, so the steps look entries up afresh instead of keeping iterators
 * across a call.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "engine/core/Internal.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// iterations 0 repeats without end; count is the number of firings so far and is passed to fn.
// bound tells a timer that never had an owner from one whose owner is gone, since the weak pointer
// is expired in both.
struct Timer {
    Millis due = 0;
    Millis period = 0;
    int iterations = 1;
    int count = 0;
    std::function<void(int)> fn;
    bool bound = false;
    std::weak_ptr<DisplayObject> owner;
};

// from holds the start values, in the order of props. They are read at the first step after the
// delay, not at creation, so a delayed tween sets out from wherever the object is by then.
struct Tween {
    std::weak_ptr<DisplayObject> target;
    TweenOptions options;
    Millis start = 0;
    bool begun = false;
    double from[6] = {0, 0, 0, 0, 0, 0};
};

// step gets the current time and returns false to end the ticker.
struct Ticker {
    std::weak_ptr<DisplayObject> owner;
    std::function<bool(Millis)> step;
};

struct RuntimeState {
    Millis now = 0;
    std::int64_t utcStart = 0;
    std::map<TimerId, Timer> timers;
    // Ids start at 1, which leaves 0 for "none", and resetRuntime does not wind them back, so an
    // id kept across a reset cannot hit a newer timer. The other id counters follow the same rule.
    TimerId nextTimer = 1;
    std::map<TransitionId, Tween> tweens;
    TransitionId nextTween = 1;
    std::map<detail::TickerId, Ticker> tickers;
    detail::TickerId nextTicker = 1;
    std::map<detail::WatcherId, std::pair<std::weak_ptr<DisplayObject>, std::function<void()>>> watchers;
    detail::WatcherId nextWatcher = 1;
    // When the tickers last stepped; their next frame is due detail::frameMs later.
    Millis lastTick = 0;
    // An expired entry: the holder went away mid-touch; the rest of that touch is dropped.
    std::map<int, std::weak_ptr<DisplayObject>> focus;
    std::vector<std::pair<KeyListenerId, std::function<bool(const KeyEvent&)>>> keys;
    KeyListenerId nextKey = 1;
    std::map<PhaseListenerId, std::function<void(AppPhase)>> phases;
    PhaseListenerId nextPhase = 1;
    bool paused = false;
};

RuntimeState& rt() {
    static RuntimeState s;
    return s;
}

// Posts and the busy count are the only state other threads touch.
std::mutex& postMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& postQueue() {
    static std::vector<std::function<void()>> q;
    return q;
}
std::atomic<int>& busyCount() {
    static std::atomic<int> n{0};
    return n;
}

bool postsPending() {
    std::lock_guard<std::mutex> lock(postMutex());
    return !postQueue().empty();
}

void runPosts() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(postMutex());
        // The swap lets the callbacks run without the lock. One that posts would otherwise wait on
        // a mutex its own thread holds. What it posts stays queued for the next runPosts.
        batch.swap(postQueue());
    }
    for (auto& fn : batch)
        if (fn) fn();
}

// The properties a tween can animate, in TweenOptions order.
std::optional<double> TweenOptions::*const props[6] = {&TweenOptions::x,      &TweenOptions::y,
                                                       &TweenOptions::xScale, &TweenOptions::yScale,
                                                       &TweenOptions::alpha,  &TweenOptions::rotation};
// Index i must name the same property here and in props: stepTweens and transitionFrom pair them
// by index.
double DisplayObject::*const fields[6] = {&DisplayObject::x,      &DisplayObject::y,
                                          &DisplayObject::xScale, &DisplayObject::yScale,
                                          &DisplayObject::alpha,  &DisplayObject::rotation};

// Puts started tweens where they belong at now and erases the finished ones. Completion callbacks
// wait until the walk is over, because they may start or cancel tweens while tw refers into the
// map.
void stepTweens(Millis now) {
    RuntimeState& s = rt();
    std::vector<TransitionId> ids;
    ids.reserve(s.tweens.size());
    for (auto& [id, tw] : s.tweens) ids.push_back(id);
    std::vector<std::function<void()>> done;
    for (TransitionId id : ids) {
        auto it = s.tweens.find(id);
        if (it == s.tweens.end()) continue;
        Tween& tw = it->second;
        std::shared_ptr<DisplayObject> target = tw.target.lock();
        if (!target) {
            s.tweens.erase(it);
            continue;
        }
        if (now < tw.start) continue;
        if (!tw.begun) {
            for (int i = 0; i < 6; ++i) tw.from[i] = (*target).*fields[i];
            tw.begun = true;
        }
        // Progress from 0 to 1; a time of zero or less finishes at once. With start 100 and time
        // 200, now 150 gives 0.25, and under linear easing x going from 10 to 30 stands at 15.
        double p =
            tw.options.time <= 0 ? 1.0 : std::min(1.0, double(now - tw.start) / double(tw.options.time));
        double e = p >= 1.0 ? 1.0 : ease(tw.options.easing, p);
        for (int i = 0; i < 6; ++i) {
            const std::optional<double>& to = tw.options.*props[i];
            if (to) (*target).*fields[i] = tw.from[i] + (*to - tw.from[i]) * e;
        }
        if (p >= 1.0) {
            if (tw.options.onComplete) done.push_back(std::move(tw.options.onComplete));
            s.tweens.erase(it);
        }
    }
    // These tweens have already left the map, so transitionActive is false for them, and
    // cancelling one from here does not hold back its callback.
    for (auto& fn : done) fn();
}

// Fires one timer per round, the earliest due first and the lower id on a tie, then searches again
// because the callback may have changed the map. A timer added with no delay by a callback
// therefore fires in the same pass.
void runDueTimers(Millis now) {
    RuntimeState& s = rt();
    while (true) {
        auto best = s.timers.end();
        for (auto it = s.timers.begin(); it != s.timers.end(); ++it)
            if (it->second.due <= now && (best == s.timers.end() || it->second.due < best->second.due))
                best = it;
        if (best == s.timers.end()) return;
        Timer& t = best->second;
        std::shared_ptr<DisplayObject> owner;
        if (t.bound) {
            // The lock keeps the owner alive until its callback has returned.
            owner = t.owner.lock();
            if (!owner) {
                s.timers.erase(best);
                continue;
            }
        }
        int count = ++t.count;
        // Copied, and the entry updated or erased before the call: a callback may cancel its own
        // timer, which would destroy the function while it runs.
        std::function<void(int)> fn = t.fn;
        // With iterations 3 the third firing erases the entry. Otherwise the next due time counts
        // from the old one and not from now, so the rhythm does not drift.
        if (t.iterations != 0 && count >= t.iterations)
            s.timers.erase(best);
        else
            t.due += t.period;
        if (fn) fn(count);
    }
}

// Nothing here tests whether a frame is due: each call is one. Tickers thus also step when
// advanceTo stops for a timer, and the next frame is counted from that moment. A ticker added
// during the walk waits for the next call.
void stepTickers(Millis now) {
    RuntimeState& s = rt();
    if (s.tickers.empty()) return;
    s.lastTick = now;
    std::vector<detail::TickerId> ids;
    for (auto& [id, tk] : s.tickers) ids.push_back(id);
    for (detail::TickerId id : ids) {
        auto it = s.tickers.find(id);
        if (it == s.tickers.end()) continue;
        std::shared_ptr<DisplayObject> owner = it->second.owner.lock();
        if (!owner) {
            s.tickers.erase(it);
            continue;
        }
        std::function<bool(Millis)> step = it->second.step;
        bool more = step(now);
        // Erased by id, because step may have removed its own entry and left the iterator
        // dangling.
        if (!more) s.tickers.erase(id);
    }
}

// Watchers only follow the clock: they add no deadline to earliestDue and do not keep isIdle from
// being true.
void runWatchers() {
    RuntimeState& s = rt();
    if (s.watchers.empty()) return;
    std::vector<detail::WatcherId> ids;
    for (auto& [id, w] : s.watchers) ids.push_back(id);
    for (detail::WatcherId id : ids) {
        auto it = s.watchers.find(id);
        if (it == s.watchers.end()) continue;
        if (it->second.first.expired()) {
            s.watchers.erase(it);
            continue;
        }
        std::function<void()> watch = it->second.second;
        watch();
    }
}

// Also sweeps out bound timers whose owner has died. Timers without an owner stay.
void cancelTimersIf(const std::unordered_set<const DisplayObject*>& gone) {
    RuntimeState& s = rt();
    for (auto it = s.timers.begin(); it != s.timers.end();) {
        bool drop = false;
        if (it->second.bound) {
            auto o = it->second.owner.lock();
            drop = !o || gone.count(o.get());
        }
        it = drop ? s.timers.erase(it) : std::next(it);
    }
}

void collect(const DisplayObject& o, std::unordered_set<const DisplayObject*>& out) {
    out.insert(&o);
    if (o.kind() == Kind::group)
        for (auto& c : static_cast<const Group&>(o).children()) collect(*c, out);
}

}  // namespace

// ---- Clock and posts

Millis nowMs() { return rt().now; }
// Moves only when the virtual clock does; the system clock is read at most once, in resetRuntime.
std::int64_t utcNowMs() { return rt().utcStart + rt().now; }

// Can be called from another thread; fn runs on the thread that calls advanceTo.
void post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postMutex());
    postQueue().push_back(std::move(fn));
}

// ---- Timers

TimerId timerAfter(Millis delay, std::function<void(int count)> fn, int iterations) {
    RuntimeState& s = rt();
    Timer t;
    // A zero period would make a repeating timer fire forever within one step.
    t.period = std::max<Millis>(delay, iterations == 1 ? 0 : 1);
    // A negative delay counts as none. Negative iterations become 0 below, which means repeating
    // without end.
    t.due = s.now + std::max<Millis>(delay, 0);
    t.iterations = std::max(iterations, 0);
    t.fn = std::move(fn);
    TimerId id = s.nextTimer++;
    s.timers.emplace(id, std::move(t));
    return id;
}

TimerId timerAfter(const Handle<DisplayObject>& owner, Millis delay, std::function<void(int count)> fn,
                   int iterations) {
    std::shared_ptr<DisplayObject> o = owner.lock();
    // fn is dropped uncalled. No timer has the id 0, so cancelling it does nothing.
    if (!o) return 0;
    TimerId id = timerAfter(delay, std::move(fn), iterations);
    Timer& t = rt().timers.at(id);
    t.bound = true;
    t.owner = o;
    return id;
}

void cancelTimer(TimerId id) { rt().timers.erase(id); }

// ---- Easing (Penner's curves)

double ease(Easing easing, double t) {
    // Exact ends, whatever rounding the curve's formula does.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (easing) {
        case Easing::linear:
            return t;
        case Easing::inQuad:
            return t * t;
        case Easing::outQuad:
            return t * (2 - t);
        case Easing::inOutQuad:
            // Two parabolas that meet at t = 0.5, where both give 0.5.
            return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Easing::inExpo:
            return t == 0 ? 0 : std::pow(2.0, 10 * (t - 1));
        case Easing::outExpo:
            return t == 1 ? 1 : 1 - std::pow(2.0, -10 * t);
        case Easing::inOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5 ? 0.5 * std::pow(2.0, 20 * t - 10) : 1 - 0.5 * std::pow(2.0, -20 * t + 10);
        case Easing::outBounce: {
            // n is d squared, so the first arc reaches 1 at t = 1 / d. Each later arc is shifted
            // to its own lowest point, 0.75, 0.9375 and 0.984375, and climbs back to 1 at its end.
            const double n = 7.5625, d = 2.75;
            if (t < 1 / d) return n * t * t;
            if (t < 2 / d) {
                t -= 1.5 / d;
                return n * t * t + 0.75;
            }
            if (t < 2.5 / d) {
                t -= 2.25 / d;
                return n * t * t + 0.9375;
            }
            t -= 2.625 / d;
            return n * t * t + 0.984375;
        }
        case Easing::outBack: {
            // Goes past 1 before settling: t = 0.5 already gives about 1.088. A tween using it
            // overshoots its target, alpha included.
            const double s = 1.70158;
            double u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
    }
    return t;
}

// ---- Transitions

TransitionId transitionTo(const Handle<DisplayObject>& target, TweenOptions options) {
    std::shared_ptr<DisplayObject> o = target.lock();
    if (!o) return 0;
    RuntimeState& s = rt();
    Tween tw;
    tw.target = o;
    tw.start = s.now + std::max<Millis>(options.delay, 0);
    tw.options = std::move(options);
    TransitionId id = s.nextTween++;
    s.tweens.emplace(id, std::move(tw));
    return id;
}

TransitionId transitionFrom(const Handle<DisplayObject>& target, TweenOptions options) {
    std::shared_ptr<DisplayObject> o = target.lock();
    if (!o) return 0;
    // Swap: the object jumps to the given values now and animates back to where it was.
    for (int i = 0; i < 6; ++i) {
        // given refers into this function's own copy of the options. With x at 100 and 20 given, x
        // jumps to 20 at once, even when there is a delay, and 100 becomes the tween's end.
        std::optional<double>& given = options.*props[i];
        if (!given) continue;
        double current = (*o).*fields[i];
        (*o).*fields[i] = *given;
        given = current;
    }
    return transitionTo(target, std::move(options));
}

// The object stays where the last step left it, and onComplete is not called.
void cancelTransition(TransitionId id) { rt().tweens.erase(id); }

void cancelTransitions(DisplayObject& target) {
    auto& tweens = rt().tweens;
    for (auto it = tweens.begin(); it != tweens.end();) {
        auto o = it->second.target.lock();
        it = (!o || o.get() == &target) ? tweens.erase(it) : std::next(it);
    }
}

// ---- Focus and keys

void setFocus(DisplayObject& object, int touchId) {
    std::weak_ptr<DisplayObject> w = object.weak_from_this();
    // An object that no shared_ptr owns yields an expired pointer. Stored, it would read as a
    // holder that went away mid-touch.
    if (w.expired()) return;
    rt().focus[touchId] = w;
}

void releaseFocus(int touchId) { rt().focus.erase(touchId); }

// Null stands both for no focus and for a holder that is gone; focusLost tells the two apart. The
// pointer does not keep the object alive.
DisplayObject* focusOf(int touchId) {
    auto it = rt().focus.find(touchId);
    if (it == rt().focus.end()) return nullptr;
    return it->second.lock().get();
}

bool touchFocusWithin(const DisplayObject& object) {
    for (const auto& [id, holder] : rt().focus) {
        std::shared_ptr<DisplayObject> h = holder.lock();
        // Climbs from the holder towards the root, so the object itself counts as well as anything
        // nested in it.
        for (const DisplayObject* p = h.get(); p; p = p->parent()) {
            if (p == &object) return true;
        }
    }
    return false;
}

KeyListenerId addKeyListener(std::function<bool(const KeyEvent&)> listener) {
    KeyListenerId id = rt().nextKey++;
    rt().keys.emplace_back(id, std::move(listener));
    return id;
}

void removeKeyListener(KeyListenerId id) {
    auto& keys = rt().keys;
    for (auto it = keys.begin(); it != keys.end(); ++it)
        if (it->first == id) {
            keys.erase(it);
            return;
        }
}

PhaseListenerId addPhaseListener(std::function<void(AppPhase)> listener) {
    PhaseListenerId id = rt().nextPhase++;
    rt().phases.emplace(id, std::move(listener));
    return id;
}

void removePhaseListener(PhaseListenerId id) { rt().phases.erase(id); }

bool appPaused() { return rt().paused; }

// ---- Idle

bool isIdle() {
    RuntimeState& s = rt();
    if (!s.tweens.empty() || !s.tickers.empty() || busyCount() > 0 || postsPending()) return false;
    // Timers that repeat without end are left out, or an app with one would never be idle.
    for (auto& [id, t] : s.timers)
        if (t.iterations != 0) return false;
    return true;
}

void addBusy(int delta) {
    int now = busyCount().fetch_add(delta) + delta;
    // Left at -1, the count would read 0 after the next start, and isIdle would miss that work.
    if (now < 0) busyCount() = 0;
}

// Kept apart from the resettable state: the service installs it once, for the whole process.
std::function<bool(Millis)>& eventWaiter() {
    static std::function<bool(Millis)> w;
    return w;
}

void setEventWaiter(std::function<bool(Millis maxRealMs)> waiter) { eventWaiter() = std::move(waiter); }

bool waitForEvents(Millis maxRealMs) {
    // False at once when no waiter is installed.
    return eventWaiter() && eventWaiter()(std::max<Millis>(0, maxRealMs));
}

// ---- Internal hooks

namespace detail {

// Needs root still alive, since it walks the tree and compares addresses. Timers, tweens and
// tickers go without any callback. Focus entries are emptied rather than erased, so that focusLost
// reports them until releaseFocus. Watchers are not touched: runWatchers drops them once their
// owner has expired.
void subtreeRemoved(DisplayObject& root) {
    std::unordered_set<const DisplayObject*> gone;
    collect(root, gone);
    RuntimeState& s = rt();
    cancelTimersIf(gone);
    for (auto it = s.tweens.begin(); it != s.tweens.end();) {
        auto o = it->second.target.lock();
        it = (!o || gone.count(o.get())) ? s.tweens.erase(it) : std::next(it);
    }
    for (auto it = s.tickers.begin(); it != s.tickers.end();) {
        auto o = it->second.owner.lock();
        it = (!o || gone.count(o.get())) ? s.tickers.erase(it) : std::next(it);
    }
    for (auto& [id, w] : s.focus) {
        auto o = w.lock();
        if (o && gone.count(o.get())) w.reset();
    }
}

TickerId addTicker(const std::shared_ptr<DisplayObject>& owner, std::function<bool(Millis)> step) {
    RuntimeState& s = rt();
    // lastTick stands still while there are no tickers. Left old, it would make the first frame
    // overdue instead of due frameMs from now.
    if (s.tickers.empty()) s.lastTick = s.now;
    TickerId id = s.nextTicker++;
    s.tickers.emplace(id, Ticker{owner, std::move(step)});
    return id;
}

bool transitionActive(TransitionId id) { return id != 0 && rt().tweens.count(id) > 0; }

bool focusLost(int touchId) {
    auto it = rt().focus.find(touchId);
    return it != rt().focus.end() && it->second.expired();
}

void dispatchAppPhase(AppPhase phase) {
    const bool paused = phase == AppPhase::paused;
    if (rt().paused == paused) return;
    // Set before the listeners run, so appPaused already gives them the new phase, and a listener
    // that sends the same phase again has no effect.
    rt().paused = paused;
    std::vector<PhaseListenerId> ids;
    for (auto& [id, fn] : rt().phases) ids.push_back(id);
    for (PhaseListenerId id : ids) {
        auto it = rt().phases.find(id);
        if (it == rt().phases.end()) continue;  // removed by an earlier listener
        auto fn = it->second;
        fn(phase);
    }
}

void dispatchKeyToListeners(const KeyEvent& event) {
    // The latest listener first: what opened last answers the back key first.
    std::vector<KeyListenerId> ids;
    for (auto& k : rt().keys) ids.push_back(k.first);
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        // A copy, because a listener that removes itself or adds another changes the vector that
        // holds the function.
        std::function<bool(const KeyEvent&)> fn;
        for (auto& k : rt().keys)
            if (k.first == *id) fn = k.second;
        if (fn && fn(event)) return;  // a listener removed by an earlier one is skipped
    }
}

void removeTicker(TickerId id) { rt().tickers.erase(id); }

WatcherId addFrameWatcher(const std::shared_ptr<DisplayObject>& owner, std::function<void()> watch) {
    RuntimeState& s = rt();
    WatcherId id = s.nextWatcher++;
    s.watchers.emplace(id, std::make_pair(std::weak_ptr<DisplayObject>(owner), std::move(watch)));
    return id;
}

void removeFrameWatcher(WatcherId id) { rt().watchers.erase(id); }

bool tickerActive(TickerId id) { return id != 0 && rt().tickers.count(id) > 0; }

void resetRuntime(std::int64_t utcStartMs) {
    RuntimeState& s = rt();
    if (utcStartMs == 0)
        utcStartMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // Moved out first: destroying callbacks may release objects whose destructors look at the state.
    auto timers = std::move(s.timers);
    auto tweens = std::move(s.tweens);
    auto tickers = std::move(s.tickers);
    auto keys = std::move(s.keys);
    auto watchers = std::move(s.watchers);
    auto phases = std::move(s.phases);
    // A moved-from container is not promised to be empty, hence the clears. The old callbacks are
    // destroyed with the locals at the end of the function, when the state is already fresh.
    s.phases.clear();
    s.paused = false;
    s.watchers.clear();
    s.timers.clear();
    s.tweens.clear();
    s.tickers.clear();
    s.keys.clear();
    s.focus.clear();
    s.now = 0;
    s.lastTick = 0;
    s.utcStart = utcStartMs;
    {
        std::lock_guard<std::mutex> lock(postMutex());
        postQueue().clear();
    }
    busyCount() = 0;
}

}  // namespace detail

// ---- The loop's clock

namespace loop {
namespace {

// The earliest moment something is due: a timer, the end (or the start) of a transition, the next
// frame of the tickers.
std::optional<Millis> earliestDue(const RuntimeState& s) {
    std::optional<Millis> next;
    auto consider = [&](Millis m) {
        if (!next || m < *next) next = m;
    };
    for (auto& [id, tm] : s.timers) consider(tm.due);
    // A waiting tween with start 100 and time 200 is due at 100, to take its start values, and
    // then at 300. Between the two it asks for no stop and moves along with whatever other stops
    // there are.
    for (auto& [id, tw] : s.tweens) consider(tw.begun || tw.start <= s.now ? tw.start + tw.options.time : tw.start);
    if (!s.tickers.empty()) consider(s.lastTick + detail::frameMs);
    return next;
}

}  // namespace

// Stops at each due moment so that callbacks see their own time in nowMs: with timers at 30 and
// 50, advanceTo(100) fires them at 30 and 50, then leaves the clock at 100. A t in the past counts
// as now.
void advanceTo(Millis t) {
    RuntimeState& s = rt();
    if (t < s.now) t = s.now;
    // Runs first so that what the posts schedule up to t still happens in this call.
    runPosts();
    for (long guard = 0;; ++guard) {
        const std::optional<Millis> next = earliestDue(s);
        if (!next || *next > t) break;
        if (guard > 1000000) {
            log("engine: timers keep firing without time passing");
            break;
        }
        // An overdue entry, such as a tween with a negative time, must not pull the clock back.
        s.now = std::max(s.now, *next);
        stepTweens(s.now);
        runDueTimers(s.now);
        stepTickers(s.now);
        runPosts();
    }
    s.now = t;
    // Brings tweens and tickers to t itself, which may lie past the last stop. A timer that one of
    // their callbacks makes due at t waits for the next call.
    stepTweens(s.now);
    stepTickers(s.now);
    // Once per call, after the movement, so watchers see where things ended up and not the stops
    // on the way.
    runWatchers();
    runPosts();
}

// Nothing means no post, timer, tween or ticker is waiting. A waiting post or an overdue entry
// gives the current time, never an earlier one.
std::optional<Millis> nextDeadline() {
    RuntimeState& s = rt();
    if (postsPending()) return s.now;
    std::optional<Millis> next = earliestDue(s);
    if (next && *next < s.now) next = s.now;
    return next;
}

}  // namespace loop
}  // namespace engine

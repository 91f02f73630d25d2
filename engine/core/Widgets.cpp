/*
 * Buttons, scroll views, switches, spinners and alerts are built here as groups of display objects
 * that react to touches. A widget that accepts a touch takes the focus for its id, remembers that
 * id, and gives the focus back before it runs the caller's release or press callback. A scroll
 * view moves its content by one means at a time, be it a drag, a ticker-driven fling or a tween,
 * and stops the old one before the next begins. A touch can pass from a button to a scroll view
 * through handOverTo and takeFocus. Open alerts sit in one shared list whose records finishAlert
 * takes out.
 */
#include "engine/core/Widgets.h"

#include <cmath>

#include "engine/core/Internal.h"

namespace engine {
namespace {

constexpr double pi = 3.14159265358979323846;

bool inside(const DisplayObject& o, Point p) { return o.contentBounds().contains(p); }

// The focus may have moved on by now, as when takeFocus gives the touch to a scroll view, so it is
// released only if this object still holds it.
void releaseIfHeld(DisplayObject& o, int touchId) {
    if (focusOf(touchId) == &o) releaseFocus(touchId);
}

Handle<DisplayObject> asHandle(const std::shared_ptr<DisplayObject>& o) { return Handle<DisplayObject>(o); }

}  // namespace

// ---- Button

bool Button::pressed() const { return pressed_; }

void Button::setPressed(bool p) {
    // The state is recorded before the image check, so pressed() is right even for a button with
    // no pressed image.
    pressed_ = p;
    Image* over = pressedImage.get();
    Image* normal = normalImage.get();
    if (!over) return;  // without a pressed image the normal one stays
    over->isVisible = p;
    if (normal) normal->isVisible = !p;
}

void Button::setEnabled(bool enabled) {
    touchEnabled = enabled;
    if (!enabled) {
        // Dropping the focus and the id together means the rest of this touch matches nothing,
        // even if the button is enabled again before the finger lifts.
        if (touchId_ >= 0) releaseIfHeld(*this, touchId_);
        touchId_ = -1;
        setPressed(false);
    }
}

bool buttonTouch(Button& b, const TouchEvent& e) {
    if (!b.touchEnabled) return false;
    // A callback may remove the button from its parent; this reference keeps it alive until the
    // function returns.
    std::shared_ptr<DisplayObject> keep = b.shared_from_this();
    if (b.onEvent) {
        // Called through a copy, because the handler may replace onEvent while it runs. Returning
        // true skips all handling below, so the handler must leave the pressed look and the focus
        // in order, as takeFocus does with its cancelled phase.
        auto fn = b.onEvent;
        if (fn(b, e)) return true;
    }
    switch (e.phase) {
        case TouchPhase::began:
            b.touchId_ = e.id;
            b.setPressed(true);
            setFocus(b, e.id);
            break;
        case TouchPhase::moved:
            // The look follows the finger: sliding off the button clears it and sliding back
            // restores it, while the touch stays with the button.
            if (b.touchId_ == e.id) b.setPressed(inside(b, e.pos));
            break;
        case TouchPhase::ended: {
            if (b.touchId_ != e.id) break;
            // The hit test, the reset and the focus release all come before onRelease, so a
            // callback that disables or removes the button, or opens an alert, finds no touch
            // still pending.
            bool in = inside(b, e.pos);
            b.touchId_ = -1;
            b.setPressed(false);
            releaseIfHeld(b, e.id);
            if (in && b.onRelease) {
                auto fn = b.onRelease;
                fn(b, e);
            }
            break;
        }
        case TouchPhase::cancelled:
            if (b.touchId_ != e.id) break;
            b.touchId_ = -1;
            b.setPressed(false);
            releaseIfHeld(b, e.id);
            break;
    }
    return true;
}

Handle<Button> newButton(Group& parent, const ButtonOptions& o) {
    auto b = std::make_shared<Button>();
    b->id = o.id;
    b->x = o.x;
    b->y = o.y;
    b->onRelease = o.onRelease;
    b->onEvent = o.onEvent;
    // An empty file name gives a null handle, which setPressed checks for. The given size is used
    // only when both width and height are positive; otherwise the image loads without one.
    auto load = [&](const std::string& file) -> Handle<Image> {
        if (file.empty()) return {};
        if (o.width > 0 && o.height > 0) return newImageRect(*b, file, o.width, o.height, o.source);
        return newImage(*b, file, o.source);
    };
    // The normal image goes in first so that the pressed one is drawn over it.
    b->normalImage = load(o.defaultFile);
    b->pressedImage = load(o.overFile);
    if (Image* over = b->pressedImage.get()) over->isVisible = false;
    b->setTouchHandler(
        [](DisplayObject& self, const TouchEvent& e) { return buttonTouch(static_cast<Button&>(self), e); });
    parent.insert(b);
    return b;
}

// ---- Scroll view

struct ScrollView::State {
    ScrollViewOptions opt;
    std::shared_ptr<Group> content;
    Handle<RectShape> background;
    bool locked = false;
    // Least extents for the scroll range; minContentPosition takes the larger of these and the
    // content's real box.
    double scrollW = 0, scrollH = 0;
    int touchId = -1;
    // contentStart is the position before the elastic mapping, so it can lie further past an end
    // than the content appears to.
    Point touchStart, contentStart;
    // Times and finger positions of the current touch, oldest first, from which end() works out
    // the release speed.
    std::vector<std::pair<Millis, Point>> samples;
    // Keeps its value after a tween has run out, so a non-zero id does not prove that something is
    // still moving.
    TransitionId anim = 0;
    detail::TickerId ticker = 0;
    struct Motion {
        bool active = false;
        bool over = false;  // past an end, braking before the bounce back
        // Start position, start speed in units per ms and decay time in ms of one exponential
        // slowdown that began at t0.
        double p0 = 0, v0 = 0, tau = 0;
        Millis t0 = 0;
    };
    Motion mx, my;
};

namespace {

// A fling travels its start speed times this in total: 1 unit per ms carries the content 325
// units.
constexpr double flingTau = 325;     // ms: how fast a fling's speed decays
constexpr double overshootTau = 60;  // ms: braking past an end
// Slower releases leave the content where it is; at this speed a fling would cover only 6.5 units.
constexpr double minFlingSpeed = 0.02;  // units per ms
constexpr Millis bounceBackMs = 350;
constexpr Millis velocityWindowMs = 100;
constexpr double rubberFactor = 0.55;

// Elastic overscroll: the further the finger goes past an end, the less the content follows.
double rubber(double excess, double dim) {
    // Keeps the divisions below defined for a view of zero size. In a view 400 high, a pull of 100
    // past the end shows as about 48 and one of 400 as about 142; the result nears 400 but does
    // not reach it.
    dim = std::max(dim, 1.0);
    return dim * (1 - 1 / (excess * rubberFactor / dim + 1));
}
double unrubber(double shown, double dim) {
    dim = std::max(dim, 1.0);
    // The inverse of rubber() divides by zero when shown equals dim, so shown is capped just below
    // it.
    shown = std::min(shown, dim * 0.999);
    return dim / rubberFactor * (1 / (1 - shown / dim) - 1);
}
// Maps a raw position to the one displayed: unchanged inside lo to hi, elastic outside with
// bounce, and pinned to the end without it.
double shape(double raw, double lo, double hi, bool bounce, double dim) {
    if (raw > hi) return bounce ? hi + rubber(raw - hi, dim) : hi;
    if (raw < lo) return bounce ? lo - rubber(lo - raw, dim) : lo;
    return raw;
}
double unshape(double shown, double lo, double hi, double dim) {
    if (shown > hi) return hi + unrubber(shown - hi, dim);
    if (shown < lo) return lo - unrubber(lo - shown, dim);
    return shown;
}

}  // namespace

// The friend through which the file's free functions and handlers reach a view's private state.
struct ScrollAccess {
    static ScrollView::State& st(ScrollView& v) { return *v.state_; }

    static bool hOn(ScrollView& v) { return !st(v).opt.horizontalScrollDisabled; }
    static bool vOn(ScrollView& v) { return !st(v).opt.verticalScrollDisabled; }

    static void stopMotion(ScrollView& v) {
        ScrollView::State& s = st(v);
        // Both drivers write the content's position, so both are stopped and their ids cleared
        // before a drag, a jump or a new tween takes over.
        if (s.anim) cancelTransition(s.anim);
        s.anim = 0;
        if (s.ticker) detail::removeTicker(s.ticker);
        s.ticker = 0;
        s.mx = {};
        s.my = {};
    }

    static void returnToRange(ScrollView& v) {
        ScrollView::State& s = st(v);
        Point mn = v.minContentPosition();
        Group& c = *s.content;
        // The clamp needs mn to be no greater than 0, which minContentPosition guarantees. Only an
        // axis that is out of range is put in the tween, so the other one is left alone.
        double tx = std::clamp(c.x, mn.x, 0.0), ty = std::clamp(c.y, mn.y, 0.0);
        if (tx == c.x && ty == c.y) return;
        if (s.anim) cancelTransition(s.anim);
        TweenOptions tween;
        if (tx != c.x) tween.x = tx;
        if (ty != c.y) tween.y = ty;
        tween.time = bounceBackMs;
        tween.easing = Easing::outQuad;
        s.anim = transitionTo(asHandle(s.content), std::move(tween));
    }

    static void begin(ScrollView& v, const TouchEvent& e) {
        ScrollView::State& s = st(v);
        // Touching a moving view catches it: the fling or bounce stops first, so the position read
        // below is the one the finger holds.
        stopMotion(v);
        Point mn = v.minContentPosition();
        Size dim = v.viewSize();
        s.touchId = e.id;
        s.touchStart = e.pos;
        // Content caught past an end is converted back to its raw position. Without this, the
        // first drag would apply the elastic mapping a second time and the content would jump.
        s.contentStart = {unshape(s.content->x, mn.x, 0, dim.width), unshape(s.content->y, mn.y, 0, dim.height)};
        s.samples.assign(1, {nowMs(), e.pos});
        setFocus(v, e.id);
    }

    static void drag(ScrollView& v, const TouchEvent& e) {
        ScrollView::State& s = st(v);
        Millis now = nowMs();
        s.samples.push_back({now, e.pos});
        // Old samples go, but two always stay, so the list remains short however long the drag
        // lasts.
        while (s.samples.size() > 2 && s.samples.front().first < now - velocityWindowMs)
            s.samples.erase(s.samples.begin());
        Point mn = v.minContentPosition();
        Size dim = v.viewSize();
        bool bounce = s.opt.bounce;
        // The position comes from the whole distance since the touch began, not from the previous
        // event, so errors do not add up. With contentStart.y at -100 and the finger moved from
        // 300 to 250, the raw y is -150.
        if (hOn(v))
            s.content->x = shape(s.contentStart.x + e.pos.x - s.touchStart.x, mn.x, 0, bounce, dim.width);
        if (vOn(v))
            s.content->y = shape(s.contentStart.y + e.pos.y - s.touchStart.y, mn.y, 0, bounce, dim.height);
    }

    static void end(ScrollView& v, const TouchEvent& e) {
        ScrollView::State& s = st(v);
        Millis now = nowMs();
        s.touchId = -1;
        releaseIfHeld(v, e.id);
        Point vel{0, 0};
        if (e.phase == TouchPhase::ended) {
            // The release point counts as a sample too. A finger that rested for longer than the
            // window before lifting leaves only this one inside it, so the speed stays zero and no
            // fling starts.
            s.samples.push_back({now, e.pos});
            const auto* first = &s.samples.back();
            // Finds the oldest sample inside the window; speed is distance over time from there to
            // the release. Moving 30 units in 60 ms gives 0.5 units per ms. A cancelled touch
            // skips this and keeps zero speed.
            for (auto& smp : s.samples)
                if (smp.first >= now - velocityWindowMs) {
                    first = &smp;
                    break;
                }
            const auto& last = s.samples.back();
            if (last.first > first->first) {
                double dt = double(last.first - first->first);
                vel = {(last.second.x - first->second.x) / dt, (last.second.y - first->second.y) / dt};
            }
        }
        s.samples.clear();
        Point mn = v.minContentPosition();
        const Group& c = *s.content;
        // Content let go past an end springs back at once, whatever its speed; a fling starts only
        // from inside the range.
        bool over = c.x > 0 || c.x < mn.x || c.y > 0 || c.y < mn.y;
        if (over) {
            returnToRange(v);
            return;
        }
        // A disabled axis gets zero speed, which fling() treats as too slow to start.
        fling(v, hOn(v) ? vel.x : 0, vOn(v) ? vel.y : 0);
    }

    static void fling(ScrollView& v, double vx, double vy) {
        ScrollView::State& s = st(v);
        Millis now = nowMs();
        auto start = [&](ScrollView::State::Motion& m, double p, double vel) {
            // Each axis is reset first, so one that is too slow stays inactive while the other
            // flings.
            m = {};
            if (std::abs(vel) < minFlingSpeed) return;
            m.active = true;
            m.p0 = p;
            m.v0 = vel;
            m.tau = flingTau;
            m.t0 = now;
        };
        start(s.mx, s.content->x, vx);
        start(s.my, s.content->y, vy);
        if (!s.mx.active && !s.my.active) return;
        // The ticker's callback holds the view weakly, so a running fling does not itself keep a
        // removed view alive.
        std::weak_ptr<DisplayObject> weak = v.weak_from_this();
        s.ticker = detail::addTicker(v.shared_from_this(), [weak](Millis t) {
            auto self = std::static_pointer_cast<ScrollView>(weak.lock());
            return self && step(*self, t);
        });
    }

    // One frame of a fling: exponential decay, exact for any step length.
    static bool step(ScrollView& v, Millis now) {
        ScrollView::State& s = st(v);
        Point mn = v.minContentPosition();
        Size dim = v.viewSize();
        bool any = false, bounceBack = false;
        auto axis = [&](ScrollView::State::Motion& m, double& pos, double lo, double size) {
            if (!m.active) return;
            // Position and speed are computed from the time since t0, not from the last frame. At
            // a start speed of 1, after 325 ms the decay is about 0.37, so some 205 units are
            // covered and 120 remain.
            double decay = std::exp(-double(now - m.t0) / m.tau);
            double p = m.p0 + m.v0 * m.tau * (1 - decay);
            double vel = m.v0 * decay;
            double remaining = std::abs(m.v0 * m.tau * decay);
            if (!m.over) {
                if (p > 0 || p < lo) {
                    double edge = p > 0 ? 0 : lo;
                    // Without bounce the axis stops dead at the end it crossed.
                    if (!s.opt.bounce) {
                        pos = edge;
                        m.active = false;
                        return;
                    }
                    // Past the end: brake hard from here, then spring back.
                    m.over = true;
                    // The curve restarts from the current point and speed with the shorter decay
                    // time, so the motion stays continuous. Crossing at 1 unit per ms leaves at
                    // most 60 raw units to go. p0 stays raw; only what is written to pos is
                    // shaped.
                    m.p0 = p;
                    m.v0 = vel;
                    m.t0 = now;
                    m.tau = overshootTau;
                    pos = shape(p, lo, 0, true, size);
                    any = true;
                    return;
                }
                if (remaining < 0.5) {
                    // With under half a unit left the content is put at its exact resting place,
                    // clamped because that last bit may cross an end.
                    pos = std::clamp(m.p0 + m.v0 * m.tau, lo, 0.0);
                    m.active = false;
                    return;
                }
                pos = p;
                any = true;
                return;
            }
            pos = shape(p, lo, 0, true, size);
            // With overshootTau at 60 the speed test is met first: at 0.02 units per ms there are
            // still 1.2 units left.
            if (remaining < 0.5 || std::abs(vel) < minFlingSpeed) {
                m.active = false;
                bounceBack = true;
            } else {
                any = true;
            }
        };
        axis(s.mx, s.content->x, mn.x, dim.width);
        axis(s.my, s.content->y, mn.y, dim.height);
        // The tween takes over from here, so both motions are dropped, including a fling still
        // running on the other axis, and the ticker ends. Otherwise ticker and tween could write
        // the same position.
        if (bounceBack) {
            s.mx = {};
            s.my = {};
            any = false;
            returnToRange(v);
        }
        // The callback is about to return false, so the id is cleared now and stopMotion will not
        // try to remove a finished ticker.
        if (!any) s.ticker = 0;
        return any;
    }

    static bool touch(ScrollView& v, const TouchEvent& e) {
        ScrollView::State& s = st(v);
        std::shared_ptr<DisplayObject> keep = v.shared_from_this();
        if (s.opt.listener) {
            // The listener runs before the view's own handling and even when the view is locked.
            // It may lock the view itself, which the checks below then see.
            auto fn = s.opt.listener;
            fn(v, e);
        }
        switch (e.phase) {
            case TouchPhase::began:
                if (!s.locked) begin(v, e);
                break;
            case TouchPhase::moved:
                // Moves from another finger are ignored; the finger whose began came last is the
                // one that scrolls.
                if (s.touchId == e.id && !s.locked) drag(v, e);
                break;
            case TouchPhase::ended:
            case TouchPhase::cancelled:
                if (s.touchId == e.id) end(v, e);
                break;
        }
        return true;
    }
};

ScrollView::ScrollView() : state_(std::make_unique<State>()) {
    clip = true;
    state_->content = std::make_shared<Group>();
    state_->content->name = "content";
    insert(state_->content);
}

// Defined here because unique_ptr needs the complete State type to destroy it, and the header only
// declares that type.
ScrollView::~ScrollView() = default;

Group& ScrollView::content() { return *state_->content; }

void ScrollView::setIsLocked(bool locked) {
    State& s = *state_;
    s.locked = locked;
    if (!locked) return;
    // Locking ends any motion and lets go of the touch, leaving the content where it is at that
    // moment. Unlocking only clears the flag, so scrolling resumes with the next touch that
    // begins.
    ScrollAccess::stopMotion(*this);
    if (s.touchId >= 0) releaseIfHeld(*this, s.touchId);
    s.touchId = -1;
}

bool ScrollView::isLocked() const { return state_->locked; }

void ScrollView::scrollToPosition(double x, double y, Millis time) {
    ScrollAccess::stopMotion(*this);
    State& s = *state_;
    // The target is a content position and is not clamped here, so showing what lies 200 units
    // down takes y = -200. The lock is not consulted either.
    if (time <= 0) {
        s.content->x = x;
        s.content->y = y;
        return;
    }
    TweenOptions tween;
    tween.x = x;
    tween.y = y;
    tween.time = time;
    tween.easing = Easing::outQuad;
    s.anim = transitionTo(asHandle(s.content), std::move(tween));
}

Point ScrollView::contentPosition() const { return {state_->content->x, state_->content->y}; }

void ScrollView::takeFocus(const TouchEvent& event) {
    State& s = *state_;
    if (s.locked) return;
    std::shared_ptr<DisplayObject> keep = shared_from_this();
    DisplayObject* current = focusOf(event.id);
    if (current && current != this) {
        std::shared_ptr<DisplayObject> holder = current->shared_from_this();
        // The focus is released before the holder hears of the cancel, so its own releaseIfHeld
        // finds nothing to release. For a button made with handOverTo, the cancelled phase passes
        // through onEvent, which returns false for it, and then clears the pressed look.
        releaseFocus(event.id);
        TouchEvent cancel = event;
        cancel.phase = TouchPhase::cancelled;
        if (holder->hasTouchHandler()) {
            TouchHandler h = holder->touchHandler();
            h(*holder, cancel);
        }
    }
    // Dragging starts from the finger's present position, so the distance already moved on the
    // child does not make the content jump.
    ScrollAccess::begin(*this, event);
    // The listener sees a handed-over touch start here, so it always gets a began before the moves.
    if (s.opt.listener) {
        TouchEvent began = event;
        began.phase = TouchPhase::began;
        auto fn = s.opt.listener;
        fn(*this, began);
    }
}

void ScrollView::setScrollHeight(double h) { state_->scrollH = h; }
void ScrollView::setScrollWidth(double w) { state_->scrollW = w; }
Size ScrollView::viewSize() const { return clipSize; }

Point ScrollView::minContentPosition() const {
    Bounds ext = state_->content->localBox();
    double totalW = std::max(ext.right(), state_->scrollW);
    double totalH = std::max(ext.bottom(), state_->scrollH);
    // Content 1000 wide in a view of 640 gives -360. Content that fits gives 0, not a positive
    // value, so the range is never inverted and the clamps on it stay valid.
    return {std::min(0.0, clipSize.width - totalW), std::min(0.0, clipSize.height - totalH)};
}

void ScrollView::scrollBy(double dx, double dy) {
    if (state_->locked) return;
    // A fling or tween left running would overwrite the new position on its next frame.
    ScrollAccess::stopMotion(*this);
    Point mn = minContentPosition();
    Group& c = *state_->content;
    if (!state_->opt.horizontalScrollDisabled) c.x = std::clamp(c.x + dx, mn.x, 0.0);
    if (!state_->opt.verticalScrollDisabled) c.y = std::clamp(c.y + dy, mn.y, 0.0);
}

bool ScrollView::moving() const {
    const State& s = *state_;
    // The ids may be those of finished work, so the ticker and the transition are asked whether
    // they are still active.
    return s.touchId >= 0 || detail::tickerActive(s.ticker) || detail::transitionActive(s.anim);
}

const ScrollViewOptions& ScrollView::options() const { return state_->opt; }

void detail::setUpScrollView(ScrollView& v, const ScrollViewOptions& o) {
    ScrollView::State& s = ScrollAccess::st(v);
    s.opt = o;
    v.x = o.left;
    v.y = o.top;
    v.clipSize = {o.width, o.height};
    if (o.backgroundColor) {
        // The background belongs to the view, not to the content, so it stays put while rows
        // scroll. The constructor has already inserted the content, hence the move to the back.
        s.background = newRect(v, o.width / 2, o.height / 2, o.width, o.height);
        s.background->fillColor = *o.backgroundColor;
        v.toBack(*s.background);
    }
    v.setTouchHandler(
        [](DisplayObject& self, const TouchEvent& e) { return ScrollAccess::touch(static_cast<ScrollView&>(self), e); });
}

Handle<ScrollView> newScrollView(Group& parent, const ScrollViewOptions& o) {
    auto v = std::make_shared<ScrollView>();
    detail::setUpScrollView(*v, o);
    parent.insert(v);
    return v;
}

bool movedBeyond(const TouchEvent& e, Axis axis, double distance) {
    // Measured from where the touch began, and strictly greater: exactly 10 units does not pass a
    // distance of 10. For Axis::any the larger of the two counts, not the diagonal, so 8 across
    // and 8 down is still 8.
    double dx = std::abs(e.pos.x - e.start.x), dy = std::abs(e.pos.y - e.start.y);
    switch (axis) {
        case Axis::horizontal:
            return dx > distance;
        case Axis::vertical:
            return dy > distance;
        case Axis::any:
            return std::max(dx, dy) > distance;
    }
    return false;
}

std::function<bool(Button&, const TouchEvent&)> handOverTo(const Handle<ScrollView>& view, Axis axis,
                                                           double distance) {
    return [view, axis, distance](Button&, const TouchEvent& e) {
        if (e.phase != TouchPhase::moved || !movedBeyond(e, axis, distance)) return false;
        std::shared_ptr<ScrollView> v = view.lock();
        // If the view is gone, locked or off the stage, the button keeps the touch and carries on
        // as usual.
        if (!v || v->isLocked() || !v->onStage()) return false;
        v->takeFocus(e);
        return true;
    };
}

// ---- Switch

namespace {
void showFrame(Switch& s) {
    if (Sprite* sp = s.sprite.get()) sp->frame = s.isOn() ? 2 : 1;
}
}  // namespace

void Switch::setState(bool on, bool fireEvent) {
    if (on && style == SwitchStyle::radio && parent()) {
        // Only direct children of the same parent are searched. The others are switched off
        // without their onPress being called, so a caller hears only from the button that was
        // turned on.
        for (auto& c : parent()->children()) {
            auto* other = dynamic_cast<Switch*>(c.get());
            if (!other || other == this || other->style != SwitchStyle::radio || !other->on_) continue;
            other->on_ = false;
            showFrame(*other);
        }
    }
    on_ = on;
    showFrame(*this);
    if (fireEvent && onPress) {
        // Runs last, when this switch and its siblings already show their new state, and through a
        // copy in case the callback replaces onPress.
        auto fn = onPress;
        fn(*this);
    }
}

bool switchTouch(Switch& sw, const TouchEvent& e) {
    if (!sw.touchEnabled) return false;
    std::shared_ptr<DisplayObject> keep = sw.shared_from_this();
    switch (e.phase) {
        case TouchPhase::began:
            sw.touchId_ = e.id;
            setFocus(sw, e.id);
            break;
        case TouchPhase::moved:
            break;
        case TouchPhase::ended:
            if (sw.touchId_ != e.id) break;
            sw.touchId_ = -1;
            releaseIfHeld(sw, e.id);
            // Lifting outside changes nothing. A checkbox toggles, while a radio button can only
            // be turned on by touch; pressing one that is already on still fires onPress.
            if (inside(sw, e.pos)) sw.setState(sw.style == SwitchStyle::radio ? true : !sw.isOn(), true);
            break;
        case TouchPhase::cancelled:
            sw.touchId_ = -1;
            releaseIfHeld(sw, e.id);
            break;
    }
    return true;
}

Handle<Switch> newSwitch(Group& parent, const SwitchOptions& o) {
    auto sw = std::make_shared<Switch>();
    sw->id = o.id;
    sw->style = o.style;
    sw->x = o.x;
    sw->y = o.y;
    sw->sprite = newSprite(*sw, o.sheet, o.initialOn ? 2 : 1, o.width, o.height);
    sw->setState(o.initialOn);  // not yet in a group: leaves the other radio buttons alone
    sw->onPress = o.onPress;
    sw->setTouchHandler(
        [](DisplayObject& self, const TouchEvent& e) { return switchTouch(static_cast<Switch&>(self), e); });
    parent.insert(sw);
    return sw;
}

// ---- Spinner

void Spinner::start() {
    // A second start() would otherwise leave the first timer running with its id lost, so stop()
    // could not cancel it.
    if (timer_) return;
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    // The angle follows the clock, so a late frame does not slow the turn down.
    timer_ = timerAfter(
        asHandle(shared_from_this()), 33,
        [weak](int) {
            auto self = std::static_pointer_cast<Spinner>(weak.lock());
            if (!self) return;
            // One turn takes 1000 ms: at 250 ms into the second the angle is 90 degrees. All
            // running spinners share the clock and so turn in step.
            if (Group* w = self->wheel.get()) w->rotation = double(nowMs() % 1000) * 0.36;
        },
        0);
}

void Spinner::stop() {
    if (timer_) cancelTimer(timer_);
    timer_ = 0;
}

Handle<Spinner> newSpinner(Group& parent, double x, double y, double width, double height) {
    auto sp = std::make_shared<Spinner>();
    sp->x = x;
    sp->y = y;
    sp->wheel = newGroup(*sp);
    Group& wheel = *sp->wheel;
    if (!newImageRect(wheel, "images/spinner.png", width, height)) {
        // For a 40 by 40 spinner r is 17, and the arc below lies between radii 14.5 and 19.5. The
        // lower limit of 4 keeps the inner radius positive for tiny sizes.
        double r = std::max(4.0, std::min(width, height) / 2 - 3);
        auto ring = newCircle(wheel, 0, 0, r);
        ring->fillColor = {0, 0, 0, 0};
        ring->strokeColor = {0.8f, 0.8f, 0.8f, 0.35f};
        ring->strokeWidth = 5;
        // A quarter arc that shows the turn.
        std::vector<Point> arc;
        for (int a = -90; a <= 0; a += 5)
            arc.push_back({(r + 2.5) * std::cos(a * pi / 180), (r + 2.5) * std::sin(a * pi / 180)});
        // The inner edge is walked backwards so that the points form one closed outline without
        // crossing.
        for (int a = 0; a >= -90; a -= 5)
            arc.push_back({(r - 2.5) * std::cos(a * pi / 180), (r - 2.5) * std::sin(a * pi / 180)});
        auto poly = newPolygon(wheel, 0, 0, arc);
        poly->fillColor = {1, 1, 1, 0.9f};
        // The quarter arc spans only one side of the centre in x and in y, so the middle of its
        // box is not the point it must turn about.
        Bounds box = poly->localBox();
        // Anchor at the vertices' origin, the ring's centre.
        poly->anchorX = box.width > 0 ? -box.x / box.width : 0.5;
        poly->anchorY = box.height > 0 ? -box.y / box.height : 0.5;
    }
    parent.insert(sp);
    return sp;
}

// ---- Alerts

namespace {

struct AlertRecord {
    AlertId id = 0;
    Handle<Group> group;
    std::function<void(int)> completion;
    // The number of buttons really shown, after showAlert has filled in or trimmed the labels.
    int buttons = 0;
};

struct AlertState {
    std::vector<AlertRecord> alerts;  // the last is the front-most
    AlertId next = 1;
};

AlertState& alertState() {
    static AlertState s;
    return s;
}

void finishAlert(AlertId id, int button) {
    auto& v = alertState().alerts;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->id != id) continue;
        // The record leaves the list before the group is removed and the completion runs. The
        // completion may show or cancel alerts, which changes this vector, and the same alert
        // cannot finish twice. An unknown id does nothing.
        AlertRecord rec = std::move(*it);
        v.erase(it);
        if (auto g = rec.group.lock()) g->removeSelf();
        if (rec.completion) rec.completion(button);
        return;
    }
}

const Color alertBlue{0.0f, 0.48f, 1.0f, 1};

}  // namespace

namespace {

// The title above the message, both centred on cx and wrapped at width; placed once the panel's
// height is known.
struct AlertTexts {
    Handle<Text> title, message;
    double titleH = 0, messageH = 0;
    double gap() const { return titleH > 0 && messageH > 0 ? 12 : 0; }
    double height() const { return titleH + gap() + messageH; }
    // Texts are placed by their centres. With top 100, a title 30 high and a message 50 high, the
    // title lands at 115 and the message at 167.
    void placeBelow(double top) {
        if (title) title->y = top + titleH / 2;
        if (message) message->y = top + titleH + (titleH > 0 ? 12 : 0) + messageH / 2;
    }
};

AlertTexts alertTexts(Group& g, const std::string& title, const std::string& message, double cx, double width) {
    AlertTexts t;
    if (!title.empty()) {
        t.title = newText(g, {.text = title,
                              .x = cx,
                              .width = width,
                              .font = "Helvetica-Bold",
                              .fontSize = 26,
                              .align = Align::center,
                              .color = {0, 0, 0, 1}});
        t.titleH = t.title->size().height;
    }
    if (!message.empty()) {
        t.message = newText(
            g, {.text = message, .x = cx, .width = width, .fontSize = 22, .align = Align::center, .color = {0.2f, 0.2f, 0.2f, 1}});
        t.messageH = t.message->size().height;
    }
    return t;
}

// A button's touch: a light grey while the finger is on it, the alert's end when it lifts there.
bool alertButtonTouch(AlertId id, int index, DisplayObject& self, const TouchEvent& e) {
    auto& r = static_cast<RectShape&>(self);
    switch (e.phase) {
        case TouchPhase::began:
            setFocus(self, e.id);
            r.fillColor.a = 0.15f;
            break;
        case TouchPhase::moved:
            r.fillColor.a = inside(self, e.pos) ? 0.15f : 0;
            break;
        case TouchPhase::ended:
            r.fillColor.a = 0;
            releaseIfHeld(self, e.id);
            // This removes the alert's group, and the touched rectangle with it, so it comes after
            // the last use of r and self's focus.
            if (inside(self, e.pos)) finishAlert(id, index);
            break;
        case TouchPhase::cancelled:
            r.fillColor.a = 0;
            releaseIfHeld(self, e.id);
            break;
    }
    return true;
}

// Button index (from 1) of n in the row (or the stack, for three) that starts at buttonsTop: the
// rule that parts it from the one before, its touch area and its label.
void alertButton(Group& g, AlertId id, int index, int n, const std::string& label, double cx, double panelW,
                 double buttonsTop, double buttonH) {
    const bool stacked = n == 3;
    const int i = index - 1;
    // Two buttons on a panel 560 wide centred at 320 are 280 wide each, with centres at 180 and
    // 460. Three are stacked at full width, the third centred 2.5 button heights below buttonsTop.
    const double bw = stacked ? panelW : panelW / n;
    const double bx = stacked ? cx : cx - panelW / 2 + bw * (i + 0.5);
    const double by = buttonsTop + buttonH * ((stacked ? i : 0) + 0.5);
    if (i > 0) {
        auto rule = stacked ? newLine(g, cx - panelW / 2, by - buttonH / 2, cx + panelW / 2, by - buttonH / 2)
                            : newLine(g, bx - bw / 2, buttonsTop, bx - bw / 2, buttonsTop + buttonH);
        rule->strokeColor = {0.8f, 0.8f, 0.8f, 1};
    }
    auto hit = newRect(g, bx, by, bw, buttonH);
    hit->fillColor = {0.5f, 0.5f, 0.5f, 0};
    hit->name = "alert button " + std::to_string(index);
    hit->setTouchHandler(
        [id, index](DisplayObject& self, const TouchEvent& e) { return alertButtonTouch(id, index, self, e); });
    newText(g, {.text = label, .x = bx, .y = by, .fontSize = 24, .color = alertBlue});
}

}  // namespace

AlertId showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                  std::function<void(int button)> completion) {
    AlertState& s = alertState();
    std::vector<std::string> labels = buttons;
    if (labels.empty()) labels.push_back("OK");
    // Labels past the third are dropped, so the completion never gets an index above 3.
    if (labels.size() > 3) labels.resize(3);
    AlertId id = s.next++;

    Group& g = *newGroup(alertLayer());
    Handle<Group> group(std::static_pointer_cast<Group>(g.shared_from_this()));
    g.name = "alert";
    Bounds area = visibleArea();
    const double cx = area.x + area.width / 2, cy = area.y + area.height / 2;

    // Modal: the dim layer takes every touch that misses the panel's buttons.
    auto dim = newRect(g, contentWidth / 2, contentHeight / 2, contentWidth, contentHeight);
    dim->fillColor = {0, 0, 0, 0.4f};
    dim->setTouchHandler([](DisplayObject&, const TouchEvent&) { return true; });

    const double panelW = std::min(560.0, area.width - 80);
    const double pad = 28, buttonH = 76;
    // The panel has to be created before the texts to lie beneath them, but its height depends on
    // theirs; 100 only holds the place until panelH is known.
    auto panel = newRoundedRect(g, cx, cy, panelW, 100, 18);
    panel->fillColor = {0.97f, 0.97f, 0.97f, 1};
    AlertTexts texts = alertTexts(g, title, message, cx, panelW - 48);

    const int n = static_cast<int>(labels.size());
    const int rows = n == 3 ? 3 : 1;
    // A title of 30 and a message of 50 with their gap make 92, so the panel is 224 high with one
    // row of buttons and 376 with three.
    const double panelH = pad + texts.height() + pad + rows * buttonH;
    const double top = cy - panelH / 2;
    panel->height = panelH;
    texts.placeBelow(top + pad);

    const double buttonsTop = top + pad + texts.height() + pad;
    auto rule = newLine(g, cx - panelW / 2, buttonsTop, cx + panelW / 2, buttonsTop);
    rule->strokeColor = {0.8f, 0.8f, 0.8f, 1};
    for (int i = 0; i < n; ++i) alertButton(g, id, i + 1, n, labels[i], cx, panelW, buttonsTop, buttonH);
    s.alerts.push_back({id, group, std::move(completion), n});
    return id;
}

void cancelAlert(AlertId id) { finishAlert(id, 0); }

bool alertShowing() { return !alertState().alerts.empty(); }

bool pressAlertButton(int index) {
    auto& v = alertState().alerts;
    if (v.empty()) return false;
    const AlertRecord& front = v.back();
    // Checked against the count of the front-most alert, so an index it does not have leaves it
    // open.
    if (index < 1 || index > front.buttons) return false;
    finishAlert(front.id, index);
    return true;
}

namespace detail {

void resetWidgets() {
    // The records are moved out so that the list is already empty when their callbacks are
    // destroyed at the end of the function. Completions are not called, and the id counter runs
    // on, so an old id cannot match a later alert.
    auto old = std::move(alertState().alerts);
    alertState().alerts.clear();
}

}  // namespace detail
}  // namespace engine

#include "engine/core/Loop.h"

#include <map>
#include <vector>

#include "engine/core/Internal.h"
#include "engine/core/Widgets.h"

namespace engine {
namespace {

struct InputState {
    std::map<int, Point> starts;  // where each finger went down
};

InputState& input() {
    static InputState s;
    return s;
}

// Whether a visible part of o covers p (for groups that are hit only where they draw).
bool covers(const DisplayObject& o, const Transform& parent, Point p) {
    if (!o.isVisible || o.alpha <= 0) return false;
    Transform t = parent * o.localTransform();
    if (!t.invertible()) return false;
    Point local = t.inverse().apply(p);
    if (o.kind() != Kind::group) return o.localBox().contains(local);
    const auto& g = static_cast<const Group&>(o);
    if (g.clip && !Bounds{0, 0, g.clipSize.width, g.clipSize.height}.contains(local)) return false;
    for (auto& c : g.children())
        if (covers(*c, t, p)) return true;
    return false;
}

// Front to back: a group's children come before the group itself.
void hitCandidates(const std::shared_ptr<DisplayObject>& o, const Transform& parent, Point p,
                   std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (!o->isVisible || o->alpha <= 0 || !o->touchEnabled) return;
    Transform t = parent * o->localTransform();
    if (!t.invertible()) return;
    Point local = t.inverse().apply(p);
    if (o->kind() == Kind::group) {
        const auto& g = static_cast<const Group&>(*o);
        if (g.clip && !Bounds{0, 0, g.clipSize.width, g.clipSize.height}.contains(local)) return;
        const auto& kids = g.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) hitCandidates(*it, t, p, out);
        if (!o->hasTouchHandler()) return;
        bool hit = g.hitTestable ? g.localBox().contains(local) : false;
        if (!hit && !g.hitTestable)
            for (auto& c : kids)
                if (covers(*c, t, p)) {
                    hit = true;
                    break;
                }
        if (hit) out.push_back(o);
        return;
    }
    if (o->hasTouchHandler() && o->localBox().contains(local)) out.push_back(o);
}

bool insideCoastingView(const DisplayObject& o) {
    for (const Group* g = o.parent(); g; g = g->parent())
        if (auto* v = dynamic_cast<const ScrollView*>(g); v && v->moving() && !v->isLocked()) return true;
    return false;
}

std::vector<std::shared_ptr<DisplayObject>> candidatesAt(Point p) {
    std::vector<std::shared_ptr<DisplayObject>> out;
    Group& root = stage();
    hitCandidates(root.shared_from_this(), Transform{}, p, out);
    return out;
}

}  // namespace

namespace loop {

void reset(std::int64_t utcStartMs) {
    detail::resetScenes();
    detail::resetWidgets();
    detail::resetRuntime(utcStartMs);
    input() = InputState{};
    detail::resetDisplay();
}

void dispatchTouch(const TouchEvent& event) {
    TouchEvent e = event;
    e.timeMs = nowMs();
    InputState& in = input();
    if (e.phase == TouchPhase::began) {
        in.starts[e.id] = e.pos;
        e.start = e.pos;
    } else if (auto it = in.starts.find(e.id); it != in.starts.end()) {
        e.start = it->second;
    }
    const bool last = e.phase == TouchPhase::ended || e.phase == TouchPhase::cancelled;

    // A new touch never inherits the focus of an earlier one with the same id.
    if (e.phase == TouchPhase::began) releaseFocus(e.id);

    std::shared_ptr<DisplayObject> holder;
    if (e.phase != TouchPhase::began)
        if (DisplayObject* f = focusOf(e.id)) holder = f->shared_from_this();

    if (holder) {
        if (holder->onStage() && holder->hasTouchHandler()) {
            TouchHandler h = holder->touchHandler();
            h(*holder, e);
        } else {
            releaseFocus(e.id);
        }
    } else if (!detail::focusLost(e.id)) {  // the holder went away: the rest of that touch is dropped
        auto candidates = candidatesAt(e.pos);
        // A finger put on a list that is still coasting stops it, as on a phone, instead of
        // pressing the row that happens to pass under it.
        // Only when the list is what the finger touches: anything in front of it (an alert, an
        // overlay) takes the touch as usual.
        std::shared_ptr<DisplayObject> coasting;
        if (e.phase == TouchPhase::began)
            for (auto& c : candidates) {
                if (auto* v = dynamic_cast<ScrollView*>(c.get()); v && v->moving() && !v->isLocked()) {
                    coasting = c;
                    break;
                }
                if (takesTouches(*c) && !insideCoastingView(*c)) break;
            }
        if (coasting) {
            TouchHandler h = coasting->touchHandler();
            h(*coasting, e);
        } else {
            for (auto& c : candidates) {
                if (!takesTouches(*c)) continue;  // an earlier handler may have changed things
                TouchHandler h = c->touchHandler();
                if (h(*c, e)) break;
            }
        }
    }
    if (last) {
        releaseFocus(e.id);
        in.starts.erase(e.id);
    }
}

void dispatchKey(const KeyEvent& event) { detail::dispatchKeyToListeners(event); }

void dispatchAppPhase(AppPhase phase) { detail::dispatchAppPhase(phase); }

void dispatchWheel(Point pos, double dx, double dy) {
    for (auto& c : candidatesAt(pos)) {
        auto* view = dynamic_cast<ScrollView*>(c.get());
        if (!view || view->isLocked() || !takesTouches(*view)) continue;
        const ScrollViewOptions& o = view->options();
        double mx = o.horizontalScrollDisabled ? 0 : dx;
        double my = o.verticalScrollDisabled ? 0 : dy;
        if (mx == 0 && my == 0) continue;
        view->scrollBy(mx, my);
        return;
    }
}

void setScreenSize(double pixelWidth, double pixelHeight) { detail::setScreen(pixelWidth, pixelHeight); }

double contentScale() {
    Size s = detail::screen();
    if (!(s.width > 0) || !(s.height > 0)) return 1;
    return std::max(s.width / contentWidth, s.height / contentHeight);
}

Size screenSize() { return detail::screen(); }

}  // namespace loop
}  // namespace engine

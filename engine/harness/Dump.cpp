/*
 * Walks the display tree depth first and records each shown leaf with its bounds, clip, alpha and
 * touch state resolved through its parents, then writes those records as JSON. Walk::visit passes
 * the inherited state down as parameters and appends to one shared vector, so records come out in
 * drawing order. dumpJson reads further fields through the object pointers in the records, so the
 * tree must not change between the walk and the output. Values are rounded only when written; the
 * records keep full precision.
 */
#include "engine/harness/Dump.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Widgets.h"

namespace engine::harness {
namespace {

// Overlap with some area on both axes; a line without height or width counts when it lies inside.
bool overlaps(const Bounds& b, const Bounds& a) {
    // An extent with size is tested strictly: 100 to 110 against an area from 0 to 100 does not
    // overlap. One without size is tested inclusively, so a line at exactly 100 does.
    auto axis = [](double lo, double size, double alo, double asize) {
        if (size <= 0) return lo >= alo && lo <= alo + asize;
        return lo < alo + asize && lo + size > alo;
    };
    return a.width > 0 && a.height > 0 && axis(b.x, b.width, a.x, a.width) && axis(b.y, b.height, a.y, a.height);
}

struct Walk {
    std::vector<Shown>& out;
    Bounds area;

    // Recurses into groups and records leaves. Inherited state arrives as parameters, so a change
    // made for one branch never reaches its siblings. Depth is 0 for the stage and 1 for its
    // direct children.
    void visit(const DisplayObject& o, const Transform& parent, double parentAlpha, const std::optional<Bounds>& clip,
               bool enabled, bool handler, const std::string& id, const std::string& layer, const std::string& path,
               int depth) {
        // Returning here drops the whole subtree, so nothing below a hidden or fully transparent
        // group is listed.
        if (!o.isVisible || o.alpha <= 0) return;
        const double alpha = parentAlpha * o.alpha;
        const Transform t = parent * o.localTransform();
        // One disabled ancestor is enough to block touches, while one handler anywhere on the way
        // down is enough to receive them. A plain label inside a group with a handler is therefore
        // touchable.
        enabled = enabled && o.touchEnabled;
        handler = handler || o.hasTouchHandler();
        if (o.kind() == Kind::group) {
            const auto& g = static_cast<const Group&>(o);
            std::optional<Bounds> inner = clip;
            // Nested clips only narrow: the group's clip box is brought into content units and cut
            // with what the outer groups let through.
            if (g.clip) {
                Bounds c = t.applyBox({0, 0, g.clipSize.width, g.clipSize.height});
                inner = inner ? inner->intersected(c) : c;
            }
            // The innermost button or switch wins, as its id replaces the inherited one for
            // everything below it.
            std::string innerId = id;
            if (auto* b = dynamic_cast<const Button*>(&g)) innerId = b->id;
            if (auto* s = dynamic_cast<const Switch*>(&g)) innerId = s->id;
            // The layer is the name of the stage's direct child and stays fixed further down.
            std::string innerLayer = depth == 1 ? g.name : layer;
            std::string innerPath = path;
            if (!g.name.empty()) innerPath += (innerPath.empty() ? "" : "/") + g.name;
            for (const auto& c : g.children())
                visit(*c, t, alpha, inner, enabled, handler, innerId, innerLayer, innerPath, depth + 1);
            return;
        }
        Shown s;
        s.object = &o;
        s.bounds = t.applyBox(o.localBox());
        if (o.kind() == Kind::text) s.ink = t.applyBox(static_cast<const Text&>(o).inkBox());
        s.clip = clip;
        // Narrowing by the clip means that an item scrolled out of its clipping group counts as
        // off screen even where the screen itself would have room for it.
        Bounds shownArea = clip ? area.intersected(*clip) : area;
        s.onScreen = overlaps(s.bounds, shownArea);
        s.visiblePart = s.onScreen ? s.bounds.intersected(shownArea) : Bounds{};
        // Capped only here, so factors above 1 still multiply through on the way down.
        s.alpha = std::min(1.0, alpha);
        s.touchable = enabled && handler;
        s.id = id;
        s.layer = depth == 1 ? "stage" : layer;
        s.path = path;
        out.push_back(std::move(s));
    }
};

const char* kindName(Kind k) {
    switch (k) {
        case Kind::group: return "group";
        case Kind::image: return "image";
        case Kind::sprite: return "sprite";
        case Kind::rect: return "rect";
        case Kind::roundedRect: return "roundedRect";
        case Kind::circle: return "circle";
        case Kind::polygon: return "polygon";
        case Kind::line: return "line";
        case Kind::text: return "text";
    }
    return "unknown";
}

// Rounds to hundredths: 12.346 gives 12.35, and -0.004 gives 0.
double rounded(double v) {
    double r = std::round(v * 100) / 100;
    return r == 0 ? 0 : r;  // no "-0"
}

nlohmann::ordered_json colour(const Color& c) {
    return nlohmann::ordered_json::array({rounded(c.r), rounded(c.g), rounded(c.b), rounded(c.a)});
}

nlohmann::ordered_json box(const Bounds& b) {
    return nlohmann::ordered_json::array({rounded(b.x), rounded(b.y), rounded(b.width), rounded(b.height)});
}

nlohmann::ordered_json orNull(const std::string& s) { return s.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(s); }

}  // namespace

std::vector<Shown> shownObjects() {
    std::vector<Shown> out;
    Walk walk{out, visibleArea()};
    walk.visit(stage(), Transform{}, 1.0, std::nullopt, true, false, "", "stage", "", 0);
    return out;
}

std::string dumpJson() {
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (const Shown& s : shownObjects()) {
        const DisplayObject& o = *s.object;
        nlohmann::ordered_json j;
        j["kind"] = kindName(o.kind());
        // Set to null first, so both keys exist for every kind and keep their place in the ordered
        // object when a case below fills them.
        j["text"] = nullptr;
        j["image"] = nullptr;
        j["x"] = rounded(s.bounds.x);
        j["y"] = rounded(s.bounds.y);
        j["width"] = rounded(s.bounds.width);
        j["height"] = rounded(s.bounds.height);
        j["alpha"] = rounded(s.alpha);
        j["onScreen"] = s.onScreen;
        j["touchable"] = s.touchable;
        // The object's own handler only, whereas touchable also counts those of the groups above
        // it.
        j["handler"] = o.hasTouchHandler();
        j["name"] = orNull(o.name);
        j["id"] = orNull(s.id);
        j["layer"] = s.layer;
        j["path"] = s.path;
        switch (o.kind()) {
            case Kind::text: {
                const auto& t = static_cast<const Text&>(o);
                j["text"] = t.text;
                j["font"] = t.font;
                j["fontSize"] = rounded(t.fontSize);
                j["align"] = t.align == Align::center ? "center" : t.align == Align::right ? "right" : "left";
                j["boxWidth"] = rounded(t.boxWidth);
                // A word wider than the box is broken inside it, which the layout checks look for.
                if (t.boxWidth > 0) j["widestWord"] = rounded(widestWord(t));
                j["color"] = colour(t.color);
                if (s.ink) j["ink"] = box(*s.ink);
                break;
            }
            case Kind::image: {
                const auto& i = static_cast<const Image&>(o);
                j["image"] = i.path;
                j["source"] = i.source == Source::documents ? "documents" : "resources";
                break;
            }
            case Kind::sprite: {
                const auto& sp = static_cast<const Sprite&>(o);
                j["image"] = sp.sheet.path;
                j["source"] = sp.sheet.source == Source::documents ? "documents" : "resources";
                j["frame"] = sp.frame;
                break;
            }
            default:
                if (auto* shape = dynamic_cast<const Shape*>(&o)) {
                    if (o.kind() != Kind::line) j["fill"] = colour(shape->fillColor);
                    if (shape->strokeWidth > 0) {
                        j["stroke"] = colour(shape->strokeColor);
                        j["strokeWidth"] = rounded(shape->strokeWidth);
                    }
                }
                if (o.kind() == Kind::polygon)
                    j["vertices"] = static_cast<const PolygonShape&>(o).vertices.size();
                break;
        }
        // Left out when nothing clips the object, unlike name and id, which are written as null.
        if (s.clip) j["clip"] = box(*s.clip);
        objects.push_back(std::move(j));
    }
    nlohmann::ordered_json root;
    root["objects"] = std::move(objects);
    return root.dump(1);
}

}  // namespace engine::harness

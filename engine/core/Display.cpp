/*
 * Builds and edits the display tree and answers where its objects lie, how big they are and
 * whether they can be seen or touched. The factories check any image file, fill in a new object
 * and pass it to adopt, which inserts it in the parent and returns a Handle. Group::insert and
 * Group::remove keep the children lists and the parent_ pointers in step, and position and
 * visibility queries then walk parent_ upwards. The stage, its layers and the screen size sit in
 * one shared DisplayState; the layer accessors build the stage on first use.
 */
#include "engine/core/Display.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Internal.h"

namespace engine {
namespace {

constexpr double pi = 3.14159265358979323846;

// stage owns the layers; the raw pointers beside it are valid only while the stage still holds
// those groups, so they must be replaced together with it.
struct DisplayState {
    std::shared_ptr<Group> stage;
    Group* background = nullptr;
    Group* scenes = nullptr;
    Group* overlays = nullptr;
    Group* alerts = nullptr;
    double screenW = contentWidth, screenH = contentHeight;
};

// A function-local static is constructed on first call, so the state is ready even when other
// static initialisers use it.
DisplayState& state() {
    static DisplayState s;
    return s;
}

std::uint64_t& serialCounter() {
    static std::uint64_t n = 0;
    return n;
}

// The returned pointer stays valid after the local shared_ptr goes, because insert gave the stage
// a share in the layer.
Group* makeLayer(Group& stage, const char* name) {
    auto layer = std::make_shared<Group>();
    layer->name = name;
    stage.insert(layer);
    return layer.get();
}

void buildStage() {
    DisplayState& s = state();
    // While alerts is null, Group::insert skips its rule about staying below the alert layer, so
    // the four layers below are simply appended in call order.
    s.alerts = nullptr;
    s.stage = std::make_shared<Group>();
    s.stage->name = "stage";
    s.background = makeLayer(*s.stage, "background");
    s.scenes = makeLayer(*s.stage, "scenes");
    s.overlays = makeLayer(*s.stage, "overlays");
    s.alerts = makeLayer(*s.stage, "alerts");
}

// Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx): "ñ" takes two bytes
// but counts once. Both ends are byte offsets, and to may lie past the end of the string.
std::size_t codePoints(const std::string& s, std::size_t from, std::size_t to) {
    std::size_t n = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    return n;
}

// Without a platform backend (logic tests): a rough width per character, words wrapped at the box.
Size estimateText(const Text& t) {
    const double charW = 0.55 * t.fontSize, lineH = 1.2 * t.fontSize;
    double widest = 0;
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = t.text.find('\n', start);
        if (end == std::string::npos) end = t.text.size();
        if (t.boxWidth <= 0) {
            widest = std::max(widest, codePoints(t.text, start, end) * charW);
            ++lines;
        } else {
            double lineW = 0;
            // Starts at one so that a blank line between two newlines still takes up height.
            int paragraphLines = 1;
            std::size_t i = start;
            while (i < end) {
                std::size_t sp = t.text.find(' ', i);
                // A space found beyond end belongs to a later paragraph, so the word stops at the
                // newline instead.
                if (sp == std::string::npos || sp > end) sp = end;
                double wordW = codePoints(t.text, i, sp) * charW;
                double withWord = lineW == 0 ? wordW : lineW + charW + wordW;
                // A word is moved down only when the line already holds something. A single word
                // wider than the box keeps its own line unbroken, so widest can exceed boxWidth.
                if (lineW > 0 && withWord > t.boxWidth) {
                    widest = std::max(widest, lineW);
                    ++paragraphLines;
                    lineW = wordW;
                } else {
                    lineW = withWord;
                }
                i = sp + 1;
            }
            widest = std::max(widest, lineW);
            lines += paragraphLines;
        }
        // Testing after the paragraph is counted gives an empty text one line, and a text ending
        // in a newline one more empty line.
        if (end >= t.text.size()) break;
        start = end + 1;
    }
    return {widest, lines * lineH};
}

// Reads the 8-byte signature, the first chunk's length and type, then width at byte 16 and height
// at byte 20. A file that is too short or not PNG gives a zero Size, not nullopt: it exists and
// counts as loadable, with its size unknown.
std::optional<Size> pngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return Size{};
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(sig, sig + 8, h) || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR")
        return Size{};
    // PNG numbers are big-endian: bytes 0, 0, 3, 0 give 768. Widening to uint32 before the shift
    // keeps a high top byte out of int's sign bit.
    auto be = [&](int at) {
        return double((std::uint32_t(h[at]) << 24) | (std::uint32_t(h[at + 1]) << 16) |
                      (std::uint32_t(h[at + 2]) << 8) | std::uint32_t(h[at + 3]));
    };
    return Size{be(16), be(20)};
}

// Natural size of a checked file. Without a backend: the file must exist; PNG headers give the size.
std::optional<Size> imageSizeOf(const std::string& file) {
    if (file.empty()) return std::nullopt;
    if (ResourceBackend* b = resourceBackend()) return b->imageSize(file);
    // The error_code overload does not throw; a path that cannot be examined is treated as
    // missing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return pngSize(file);
}

template <class T>
Handle<T> adopt(Group& parent, const std::shared_ptr<T>& object) {
    parent.insert(object);
    return Handle<T>(object);
}

}  // namespace

// ---- DisplayObject

DisplayObject::DisplayObject() : serial_(++serialCounter()) {}
DisplayObject::~DisplayObject() = default;

void DisplayObject::removeSelf() {
    if (parent_) {
        parent_->remove(*this);  // may destroy this
        return;
    }
    // An object without a parent, such as one already taken out, still gets its removal hooks; no
    // list has to change.
    detail::subtreeRemoved(*this);
}

Bounds DisplayObject::localBox() const {
    Size s = size();
    return {0, 0, s.width, s.height};
}

// Scales, then rotates, then shifts so that the anchor point lands on (x, y). A 100 by 50 image at
// (200, 100) with centred anchor and scale 2 has offset (50, 25), so tx = 200 - 100 = 100 and ty =
// 100 - 50 = 50: it covers 100 to 300 across and 50 to 150 down.
Transform DisplayObject::localTransform() const {
    double ox = 0, oy = 0;
    if (usesAnchor()) {
        Bounds box = localBox();
        ox = box.x + anchorX * box.width;
        oy = box.y + anchorY * box.height;
    }
    double r = rotation * pi / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    if (rotation == 0) cs = 1, sn = 0;
    Transform t;
    t.a = cs * xScale;
    t.b = sn * xScale;
    t.c = -sn * yScale;
    t.d = cs * yScale;
    t.tx = x - (t.a * ox + t.c * oy);
    t.ty = y - (t.b * ox + t.d * oy);
    return t;
}

Transform DisplayObject::contentTransform() const {
    Transform t = localTransform();
    // Each parent is multiplied on the left, nearest first, so a point passes through the object's
    // own transform before its parents'. Swapping the factors would apply them in the wrong order.
    for (const Group* p = parent_; p; p = p->parent_) t = p->localTransform() * t;
    return t;
}

Bounds DisplayObject::contentBounds() const { return contentTransform().applyBox(localBox()); }

Point DisplayObject::localToContent(Point p) const { return contentTransform().apply(p); }

Point DisplayObject::contentToLocal(Point p) const { return contentTransform().inverse().apply(p); }

bool DisplayObject::effectivelyVisible() const {
    const DisplayObject* o = this;
    for (; o->parent_; o = o->parent_)
        if (!o->isVisible || o->alpha <= 0) return false;
    // The loop leaves the topmost object unchecked. It must be the stage itself, so a detached
    // tree is not visible however its flags are set.
    return o == state().stage.get() && o->isVisible && o->alpha > 0;
}

bool DisplayObject::onStage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o == state().stage.get();
}

// ---- Group

Group::~Group() {
    // A child can outlive its group when someone else holds a shared_ptr to it; clearing parent_
    // keeps it from pointing at a destroyed group. No removal hooks run here.
    for (auto& c : children_) c->parent_ = nullptr;
}

Bounds Group::localBox() const {
    // The clip box wins over a declared box, and both win over measuring. Measuring recurses
    // through nested groups and counts hidden children too.
    if (clip) return {0, 0, clipSize.width, clipSize.height};
    if (declaredBox) return *declaredBox;
    if (children_.empty()) return {};
    // The union starts from the first child's box, so the group's origin need not lie inside the
    // result.
    Bounds box = children_.front()->localTransform().applyBox(children_.front()->localBox());
    for (std::size_t i = 1; i < children_.size(); ++i)
        box = box.united(children_[i]->localTransform().applyBox(children_[i]->localBox()));
    return box;
}

Size Group::size() const {
    Bounds b = localBox();
    return {b.width, b.height};
}

void Group::insert(const std::shared_ptr<DisplayObject>& child) { insert(children_.size(), child); }

void Group::insert(std::size_t index, const std::shared_ptr<DisplayObject>& child) {
    if (!child) return;
    for (const DisplayObject* p = this; p; p = p->parent_)
        if (p == child.get()) return;  // would put a group inside itself
    // child may be a reference to the very slot in children_ that is erased below, so a separate
    // owner is needed to keep the object alive during the move. Moving runs no removal hooks.
    std::shared_ptr<DisplayObject> keep = child;
    if (Group* old = keep->parent_) {
        auto& v = old->children_;
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i].get() == keep.get()) {
                // index counts slots before the erase. Moving A to index 2 in A, B, C leaves B, C
                // and index 1, which gives B, A, C.
                if (old == this && i < index) --index;
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        keep->parent_ = nullptr;
    }
    index = std::min(index, children_.size());
    // The alert layer stays on top of whatever else goes straight into the stage.
    DisplayState& s = state();
    if (this == s.stage.get() && s.alerts && keep.get() != s.alerts) {
        // With the four layers in place, appending asks for index 4 and is cut to 3, the alert
        // layer's own slot, which pushes alerts up by one.
        for (std::size_t i = 0; i < children_.size(); ++i)
            if (children_[i].get() == s.alerts) index = std::min(index, i);
    }
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->parent_ = this;
}

void Group::remove(DisplayObject& child) {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() != &child) continue;
        // Keeps the child alive past the erase, since parent_ is still written afterwards; the
        // object may be destroyed on return.
        std::shared_ptr<DisplayObject> keep = children_[i];
        // Runs while the child is still in the list and still has its parent.
        detail::subtreeRemoved(*keep);
        // The hooks run no app code, but look the child up again all the same.
        for (std::size_t j = 0; j < children_.size(); ++j)
            if (children_[j] == keep) {
                children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(j));
                break;
            }
        keep->parent_ = nullptr;
        return;
    }
}

void Group::removeAll() {
    std::vector<std::shared_ptr<DisplayObject>> old;
    // The group is already empty when the hooks run, so nothing they do to children_ can disturb
    // this loop.
    old.swap(children_);
    for (auto& c : old) {
        detail::subtreeRemoved(*c);
        c->parent_ = nullptr;
    }
}

void Group::toFront(DisplayObject& child) {
    // Without this check insert would take the object away from its real parent.
    if (child.parent_ != this) return;
    insert(children_.size(), child.shared_from_this());
}

void Group::toBack(DisplayObject& child) {
    if (child.parent_ != this) return;
    insert(0, child.shared_from_this());
}

// ---- Shapes and text

Bounds PolygonShape::localBox() const { return boundsOf(vertices.data(), vertices.size()); }

Size PolygonShape::size() const {
    Bounds b = localBox();
    return {b.width, b.height};
}

Bounds LineShape::localBox() const { return boundsOf(points.data(), points.size()); }

Size LineShape::size() const {
    Bounds b = localBox();
    return {b.width, b.height};
}

Size Text::size() const {
    ResourceBackend* backend = resourceBackend();
    Size s = backend ? backend->measureText(*this) : estimateText(*this);
    // Each axis is overridden separately: with only boxWidth set, the height is still that of the
    // wrapped text.
    if (boxWidth > 0) s.width = boxWidth;
    if (boxHeight > 0) s.height = boxHeight;
    return s;
}

Bounds Text::inkBox() const {
    if (ResourceBackend* backend = resourceBackend())
        if (auto ink = backend->textInk(*this)) return *ink;
    return localBox();
}

// Tries sizes from the current one downwards and leaves the text at the first that fits, or at
// minSize even when the result is false. A text without a box width, or without characters, is
// left as it is.
bool shrinkToFit(Text& text, double minSize, int maxLines) {
    if (text.boxWidth <= 0 || text.text.empty()) return true;
    auto line = std::make_shared<Text>();
    line->text = "Ag";
    line->font = text.font;
    auto fits = [&] {
        line->fontSize = text.fontSize;
        // The line count is the text's height divided by that of a one-line sample in the same
        // font and size. The half-line margin absorbs rounding and spacing: with maxLines 2 a
        // ratio of 2.1 passes and 3 does not.
        const double lines = text.size().height / line->size().height;
        return text.inkBox().width <= text.boxWidth && widestWord(text) <= text.boxWidth &&
               lines < maxLines + 0.5;
    };
    for (; text.fontSize > minSize; text.fontSize -= 1)
        if (fits()) return true;
    // Whole steps can jump over minSize: from 23 with minSize 20.5 the loop tries 23, 22 and 21,
    // then 20.5 is tried here.
    text.fontSize = minSize;
    return fits();
}

double widestWord(const Text& text) {
    // The probe has no box width, so size() measures each word unwrapped. It is never inserted in
    // the tree.
    auto word = std::make_shared<Text>();
    word->font = text.font;
    word->fontSize = text.fontSize;
    double widest = 0;
    std::size_t from = 0;
    while (from < text.text.size()) {
        std::size_t to = text.text.find_first_of(" \n", from);
        if (to == std::string::npos) to = text.text.size();
        // Neighbouring separators enclose an empty word, which is skipped.
        if (to > from) {
            word->text = text.text.substr(from, to - from);
            widest = std::max(widest, word->size().width);
        }
        from = to + 1;
    }
    return widest;
}

// ---- Factories

Handle<Group> newGroup(Group& parent) { return adopt(parent, std::make_shared<Group>()); }

Handle<Image> newImage(Group& parent, const std::string& path, Source source) {
    std::string file = resolveImagePath(path, source);
    std::optional<Size> natural = imageSizeOf(file);
    // Nothing has been built or inserted yet, so a failed load leaves the parent unchanged.
    if (!natural) return {};
    auto img = std::make_shared<Image>();
    img->path = path;
    img->source = source;
    img->file = file;
    img->width = natural->width;
    img->height = natural->height;
    return adopt(parent, img);
}

Handle<Image> newImageRect(Group& parent, const std::string& path, double width, double height, Source source) {
    std::string file = resolveImagePath(path, source);
    // Only asks whether the file can be loaded; the natural size is dropped in favour of the given
    // one.
    if (!imageSizeOf(file)) return {};
    auto img = std::make_shared<Image>();
    img->path = path;
    img->source = source;
    img->file = file;
    img->width = width;
    img->height = height;
    return adopt(parent, img);
}

Handle<Sprite> newSprite(Group& parent, const ImageSheet& sheet, int frame, double width, double height) {
    std::string file = resolveImagePath(sheet.path, sheet.source);
    if (!imageSizeOf(file)) return {};
    auto sp = std::make_shared<Sprite>();
    sp->sheet = sheet;
    sp->file = file;
    // The inner max keeps the upper limit at 1 or more, because std::clamp is undefined when its
    // limits cross. Frame 9 of 6 becomes 6, and a sheet with frameCount 0 gives frame 1.
    sp->frame = std::clamp(frame, 1, std::max(1, sheet.frameCount));
    // Zero or a negative value means the sheet's frame size, decided for each axis alone.
    sp->width = width > 0 ? width : sheet.frameWidth;
    sp->height = height > 0 ? height : sheet.frameHeight;
    return adopt(parent, sp);
}

Handle<RectShape> newRect(Group& parent, double x, double y, double width, double height) {
    auto r = std::make_shared<RectShape>();
    r->x = x;
    r->y = y;
    r->width = width;
    r->height = height;
    return adopt(parent, r);
}

Handle<RoundedRectShape> newRoundedRect(Group& parent, double x, double y, double width, double height,
                                        double radius) {
    auto r = std::make_shared<RoundedRectShape>();
    r->x = x;
    r->y = y;
    r->width = width;
    r->height = height;
    r->cornerRadius = radius;
    return adopt(parent, r);
}

Handle<CircleShape> newCircle(Group& parent, double x, double y, double radius) {
    auto c = std::make_shared<CircleShape>();
    c->x = x;
    c->y = y;
    c->radius = radius;
    return adopt(parent, c);
}

Handle<PolygonShape> newPolygon(Group& parent, double x, double y, std::vector<Point> vertices) {
    auto p = std::make_shared<PolygonShape>();
    p->x = x;
    p->y = y;
    p->vertices = std::move(vertices);
    return adopt(parent, p);
}

Handle<LineShape> newLine(Group& parent, double x1, double y1, double x2, double y2) {
    auto l = std::make_shared<LineShape>();
    l->x = x1;
    l->y = y1;
    // Points are stored relative to the first end: a line from (10, 20) to (110, 20) sits at (10,
    // 20) with points (0, 0) and (100, 0). Changing x and y later moves the whole line.
    l->points = {{0, 0}, {x2 - x1, y2 - y1}};
    // A Shape starts with a clear stroke of width 0, so a line needs both values set to show up.
    l->strokeColor = {1, 1, 1, 1};
    l->strokeWidth = 1;
    return adopt(parent, l);
}

Handle<Text> newText(Group& parent, const TextOptions& o) {
    auto t = std::make_shared<Text>();
    t->text = o.text;
    t->x = o.x;
    t->y = o.y;
    t->boxWidth = o.width;
    t->boxHeight = o.height;
    t->font = o.font;
    t->fontSize = o.fontSize;
    t->align = o.align;
    t->color = o.color;
    t->anchorX = o.anchorX;
    t->anchorY = o.anchorY;
    return adopt(parent, t);
}

// ---- Stage, layers, visible area

Group& stage() {
    if (!state().stage) buildStage();
    return *state().stage;
}

Group& backgroundLayer() {
    // Called for its effect: it makes sure the layer pointers are set before one is dereferenced.
    stage();
    return *state().background;
}

Group& overlayLayer() {
    stage();
    return *state().overlays;
}

Group& alertLayer() {
    stage();
    return *state().alerts;
}

Bounds visibleArea() {
    const DisplayState& s = state();
    // Written as a negated test so that NaN is caught along with zero and negative sizes.
    if (!(s.screenW > 0) || !(s.screenH > 0)) return {0, 0, contentWidth, contentHeight};
    // The larger ratio fills the screen on both axes. On 1080 by 1920 the ratios are 1.40625 and
    // 1.875; 1.875 leaves 576 by 1024 units visible, starting at x = (768 - 576) / 2 = 96.
    double scale = std::max(s.screenW / contentWidth, s.screenH / contentHeight);
    double w = s.screenW / scale, h = s.screenH / scale;
    return {(contentWidth - w) / 2, (contentHeight - h) / 2, w, h};
}

// Starts at the parent, so a group's own clip does not count against itself. The first clip found
// is taken whole and each further one narrows it.
std::optional<Bounds> clipBoundsOf(const DisplayObject& object) {
    std::optional<Bounds> clipBox;
    for (const Group* p = object.parent(); p; p = p->parent()) {
        if (!p->clip) continue;
        Bounds b = p->contentTransform().applyBox({0, 0, p->clipSize.width, p->clipSize.height});
        clipBox = clipBox ? clipBox->intersected(b) : b;
    }
    return clipBox;
}

bool intersectsVisible(const DisplayObject& object) {
    Bounds area = visibleArea();
    if (auto c = clipBoundsOf(object)) {
        if (!c->intersects(area)) return false;
        // The object is tested against the overlap, not against clip and screen in turn: it could
        // touch both in different places and still show nothing.
        area = area.intersected(*c);
        if (area.width <= 0 || area.height <= 0) return false;
    }
    return object.contentBounds().intersects(area);
}

bool takesTouches(const DisplayObject& object) {
    if (!object.hasTouchHandler() || !object.onStage()) return false;
    // The walk includes the object and the stage, so turning off touchEnabled on the stage stops
    // touches for the whole tree.
    for (const DisplayObject* o = &object; o; o = o->parent())
        if (!o->isVisible || o->alpha <= 0 || !o->touchEnabled) return false;
    return true;
}

namespace detail {

void resetDisplay() {
    DisplayState& s = state();
    s.screenW = contentWidth;
    s.screenH = contentHeight;
    // Keep the old tree alive until the new one is in place, so nothing sees a missing stage.
    std::shared_ptr<Group> old = s.stage;
    // Replaces the stage and all layer pointers. The old tree is then let go through the
    // destructors, without the removal hooks that Group::remove and removeAll run.
    buildStage();
    old.reset();
}

// Stores the size unchecked; visibleArea falls back to the full content area when either side is
// not positive.
void setScreen(double w, double h) {
    state().screenW = w;
    state().screenH = h;
}

Size screen() { return {state().screenW, state().screenH}; }

Group& scenesLayer() {
    stage();
    return *state().scenes;
}

}  // namespace detail
}  // namespace engine

#pragma once
// The display tree: groups own their children; screens keep Handles. Knows nothing of SDL.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Handle.h"
#include "engine/core/ResourceBackend.h"

namespace engine {

class Group;
class DisplayObject;

enum class TouchPhase { began, moved, ended, cancelled };

struct TouchEvent {
    TouchPhase phase = TouchPhase::began;
    Point pos;    // content units
    Point start;  // where this touch began, content units
    int id = 0;   // one id per finger (the mouse is finger 0)
    std::int64_t timeMs = 0;
};

// Returns true when the object handled the touch: dispatch stops there.
using TouchHandler = std::function<bool(DisplayObject& self, const TouchEvent& event)>;

enum class Kind { group, image, sprite, rect, roundedRect, circle, polygon, line, text };

enum class Align { left, center, right };

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    virtual ~DisplayObject();
    virtual Kind kind() const = 0;

    // Placement: (x, y) is where the anchor point sits in the parent's coordinates.
    double x = 0, y = 0;
    double anchorX = 0.5, anchorY = 0.5;  // groups ignore anchors: their origin is (0, 0)
    double xScale = 1, yScale = 1;
    double rotation = 0;  // degrees, clockwise
    double alpha = 1;
    bool isVisible = true;
    std::string name;  // free label, shown in dumps

    // Local size before scaling.
    virtual Size size() const = 0;
    // The box the object draws in, in its drawing coordinates: (0, 0, width, height) for images,
    // sprites, shapes and texts; the vertices' extent for polygons and lines; the children's extent
    // (or the clip box) for groups.
    virtual Bounds localBox() const;
    // Groups and lines ignore anchors: their drawing coordinates start at (x, y).
    virtual bool usesAnchor() const { return true; }

    Group* parent() const { return parent_; }
    // Removes the object from its group: it and everything in it is released, its timers and
    // transitions are cancelled, and every Handle to it goes stale.
    void removeSelf();

    // Touch handling. A disabled object ignores touches (its handler stays installed).
    void setTouchHandler(TouchHandler handler) { touchHandler_ = std::move(handler); }
    bool hasTouchHandler() const { return static_cast<bool>(touchHandler_); }
    const TouchHandler& touchHandler() const { return touchHandler_; }
    bool touchEnabled = true;
    // When true, touches on transparent/outside parts of a group still hit it (full bounds).
    bool hitTestable = true;

    // Bounds in content coordinates (through every parent's transform), and conversions between
    // content coordinates and the object's drawing coordinates (see localBox).
    Bounds contentBounds() const;
    Point localToContent(Point p) const;
    Point contentToLocal(Point p) const;
    // Drawing coordinates -> parent's coordinates: translate(x, y) * rotate * scale * anchor offset.
    Transform localTransform() const;
    // Drawing coordinates -> content coordinates.
    Transform contentTransform() const;
    // Visible through every parent (isVisible and alpha > 0 all the way up to the stage).
    bool effectivelyVisible() const;
    // Inserted, through its parents, in the stage.
    bool onStage() const;

    std::uint64_t serial() const { return serial_; }

protected:
    DisplayObject();

private:
    friend class Group;
    Group* parent_ = nullptr;
    TouchHandler touchHandler_;
    std::uint64_t serial_;
};

class Group : public DisplayObject {
public:
    Group() = default;
    ~Group() override;
    Kind kind() const override { return Kind::group; }
    Size size() const override;  // extent of the children
    Bounds localBox() const override;
    bool usesAnchor() const override { return false; }

    // Adds (or moves) an object to the top of this group; the group takes ownership.
    void insert(const std::shared_ptr<DisplayObject>& child);
    void insert(std::size_t index, const std::shared_ptr<DisplayObject>& child);
    void remove(DisplayObject& child);
    void removeAll();
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    std::size_t numChildren() const { return children_.size(); }
    void toFront(DisplayObject& child);
    void toBack(DisplayObject& child);

    // Children outside [0,0,clipWidth,clipHeight] are cut off when clip is set (scroll views).
    bool clip = false;
    Size clipSize;
    // The box the group's maker promises its children stay inside (a list row, a list's content).
    // localBox returns it without visiting the children, and the renderer skips the whole group
    // when it lies outside the visible part. Wrong promises cut drawing and scrolling short.
    std::optional<Bounds> declaredBox;

private:
    std::vector<std::shared_ptr<DisplayObject>> children_;
};

class Image : public DisplayObject {
public:
    Kind kind() const override { return Kind::image; }
    Size size() const override { return {width, height}; }
    std::string path;  // relative name under the folder, e.g. images/NAME.png
    Source source = Source::resources;
    std::string file;  // resolved and checked by the factory; what the renderer loads
    double width = 0, height = 0;  // natural size unless given
    Color tint;
};

// A sheet of equal frames laid out left to right, top to bottom.
struct ImageSheet {
    std::string path;
    Source source = Source::resources;
    double frameWidth = 0, frameHeight = 0;
    int frameCount = 0;
};

class Sprite : public DisplayObject {  // one frame of an image sheet
public:
    Kind kind() const override { return Kind::sprite; }
    Size size() const override { return {width, height}; }
    ImageSheet sheet;
    std::string file;  // the sheet's resolved path, set by the factory
    int frame = 1;  // 1-based
    double width = 0, height = 0;
};

class Shape : public DisplayObject {
public:
    Color fillColor{1, 1, 1, 1};
    Color strokeColor{0, 0, 0, 0};
    double strokeWidth = 0;
};

class RectShape : public Shape {
public:
    Kind kind() const override { return Kind::rect; }
    Size size() const override { return {width, height}; }
    double width = 0, height = 0;
};

class RoundedRectShape : public Shape {
public:
    Kind kind() const override { return Kind::roundedRect; }
    Size size() const override { return {width, height}; }
    double width = 0, height = 0, cornerRadius = 0;
};

class CircleShape : public Shape {
public:
    Kind kind() const override { return Kind::circle; }
    Size size() const override { return {radius * 2, radius * 2}; }
    double radius = 0;
};

// Filled polygon. The anchor lies in the vertices' box: the default (0.5, 0.5) puts the box's centre
// at (x, y), so vertices around (0, 0) are relative to the object's centre.
class PolygonShape : public Shape {
public:
    Kind kind() const override { return Kind::polygon; }
    Size size() const override;
    Bounds localBox() const override;  // the vertices' extent; the anchor point lies in it
    std::vector<Point> vertices;
};

class LineShape : public Shape {
public:
    Kind kind() const override { return Kind::line; }
    Size size() const override;
    Bounds localBox() const override;
    bool usesAnchor() const override { return false; }
    std::vector<Point> points;  // relative to (x, y); drawn with strokeColor/strokeWidth
};

class Text : public DisplayObject {
public:
    Kind kind() const override { return Kind::text; }
    Size size() const override;  // measured by the backend's font metrics
    // The part of the local box its drawn glyph lines cover (the whole box without a backend).
    Bounds inkBox() const;
    std::string text;            // UTF-8
    std::string font = "Helvetica";
    double fontSize = 20;
    double boxWidth = 0;  // 0: one line, no wrapping
    double boxHeight = 0;
    Align align = Align::left;
    Color color{1, 1, 1, 1};
};

// Factories: the new object is inserted at the top of parent, which owns it.
Handle<Group> newGroup(Group& parent);
// Natural size. Returns an empty handle (and inserts nothing) when the file cannot be loaded,
// including any name that would leave the resource or documents folder.
Handle<Image> newImage(Group& parent, const std::string& path, Source source = Source::resources);
Handle<Image> newImageRect(Group& parent, const std::string& path, double width, double height,
                           Source source = Source::resources);
Handle<Sprite> newSprite(Group& parent, const ImageSheet& sheet, int frame, double width = 0, double height = 0);
Handle<RectShape> newRect(Group& parent, double x, double y, double width, double height);
Handle<RoundedRectShape> newRoundedRect(Group& parent, double x, double y, double width, double height,
                                        double radius);
Handle<CircleShape> newCircle(Group& parent, double x, double y, double radius);
Handle<PolygonShape> newPolygon(Group& parent, double x, double y, std::vector<Point> vertices);
Handle<LineShape> newLine(Group& parent, double x1, double y1, double x2, double y2);

struct TextOptions {
    std::string text;
    double x = 0, y = 0;
    double width = 0;  // box width; 0 = single line
    double height = 0;
    std::string font = "Helvetica";
    double fontSize = 20;
    Align align = Align::left;
    Color color{1, 1, 1, 1};
    double anchorX = 0.5, anchorY = 0.5;  // which point of the text sits at (x, y)
};
// The one way to make a text: every setting by name, e.g.
//   newText(row, {.text = "Final", .x = 384, .y = 40, .fontSize = 23, .anchorY = 0});
Handle<Text> newText(Group& parent, const TextOptions& options);
// Makes a boxed text fit its box: a smaller font size, one unit at a time down to minSize, until
// no word is wider than the box and it takes at most maxLines lines. False when even minSize does not fit.
bool shrinkToFit(Text& text, double minSize, int maxLines);
// The width of the text's widest word laid out alone on one line, in the text's own units; a boxed
// text narrower than this breaks that word inside it.
double widestWord(const Text& text);

// The root of the tree, and the content area it lays out on.
// The stage holds four layers, back to front: background (the app's permanent background), the
// scenes' layer (scenes::layer()), overlays (side menu, detail overlays, loading overlay) and alerts.
// Objects inserted straight into the stage go above the overlays but always below the alert layer.
Group& stage();
Group& backgroundLayer();
Group& overlayLayer();
Group& alertLayer();
constexpr double contentWidth = 768;
constexpr double contentHeight = 1024;
// The visible part of the content area (uniform scale that fills the screen, overflow cut off).
Bounds visibleArea();

// The content-coordinate box that the clipping groups above the object leave visible; none when no
// parent clips.
std::optional<Bounds> clipBoundsOf(const DisplayObject& object);
// Whether any part of the object can be on screen: inside the visible area and not clipped away.
// The renderer skips objects for which this is false.
bool intersectsVisible(const DisplayObject& object);
// Whether a touch can reach the object: it has a touch handler, it is on the stage, and it and every
// parent are visible (isVisible and alpha > 0) and touchEnabled. A parent with touchEnabled = false
// thus also switches off every object inside it, and a layer faded out to alpha 0 no longer blocks
// what lies below. A fill colour's own alpha does not count: a clear rectangle still takes touches.
bool takesTouches(const DisplayObject& object);

// A handle to an object the tree already owns, such as the view a scene handler receives. Empty for
// an object that no shared_ptr owns.
template <class T>
Handle<T> handleOf(T& object) {
    return Handle<T>(std::static_pointer_cast<T>(object.weak_from_this().lock()));
}

// A stale Handle<DisplayObject> or Handle<Shape> needs a concrete throw-away object.
template <>
inline DisplayObject* Handle<DisplayObject>::sink() {
    return staleSink<DisplayObject>([] { return std::make_shared<Group>(); });
}
template <>
inline Shape* Handle<Shape>::sink() {
    return staleSink<Shape>([] { return std::make_shared<RectShape>(); });
}

}  // namespace engine

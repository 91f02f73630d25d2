/*
 * Builds a single scene that shows texts, shapes, pictures, touch, scrolling, the back key and an
 * alert on one screen. startDemoScene registers the scene and goes to it, which runs build on the
 * new view; from then on the touch handler and the key listener do the work. Both reach their data
 * through one shared state object that outlives the view, so build resets the tap count and
 * destroy removes the key listener.
 */
#include "engine/harness/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Run.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"

namespace engine::harness {
namespace {

constexpr double pi = 3.14159265358979323846;

// Shared by the functions that build the scene and the callbacks that run later. The counter
// handle is set by buildTapButton, and the listener id is kept so that destroy can remove it.
struct DemoState {
    int taps = 0;
    Handle<Text> counter;
    KeyListenerId backKey = 0;
};

DemoState& demo() {
    static DemoState s;
    return s;
}

// A few pictures from the resource folder, by name relative to it, in a stable order.
std::vector<std::string> somePictures(std::size_t most) {
    namespace fs = std::filesystem;
    // File system errors never throw here: a missing folder gives an empty list, and an error
    // while walking ends the walk with the names found so far. The extension test is
    // case-sensitive, so "a.PNG" is left out.
    std::vector<std::string> names;
    std::error_code ec;
    fs::path root = resourceDirectory();
    if (!fs::is_directory(root, ec)) return names;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
        names.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
    // Directory iteration has no defined order, so sorting must come before the cut; otherwise the
    // chosen pictures could differ between machines.
    std::sort(names.begin(), names.end());
    if (names.size() > most) names.resize(most);
    return names;
}

// An annulus segment: the outer arc one way, the inner arc back.
std::vector<Point> ring(double inner, double outer, double fromDeg, double toDeg, int steps) {
    // Gives 2 * (steps + 1) points, and steps must be above 0 because it divides the angle. The
    // second loop runs backwards so that the outline closes without crossing itself.
    std::vector<Point> v;
    for (int i = 0; i <= steps; ++i) {
        double a = (fromDeg + (toDeg - fromDeg) * i / steps) * pi / 180;
        v.push_back({outer * std::cos(a), outer * std::sin(a)});
    }
    for (int i = steps; i >= 0; --i) {
        double a = (fromDeg + (toDeg - fromDeg) * i / steps) * pi / 180;
        v.push_back({inner * std::cos(a), inner * std::sin(a)});
    }
    return v;
}

// The background, the program's title fading in and a row of pictures.
void buildHeader(Group& view) {
    auto bg = newRect(view, contentWidth / 2, contentHeight / 2, contentWidth, contentHeight);
    bg->fillColor = {0.07f, 0.11f, 0.2f, 1};
    bg->name = "background";

    auto title = newText(view, {.text = runOptions().program.title,
                                .x = contentWidth / 2,
                                .y = 50,
                                .font = "Helvetica-Bold",
                                .fontSize = 44,
                                .align = Align::center});
    // Only alpha is set, so the title jumps to 0 and climbs back to its own alpha in half a second
    // while its position stays put.
    TweenOptions fadeIn;
    fadeIn.alpha = 0.0;
    fadeIn.time = 500;
    transitionFrom(title, fadeIn);

    // Pictures, or the box the app's screens fall back to.
    auto pictures = somePictures(3);
    // Slots are centred at x = 130, 300 and 470. A slot gets the box when there are too few
    // pictures or when its picture yields no image; the continue above the box skips it otherwise.
    for (std::size_t i = 0; i < 3; ++i) {
        double x = 130 + i * 170.0, y = 170;
        if (i < pictures.size())
            if (auto img = newImageRect(view, pictures[i], 120, 120)) {
                img->x = x;
                img->y = y;
                continue;
            }
        auto box = newRect(view, x, y, 120, 120);
        box->fillColor = {0.35f, 0.35f, 0.4f, 1};
        box->strokeColor = {0.8f, 0.8f, 0.85f, 1};
        box->strokeWidth = 2;
        box->name = "missing-image";
        newText(view, {.text = "sin imagen", .x = x, .y = y, .fontSize = 18, .align = Align::center});
    }
}

// Wrapped and centred texts with accents, the dial with its ring and minute, a panel and a line.
void buildTextsAndShapes(Group& view) {
    auto wrapped = newText(
        view,
        {.text = "Río de Janeiro — Ñandú, Pequeño sábado, canción y corazón: ¡el árbitro pitó el final!",
         .x = 40,
         .y = 260,
         .width = 330,
         .fontSize = 28});
    // Anchors at 0 make (40, 260) the top-left corner, so the text grows down and to the right
    // however many lines it wraps to.
    wrapped->anchorX = 0;
    wrapped->anchorY = 0;
    wrapped->name = "wrapped";
    auto centred = newText(view, {.text = "Ação, pingüino y jamón: São Paulo",
                                  .x = 40,
                                  .y = 430,
                                  .width = 330,
                                  .font = "Helvetica-Oblique",
                                  .fontSize = 22,
                                  .align = Align::center});
    centred->anchorX = 0;
    centred->anchorY = 0;
    centred->color = {1, 0.85f, 0.4f, 1};

    // Three quarters of a ring: y grows downwards, so -90 is the top and the arc runs clockwise to
    // 180, the left side. 48 steps over 270 degrees make 5.625 degrees each, and the inner radius
    // of 62 leaves a gap of 12 around the circle of radius 50.
    auto dial = newPolygon(view, 590, 350, ring(62, 84, -90, 180, 48));
    dial->fillColor = {0.95f, 0.55f, 0.1f, 1};
    dial->name = "ring";
    auto full = newCircle(view, 590, 350, 50);
    full->fillColor = {0.2f, 0.25f, 0.4f, 1};
    newText(view, {.text = "75'",
                   .x = 590,
                   .y = 350,
                   .font = "Helvetica Neue Bold",
                   .fontSize = 34,
                   .align = Align::center});

    auto panel = newRoundedRect(view, 210, 560, 340, 110, 24);
    panel->fillColor = {0.15f, 0.65f, 0.35f, 1};
    panel->strokeColor = {1, 1, 1, 1};
    panel->strokeWidth = 3;
    panel->name = "panel";

    auto line = newLine(view, 40, 640, 728, 640);
    line->strokeWidth = 2;
    line->strokeColor = {0.6f, 0.7f, 0.9f, 1};
}

// A drawn button: a touch that ends on it counts.
void buildTapButton(Group& view) {
    auto button = newGroup(view);
    button->name = "tap-button";
    auto face = newRoundedRect(*button, 580, 560, 220, 80, 16);
    face->fillColor = {0.25f, 0.4f, 0.85f, 1};
    newText(*button, {.text = "Tócame",
                      .x = 580,
                      .y = 560,
                      .font = "Helvetica-Bold",
                      .fontSize = 30,
                      .align = Align::center});
    // Taking the focus on began brings the later phases here even when the finger slides off, so
    // the bounds test at the end is what tells a tap from a touch dragged away.
    button->setTouchHandler([](DisplayObject& self, const TouchEvent& e) {
        if (e.phase == TouchPhase::began) setFocus(self, e.id);
        if (e.phase == TouchPhase::ended && self.contentBounds().contains(e.pos)) {
            DemoState& s = demo();
            s.counter->text = "Toques: " + std::to_string(++s.taps);
        }
        return true;
    });
    // Set after the handler is installed, which is fine because the handler reads it only when a
    // touch arrives.
    demo().counter =
        newText(view, {.text = "Toques: 0", .x = 580, .y = 615, .fontSize = 20, .align = Align::center});
}

// Thirty striped rows in a view that scrolls up and down.
void buildList(Group& view) {
    ScrollViewOptions so;
    so.left = 40;
    so.top = 670;
    so.width = 688;
    so.height = 300;
    so.verticalScrollDisabled = false;
    so.horizontalScrollDisabled = true;
    so.backgroundColor = Color{0.12f, 0.16f, 0.27f, 1};
    auto list = newScrollView(view, so);
    list->name = "list";
    // Rows are 48 high at a pitch of 50, leaving a gap of 2: row 0 covers 0 to 48, row 1 covers 50
    // to 98. The last one ends at 1498, far beyond the view's height of 300, so there is plenty to
    // scroll.
    for (int i = 0; i < 30; ++i) {
        auto row = newRect(list->content(), 344, 24 + i * 50.0, 688, 48);
        row->fillColor = i % 2 ? Color{0.16f, 0.21f, 0.34f, 1} : Color{0.2f, 0.26f, 0.4f, 1};
        auto t =
            newText(list->content(),
                    {.text = "Fila " + std::to_string(i + 1), .x = 24, .y = 24 + i * 50.0, .fontSize = 24});
        // Only the horizontal anchor changes: the label starts at x = 24 and stays centred on its
        // row's height.
        t->anchorX = 0;
    }
}

void build(Group& view) {
    DemoState& d = demo();
    // The state survives the scene, so a rebuilt scene would otherwise count on from the old
    // number under a label reading "Toques: 0".
    d.taps = 0;
    buildHeader(view);
    buildTextsAndShapes(view);
    buildTapButton(view);
    buildList(view);
    // Acts on the release only; the press and other keys return false and pass on to earlier
    // listeners. "Si" is button 1 and quits, while "No" (2) or an alert that goes away unpressed
    // (0) leaves the demo running.
    d.backKey = addKeyListener([](const KeyEvent& e) {
        if (e.key != "back" || e.phase != "up") return false;
        showAlert("Demo", "¿Salir?", {"Si", "No"}, [](int button) {
            if (button == 1) quit(0);
        });
        return true;
    });
}

}  // namespace

// Registration has to come first, since going to an unknown name only logs a line. The key
// listener belongs to no view, so without the removal in destroy it would go on answering the back
// key after the scene is gone.
void startDemoScene() {
    scenes::registerScene("demo", [] {
        SceneHandlers h;
        h.create = [](Group& view) { build(view); };
        h.destroy = [](Group&) { removeKeyListener(demo().backKey); };
        return h;
    });
    scenes::gotoScene("demo");
}

}  // namespace engine::harness

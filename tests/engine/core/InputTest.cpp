/*
 * Checks how touches and keys find their handlers. A touch goes to the object that holds the focus
 * for its finger; without one it is offered from front to back, and from a child up to its groups,
 * until a handler returns true. Most tests write each call to a log and compare the whole log, so
 * a missing, extra or misplaced call fails. Other tests cover what keeps an object from being hit,
 * objects removed in the middle of a touch, and key listeners.
 */
#include <functional>
#include <string>
#include <vector>

#include "Fixture.h"
#include "engine/core/Widgets.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Records every phase it sees under its name; answers `handled`.
void listen(DisplayObject& o, std::vector<std::string>& log, const std::string& name, bool handled) {
    // The log is held by reference and must outlive the handler, while the name is copied. An
    // object has one handler, so calling listen again replaces the former one.
    o.setTouchHandler([&log, name, handled](DisplayObject&, const TouchEvent& e) {
        // Indexed by the enum's value, so the order has to match that of TouchPhase.
        const char* phases[] = {"began", "moved", "ended", "cancelled"};
        log.push_back(name + " " + phases[static_cast<int>(e.phase)]);
        return handled;
    });
}

}  // namespace

TEST_F(EngineTest, HitTestingGoesFrontToBackUntilAHandlerTakesTheTouch) {
    std::vector<std::string> log;
    auto back = newRect(stage(), 100, 100, 100, 100);
    auto front = newRect(stage(), 120, 120, 100, 100);
    listen(*back, log, "back", true);
    listen(*front, log, "front", false);
    // The point lies in both rectangles, 50..150 and 70..170. The front one hears the touch first,
    // and its false lets it through to the back one.
    touch(TouchPhase::began, 130, 130);
    EXPECT_EQ(log, (std::vector<std::string>{"front began", "back began"}));

    log.clear();
    listen(*front, log, "front", true);
    touch(TouchPhase::began, 130, 130);
    EXPECT_EQ(log, (std::vector<std::string>{"front began"}));

    log.clear();
    touch(TouchPhase::began, 60, 60);  // only the back one is there
    EXPECT_EQ(log, (std::vector<std::string>{"back began"}));
}

TEST_F(EngineTest, AGroupHearsWhatItsChildrenLetThrough) {
    std::vector<std::string> log;
    auto row = newGroup(stage());
    auto label = newText(*row, {.text = "fila", .x = 50, .y = 50});
    auto icon = newRect(*row, 200, 50, 40, 40);
    listen(*row, log, "row", true);
    listen(*icon, log, "icon", false);
    // The icon covers x 180..220. It declines the touch, which then climbs to the group around it
    // instead of being lost.
    touch(TouchPhase::began, 200, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"icon began", "row began"}));
    log.clear();
    touch(TouchPhase::began, 50, 50);  // on the label, which has no handler
    EXPECT_EQ(log, (std::vector<std::string>{"row began"}));
    log.clear();
    // A group is hit only through its children; the space beside them does not count as part of
    // the row.
    touch(TouchPhase::began, 600, 50);  // outside the row's children
    EXPECT_TRUE(log.empty());
}

TEST_F(EngineTest, WhatCanBeHit) {
    struct Case {
        const char* label;
        std::function<void(Group& parent, DisplayObject& target)> change;
        Point at;
        // The two answers can differ: takesTouches looks at the state of the object and its
        // parents, not at the position of a touch. A target that has moved away is still touchable
        // but is not hit.
        bool hit;        // the touch reaches the target
        bool touchable;  // takesTouches
    };
    // The target covers 80..120 both ways. Under a parent scaled by 3 that becomes 240..360, so
    // 355 hits only if the scale is applied. An alpha of 0 turns touches off, while a fill with
    // alpha 0 does not, so an unseen rectangle can serve as a touch area.
    const Case cases[] = {
        {"plain", [](Group&, DisplayObject&) {}, {100, 100}, true, true},
        {"hidden", [](Group&, DisplayObject& t) { t.isVisible = false; }, {100, 100}, false, false},
        {"hidden parent", [](Group& p, DisplayObject&) { p.isVisible = false; }, {100, 100}, false, false},
        {"disabled", [](Group&, DisplayObject& t) { t.touchEnabled = false; }, {100, 100}, false, false},
        {"disabled parent", [](Group& p, DisplayObject&) { p.touchEnabled = false; }, {100, 100}, false, false},
        {"faded out", [](Group&, DisplayObject& t) { t.alpha = 0; }, {100, 100}, false, false},
        {"parent faded out", [](Group& p, DisplayObject&) { p.alpha = 0; }, {100, 100}, false, false},
        {"clear fill", [](Group&, DisplayObject& t) { static_cast<RectShape&>(t).fillColor.a = 0; }, {100, 100},
         true, true},
        {"nearly faded", [](Group&, DisplayObject& t) { t.alpha = 0.01; }, {100, 100}, true, true},
        {"moved away", [](Group&, DisplayObject& t) { t.x = 600; }, {100, 100}, false, true},
        {"parent scaled", [](Group& p, DisplayObject&) { p.xScale = p.yScale = 3; }, {355, 355}, true, true},
        {"parent rotated",
         [](Group& p, DisplayObject&) {
             p.x = 300;
             p.rotation = 90;  // the target's centre goes to (300 - 100, 100)
         },
         {200, 100}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears away the former case's objects, whose handlers refer to a log that no longer
        // exists.
        loop::reset(utcStart);
        std::vector<std::string> log;
        auto parent = newGroup(stage());
        auto target = newRect(*parent, 100, 100, 40, 40);
        // Covers the whole content area, so a miss shows up as an entry of its own and not just as
        // silence. It is added last and would lie on top, hence the toBack.
        auto below = newRect(stage(), 384, 512, 768, 1024);
        stage().toBack(*below);
        listen(*target, log, "target", true);
        listen(*below, log, "below", true);
        c.change(*parent, *target);
        EXPECT_EQ(takesTouches(*target), c.touchable);
        touch(TouchPhase::began, c.at.x, c.at.y);
        EXPECT_EQ(log, std::vector<std::string>{c.hit ? "target began" : "below began"});
    }
}

TEST_F(EngineTest, FocusSendsTheRestOfATouchToItsHolder) {
    std::vector<std::string> log;
    auto a = newRect(stage(), 100, 100, 100, 100);
    auto b = newRect(stage(), 500, 500, 100, 100);
    a->setTouchHandler([&](DisplayObject& self, const TouchEvent& e) {
        // The focus is taken for this finger's id only, and the later phases then skip hit
        // testing.
        if (e.phase == TouchPhase::began) setFocus(self, e.id);
        log.push_back("a " + std::to_string(int(e.pos.x)) + " from " + std::to_string(int(e.start.x)));
        return true;
    });
    listen(*b, log, "b", true);
    touch(TouchPhase::began, 100, 100);
    EXPECT_EQ(focusOf(0), a.get());
    // The start stays at 100 through the whole touch, so a handler can tell how far the finger has
    // gone.
    touch(TouchPhase::moved, 500, 500);  // over b
    touch(TouchPhase::ended, 500, 500);
    EXPECT_EQ(log, (std::vector<std::string>{"a 100 from 100", "a 500 from 100", "a 500 from 100"}));
    // The end of the touch gives the focus back.
    EXPECT_EQ(focusOf(0), nullptr);
    log.clear();
    tap(500, 500);
    EXPECT_EQ(log, (std::vector<std::string>{"b began", "b ended"}));
}

TEST_F(EngineTest, FocusIsPerFinger) {
    std::vector<std::string> log;
    auto a = newRect(stage(), 100, 100, 100, 100);
    auto b = newRect(stage(), 500, 500, 100, 100);
    a->setTouchHandler([&](DisplayObject& self, const TouchEvent& e) {
        if (e.phase == TouchPhase::began) setFocus(self, e.id);
        log.push_back("a");
        return true;
    });
    listen(*b, log, "b", true);
    touch(TouchPhase::began, 100, 100, 1);
    touch(TouchPhase::began, 500, 500, 2);
    // The first finger's focus on a does not catch the second one. b never asks for the focus and
    // is found by position each time; 510 is still inside its 450..550.
    touch(TouchPhase::moved, 510, 510, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b began", "b moved"}));
}

TEST_F(EngineTest, RemovingTheFocusHolderDropsTheRestOfItsTouch) {
    std::vector<std::string> log;
    auto overlay = newGroup(overlayLayer());
    auto button = newRect(*overlay, 100, 100, 100, 100);
    auto below = newRect(stage(), 384, 512, 768, 1024);
    stage().toBack(*below);
    button->setTouchHandler([&](DisplayObject& self, const TouchEvent& e) {
        if (e.phase == TouchPhase::began) setFocus(self, e.id);
        log.push_back("button");
        return true;
    });
    listen(*below, log, "below", true);
    touch(TouchPhase::began, 100, 100);
    // The focus holder goes away with its group while the finger is still down. What is left of
    // the touch must not fall to the object below, which would get a move and an end without a
    // beginning.
    overlay->removeSelf();
    touch(TouchPhase::moved, 100, 100);
    touch(TouchPhase::ended, 100, 100);
    EXPECT_EQ(log, std::vector<std::string>{"button"});
    tap(100, 100);  // the next touch is a new one
    EXPECT_EQ(log, (std::vector<std::string>{"button", "below began", "below ended"}));
}

TEST_F(EngineTest, HandlerRemovingItsOwnGroupIsSafe) {
    auto overlay = newGroup(overlayLayer());
    auto r = newRect(*overlay, 100, 100, 100, 100);
    bool ran = false;
    r->setTouchHandler([&](DisplayObject& self, const TouchEvent&) {
        // This takes away the handler's own object and the last owner in the tree, so the dispatch
        // has to keep the object alive for the length of the call.
        self.parent()->removeSelf();
        self.x = 1;  // still alive until the handler returns
        ran = true;
        return false;  // and a later candidate must not see freed objects
    });
    // It lies under the same point and would be next in line after the false above, but it left
    // the stage with the group and must be passed over.
    auto behind = newRect(*overlay, 100, 100, 200, 200);
    overlay->toBack(*behind);
    bool behindRan = false;
    behind->setTouchHandler([&](DisplayObject&, const TouchEvent&) { return behindRan = true; });
    tap(100, 100);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(behindRan);
    EXPECT_FALSE(r);
}

TEST_F(EngineTest, ClippedOutChildrenAreNotHit) {
    std::vector<std::string> log;
    auto below = newRect(stage(), 384, 512, 768, 1024);
    listen(*below, log, "below", true);
    auto view = newScrollView(stage(), {.left = 0, .top = 200, .width = 768, .height = 300});
    auto row = newRect(view->content(), 384, 400, 768, 100);  // content y 350..450: outside 0..300
    listen(*row, log, "row", true);
    // Without the clip the row would be at 200 + 350 = 550 to 650 on screen, while the view ends
    // at 500.
    tap(384, 620);  // where the row would be without the clip
    EXPECT_EQ(log, (std::vector<std::string>{"below began", "below ended"}));
    log.clear();
    view->scrollToPosition(0, -200);  // now the row sits at 150..250 of the view
    // The row is now at 350..450 on screen, inside the view, and in front of the large rectangle
    // that was added earlier.
    tap(384, 400);
    EXPECT_EQ(log, (std::vector<std::string>{"row began", "row ended"}));
}

TEST_F(EngineTest, KeysGoToTheLatestListenerFirst) {
    std::vector<std::string> log;
    addKeyListener([&](const KeyEvent& k) {
        log.push_back("main " + k.key + " " + k.phase);
        return true;
    });
    KeyListenerId overlay = addKeyListener([&](const KeyEvent& k) {
        log.push_back("overlay " + k.phase);
        // Taking only "up" shows both paths: "down" passes on to the older listener, while "up"
        // stops here. Once this listener is removed by its id, "up" reaches the older one too.
        return k.phase == "up";
    });
    loop::dispatchKey({"back", "down"});
    loop::dispatchKey({"back", "up"});
    EXPECT_EQ(log, (std::vector<std::string>{"overlay down", "main back down", "overlay up"}));
    removeKeyListener(overlay);
    log.clear();
    loop::dispatchKey({"back", "up"});
    EXPECT_EQ(log, std::vector<std::string>{"main back up"});
}

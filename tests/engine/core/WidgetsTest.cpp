/*
 * Drives buttons, scroll views, switches, spinners and alerts with touches, wheel steps and
 * virtual time, and checks their state and callbacks. The fixture registers images and makes two
 * things for the tests: a button that counts its releases and a scroll view of 768 by 500 with one
 * rectangle as content. A touch belongs to the object that took its start, but a button inside a
 * scroll view can hand it to the view once the finger has moved far enough. Scroll positions are
 * offsets of the content: 0 at the top, negative as it moves up.
 */
#include "engine/core/Widgets.h"

#include <cmath>
#include <string>
#include <vector>

#include "Fixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class WidgetTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        addImage("images/btn.png", 100, 60);
        addImage("images/btn_over.png", 100, 60);
        // Wide enough for two frames of 40 by 40, the off and on states of a switch.
        addImage("images/check.png", 80, 40);
    }

    Handle<Button> button(Group& parent, double x, double y) {
        // The images are 100 by 60 and centred on x, y, so the button reaches 50 to each side and
        // 30 up and down. Buttons made here share the count in releases, which tells how many
        // releases came in but not from which button.
        return newButton(parent, {.defaultFile = "images/btn.png",
                                  .overFile = "images/btn_over.png",
                                  .id = "b",
                                  .x = x,
                                  .y = y,
                                  .onRelease = [this](Button&, const TouchEvent&) { ++releases; }});
    }

    // A view with tall (and wide) content that has no touch handler of its own.
    Handle<ScrollView> list(double contentW, double contentH, bool bounce = true, bool horizontal = false,
                            bool vertical = true) {
        // The options name what is disabled, hence the negations. With a height of 500, content
        // 1000 high leaves 500 units to scroll.
        auto v = newScrollView(stage(), {.left = 0,
                                         .top = 0,
                                         .width = 768,
                                         .height = 500,
                                         .horizontalScrollDisabled = !horizontal,
                                         .verticalScrollDisabled = !vertical,
                                         .bounce = bounce});
        auto filler = newRect(v->content(), 0, 0, contentW, contentH);
        // Puts the rectangle's top left corner on the content's origin. Centred there, as
        // rectangles are otherwise, it would lie half outside and the scroll range would no longer
        // follow from contentW and contentH.
        filler->anchorX = filler->anchorY = 0;
        return v;
    }

    int releases = 0;
};

}  // namespace

// ---- Button

TEST_F(WidgetTest, ButtonReleasesOnlyWhenTheTouchEndsInside) {
    struct Case {
        const char* label;
        std::vector<Point> moves;
        std::vector<bool> pressedAfterMoves;
        Point end;
        int releases;
    };
    // pressedAfterMoves holds one entry for each move, so the two lists must be equally long.
    // Leaving the button only suspends the press: coming back before the end restores it, and the
    // release counts. The right edge is at 250, so 251 lies just outside.
    const Case cases[] = {
        {"tap", {}, {}, {200, 200}, 1},
        {"slide inside", {{240, 220}}, {true}, {240, 220}, 1},
        {"leave and end outside", {{400, 400}}, {false}, {400, 400}, 0},
        {"leave and come back", {{400, 400}, {210, 210}}, {false, true}, {210, 210}, 1},
        {"end just outside the edge", {{251, 200}}, {false}, {251, 200}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        loop::reset(utcStart);
        // Set back along with the loop, so that no case inherits a count.
        releases = 0;
        auto b = button(stage(), 200, 200);  // bounds 150..250 x 170..230
        touch(TouchPhase::began, 200, 200);
        EXPECT_TRUE(b->pressed());
        // Pressing swaps which of the two images is visible; both stay in place.
        EXPECT_TRUE(b->pressedImage->isVisible);
        EXPECT_FALSE(b->normalImage->isVisible);
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            touch(TouchPhase::moved, c.moves[i].x, c.moves[i].y);
            EXPECT_EQ(b->pressed(), c.pressedAfterMoves[i]);
        }
        touch(TouchPhase::ended, c.end.x, c.end.y);
        EXPECT_EQ(releases, c.releases);
        EXPECT_FALSE(b->pressed());
        EXPECT_TRUE(b->normalImage->isVisible);
        // The touch must be given up at its end in each case, also when the finger lifts outside.
        EXPECT_EQ(focusOf(0), nullptr);
    }
}

TEST_F(WidgetTest, DisabledButtonIgnoresTouchesEntirely) {
    auto below = newRect(stage(), 384, 512, 768, 1024);
    int belowTouches = 0;
    // Counts the touch and returns true with it, which marks it as taken.
    below->setTouchHandler([&](DisplayObject&, const TouchEvent&) { return ++belowTouches > 0; });
    auto b = button(stage(), 200, 200);
    b->setEnabled(false);
    touch(TouchPhase::began, 200, 200);
    EXPECT_FALSE(b->pressed());
    touch(TouchPhase::ended, 200, 200);
    EXPECT_EQ(releases, 0);
    // The start and the end both went through the disabled button to the rectangle behind it.
    EXPECT_EQ(belowTouches, 2);
    b->setEnabled(true);
    tap(200, 200);
    EXPECT_EQ(releases, 1);
}

TEST_F(WidgetTest, DisablingAPressedButtonDropsItsTouch) {
    auto b = button(stage(), 200, 200);
    touch(TouchPhase::began, 200, 200);
    // Has to clear the press at once, or the end at the same point would still count as a release.
    b->setEnabled(false);
    EXPECT_FALSE(b->pressed());
    touch(TouchPhase::ended, 200, 200);
    EXPECT_EQ(releases, 0);
}

TEST_F(WidgetTest, ButtonWithoutPressedImageKeepsItsNormalImage) {
    // none.png is not among the registered images, so the button has no pressed image. It must
    // still take the press, and must not hide the only image it has.
    auto b = newButton(stage(),
                       {.defaultFile = "images/btn.png", .overFile = "images/none.png", .x = 100, .y = 100});
    ASSERT_TRUE(b->normalImage);
    EXPECT_FALSE(b->pressedImage);
    touch(TouchPhase::began, 100, 100);
    EXPECT_TRUE(b->pressed());
    EXPECT_TRUE(b->normalImage->isVisible);
}

// ---- Handing a touch from a row to its list

struct HandOverCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* label;
    Axis axis;
    // Offset of the finger from the start of the touch, for the single move that decides.
    double dx, dy;
    bool handed;
};

class HandOverTest : public WidgetTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOverTest, RowGivesTheTouchToTheViewPastTheSlop) {
    const HandOverCase& c = GetParam();
    // Content larger than the view both ways, with both axes open, lets the view follow the finger
    // in either direction whatever axis the case hands over.
    auto view = list(2000, 2000, true, true, true);
    auto row = button(view->content(), 384, 200);
    row->onEvent = handOverTo(view, c.axis);
    touch(TouchPhase::began, 384, 200);
    touch(TouchPhase::moved, 384 + c.dx, 200 + c.dy);
    EXPECT_EQ(focusOf(0) == view.get(), c.handed);
    EXPECT_EQ(row->pressed(), !c.handed);
    if (c.handed) {
        // From here on the view follows the finger.
        touch(TouchPhase::moved, 384 + c.dx - 100, 200 + c.dy - 100);
        // The view counts from the point of the hand-over and not from the start of the touch: the
        // move that crossed the slop shifts nothing, and 100 further gives -100.
        EXPECT_EQ(view->contentPosition().x, -100);
        EXPECT_EQ(view->contentPosition().y, -100);
        // Returns to the point of the hand-over, so the content is back at 0 when the finger
        // lifts.
        touch(TouchPhase::moved, 384 + c.dx, 200 + c.dy);
    }
    touch(TouchPhase::ended, 384 + c.dx, 200 + c.dy);
    EXPECT_EQ(view->contentPosition().x, 0);
    EXPECT_EQ(view->contentPosition().y, 0);
    // A row that gave its touch away must not fire. One that kept it does, since the end is still
    // inside its bounds.
    EXPECT_EQ(releases, c.handed ? 0 : 1);
}

// The slop is 10 units: a move of 10 stays with the row and 11 goes to the view, in either
// direction. Only movement along the given axis counts, so 11 sideways on a vertical hand-over
// stays with the row.
INSTANTIATE_TEST_SUITE_P(Slop, HandOverTest,
                         ::testing::Values(HandOverCase{"vertical10", Axis::vertical, 0, 10, false},
                                           HandOverCase{"vertical11", Axis::vertical, 0, 11, true},
                                           HandOverCase{"verticalUp11", Axis::vertical, 0, -11, true},
                                           HandOverCase{"horizontal10", Axis::horizontal, -10, 0, false},
                                           HandOverCase{"horizontal11", Axis::horizontal, -11, 0, true},
                                           HandOverCase{"sidewaysOnVertical", Axis::vertical, 11, 0, false},
                                           HandOverCase{"diagonalAny", Axis::any, 8, 11, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(WidgetTest, ListenerSeesAHandedOverTouchFromItsHandOver) {
    std::vector<std::string> seen;
    auto view = newScrollView(stage(), {.width = 768,
                                        .height = 1024,
                                        .verticalScrollDisabled = true,
                                        .bounce = false,
                                        .listener = [&](ScrollView&, const TouchEvent& e) {
                                            // Indexed by the number of the phase, so the names
                                            // must keep the order of TouchPhase.
                                            const char* names[] = {"began", "moved", "ended", "cancelled"};
                                            // Measured from where the finger first went down on
                                            // the button, so the first entry already reads -11 and
                                            // not 0.
                                            seen.push_back(std::string(names[int(e.phase)]) + " " +
                                                           std::to_string(int(e.pos.x - e.start.x)));
                                        }});
    auto entry = button(view->content(), 300, 200);
    entry->onEvent = handOverTo(view, Axis::horizontal);
    touch(TouchPhase::began, 300, 200);
    // 11 units to the left crosses the slop. The view turns this move into a "began" of its own,
    // so its listener gets a complete sequence although the touch started elsewhere.
    touch(TouchPhase::moved, 289, 200);
    touch(TouchPhase::moved, 280, 200);
    touch(TouchPhase::ended, 280, 200);
    EXPECT_EQ(seen, (std::vector<std::string>{"began -11", "moved -20", "ended -20"}));
    EXPECT_EQ(releases, 0);
}

TEST_F(WidgetTest, HandOverCancelsTheRowAndALockedViewRefusesIt) {
    auto view = list(768, 2000);
    std::vector<TouchPhase> seen;
    auto row = button(view->content(), 384, 200);
    // Wrapped below so that each phase the row receives is noted before the hand-over handler sees
    // it.
    auto handOver = handOverTo(view, Axis::vertical);
    row->onEvent = [&](Button& b, const TouchEvent& e) {
        seen.push_back(e.phase);
        return handOver(b, e);
    };
    touch(TouchPhase::began, 384, 200);
    touch(TouchPhase::moved, 384, 215);
    // The row learns of its loss through a cancelled event, right after the move that gave the
    // touch away.
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::began, TouchPhase::moved, TouchPhase::cancelled}));
    touch(TouchPhase::ended, 384, 215);

    seen.clear();
    // A locked view does not take the touch. The row keeps the focus, and as 215 is still inside
    // its 170 to 230, the end counts as a release.
    view->setIsLocked(true);
    touch(TouchPhase::began, 384, 200);
    touch(TouchPhase::moved, 384, 215);
    EXPECT_EQ(focusOf(0), row.get());
    touch(TouchPhase::ended, 384, 215);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(view->contentPosition().y, 0);
}

// ---- Scrolling

TEST_F(WidgetTest, FlingCoastsAndSettlesWhereTheDecayEnds) {
    auto view = list(768, 2000);
    // 200 units up in 100 ms: 2 units per ms, coasting 2 * 325 units further.
    drag(384, 400, 384, 200, 100, 5);
    EXPECT_TRUE(view->moving());
    advance(100);
    double early = view->contentPosition().y;
    EXPECT_LT(early, -200);
    EXPECT_GT(early, -850);
    advance(5000);
    // The drag leaves the content at -200 and the coast adds 650. The end of the range, 500 - 2000
    // = -1500, is far off, so only the decay stops it.
    EXPECT_DOUBLE_EQ(view->contentPosition().y, -850);
    EXPECT_FALSE(view->moving());
    EXPECT_TRUE(isIdle());
}

TEST_F(WidgetTest, TouchOnACoastingListStopsItInsteadOfPressingARow) {
    auto view = list(768, 3000);
    std::vector<Handle<Button>> rows;
    // Rows 60 high stand every 100 units, which leaves gaps of 40 where a touch would hit no row.
    for (int i = 0; i < 30; ++i) rows.push_back(button(view->content(), 384, 50 + 100 * i));
    for (auto& r : rows) r->onEvent = handOverTo(view, Axis::vertical);
    // The drag starts on a row and is handed to the list.
    drag(384, 420, 384, 220, 100, 5);
    EXPECT_EQ(releases, 0);
    advance(100);
    ASSERT_TRUE(view->moving());
    double stopped = view->contentPosition().y;
    // Right on a row's centre.
    double onRow = 50 + 100 * std::ceil((250 - 50 - stopped) / 100) + stopped;
    touch(TouchPhase::began, 384, onRow);
    // The touch that stops the list is used up by that: it must not press the row beneath, and its
    // end must not release it.
    for (auto& r : rows) EXPECT_FALSE(r->pressed());
    touch(TouchPhase::ended, 384, onRow);
    EXPECT_FALSE(view->moving());
    advance(1000);
    EXPECT_EQ(releases, 0);
    // No time passed between reading the offset and the touch, so the content has to rest exactly
    // where it was caught.
    EXPECT_EQ(view->contentPosition().y, stopped);
    // Once it rests, a tap presses the row again.
    tap(384, onRow);
    EXPECT_EQ(releases, 1);
}

// Something drawn in front of a coasting list (an alert, an overlay) still gets the finger.
TEST_F(WidgetTest, WhatLiesInFrontOfACoastingListTakesTheTouch) {
    auto view = list(768, 3000);
    drag(384, 420, 384, 220, 100, 5);
    advance(100);
    ASSERT_TRUE(view->moving());
    // Added to the stage after the list, which puts it in front.
    auto front = button(stage(), 384, 300);
    tap(384, 300);
    EXPECT_EQ(releases, 1) << "the button in front was pressed";
}

TEST_F(WidgetTest, SlowReleaseDoesNotFling) {
    auto view = list(768, 2000);
    touch(TouchPhase::began, 384, 400);
    advance(50);
    touch(TouchPhase::moved, 384, 300);
    advance(300);  // the finger rests before lifting
    touch(TouchPhase::ended, 384, 300);
    // The finger moved 100 units in 50 ms, as fast as in the fling tests, so it is the rest before
    // lifting that prevents the coast.
    EXPECT_FALSE(view->moving());
    EXPECT_EQ(view->contentPosition().y, -100);
}

TEST_F(WidgetTest, FlingPastTheEndBouncesBackOrStopsHard) {
    for (bool bounce : {true, false}) {
        SCOPED_TRACE(bounce ? "bounce" : "no bounce");
        loop::reset(utcStart);
        auto view = list(768, 1000, bounce);  // range 0 .. -500
        drag(384, 400, 384, 200, 100, 5);
        double lowest = 0;
        for (int i = 0; i < 200; ++i) {
            advance(16);
            // Both cases end at -500, so only the lowest offset on the way, sampled every 16 ms,
            // tells the bounce from the hard stop.
            lowest = std::min(lowest, view->contentPosition().y);
        }
        EXPECT_DOUBLE_EQ(view->contentPosition().y, -500);
        if (bounce) {
            EXPECT_LT(lowest, -500);
            EXPECT_GT(lowest, -500 - 500.0 / 2);  // overscroll stays a fraction of the view
        } else {
            EXPECT_DOUBLE_EQ(lowest, -500);
        }
        EXPECT_TRUE(isIdle());
    }
}

TEST_F(WidgetTest, PullingPastTheTopIsElasticAndSpringsBack) {
    for (bool bounce : {true, false}) {
        SCOPED_TRACE(bounce ? "bounce" : "no bounce");
        loop::reset(utcStart);
        auto view = list(768, 2000, bounce);
        touch(TouchPhase::began, 384, 100);
        advance(50);
        touch(TouchPhase::moved, 384, 300);
        // Read while the finger is still down, 200 units below its start.
        double pulled = view->contentPosition().y;
        // Lets the finger rest, so the release brings no fling and the way back is the spring's
        // alone.
        advance(300);
        touch(TouchPhase::ended, 384, 300);
        if (bounce) {
            EXPECT_GT(pulled, 0);
            EXPECT_LT(pulled, 200);  // the content lags behind the finger
            // Looks at the spring half way: the content must be moving back, neither still at
            // pulled nor already at 0.
            advance(100);
            EXPECT_GT(view->contentPosition().y, 0);
            EXPECT_LT(view->contentPosition().y, pulled);
        } else {
            EXPECT_EQ(pulled, 0);
        }
        advance(1000);
        EXPECT_DOUBLE_EQ(view->contentPosition().y, 0);
    }
}

TEST_F(WidgetTest, LockedViewIgnoresDrags) {
    auto view = list(768, 2000);
    view->setIsLocked(true);
    drag(384, 400, 384, 200, 100, 5);
    // Waits, because a drag ignored while the finger is down could still show up as a coast after
    // it.
    advance(1000);
    EXPECT_EQ(view->contentPosition().y, 0);
    view->setIsLocked(false);
    drag(384, 400, 384, 300, 100, 1);
    EXPECT_LT(view->contentPosition().y, 0);
}

TEST_F(WidgetTest, DisabledAxisDoesNotMove) {
    auto view = list(2000, 2000);  // vertical only
    touch(TouchPhase::began, 400, 400);
    // 200 to the left and 100 up. Only the vertical part reaches the content, although it is also
    // wider than the view.
    touch(TouchPhase::moved, 200, 300);
    EXPECT_EQ(view->contentPosition().x, 0);
    EXPECT_EQ(view->contentPosition().y, -100);
    touch(TouchPhase::ended, 200, 300);
}

TEST_F(WidgetTest, ScrollToPositionAtOnceOrAnimated) {
    auto view = list(768, 3000);
    view->scrollToPosition(0, -400);
    EXPECT_EQ(view->contentPosition().y, -400);
    // With a time the scroll becomes a movement that keeps the app busy until it ends; without
    // one, as above, the jump is complete on return.
    view->scrollToPosition(0, -1000, 400);
    EXPECT_TRUE(view->moving());
    EXPECT_FALSE(isIdle());
    advance(200);
    // Asks only for a place strictly between start and end, which leaves the easing open.
    EXPECT_LT(view->contentPosition().y, -400);
    EXPECT_GT(view->contentPosition().y, -1000);
    advance(200);
    EXPECT_EQ(view->contentPosition().y, -1000);
    EXPECT_FALSE(view->moving());
}

TEST_F(WidgetTest, ScrollRangeCoversTheContentOrTheGivenHeight) {
    auto view = list(768, 1000);
    // The lowest offset is the view's height less the scroll height: 500 - 1000 = -500, and 500 -
    // 1800 = -1300 once a height is set. Content of 100 would give +400, which is held at 0 so
    // that short content stays at the top.
    EXPECT_EQ(view->minContentPosition().y, -500);
    view->setScrollHeight(1800);
    EXPECT_EQ(view->minContentPosition().y, -1300);
    auto shortView = list(768, 100);
    EXPECT_EQ(shortView->minContentPosition().y, 0);
}

TEST_F(WidgetTest, WheelScrollsTheViewUnderThePointerWithinItsRange) {
    auto view = list(768, 1000);
    loop::dispatchWheel({384, 250}, 0, -120);
    EXPECT_EQ(view->contentPosition().y, -120);
    // The step is added to the offset and held within the range: -120 - 1000 stops at -500, and
    // below -500 + 2000 stops at 0.
    loop::dispatchWheel({384, 250}, 0, -1000);
    EXPECT_EQ(view->contentPosition().y, -500);
    loop::dispatchWheel({384, 250}, 0, 2000);
    EXPECT_EQ(view->contentPosition().y, 0);
    loop::dispatchWheel({384, 800}, 0, -120);  // below the view
    EXPECT_EQ(view->contentPosition().y, 0);
    view->setIsLocked(true);
    loop::dispatchWheel({384, 250}, 0, -120);
    EXPECT_EQ(view->contentPosition().y, 0);
}

TEST_F(WidgetTest, RemovingAMovingViewIsSafe) {
    auto view = list(768, 2000);
    drag(384, 400, 384, 200, 100, 5);
    ASSERT_TRUE(view->moving());
    // The coast must go with the view, or its movement would keep the app busy for good.
    view->removeSelf();
    EXPECT_TRUE(isIdle());
    advance(1000);
    EXPECT_FALSE(view);
}

// ---- Switches

TEST_F(WidgetTest, CheckboxTogglesAndRadioButtonsExcludeEachOther) {
    ImageSheet sheet{.path = "images/check.png", .frameWidth = 40, .frameHeight = 40, .frameCount = 2};
    std::vector<std::string> presses;
    // Runs after the state has changed, so the first tap on the box is noted as "on".
    auto onPress = [&](Switch& s) { presses.push_back(s.id + (s.isOn() ? " on" : " off")); };
    auto box = newSwitch(stage(), {.sheet = sheet, .id = "box", .x = 100, .y = 100, .onPress = onPress});
    ASSERT_TRUE(box->sprite);
    // Frames count from 1: the first is off, the second on.
    EXPECT_EQ(box->sprite->frame, 1);
    tap(100, 100);
    EXPECT_TRUE(box->isOn());
    EXPECT_EQ(box->sprite->frame, 2);
    tap(100, 100);
    EXPECT_FALSE(box->isOn());

    // Radio buttons exclude each other within their parent. es and en share this group, while
    // other sits on the stage and stays on throughout.
    auto group = newGroup(stage());
    auto es = newSwitch(*group, {.style = SwitchStyle::radio,
                                 .sheet = sheet,
                                 .id = "es",
                                 .x = 100,
                                 .y = 300,
                                 .initialOn = true,
                                 .onPress = onPress});
    auto en = newSwitch(
        *group,
        {.style = SwitchStyle::radio, .sheet = sheet, .id = "en", .x = 100, .y = 400, .onPress = onPress});
    auto other = newSwitch(
        stage(),
        {.style = SwitchStyle::radio, .sheet = sheet, .id = "other", .x = 600, .y = 300, .initialOn = true});
    tap(100, 400);
    EXPECT_FALSE(es->isOn());
    EXPECT_TRUE(en->isOn());
    EXPECT_EQ(es->sprite->frame, 1);
    EXPECT_TRUE(other->isOn());  // another group
    tap(100, 400);               // pressing the chosen one keeps it on
    EXPECT_TRUE(en->isOn());
    // Setting the state from code also switches the neighbour off, but it calls no onPress, so the
    // list below has no entry for es.
    es->setState(true);
    EXPECT_FALSE(en->isOn());
    EXPECT_EQ(presses, (std::vector<std::string>{"box on", "box off", "en on", "en on"}));
    es->setEnabled(false);
    tap(100, 300);
    EXPECT_EQ(presses.size(), 4u);
}

// ---- Spinner

TEST_F(WidgetTest, SpinnerTurnsWhileRunningWithoutKeepingTheAppBusy) {
    auto overlay = newGroup(overlayLayer());
    auto spin = newSpinner(*overlay, 384, 512, 100, 100);
    ASSERT_TRUE(spin->wheel);
    EXPECT_GT(spin->wheel->numChildren(), 0u);  // the drawn ring: no spinner image here
    EXPECT_FALSE(spin->running());
    spin->start();
    advance(250);
    double r1 = spin->wheel->rotation;
    EXPECT_GT(r1, 0);
    advance(100);
    EXPECT_NE(spin->wheel->rotation, r1);
    // A turning spinner does not count as busy; otherwise the app could not become idle while one
    // is shown.
    EXPECT_TRUE(isIdle());
    spin->stop();
    double stopped = spin->wheel->rotation;
    advance(500);
    EXPECT_EQ(spin->wheel->rotation, stopped);
    // Started again so that the removal meets a running spinner. Its turning must end with the
    // group and leave no deadline behind.
    spin->start();
    overlay->removeSelf();
    EXPECT_FALSE(loop::nextDeadline().has_value());
}

TEST_F(WidgetTest, SpinnerUsesItsImageWhenThere) {
    addImage("images/spinner.png", 64, 64);
    auto spin = newSpinner(stage(), 384, 512, 50, 50);
    // With the file present a single image takes the place of the drawn ring.
    ASSERT_EQ(spin->wheel->numChildren(), 1u);
    EXPECT_EQ(spin->wheel->children()[0]->kind(), Kind::image);
}

// ---- Alerts

TEST_F(WidgetTest, AlertIsModalAndReportsTheButtonPressed) {
    int belowTouches = 0;
    auto below = newRect(stage(), 384, 512, 768, 1024);
    below->setTouchHandler([&](DisplayObject&, const TouchEvent&) { return ++belowTouches > 0; });
    std::vector<int> answers;
    showAlert("Error", "No se pudo descargar la información. ¿Reintentar?", {"Reintentar", "OK"},
              [&](int b) { answers.push_back(b); });
    EXPECT_TRUE(alertShowing());
    EXPECT_EQ(alertLayer().numChildren(), 1u);
    // The rectangle reaches into this corner, so only the alert can keep the tap from it.
    tap(20, 20);
    EXPECT_EQ(belowTouches, 0);
    // Buttons count from 1. With two labels, 3 and 0 name no button: both are refused and the
    // alert stays open.
    EXPECT_FALSE(pressAlertButton(3));
    EXPECT_FALSE(pressAlertButton(0));
    EXPECT_TRUE(pressAlertButton(2));
    EXPECT_EQ(answers, std::vector<int>{2});
    EXPECT_FALSE(alertShowing());
    EXPECT_EQ(alertLayer().numChildren(), 0u);
    EXPECT_FALSE(pressAlertButton(1));
    tap(20, 20);
    // A tap is a start and an end, and with the alert gone both reach the rectangle again.
    EXPECT_EQ(belowTouches, 2);
}

TEST_F(WidgetTest, AlertTextsSitOnThePanel) {
    showAlert("Golmundo", "¿Estás seguro que deseas salir de la aplicación?", {"Si", "No"}, [](int) {});
    Group& alert = static_cast<Group&>(*alertLayer().children().back());
    std::vector<Bounds> panels, texts;
    // A std::function, because the lambda has to call itself through walk. It descends into nested
    // groups and collects content bounds, which can be compared whatever group an object sits in.
    std::function<void(const Group&)> walk = [&](const Group& g) {
        for (const auto& c : g.children()) {
            if (c->kind() == Kind::roundedRect) panels.push_back(c->contentBounds());
            if (c->kind() == Kind::text) texts.push_back(c->contentBounds());
            if (c->kind() == Kind::group) walk(static_cast<const Group&>(*c));
        }
    };
    walk(alert);
    ASSERT_FALSE(panels.empty());
    // Keeps the loop below from passing just because the walk found no texts.
    ASSERT_GE(texts.size(), 2u);
    // Takes the first rounded rectangle met for the panel, so the panel has to come before any
    // other in the alert's order of children.
    const Bounds panel = panels.front();
    for (const Bounds& t : texts) {
        EXPECT_GE(t.x, panel.x) << "text starts left of the panel";
        EXPECT_LE(t.x + t.width, panel.x + panel.width) << "text ends right of the panel";
    }
}

TEST_F(WidgetTest, AlertButtonsAnswerTouches) {
    int answer = -1;
    showAlert("Salir", "¿Desea salir?", {"Si", "No"}, [&](int b) { answer = b; });
    // Find the second button's touch area among the alert's objects.
    const auto& parts = static_cast<Group&>(*alertLayer().children().front()).children();
    const DisplayObject* second = nullptr;
    // Looks at the alert's direct children only, and goes by the name the alert gives each touch
    // area, which ends in the button's number.
    for (auto& p : parts)
        if (p->name == "alert button 2") second = p.get();
    ASSERT_NE(second, nullptr);
    // Held by value, so the second touch below needs nothing from the object that second points
    // to.
    Bounds b = second->contentBounds();
    touch(TouchPhase::began, b.x + b.width / 2, b.y + b.height / 2);
    touch(TouchPhase::ended, b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_EQ(answer, 2);
}

TEST_F(WidgetTest, AlertsStackAndTheFrontMostIsAnsweredFirst) {
    std::vector<std::string> answers;
    showAlert("first", "", {"A", "B"}, [&](int b) { answers.push_back("first " + std::to_string(b)); });
    AlertId second = showAlert("second", "", {"A", "B", "C"},
                               [&](int b) { answers.push_back("second " + std::to_string(b)); });
    // An alert without labels. Cancelling it still calls back, with 0 for "no button".
    AlertId third =
        showAlert("third", "", {}, [&](int b) { answers.push_back("third " + std::to_string(b)); });
    cancelAlert(third);
    // With the third alert gone the second is in front and has a button 3; the first, with two
    // labels, would have refused it. The next press then reaches the first.
    EXPECT_TRUE(pressAlertButton(3));
    EXPECT_TRUE(pressAlertButton(1));
    EXPECT_FALSE(alertShowing());
    cancelAlert(second);  // already answered: nothing happens
    EXPECT_EQ(answers, (std::vector<std::string>{"third 0", "second 3", "first 1"}));
}

TEST_F(WidgetTest, CompletionMayShowTheNextAlert) {
    int second = 0;
    // The callback opens another alert while the first is still being answered. The new one must
    // not be swept away with the old, and must take the next press itself.
    showAlert("Error", "", {"Reintentar"},
              [&](int) { showAlert("Error", "", {"OK"}, [&](int b) { second = b; }); });
    EXPECT_TRUE(pressAlertButton(1));
    EXPECT_TRUE(alertShowing());
    EXPECT_TRUE(pressAlertButton(1));
    EXPECT_EQ(second, 1);
}

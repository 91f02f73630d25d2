/*
 * Checks the engine's display tree: the boxes that follow from screen size, anchors and group
 * transforms, who owns an object and what its handles do once it is gone, the order of the stage's
 * layers, image lookup, text size and what drawing may skip. Most tests run on the EngineTest
 * fixture, whose backend supplies image and text sizes. The two EngineWithoutBackend tests switch
 * the backend off to reach the engine's own fallbacks, so they reset the loop themselves at the
 * start and at the end.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "Fixture.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// The tolerance absorbs rounding, for instance from a turn of 90 degrees, whose cosine does not
// come out as exactly zero in doubles.
void expectBounds(const Bounds& b, double x, double y, double w, double h) {
    EXPECT_NEAR(b.x, x, 1e-9);
    EXPECT_NEAR(b.y, y, 1e-9);
    EXPECT_NEAR(b.width, w, 1e-9);
    EXPECT_NEAR(b.height, h, 1e-9);
}

}  // namespace

// ---- Visible area

struct ScreenCase {
    const char* name;
    double w, h;
    Bounds visible;
    double scale;
};

class VisibleAreaTest : public EngineTest, public ::testing::WithParamInterface<ScreenCase> {};

// The scale is the larger of width / 768 and height / 1024, so the content fills the screen and
// whatever sticks out is cut off equally on both sides.
TEST_P(VisibleAreaTest, CornersFollowTheFillScale) {
    const ScreenCase& c = GetParam();
    loop::setScreenSize(c.w, c.h);
    Bounds v = visibleArea();
    expectBounds(v, c.visible.x, c.visible.y, c.visible.width, c.visible.height);
    EXPECT_DOUBLE_EQ(loop::contentScale(), c.scale);
    // The visible box is what the screen shows: its size times the scale is the screen.
    EXPECT_NEAR(v.width * c.scale, c.w, 1e-9);
    EXPECT_NEAR(v.height * c.scale, c.h, 1e-9);
}

// For the phone the ratios are 1080 / 768 = 1.40625 and 1920 / 1024 = 1.875. The larger one wins,
// 1080 / 1.875 = 576 units stay visible across, and the left edge is (768 - 576) / 2 = 96. On the
// desktop the width decides: 1080 / 2.5 = 432 units are visible down, starting at (1024 - 432) / 2
// = 296.
INSTANTIATE_TEST_SUITE_P(Screens, VisibleAreaTest,
                         ::testing::Values(ScreenCase{"phone9x16", 1080, 1920, {96, 0, 576, 1024}, 1.875},
                                           ScreenCase{"tablet3x4", 1536, 2048, {0, 0, 768, 1024}, 2},
                                           ScreenCase{"desktop16x9", 1920, 1080, {0, 296, 768, 432}, 2.5},
                                           ScreenCase{"content", 768, 1024, {0, 0, 768, 1024}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, ResetPutsTheScreenBackToTheContentSize) {
    // A screen of another shape comes first, since at the content size the check would pass even
    // if reset did nothing.
    loop::setScreenSize(1080, 1920);
    loop::reset();
    expectBounds(visibleArea(), 0, 0, 768, 1024);
}

// ---- Placement and bounds

struct AnchorCase {
    double anchorX, anchorY;
    double left, top;
};

TEST_F(EngineTest, AnchorPointSitsAtXY) {
    // The corner is the position less the anchor's share of the size. With 0.5, 0.5 that is 200 -
    // 0.5 * 100 = 150 and 300 - 0.5 * 50 = 275.
    const AnchorCase cases[] = {{0.5, 0.5, 150, 275}, {0, 0, 200, 300}, {1, 1, 100, 250}, {0, 1, 200, 250}};
    for (const AnchorCase& c : cases) {
        auto r = newRect(stage(), 200, 300, 100, 50);
        r->anchorX = c.anchorX;
        r->anchorY = c.anchorY;
        SCOPED_TRACE(testing::Message() << "anchor " << c.anchorX << "," << c.anchorY);
        expectBounds(r->contentBounds(), c.left, c.top, 100, 50);
        r->removeSelf();
    }
}

TEST_F(EngineTest, GroupsIgnoreAnchorsAndPassOnTheirTransform) {
    auto g = newGroup(stage());
    g->x = 100;
    g->y = 100;
    g->anchorX = 0;  // no effect on a group
    auto r = newRect(*g, 5, 5, 10, 10);
    r->anchorX = r->anchorY = 0;
    expectBounds(r->contentBounds(), 105, 105, 10, 10);
    // A group has no size of its own; its box is the one around its children.
    expectBounds(g->contentBounds(), 105, 105, 10, 10);

    g->xScale = g->yScale = 2;
    // The child's offset is scaled along with its size: 100 + 2 * 5 = 110, and 10 becomes 20.
    expectBounds(r->contentBounds(), 110, 110, 20, 20);

    g->xScale = g->yScale = 1;
    g->rotation = 90;  // clockwise: (x, y) -> (-y, x)
    // The child covers 5..15 both ways in the group. Turned, x runs from -15 to -5 and y from 5 to
    // 15; adding the group's 100 gives a corner at 85, 105.
    expectBounds(r->contentBounds(), 85, 105, 10, 10);

    Point local{3, 4};
    // The group is still turned here, so the way back has to undo the rotation as well as both
    // offsets.
    Point there = r->localToContent(local);
    Point back = r->contentToLocal(there);
    EXPECT_NEAR(back.x, 3, 1e-9);
    EXPECT_NEAR(back.y, 4, 1e-9);
}

TEST_F(EngineTest, PolygonAnchorLiesInItsVertexBox) {
    // A ring segment whose vertices sit right of and below (0, 0).
    auto p = newPolygon(stage(), 100, 100, {{0, 0}, {60, 0}, {60, 30}});
    // The vertex box is 60 by 30 and the default anchor is its centre, so the corner lies at 100 -
    // 30 = 70 and 100 - 15 = 85.
    expectBounds(p->contentBounds(), 70, 85, 60, 30);
    p->anchorX = 0;
    p->anchorY = 0;
    expectBounds(p->contentBounds(), 100, 100, 60, 30);
}

TEST_F(EngineTest, LinesStartAtTheirFirstPoint) {
    auto l = newLine(stage(), 10, 20, 110, 20);
    // Neither the anchor nor the stroke enters the box: a level line is 0 high and begins at its
    // x, not half its length before it.
    expectBounds(l->contentBounds(), 10, 20, 100, 0);
}

TEST_F(EngineTest, EffectivelyVisibleLooksThroughEveryParent) {
    auto outer = newGroup(stage());
    auto inner = newGroup(*outer);
    auto r = newRect(*inner, 0, 0, 10, 10);
    EXPECT_TRUE(r->effectivelyVisible());
    outer->alpha = 0;
    EXPECT_FALSE(r->effectivelyVisible());
    outer->alpha = 1;
    inner->isVisible = false;
    EXPECT_FALSE(r->effectivelyVisible());
    inner->isVisible = true;
    auto loose = std::make_shared<Group>();  // never inserted
    // The rectangle is visible in itself and so is its new parent, but the chain of parents no
    // longer ends at the stage.
    loose->insert(r.lock());
    EXPECT_FALSE(r->effectivelyVisible());
    EXPECT_FALSE(r->onStage());
}

// ---- Ownership

TEST_F(EngineTest, RemovingAGroupReleasesEverythingInIt) {
    auto g = newGroup(stage());
    auto inner = newGroup(*g);
    auto r = newRect(*inner, 0, 0, 10, 10);
    auto t = newText(*g, {.text = "hola"});
    // Handles do not keep objects alive. Once the stage lets go of the group nothing owns the
    // tree, so handles at every depth turn empty together.
    g->removeSelf();
    EXPECT_FALSE(g);
    EXPECT_FALSE(inner);
    EXPECT_FALSE(r);
    EXPECT_FALSE(t);
    EXPECT_EQ(r.get(), nullptr);
}

TEST_F(EngineTest, StaleHandlesAreHarmless) {
    auto g = newGroup(stage());
    Handle<RectShape> r = newRect(*g, 0, 0, 10, 10);
    Handle<ScrollView> view = newScrollView(*g, {.width = 100, .height = 100});
    Handle<Button> button = newButton(*g, {});
    // Handles to base types made from r follow the same object, so they go stale with it.
    Handle<DisplayObject> any = r;
    Handle<Shape> shape = r;
    g->removeSelf();
    ASSERT_FALSE(r);
    // Every use lands on a throw-away object.
    r->x = 5;
    r->fillColor = {1, 0, 0, 1};
    r->removeSelf();
    any->alpha = 0;
    any->removeSelf();
    shape->strokeWidth = 3;
    // The parent is stale too, so the new rectangle lands in a throw-away group and must not turn
    // up on the stage.
    newRect(*g, 0, 0, 5, 5);
    view->scrollToPosition(0, -50, 300);
    view->scrollToPosition(0, view->contentPosition().y - 10);  // two stale uses in one call
    newText(view->content(), {.text = "x"});
    view->setIsLocked(true);
    button->setEnabled(false);
    transitionTo(any, {.x = 10});
    EXPECT_EQ(timerAfter(any, 10, [](int) { FAIL() << "a stale owner's timer ran"; }), 0u);
    // Runs far past the delay of 10, so a timer started in spite of the returned 0 would fire here
    // and fail the test.
    advance(1000);
    EXPECT_EQ(stage().numChildren(), 4u);  // just the layers
}

TEST_F(EngineTest, HandleOfAnOwnedObject) {
    auto g = newGroup(stage());
    Group& view = *g;
    Handle<Group> again = handleOf(view);
    EXPECT_EQ(again.get(), g.get());
    g->removeSelf();
    EXPECT_FALSE(again);
    // No shared_ptr owns an object on the stack, so there is nothing a handle could watch and
    // handleOf gives an empty one.
    Group onStack;
    EXPECT_FALSE(handleOf(onStack));
}

TEST_F(EngineTest, ChildKeptAliveOutlivesItsGroupWithoutDanglingParent) {
    auto g = newGroup(stage());
    auto r = newRect(*g, 0, 0, 10, 10);
    // This second owner keeps the rectangle alive while its group is destroyed. The link to the
    // parent must be cleared at that point, or the calls below would follow a pointer to freed
    // memory.
    std::shared_ptr<RectShape> kept = r.lock();
    g->removeSelf();
    ASSERT_FALSE(g);
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_FALSE(kept->onStage());
    kept->removeSelf();  // no parent: nothing to do
}

TEST_F(EngineTest, InsertMovesAnObjectAndRefusesCycles) {
    auto a = newGroup(stage());
    auto b = newGroup(*a);
    auto r = newRect(*a, 0, 0, 1, 1);
    // An object has one parent at a time, so inserting it into b takes it out of a, which is left
    // with b alone.
    b->insert(r.lock());
    EXPECT_EQ(r->parent(), b.get());
    EXPECT_EQ(a->numChildren(), 1u);
    // If this were accepted, a and b would own each other: neither would ever be freed, and a walk
    // up the parents would not end. The call changes nothing instead.
    b->insert(a.lock());  // a group inside its own child
    EXPECT_EQ(a->parent(), &stage());
    EXPECT_EQ(b->parent(), a.get());
}

TEST_F(EngineTest, ToFrontAndToBackReorder) {
    auto g = newGroup(stage());
    auto r1 = newRect(*g, 0, 0, 1, 1);
    auto r2 = newRect(*g, 0, 0, 1, 1);
    auto r3 = newRect(*g, 0, 0, 1, 1);
    // Children are kept from back to front. The order goes from r1 r2 r3 to r2 r3 r1, and after
    // toBack to r3 r2 r1.
    g->toFront(*r1);
    EXPECT_EQ(g->children().back().get(), r1.get());
    g->toBack(*r3);
    EXPECT_EQ(g->children().front().get(), r3.get());
    EXPECT_EQ(g->children()[1].get(), r2.get());
}

// ---- Layers

TEST_F(EngineTest, StageLayersKeepAlertsOnTop) {
    const auto& layers = stage().children();
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[0].get(), &backgroundLayer());
    EXPECT_EQ(layers[1].get(), &scenes::layer());
    EXPECT_EQ(layers[2].get(), &overlayLayer());
    EXPECT_EQ(layers[3].get(), &alertLayer());
    // A child added straight to the stage goes in just below the alert layer, at index 3, and
    // pushes that layer to index 4. toFront stops at the same place.
    auto direct = newGroup(stage());
    EXPECT_EQ(stage().children().back().get(), &alertLayer());
    EXPECT_EQ(stage().children()[3].get(), direct.get());
    stage().toFront(*direct);
    EXPECT_EQ(stage().children().back().get(), &alertLayer());
}

// ---- Images and paths

struct PathCase {
    const char* label;
    // A std::string, since one case holds a NUL byte in the middle. That case gives its length: 12
    // characters, the NUL and 7 more make 20; without it the text would end at the NUL.
    std::string name;
    bool accepted;
};

TEST_F(EngineTest, ImageNamesStayInsideTheirFolder) {
    const PathCase cases[] = {
        {"plain", "images/navbar.png", true},
        {"dots in a file name", "images/a..b.png", true},
        {"current folder", "./images/x.png", true},
        {"parent", "../secret.png", false},
        {"parent inside", "images/../../secret.png", false},
        {"parent at the end", "images/..", false},
        {"backslash parent", "images\\..\\..\\secret.png", false},
        {"absolute", "/etc/passwd", false},
        {"absolute backslash", "\\share\\x.png", false},
        {"drive letter", "C:secret.png", false},
        {"NUL byte", std::string("images/a.png\0../../x", 20), false},
        {"empty", "", false},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A refused name resolves to an empty path. newImage then has to return an empty handle
        // and leave the parent's child count as it was.
        std::string resolved = resolveImagePath(c.name, Source::resources);
        EXPECT_EQ(!resolved.empty(), c.accepted) << resolved;
        backend.images[resolved] = {10, 10};  // even an existing file must not load
        std::size_t before = stage().numChildren();
        Handle<Image> img = newImage(stage(), c.name);
        EXPECT_EQ(static_cast<bool>(img), c.accepted);
        EXPECT_EQ(stage().numChildren(), before + (c.accepted ? 1 : 0));
        if (img) img->removeSelf();
    }
    EXPECT_EQ(resolveImagePath("images/navbar.png", Source::resources), "res/images/navbar.png");
    EXPECT_EQ(resolveImagePath("img_copaamerica.png", Source::documents), "docs/img_copaamerica.png");
}

TEST_F(EngineTest, ImagesTakeTheirNaturalOrGivenSize) {
    addImage("images/crest.png", 120, 80);
    addImage("bracket.png", 300, 200, Source::documents);
    auto natural = newImage(stage(), "images/crest.png");
    ASSERT_TRUE(natural);
    EXPECT_EQ(natural->width, 120);
    EXPECT_EQ(natural->height, 80);
    EXPECT_EQ(natural->file, "res/images/crest.png");
    // The size asked for replaces the natural 120 by 80.
    auto given = newImageRect(stage(), "images/crest.png", 60, 40);
    ASSERT_TRUE(given);
    EXPECT_EQ(given->size().width, 60);
    auto doc = newImage(stage(), "bracket.png", Source::documents);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->file, "docs/bracket.png");
    // The same name is not looked up in the other folder.
    EXPECT_FALSE(newImage(stage(), "bracket.png"));
    EXPECT_FALSE(newImage(stage(), "images/missing.png"));
    EXPECT_FALSE(newImageRect(stage(), "images/missing.png", 10, 10));
    EXPECT_FALSE(newSprite(stage(), {.path = "images/missing.png", .frameWidth = 10, .frameHeight = 10,
                                     .frameCount = 2}, 1));
}

TEST(EngineWithoutBackend, ImagesNeedAnExistingFileAndPngHeadersGiveTheSize) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("engine-core-test-" + std::to_string(::getpid()));
    fs::create_directories(dir / "images");
    {
        // The first 24 bytes of a PNG: signature, IHDR length and type, width 33, height 17.
        const unsigned char header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                          'I',  'H', 'D', 'R', 0,    0,    0,    33,   0, 0, 0, 17};
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before newImage reads it.
        std::ofstream(dir / "images" / "a.png", std::ios::binary).write(reinterpret_cast<const char*>(header), 24);
    }
    setResourceBackend(nullptr);
    setFolders(dir.string(), dir.string());
    loop::reset();
    auto img = newImage(stage(), "images/a.png");
    ASSERT_TRUE(img);
    // The file stops right after the height, so both numbers can only come from the header; no
    // picture is decoded.
    EXPECT_EQ(img->width, 33);
    EXPECT_EQ(img->height, 17);
    EXPECT_FALSE(newImage(stage(), "images/b.png"));
    loop::reset();
    fs::remove_all(dir);
}

// ---- Text

TEST(EngineWithoutBackend, TextSizeIsEstimatedPerCharacter) {
    setResourceBackend(nullptr);
    loop::reset();
    auto t = newText(stage(), {.text = "abcd", .fontSize = 20});
    // The estimate is 0.55 of the font size per character and 1.2 of it per line: 11 and 24 at
    // size 20.
    EXPECT_NEAR(t->size().width, 4 * 11.0, 1e-9);
    EXPECT_NEAR(t->size().height, 24, 1e-9);
    t->text = "ñandú";  // five characters, seven bytes
    // Counting bytes would give 77 instead of 55.
    EXPECT_NEAR(t->size().width, 5 * 11.0, 1e-9);
    // 5.5 units per character: "aaaa bbbb" is 49.5 wide and fits in 50; "cccc" wraps.
    auto wrapped = newText(stage(), {.text = "aaaa bbbb cccc", .width = 50, .fontSize = 10});
    // A text with a set width reports that width, not the 49.5 of its longest line.
    EXPECT_EQ(wrapped->size().width, 50);
    EXPECT_NEAR(wrapped->size().height, 2 * 12.0, 1e-9);
    auto lines = newText(stage(), {.text = "a\nb\nc", .fontSize = 10});
    EXPECT_NEAR(lines->size().height, 3 * 12.0, 1e-9);
    loop::reset();
}

TEST_F(EngineTest, TextBoxWidthIsTheObjectWidth) {
    auto t = newText(stage(), {.text = "hola", .x = 100, .y = 100, .width = 300, .fontSize = 20});
    EXPECT_EQ(t->size().width, 300);
    // The estimate would be 24, so this shows that the backend was asked.
    EXPECT_EQ(t->size().height, 20);  // from the backend
    auto single = newText(stage(), {.text = "hola", .fontSize = 20});
    EXPECT_EQ(single->size().width, 40);
}

// ---- What the renderer skips

TEST_F(EngineTest, IntersectsVisibleSkipsWhatIsOffScreenOrClippedAway) {
    loop::setScreenSize(1920, 1080);  // visible y from 296 to 728
    // With centred anchors the three rectangles cover y 50..150, 462..562 and 200..300. The last
    // one overlaps the visible part by only 4 units, which is enough.
    auto above = newRect(stage(), 384, 100, 100, 100);
    auto inside = newRect(stage(), 384, 512, 100, 100);
    auto edge = newRect(stage(), 384, 250, 100, 100);  // bottom at 300
    EXPECT_FALSE(intersectsVisible(*above));
    EXPECT_TRUE(intersectsVisible(*inside));
    EXPECT_TRUE(intersectsVisible(*edge));

    auto view = newScrollView(stage(), {.left = 0, .top = 400, .width = 768, .height = 100});
    auto row = newRect(view->content(), 384, 50, 768, 100);
    // Content y 200..300 is 600..700 on screen, inside the visible area, so the scroll view's clip
    // alone rules this row out.
    auto far = newRect(view->content(), 384, 250, 768, 100);
    EXPECT_TRUE(intersectsVisible(*row));
    EXPECT_FALSE(intersectsVisible(*far));
    auto clip = clipBoundsOf(*far);
    ASSERT_TRUE(clip.has_value());
    expectBounds(*clip, 0, 400, 768, 100);
    // Now the first row lies at 200..300 on screen, still touching the visible area at 296, and
    // again only the clip hides it. The other row moves to 400..500 and fills the view.
    view->scrollToPosition(0, -200);
    EXPECT_FALSE(intersectsVisible(*row));
    EXPECT_TRUE(intersectsVisible(*far));
    EXPECT_FALSE(clipBoundsOf(*inside).has_value());
}

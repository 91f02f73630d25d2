#include "engine/core/List.h"

#include <string>
#include <vector>

#include "Fixture.h"
#include "engine/core/Widgets.h"

using namespace engine;

namespace {

class ListTest : public enginetest::EngineTest {
protected:
    // A list under the top 200 units of the content area, 800 high: two sections of `rows` rows,
    // 100 high, with 50-high headers; rows are numbered in their group's name.
    Handle<List> lista(std::size_t rows, std::function<void(ListOptions&)> ajustar = {}) {
        ListOptions o;
        o.top = 200;
        o.width = 768;
        o.height = 800;
        o.columns = {{.width = 100, .align = Align::center}, {.width = 568}, {.width = 100, .align = Align::right}};
        o.sections = {{.headerHeight = 50, .rowCount = rows, .rowHeight = 100},
                      {.headerHeight = 50, .rowCount = rows, .rowHeight = 100}};
        o.makeHeader = [this](ListCell& c) {
            c.group.name = "header " + std::to_string(c.section);
            ++headersBuilt;
        };
        o.makeRow = [this](ListCell& c) {
            c.group.name = std::to_string(c.section) + "." + std::to_string(c.row);
            c.text(1, "row " + std::to_string(c.row), {.fontSize = 20});
            ++rowsBuilt;
        };
        // Runs after the defaults are set, so a test can replace whole sections or callbacks.
        if (ajustar) ajustar(o);
        return newList(stage(), std::move(o));
    }
    // Counted by the default callbacks; a test that installs its own makeRow leaves rowsBuilt at
    // 0.
    int headersBuilt = 0, rowsBuilt = 0;
};

TEST_F(ListTest, LaysOutSectionsHeadersAndRowsAndScrollsOverTheirExtent) {
    auto l = lista(10);
    EXPECT_EQ(l->contentHeight(), 2 * (50 + 10 * 100));
    EXPECT_EQ(l->headerTop(0), 0);
    EXPECT_EQ(l->rowTop(0, 0), 50);
    EXPECT_EQ(l->rowTop(0, 9), 950);
    // Section 1 starts where section 0 ends, at 50 + 10 * 100 = 1050, and its first row follows
    // its header at 1100.
    EXPECT_EQ(l->headerTop(1), 1050);
    EXPECT_EQ(l->rowTop(1, 0), 1100);
    // The scroll range ends where the last row does.
    EXPECT_EQ(l->minContentPosition().y, 800 - 2100);
    // Row 1.9 starts at 2000, so bringing it to the top of the view would need -2000; the limit of
    // 800 - 2100 = -1300 holds it back.
    l->scrollToRow(1, 9);
    EXPECT_EQ(l->contentPosition().y, 800 - 2100);  // clamped to the end
}

TEST_F(ListTest, TrailingSpaceLetsTheLastRowScrollOutFromUnderABanner) {
    auto l = lista(10, [](ListOptions& o) { o.trailingSpace = 96; });
    EXPECT_EQ(l->contentHeight(), 2100 + 96);
    EXPECT_EQ(l->minContentPosition().y, 800 - 2196);
    EXPECT_EQ(l->rowTop(1, 9), 2000);  // rows stay where they were
}

TEST_F(ListTest, VariableRowHeightsComeFromTheSection) {
    auto l = lista(3, [](ListOptions& o) {
        // Heights of 40, 80 and 120 without a header: row 2 starts at 40 + 80 = 120 and the
        // content ends at 240.
        o.sections = {{.rowCount = 3, .rowHeightAt = [](std::size_t r) { return 40.0 * (r + 1); }}};
    });
    EXPECT_EQ(l->rowTop(0, 0), 0);
    EXPECT_EQ(l->rowTop(0, 2), 120);
    EXPECT_EQ(l->contentHeight(), 240);
    EXPECT_EQ(l->rowHeight(0, 1), 80);
}

TEST_F(ListTest, BuildsOnlyRowsNearTheVisiblePartAndMoreAsItScrolls) {
    auto l = lista(500);
    // The view and one view height below it: 1600 units = the header and 16 rows less the header's 50.
    EXPECT_EQ(headersBuilt, 1);
    EXPECT_EQ(rowsBuilt, 16);
    // Row 15 starts at 50 + 1500 = 1550, inside the 1600 units; row 16 would start at 1650.
    EXPECT_TRUE(l->rowGroup(0, 15));
    EXPECT_FALSE(l->rowGroup(0, 16));

    l->scrollToRow(0, 300);
    EXPECT_TRUE(l->rowGroup(0, 300));
    EXPECT_TRUE(l->rowGroup(0, 292));  // one view height above
    EXPECT_FALSE(l->rowGroup(0, 200));
    // The jump builds around its target only; with the skipped rows built as well, the count would
    // pass 300.
    EXPECT_LT(l->builtCount(), 60u);

    // A drag is followed frame by frame.
    const std::size_t before = l->builtCount();
    // The finger alone moves the top of the view from 30050 to about 30650. The view then ends at
    // 31450, and one view height more reaches 32250, beyond the start of row 320 at 32050.
    drag(384, 900, 384, 300, 300, 18);
    advance(2000);
    EXPECT_GT(l->builtCount(), before);
    EXPECT_TRUE(l->rowGroup(0, 320));
}

// An inspected list is as lazy as any until the harness looks, then complete; others stay lazy.
TEST_F(ListTest, InspectionBuildsEveryRowOfTheListsThatAskForIt) {
    auto inspected = lista(300, [](ListOptions& o) { o.inspectEveryRow = true; });
    auto inner = newGroup(stage());
    auto plain = lista(300);
    EXPECT_LT(inspected->builtCount(), 40u) << "built as they come near";
    buildRowsForInspection(stage());
    EXPECT_EQ(inspected->builtCount(), 2u * 300 + 2);
    EXPECT_TRUE(inspected->rowGroup(1, 299));
    EXPECT_LT(plain->builtCount(), 40u);
    EXPECT_FALSE(plain->rowGroup(1, 299));
    inner->insert(inspected.lock());  // deeper in the tree, already complete: nothing built twice
    const int before = rowsBuilt;
    buildRowsForInspection(stage());
    EXPECT_EQ(rowsBuilt, before);
}

TEST_F(ListTest, RowsAreInContentOrderWhateverOrderTheyWereBuiltIn) {
    auto l = lista(100);
    l->scrollToRow(0, 60);
    // Rows around 20 are built after those around 60 and still have to come before them among the
    // children.
    l->scrollToRow(0, 20);
    const auto& kids = l->content().children();
    // Starts below 0 so that the header at y 0 passes the strict comparison, which also rules out
    // two children at one position.
    double last = -1;
    for (const auto& k : kids) {
        EXPECT_GT(k->y, last);
        last = k->y;
    }
}

TEST_F(ListTest, ColumnsPlaceTextsByWidthAndAlignment) {
    // Filled by reference while the list is being created, so the handles are there as soon as
    // lista returns.
    std::vector<Handle<Text>> textos;
    auto l = lista(1, [&](ListOptions& o) {
        o.sections = {{.rowCount = 1, .rowHeight = 80}};
        o.makeRow = [&](ListCell& c) {
            textos.push_back(c.text(0, "1"));
            textos.push_back(c.text(1, "Brasil"));
            textos.push_back(c.text(2, "7"));
        };
    });
    ASSERT_EQ(textos.size(), 3u);
    // Centre of the first column, left edge of the second, right edge of the third.
    EXPECT_EQ(textos[0]->x, 50);
    EXPECT_EQ(textos[0]->anchorX, 0.5);
    EXPECT_EQ(textos[1]->x, 100);
    EXPECT_EQ(textos[1]->anchorX, 0);
    EXPECT_EQ(textos[1]->align, Align::left);
    // The columns start at 0, 100 and 668, and the third ends at 668 + 100 = 768.
    EXPECT_EQ(textos[2]->x, 768);
    EXPECT_EQ(textos[2]->anchorX, 1);
    EXPECT_EQ(textos[2]->align, Align::right);
    for (auto& t : textos) EXPECT_EQ(t->y, 40);  // vertically centred
    EXPECT_EQ(textos[2]->contentBounds().right(), 768);
}

TEST_F(ListTest, ATapPressesTheRowAndADragScrollsInstead) {
    std::vector<std::string> pulsadas;
    auto l = lista(20, [&](ListOptions& o) {
        o.onRowRelease = [&](std::size_t s, std::size_t r) {
            pulsadas.push_back(std::to_string(s) + "." + std::to_string(r));
        };
    });
    // Row 0.2: content y 250..350, on screen at 450..550.
    tap(384, 500);
    EXPECT_EQ(pulsadas, std::vector<std::string>{"0.2"});

    // Ten units of drift still press; eleven hand the touch to the list, which scrolls.
    touch(TouchPhase::began, 384, 500);
    touch(TouchPhase::moved, 384, 490);
    touch(TouchPhase::ended, 384, 490);
    EXPECT_EQ(pulsadas.size(), 2u);
    touch(TouchPhase::began, 384, 500);
    touch(TouchPhase::moved, 384, 489);
    touch(TouchPhase::moved, 384, 400);
    touch(TouchPhase::ended, 384, 400);
    EXPECT_EQ(pulsadas.size(), 2u);
    EXPECT_LT(l->contentPosition().y, 0);
}

// A live score: one row drawn again where it is, its neighbours and the scroll untouched; a row
// under a finger is left alone until the touch ends, so the press is never lost.
TEST_F(ListTest, ARowIsDrawnAgainInPlaceButNotUnderAFinger) {
    auto l = lista(20, [](ListOptions& o) { o.onRowRelease = [](std::size_t, std::size_t) {}; });
    l->scrollTo(120);
    const double y = l->contentPosition().y;
    const Handle<Group> vieja = l->rowGroup(0, 2), vecina = l->rowGroup(0, 3);
    ASSERT_TRUE(vieja && vecina);
    const int antes = rowsBuilt;
    EXPECT_TRUE(l->rebuildRow(0, 2));
    EXPECT_EQ(rowsBuilt, antes + 1);
    EXPECT_FALSE(vieja) << "the old row is gone";
    const Handle<Group> nueva = l->rowGroup(0, 2);
    ASSERT_TRUE(nueva);
    EXPECT_EQ(nueva->name, "0.2");
    EXPECT_EQ(nueva->y, l->rowTop(0, 2));
    EXPECT_TRUE(vecina) << "its neighbour was not drawn again";
    EXPECT_EQ(l->contentPosition().y, y);
    EXPECT_TRUE(l->rebuildRow(1, 19)) << "a row not built yet is left for later";
    EXPECT_EQ(rowsBuilt, antes + 1);

    // Row 0.2 lies at content 250..350, on screen at 330..430 once scrolled by 120.
    touch(TouchPhase::began, 384, 380);
    EXPECT_FALSE(l->rebuildRow(0, 2));
    EXPECT_TRUE(l->rowGroup(0, 2));
    touch(TouchPhase::ended, 384, 380);
    EXPECT_TRUE(l->rebuildRow(0, 2));
}

TEST_F(ListTest, ButtonsInRowsHandTheirTouchOverToTheList) {
    int soltados = 0;
    auto l = lista(20, [&](ListOptions& o) {
        o.makeRow = [&](ListCell& c) {
            ButtonOptions b;
            b.width = c.width;
            b.height = c.height;
            // The button is placed by its centre, so half the cell's size makes it cover the whole
            // row.
            b.x = c.width / 2;
            b.y = c.height / 2;
            b.onRelease = [&](Button&, const TouchEvent&) { ++soltados; };
            // Lets the button give up a touch that turns into a drag; the press is then dropped
            // and the list scrolls.
            b.onEvent = c.list.handOver();
            newButton(c.group, b);
        };
    });
    tap(384, 500);
    EXPECT_EQ(soltados, 1);
    drag(384, 500, 384, 300, 200, 10);
    EXPECT_EQ(soltados, 1);
    // The finger travels 200 units; the looser bound leaves room for the drift that passes before
    // the list takes over.
    EXPECT_LT(l->contentPosition().y, -150);
}

TEST_F(ListTest, ADisabledListNeitherScrollsNorPressesUntilEnabledAgain) {
    int pulsadas = 0;
    auto l = lista(20, [&](ListOptions& o) { o.onRowRelease = [&](std::size_t, std::size_t) { ++pulsadas; }; });
    l->setEnabled(false);
    tap(384, 500);
    drag(384, 900, 384, 300, 300, 18);
    EXPECT_EQ(pulsadas, 0);
    EXPECT_EQ(l->contentPosition().y, 0);
    // Gestures made while disabled are not replayed: the count reaches 1 through the new tap
    // alone.
    l->setEnabled(true);
    tap(384, 500);
    EXPECT_EQ(pulsadas, 1);
}

TEST_F(ListTest, RowsDeclareTheirBoxSoScrollingMeasuresNothing) {
    auto l = lista(50);
    auto fila = l->rowGroup(0, 0);
    ASSERT_TRUE(fila);
    ASSERT_TRUE(fila->declaredBox);
    // The row's text is only 20 high, so the 100 is the row height the list declared, not a
    // measured extent.
    EXPECT_EQ(fila->localBox().height, 100);
    EXPECT_EQ(l->content().localBox().height, l->contentHeight());
}

TEST_F(ListTest, RemovingTheListStopsItsFrameWork) {
    auto l = lista(500);
    const int antes = rowsBuilt;
    l->removeSelf();
    advance(100);
    EXPECT_EQ(rowsBuilt, antes);
    // Frame work left behind by the removed list would keep the loop from becoming idle.
    EXPECT_TRUE(isIdle());
}

TEST_F(ListTest, AnEmptyListScrollsNowhereAndKeepsItsContentOpen) {
    auto l = lista(0, [](ListOptions& o) { o.sections.clear(); });
    EXPECT_EQ(l->contentHeight(), 0);
    EXPECT_FALSE(l->content().declaredBox);
    // Indexes beyond the sections are tolerated: the position is 0, the row handle is empty and
    // scrolling to such a row does nothing.
    EXPECT_EQ(l->rowTop(0, 0), 0);
    EXPECT_FALSE(l->rowGroup(3, 1));
    l->scrollToRow(0, 5);
    EXPECT_EQ(l->contentPosition().y, 0);
}

}  // namespace

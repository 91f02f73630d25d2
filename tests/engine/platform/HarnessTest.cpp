/*
 * Runs the demo program on small command scripts and checks what it leaves behind: exit code,
 * error text, JSON dumps of the scene and PNG shots. A script writes under $DIR, and the test
 * reads the same files back through runner.path() or runner.dump(). Scripts use wait-idle before a
 * dump or shot when the scene has to settle first. Positions in scripts and dumps are in content
 * units, so they must be converted before they can be compared with a shot's pixels. Exit codes
 * tell the failures apart: 2 for a bad flag, 3 for a script error.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "tests/engine/platform/Canvas.h"
#include "tests/support/AppRunner.h"

using apptest::AppRunner;
using apptest::Dump;

namespace {

// The demo scene with one picture of its own in the resource folder.
class DemoHarnessTest : public ::testing::Test {
protected:
    // The picture is one flat colour, so any pixel well inside it proves that it was loaded from
    // the folder given with --resources and drawn, whatever the scaling.
    void SetUp() override {
        std::filesystem::create_directories(runner.path("res/images"));
        SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
        ASSERT_EQ(IMG_SavePNG(red, runner.path("res/images/demo_red.png").c_str()), 0);
        SDL_FreeSurface(red);
        runner.flag("--resources", runner.path("res"));
    }
    AppRunner runner{AppRunner::demoBinary()};
};

}  // namespace

TEST_F(DemoHarnessTest, ShotAndDumpShowTheDemoScene) {
    runner.flag("--screen", "540x960");
    auto r = runner.run("wait-idle\nshot $DIR/shot.png\ndump $DIR/dump.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    Dump d = runner.dump("dump.json");
    ASSERT_TRUE(runner.lastError().empty()) << runner.lastError();
    auto wrapped = d.textsContaining("Río de Janeiro — Ñandú");
    ASSERT_EQ(wrapped.size(), 1u);
    EXPECT_EQ(wrapped[0]->width, 330);
    EXPECT_GT(wrapped[0]->height, 28 * 2.5) << "wrapped onto several lines";
    const auto* picture = d.findImage("images/demo_red.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 120);
    EXPECT_EQ(picture->height, 120);
    EXPECT_NEAR(picture->centerX(), 130, 0.01);
    auto rings = d.ofKind("polygon");
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_NEAR(rings[0]->width, 168, 0.5);
    EXPECT_NEAR(rings[0]->height, 168, 0.5);
    auto panels = d.ofKind("roundedRect");
    // The scene may hold several rounded rects, so the panel is picked by its name; the assertion
    // below stops the test if none has it.
    const apptest::DumpObject* panel = nullptr;
    for (auto* p : panels)
        if (p->name == "panel") panel = p;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->x, 40);
    EXPECT_EQ(panel->y, 505);
    EXPECT_EQ(panel->width, 340);
    EXPECT_EQ(panel->height, 110);
    // Two picture slots without a picture fall back to a drawn box.
    EXPECT_EQ(d.allText("sin imagen").size(), 2u);

    SDL_Surface* png = IMG_Load(runner.path("shot.png").c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    // 540x960: 0.9375 pixels per unit, 96 units cut on the left.
    auto px = [](double cx, double cy) { return std::pair<int, int>{int((cx - 96) * 0.9375), int(cy * 0.9375)}; };
    // The panel's centre is (40 + 170, 505 + 55) = (210, 560), which gives pixel (106, 525) once
    // the fractions are dropped.
    auto [panelX, panelY] = px(panel->centerX(), panel->centerY());
    EXPECT_TRUE(near(pixelAt(png, panelX, panelY), {38, 166, 89}, 2));
    auto [picX, picY] = px(picture->centerX(), picture->centerY());
    EXPECT_TRUE(near(pixelAt(png, picX, picY), {255, 0, 0}, 2));
    SDL_FreeSurface(png);
}

TEST_F(DemoHarnessTest, TapTextAndDragReachTheSceneThroughTouches) {
    // The two taps reach the counter by different ways, one by looking up a text and one by plain
    // coordinates, and together must count 2. The drag starts at y 950, inside the list that spans
    // 670 to 970, and goes up 250 units in 200 ms. The second wait-idle lets the fling end, so the
    // dump holds resting positions.
    auto r = runner.run(
        "wait-idle\n"
        "tap-text Tócame\n"
        "tap 580 560\n"
        "drag 300 950 300 700 200\n"
        "wait-idle\n"
        "dump $DIR/after.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    Dump d = runner.dump("after.json");
    EXPECT_NE(d.findText("Toques: 2"), nullptr);
    const auto* first = d.findText("Fila 1");
    ASSERT_NE(first, nullptr) << "scrolled rows are still listed";
    // It started at 682 (the view's top 670, the row's centre at 24): the drag moved it 250 at
    // least, the fling a little further.
    EXPECT_LT(first->y, 682 - 250);
    EXPECT_FALSE(first->onScreen) << "scrolled out of the view's clip";
    EXPECT_TRUE(first->touchable) << "inside the scroll view, which takes touches";
    int rowsShown = 0;
    // Adding the bool counts the visible rows. A 300 high view fits six rows of 50; the range from
    // 5 to 7 leaves room for rows cut at the edges, since the fling's end point is not fixed here.
    for (const auto* row : d.textsContaining("Fila ")) rowsShown += row->onScreen;
    EXPECT_GE(rowsShown, 5);
    EXPECT_LE(rowsShown, 7) << "the view is 300 high, a row 50";
}

TEST_F(DemoHarnessTest, TextsGiveTheirInkAndClippedObjectsTheirClip) {
    auto r = runner.run("wait-idle\ndump $DIR/dump.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    Dump d = runner.dump("dump.json");
    auto wrapped = d.textsContaining("Río de Janeiro — Ñandú");
    ASSERT_EQ(wrapped.size(), 1u);
    const apptest::DumpObject& w = *wrapped[0];
    ASSERT_TRUE(w.ink);
    // The glyphs lie inside the wrapped box, on several lines, narrower than the box's line height
    // allows above the first and below the last line.
    EXPECT_GE(w.ink->x, w.x - 0.01);
    EXPECT_LE(w.ink->right(), w.x + w.width + 0.01);
    EXPECT_GT(w.ink->y, w.y);
    EXPECT_LT(w.ink->bottom(), w.y + w.height);
    EXPECT_GT(w.ink->height, 28 * 1.5);
    EXPECT_FALSE(w.clip) << "not inside a clipping group";

    const auto* row = d.findText("Fila 1");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->ink);
    EXPECT_GT(row->ink->width, 10);
    EXPECT_LT(row->ink->width, row->width + 0.01);
    ASSERT_TRUE(row->clip) << "inside the scroll view";
    // The clip is the scroll view's own rectangle, not the row's, and is given in the same units
    // as the row's position.
    EXPECT_NEAR(row->clip->y, 670, 0.01);
    EXPECT_NEAR(row->clip->height, 300, 0.01);
    // Checks both directions: a text without ink fails, and so does any other kind of object that
    // has it.
    for (const auto& o : d.objects) EXPECT_EQ(o.ink.has_value(), o.kind == "text") << o.kind;
}

TEST_F(DemoHarnessTest, BackKeyAlertAndItsButtonEndTheRun) {
    // The alert is dumped while it is still open, because pressing its button ends the program.
    // The last dump command is there only to show that nothing after the quit is carried out, and
    // that quitting this way still counts as success.
    auto r = runner.run(
        "key back\n"
        "dump $DIR/alert.json\n"
        "alert-button 1\n"
        "dump $DIR/never.json\n");
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    Dump d = runner.dump("alert.json");
    const auto* message = d.findText("¿Salir?");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->layer, "alerts");
    EXPECT_FALSE(std::filesystem::exists(runner.path("never.json"))) << "quit ends the script";
}

TEST_F(DemoHarnessTest, ScriptErrorsNameTheirLineAndFail) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"wait\n", "script:1: wait wants MS"},
        {"# comment\n\ntap 1\n", "script:3: tap wants X Y"},
        {"wait 10\nbogus 1\n", "script:2: unknown command bogus"},
        {"wait-idle\ntap-text Nada de esto\n", "script:2: tap-text: no text \"Nada de esto\" on screen"},
        {"alert-button 1\n", "script:1: alert-button: no alert is showing"},
        {"drag 1 2 3\n", "script:1: drag wants X1 Y1 X2 Y2 [MS]"},
        {"shot /dev/null/x.png\n", "script:1: shot: cannot write"},
    };
    for (const Case& c : cases) {
        auto r = runner.run(c.script);
        EXPECT_EQ(r.exitCode, 3) << c.script;
        // Only a part of the error output has to match, so other messages around it do not break
        // the test.
        EXPECT_NE(r.errors.find(c.error), std::string::npos) << c.script << " gave: " << r.errors;
    }
}

TEST_F(DemoHarnessTest, WaitMovesTheVirtualClockOnlyAsFarAsAsked) {
    // The title fades in over 500 ms: half-way after 250, fully after wait-idle.
    auto r = runner.run("wait 250\ndump $DIR/half.json\nwait-idle\ndump $DIR/full.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    Dump halfWay = runner.dump("half.json"), done = runner.dump("full.json");
    const auto* half = halfWay.findText("Engine demo");
    const auto* full = done.findText("Engine demo");
    ASSERT_TRUE(half && full);
    // 250 of 500 ms gives an alpha of 0.5; for an even fade the tolerance of 0.02 stands for 10
    // ms, less than one frame at 60 Hz.
    EXPECT_NEAR(half->alpha, 0.5, 0.02);
    EXPECT_EQ(full->alpha, 1);
}

TEST_F(DemoHarnessTest, HeadlessRunsGiveTheSamePixelsEveryTime) {
    const char* script = "wait-idle\ntap-text Tócame\nwait 100\nshot $DIR/again.png\n";
    ASSERT_EQ(runner.run(script).exitCode, 0);
    // Both runs write again.png, so the first shot is moved aside before the second run would
    // overwrite it.
    std::filesystem::rename(runner.path("again.png"), runner.path("first.png"));
    ASSERT_EQ(runner.run(script).exitCode, 0);
    SDL_Surface* a = IMG_Load(runner.path("first.png").c_str());
    SDL_Surface* b = IMG_Load(runner.path("again.png").c_str());
    ASSERT_TRUE(a && b);
    // Equal byte counts are needed before memcmp, which would otherwise read past the end of the
    // smaller picture.
    ASSERT_EQ(a->h * a->pitch, b->h * b->pitch);
    EXPECT_EQ(std::memcmp(a->pixels, b->pixels, std::size_t(a->h) * a->pitch), 0);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

TEST(HarnessFlagsTest, HelpListsTheFlagsAndUnknownFlagsFail) {
    AppRunner runner(AppRunner::demoBinary());
    // run() adds --headless --script; --help wins over them.
    runner.flag("--help");
    auto help = runner.run("");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* flag : {"--headless", "--screen", "--script", "--now", "--locale", "--platform", "--documents",
                             "--resources", "--help"})
        EXPECT_NE(help.log.find(flag), std::string::npos) << flag;
    // The app's flags are the app's: the engine's own program has none of them.
    for (const char* flag : {"--feed", "--settings"}) EXPECT_EQ(help.log.find(flag), std::string::npos) << flag;

    // Flags add up on a runner, so a new one is used to keep --help out of this run.
    AppRunner bad(AppRunner::demoBinary());
    bad.flag("--frobnicate");
    auto r = bad.run("");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find("unknown flag --frobnicate"), std::string::npos);
}

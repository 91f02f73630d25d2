/*
 * Saves groups and the whole screen to picture files, loads them back with SDL_image and checks
 * their size and single pixels. The fixture gives each process its own temporary folder, hands it
 * to the engine as both of its folders and deletes it after each test. Its canvas member is built
 * before SetUp runs, so the engine reset comes before setFolders.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "engine/core/Widgets.h"
#include "engine/platform/Capture.h"
#include "tests/engine/platform/Canvas.h"

using namespace engine;

namespace {

class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("golmundo-capture-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        setFolders(dir_.string(), dir_.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
    Canvas canvas{768, 1024};
};

}  // namespace

TEST_F(CaptureTest, GroupJpegHoldsWhatIsScrolledOutOfViewAndOffScreen) {
    ScrollViewOptions o;
    o.left = 0;
    o.top = 0;
    o.width = 400;
    o.height = 200;
    auto view = newScrollView(stage(), o);
    auto panel = newGroup(view->content());
    auto top = newRect(*panel, 200, 100, 400, 200);
    top->fillColor = {1, 0, 0, 1};
    // Rects are placed by their centre: this one spans y 200 to 400, while the view ends at 200.
    auto below = newRect(*panel, 200, 300, 400, 200);  // below the view's clip
    below->fillColor = {0, 0, 1, 1};
    auto offScreen = newRect(*panel, 200, 1100, 400, 200);  // below the screen
    offScreen->fillColor = {0, 1, 0, 1};

    ASSERT_TRUE(saveGroupAsJpeg(*panel, "panel.jpg", 90));
    SDL_Surface* jpg = IMG_Load((dir_ / "panel.jpg").c_str());
    ASSERT_NE(jpg, nullptr);
    EXPECT_EQ(jpg->w, 400);
    // The last rect reaches 1100 + 100 = 1200, so the height follows the group's content, not the
    // view's 200 or the screen's 1024.
    EXPECT_EQ(jpg->h, 1200);
    // JPEG is lossy, hence the tolerance of 16; the PNG test below can ask for exact colours.
    EXPECT_TRUE(near(pixelAt(jpg, 200, 100), {255, 0, 0}, 16));
    EXPECT_TRUE(near(pixelAt(jpg, 200, 300), {0, 0, 255}, 16));
    EXPECT_TRUE(near(pixelAt(jpg, 200, 1100), {0, 255, 0}, 16));
    EXPECT_TRUE(near(pixelAt(jpg, 200, 600), {0, 0, 0}, 16)) << "nothing there: black";
    SDL_FreeSurface(jpg);
}

TEST_F(CaptureTest, GroupJpegRefusesNamesOutsideTheDocumentsAndEmptyGroups) {
    auto g = newGroup(stage());
    // With a rect inside, the group is not empty, so only the file name can be the reason for the
    // refusals.
    newRect(*g, 10, 10, 10, 10);
    EXPECT_FALSE(saveGroupAsJpeg(*g, "../escape.jpg", 80));
    EXPECT_FALSE(saveGroupAsJpeg(*g, "/tmp/escape.jpg", 80));
    EXPECT_FALSE(std::filesystem::exists(dir_.parent_path() / "escape.jpg"));
    auto empty = newGroup(stage());
    EXPECT_FALSE(saveGroupAsJpeg(*empty, "empty.jpg", 80));
}

TEST_F(CaptureTest, ScreenPngHasTheScreenSizeAndWhatIsShown) {
    loop::setScreenSize(540, 960);
    auto r = newRect(stage(), 384, 512, 100, 100);
    r->fillColor = {0, 1, 0, 1};
    const std::string file = (dir_ / "screen.png").string();
    ASSERT_TRUE(saveScreenAsPng(file));
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    // The rect sits at the centre of the 768x1024 content. At 960 / 1024 = 0.9375 pixels per unit
    // with 96 units cut on the left, x is (384 - 96) * 0.9375 = 270 and y is 512 * 0.9375 = 480.
    EXPECT_TRUE(near(pixelAt(png, 270, 480), {0, 255, 0}, 0));
    EXPECT_TRUE(near(pixelAt(png, 10, 10), {0, 0, 0}, 0));
    SDL_FreeSurface(png);
}

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <jpeglib.h>

#include "engine/core/Display.h"
#include "engine/core/Widgets.h"
#include "engine/platform/Resources.h"
#include "tests/engine/platform/Canvas.h"

using namespace engine;

namespace {

constexpr double pi = 3.14159265358979323846;

std::vector<Point> annulusSegment(double inner, double outer, double from, double to, int steps) {
    std::vector<Point> v;
    for (int i = 0; i <= steps; ++i) {
        double a = (from + (to - from) * i / steps) * pi / 180;
        v.push_back({outer * std::cos(a), outer * std::sin(a)});
    }
    for (int i = steps; i >= 0; --i) {
        double a = (from + (to - from) * i / steps) * pi / 180;
        v.push_back({inner * std::cos(a), inner * std::sin(a)});
    }
    return v;
}

Handle<RectShape> solid(Group& g, double x, double y, double w, double h, Color c) {
    auto r = newRect(g, x, y, w, h);
    r->fillColor = c;
    return r;
}

}  // namespace

// A 768x1024 screen maps content units 1:1 to pixels.
class RendererTest : public ::testing::Test {
  protected:
    Canvas canvas{768, 1024};
};

TEST_F(RendererTest, RingLeavesItsHoleAndTheMissingArcEmpty) {
    // 270 degrees of ring from the top clockwise: the top-left quarter stays empty.
    auto ring = newPolygon(stage(), 400, 400, annulusSegment(60, 100, -90, 180, 60));
    ring->fillColor = {1, 0.5f, 0, 1};
    // The polygon's box is centred on (400, 400); the ring's centre is the box centre here
    // because the arc spans the full extent on both axes.
    canvas.draw();
    EXPECT_TRUE(near(canvas.at(400, 400), {0, 0, 0}, 0)) << "hole";
    EXPECT_TRUE(near(canvas.at(480, 400), {255, 128, 0}, 2)) << "right side of the ring";
    EXPECT_TRUE(near(canvas.at(400, 480), {255, 128, 0}, 2)) << "bottom of the ring";
    EXPECT_TRUE(near(canvas.at(322, 410), {255, 128, 0}, 2)) << "left side of the ring";
    EXPECT_TRUE(near(canvas.at(335, 335), {0, 0, 0}, 0)) << "the missing top-left arc";
}

TEST_F(RendererTest, AlphaMultipliesThroughParentsAndHiddenParentsHideAll) {
    auto outer = newGroup(stage());
    outer->alpha = 0.5;
    auto inner = newGroup(*outer);
    inner->alpha = 0.5;
    solid(*inner, 100, 100, 100, 100, {1, 1, 1, 1});
    auto hidden = newGroup(stage());
    hidden->isVisible = false;
    solid(*hidden, 300, 100, 100, 100, {1, 1, 1, 1});
    canvas.draw();
    EXPECT_TRUE(near(canvas.at(100, 100), {64, 64, 64}, 2));
    EXPECT_TRUE(near(canvas.at(300, 100), {0, 0, 0}, 0));
}

TEST_F(RendererTest, ClippingGroupCutsItsChildrenAndCullsWhatLiesOutside) {
    auto view = newGroup(stage());
    view->x = 100;
    view->y = 100;
    view->clip = true;
    view->clipSize = {200, 100};
    solid(*view, 100, 50, 400, 100, {0, 1, 0, 1});      // wider than the clip
    solid(*view, 100, 400, 100, 100, {1, 0, 0, 1});     // entirely below the clip
    solid(stage(), 384, 1500, 100, 100, {0, 0, 1, 1});  // below the screen
    canvas.draw();
    EXPECT_TRUE(near(canvas.at(150, 150), {0, 255, 0}, 0));
    EXPECT_TRUE(near(canvas.at(350, 150), {0, 0, 0}, 0)) << "right of the clip";
    EXPECT_TRUE(near(canvas.at(150, 450), {0, 0, 0}, 0)) << "the clipped-away rectangle";
    EXPECT_EQ(canvas.renderer().stats().drawn, 1);
    EXPECT_EQ(canvas.renderer().stats().skipped, 2);
}

TEST_F(RendererTest, AGroupThatDeclaresItsBoxIsSkippedWholeOutsideTheClip) {
    auto view = newGroup(stage());
    view->clip = true;
    view->clipSize = {768, 300};
    // Two rows of three shapes each: one inside the clip, one wholly below it.
    for (double top : {100.0, 600.0}) {
        auto row = newGroup(*view);
        row->y = top;
        row->declaredBox = Bounds{0, 0, 768, 100};
        for (double x : {100.0, 300.0, 500.0}) solid(*row, x, 50, 80, 80, {0, 1, 0, 1});
    }
    canvas.draw();
    EXPECT_TRUE(near(canvas.at(100, 150), {0, 255, 0}, 0));
    EXPECT_EQ(canvas.renderer().stats().drawn, 3);
    EXPECT_EQ(canvas.renderer().stats().skipped, 1) << "the row below counts once, its shapes not at all";
}

// An opaque overlay over the whole screen hides the layers below it: they are not drawn at all,
// and what lies in front of it still is. A backdrop that lets anything through hides nothing.
TEST_F(RendererTest, WhatAnOpaqueFullScreenBackdropHidesIsNotDrawn) {
    auto scene = newGroup(stage());
    for (int i = 0; i < 5; ++i) solid(*scene, 384, 100 + 150 * i, 700, 100, {1, 0, 0, 1});
    auto overlay = newGroup(stage());
    auto backdrop = solid(*overlay, 384, 512, 768, 1024, {0, 0, 1, 1});
    solid(*overlay, 384, 512, 100, 100, {0, 1, 0, 1});
    canvas.draw();
    EXPECT_TRUE(near(canvas.at(384, 512), {0, 255, 0}, 0)) << "in front of the backdrop";
    EXPECT_TRUE(near(canvas.at(384, 100), {0, 0, 255}, 0)) << "the backdrop over the scene";
    EXPECT_EQ(canvas.renderer().stats().drawn, 2);

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"faded", [&] { backdrop->alpha = 0.99; }},
        {"translucent fill",
         [&] {
             backdrop->fillColor = {0, 0, 1, 0.5f};
         }},
        {"sliding in", [&] { backdrop->x = 400; }},
        {"in a faded group", [&] { overlay->alpha = 0.5; }},
    };
    for (const Case& c : cases) {
        backdrop->alpha = 1;
        backdrop->fillColor = {0, 0, 1, 1};
        backdrop->x = 384;
        overlay->alpha = 1;
        c.change();
        canvas.draw();
        EXPECT_EQ(canvas.renderer().stats().drawn, 7) << c.what;
    }
}

TEST_F(RendererTest, RotatedAndRoundedShapesCoverTheirInsideOnly) {
    auto square = solid(stage(), 200, 200, 100, 100, {1, 1, 1, 1});
    square->rotation = 45;  // a diamond: the box corners stay empty
    auto rounded = newRoundedRect(stage(), 500, 200, 200, 100, 40);
    rounded->fillColor = {0, 0, 1, 1};
    auto circle = newCircle(stage(), 200, 500, 50);
    circle->fillColor = {1, 0, 0, 1};
    canvas.draw();
    EXPECT_TRUE(near(canvas.at(200, 200), {255, 255, 255}, 0));
    EXPECT_TRUE(near(canvas.at(200, 145), {255, 255, 255}, 0)) << "the diamond reaches further up";
    EXPECT_TRUE(near(canvas.at(153, 153), {0, 0, 0}, 0)) << "the corner a square would cover";
    EXPECT_TRUE(near(canvas.at(500, 200), {0, 0, 255}, 0));
    EXPECT_TRUE(near(canvas.at(402, 152), {0, 0, 0}, 0)) << "the rounded corner";
    EXPECT_TRUE(near(canvas.at(200, 500), {255, 0, 0}, 0));
    EXPECT_TRUE(near(canvas.at(160, 460), {0, 0, 0}, 0)) << "outside the circle, inside its box";
}

TEST_F(RendererTest, TextsAreRasterisedOnceWhileTheirContentAndSizeStay) {
    auto& res = platform::resources();
    TextOptions o;
    o.text = "Río de Janeiro — Ñandú, Pequeño sábado";
    o.x = 384;
    o.y = 300;
    o.width = 300;
    o.fontSize = 30;
    auto text = newText(stage(), o);
    canvas.draw();
    const auto afterFirst = res.rasterisations();
    for (int i = 0; i < 5; ++i) {
        text->y += 10;               // moving does not change the pixels
        text->color = {1, 0, 0, 1};  // nor does the colour: rasters are tinted when drawn
        canvas.draw();
    }
    EXPECT_EQ(res.rasterisations(), afterFirst);
    // A wrapped text is measured on a raster whose pixels are not kept: a change costs its
    // measurement and its first draw, then nothing more.
    text->text = "Otro texto";
    canvas.draw();
    EXPECT_EQ(res.rasterisations(), afterFirst + 2);
    text->fontSize = 40;
    canvas.draw();
    canvas.draw();
    EXPECT_EQ(res.rasterisations(), afterFirst + 4);
}

// Shrinking a text to its box measures it at every size it tries; those rasters keep their sizes
// and ink but no pixels, and only the size drawn gets a raster of its own.
TEST_F(RendererTest, SizesTriedWhileShrinkingKeepNoPixels) {
    auto& res = platform::resources();
    auto text = newText(stage(), {.text = "Confederación Sudamericana de Fútbol", .x = 384, .y = 300,
                                  .width = 200, .fontSize = 30});
    ASSERT_TRUE(shrinkToFit(*text, 10, 1));
    ASSERT_LT(text->fontSize, 29) << "the case must try several sizes";
    const double chosen = text->fontSize;
    auto rasterAt = [&](double size) -> platform::TextRaster& {
        text->fontSize = size;
        return res.textRaster(platform::textKeyOf(*text, 1.0));
    };
    for (double size = 30; size >= chosen; size -= 1) {
        const platform::TextRaster& r = rasterAt(size);
        EXPECT_GT(r.width, 0) << size;
        EXPECT_FALSE(r.surface) << "pixels kept for size " << size;
    }
    text->fontSize = chosen;
    const auto before = res.rasterisations();
    canvas.draw();
    EXPECT_EQ(res.rasterisations(), before + 1) << "drawn once, at the size it shrank to";
}

// Past a couple of thousand bytes a text is broken into lines by the engine itself: it still
// wraps at spaces, breaks a word longer than the box, and never makes a raster beyond what a
// texture can hold.
TEST_F(RendererTest, LongTextsWrapInsideTheirBoxAndStayWithinATexture) {
    auto& res = platform::resources();
    std::string word;
    for (int i = 0; i < 100000; ++i) word += char('a' + i % 26);
    std::string words;
    while (words.size() < 5000) words += "palabra ";

    TextOptions o;
    o.width = 300;
    o.fontSize = 24;
    o.text = words;
    auto spaced = newText(stage(), o);
    o.text = word;
    auto long_word = newText(stage(), o);
    o.width = 0;
    auto one_line = newText(stage(), o);

    const Size a = res.measureText(*spaced);
    EXPECT_LE(a.width, 300);
    const double line = res.measureText(*newText(stage(),
                                                 [&] {
                                                     TextOptions one = o;
                                                     one.text = "palabra";
                                                     return one;
                                                 }()))
                            .height;
    // Each line holds whole words: about as many lines as the words need (lines are stacked at
    // the font's line distance, a little more than one line's own height).
    const int porLinea = static_cast<int>(300 / res.measureText(*newText(stage(),
                                                                         [&] {
                                                                             TextOptions one = o;
                                                                             one.text = "palabra ";
                                                                             return one;
                                                                         }()))
                                                    .width);
    const double lineas = std::ceil(double(words.size() / 8) / porLinea);
    EXPECT_NEAR(a.height / line, lineas, lineas * 0.06);

    const Size b = res.measureText(*long_word);
    EXPECT_LE(b.width, 300);
    EXPECT_GT(b.height, 20 * line);
    EXPECT_LE(b.height, 16384);
    const Size c = res.measureText(*one_line);
    EXPECT_LE(c.width, 16384);
    EXPECT_NEAR(c.height, line, 1);

    spaced->y = 300;
    spaced->x = 384;
    canvas.draw();
    bool drawn = false;
    for (int y = 280; y < 340 && !drawn; ++y)
        for (int x = 240; x < 530 && !drawn; ++x) drawn = !near(canvas.at(x, y), {0, 0, 0}, 10);
    EXPECT_TRUE(drawn) << "the lines are on the raster";
}

// A picture's size is read from its header before it is decoded: beyond 4096 on a side it is
// refused like a broken picture, whatever its file size.
TEST_F(RendererTest, PicturesOver4096OnASideAreNotDecoded) {
    struct Caso {
        int w, h;
        bool jpeg, ok;
    };
    const Caso casos[] = {{4096, 2, false, true},
                          {4097, 2, false, false},
                          {2, 5000, false, false},
                          {4096, 8, true, true},
                          {8, 4104, true, false}};
    const auto dir =
        std::filesystem::temp_directory_path() / ("golmundo-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.jpeg ? " jpeg" : " png"));
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        const std::string file =
            (dir / (std::to_string(c.w) + "x" + std::to_string(c.h) + (c.jpeg ? ".jpg" : ".png"))).string();
        ASSERT_EQ(c.jpeg ? IMG_SaveJPG(s, file.c_str(), 90) : IMG_SavePNG(s, file.c_str()), 0);
        SDL_FreeSurface(s);
        const auto size = platform::resources().imageSize(file);
        EXPECT_EQ(size.has_value(), c.ok);
        if (size) {
            EXPECT_EQ(size->width, c.w);
            EXPECT_EQ(size->height, c.h);
        }
    }
    std::filesystem::remove_all(dir);
}

// Laying out a row measures its texts; only drawing rasterises them, and to the measured size.
TEST_F(RendererTest, OneLineTextsAreMeasuredWithoutRasterisingUntilDrawn) {
    auto& res = platform::resources();
    const auto before = res.rasterisations();
    TextOptions o;
    o.text = "Bolivia - Perú 45+2'";
    o.fontSize = 24;
    auto text = newText(stage(), o);
    const Size measured = text->size();
    EXPECT_GT(measured.width, 0);
    EXPECT_EQ(res.rasterisations(), before) << "measuring alone draws nothing";
    canvas.draw();
    EXPECT_EQ(res.rasterisations(), before + 1);
    const platform::TextRaster& r = res.textRaster(platform::textKeyOf(*text, 1.0));
    EXPECT_EQ(r.width, measured.width);
    EXPECT_EQ(r.height, measured.height);
}

TEST_F(RendererTest, WrappedTextStaysInsideItsBoxWithItsAlignment) {
    TextOptions o;
    o.text = "canción corazón árbitro pitó el final del partido";
    o.x = 100;
    o.y = 100;
    o.width = 200;
    o.fontSize = 24;
    o.align = Align::right;
    o.color = {1, 1, 1, 1};
    auto text = newText(stage(), o);
    text->anchorX = 0;
    text->anchorY = 0;
    Size size = text->size();
    EXPECT_EQ(size.width, 200);
    EXPECT_GT(size.height, 24 * 2.5) << "wraps onto three lines or more";
    canvas.draw();
    // Nothing outside the box's columns; something near its right edge.
    int inkRight = 0, stray = 0;
    for (int y = 100; y < 100 + int(size.height); ++y) {
        for (int x = 60; x < 100; ++x) stray += canvas.at(x, y).r > 0;
        for (int x = 302; x < 340; ++x) stray += canvas.at(x, y).r > 0;
        for (int x = 280; x < 300; ++x) inkRight += canvas.at(x, y).r > 128;
    }
    EXPECT_EQ(stray, 0);
    EXPECT_GT(inkRight, 0);
}

TEST(RendererScaleTest, ContentIsScaledUniformlyAndCentredOnATallScreen) {
    // 1080x1920: scale 1.875 by height; 576 content units wide are visible, 96 cut on each side.
    Canvas canvas(1080, 1920);
    Bounds area = visibleArea();
    EXPECT_DOUBLE_EQ(area.x, 96);
    EXPECT_DOUBLE_EQ(area.width, 576);
    auto centre = newRect(stage(), 384, 512, 10, 10);
    centre->fillColor = {1, 0, 0, 1};
    auto leftEdge = newRect(stage(), 96 + 5, 512, 10, 10);
    leftEdge->fillColor = {0, 1, 0, 1};
    canvas.draw();
    EXPECT_TRUE(near(canvas.at(540, 960), {255, 0, 0}, 0));
    EXPECT_TRUE(near(canvas.at(2, 960), {0, 255, 0}, 0));
    EXPECT_TRUE(near(canvas.at(25, 960), {0, 0, 0}, 0));
}

// Pictures written into a temporary resource folder.
// Without the clear, what the last frame left would show wherever a cover leaves a gap.
TEST_F(RendererTest, TheScreenIsClearedUnlessAnOpaqueCoverFillsItWhole) {
    auto cover = solid(stage(), 384, 512, 768, 1024, {1, 1, 1, 1});
    canvas.draw();
    EXPECT_TRUE(near(canvas.at(0, 0), {255, 255, 255}, 0));
    cover->x = 385;  // one pixel column left uncovered
    canvas.draw();
    EXPECT_TRUE(near(canvas.at(0, 500), {0, 0, 0}, 0)) << "the gap is cleared, not last frame's white";
    EXPECT_TRUE(near(canvas.at(1, 500), {255, 255, 255}, 0));
}

namespace {
struct InkBox {
    int x0, y0, x1, y1;
};
// Largest channel difference between two same-sized boxes of the canvas, and how much ink they hold.
std::pair<int, int> compareBoxes(Canvas& c, InkBox a, int dx) {
    int worst = 0, ink = 0;
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x) {
            Rgb p = c.at(x, y), q = c.at(x + dx, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            if (p.r + p.g + p.b > 60) ++ink;
        }
    return {worst, ink};
}
}  // namespace

// A coloured, faded text is drawn from a copy with its colour and alpha applied; a text whose
// alpha still moves is drawn modulated. Both must give the same pixels but for rounding.
TEST_F(RendererTest, ColouredTextsDrawTheSamePixelsFromTheirCopyAsModulated) {
    solid(stage(), 384, 512, 768, 1024, {0.1f, 0.2f, 0.3f, 1});
    const Color green{0.2f, 0.8f, 0.4f, 1};
    auto steady = newText(stage(), {.text = "GOLMUNDO 3 - 1", .x = 50, .y = 100, .fontSize = 40,
                                    .color = green, .anchorX = 0, .anchorY = 0});
    auto moving = newText(stage(), {.text = "GOLMUNDO 3 - 1", .x = 450, .y = 100, .fontSize = 40,
                                    .color = green, .anchorX = 0, .anchorY = 0});
    steady->alpha = 0.6;
    moving->alpha = 0.5;
    canvas.draw();
    const std::size_t oneEach = canvas.renderer().baked().bytes();
    EXPECT_GT(oneEach, 0u) << "both are copied when first drawn";
    moving->alpha = 0.6;  // changed: drawn modulated this frame
    canvas.draw();
    auto [worst, ink] = compareBoxes(canvas, {50, 100, 350, 150}, 400);
    EXPECT_GT(ink, 200) << "the texts are drawn";
    EXPECT_LE(worst, 2) << "copy and modulated draw differ by rounding only";
    EXPECT_LT(canvas.renderer().baked().bytes(), oneEach) << "the moving text dropped its copy";
    canvas.draw();  // settled: it shares the steady text's copy
    EXPECT_LT(canvas.renderer().baked().bytes(), oneEach);
    EXPECT_EQ(compareBoxes(canvas, {50, 100, 350, 150}, 400).first, 0);
}

TEST_F(RendererTest, AFadeMakesNoCopyAFrameAndCopiesGoWithTheirObject) {
    auto text = newText(stage(), {.text = "Sin conexión", .x = 100, .y = 100, .fontSize = 30,
                                  .color = {1, 0.8f, 0, 1}, .anchorX = 0, .anchorY = 0});
    canvas.draw();
    const std::size_t one = canvas.renderer().baked().bytes();
    ASSERT_GT(one, 0u);
    for (int i = 1; i <= 20; ++i) {
        text->alpha = i / 20.0;
        canvas.draw();
        EXPECT_LE(canvas.renderer().baked().bytes(), one) << "frame " << i << " of the fade";
    }
    canvas.draw();
    EXPECT_EQ(canvas.renderer().baked().bytes(), one) << "copied again once the fade is over";
    text->removeSelf();
    for (int i = 0; i < 70; ++i) canvas.draw();
    EXPECT_EQ(canvas.renderer().baked().bytes(), 0u);
    EXPECT_EQ(canvas.renderer().baked().objects(), 0u);
}

class RendererImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("golmundo-images-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "images");
        setFolders(dir_.string(), dir_.string());
        // A two-frame sheet: red on the left, green on the right.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect left{0, 0, 32, 32}, right{32, 0, 32, 32};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / "images/sheet.png").c_str()), 0);
        SDL_FreeSurface(s);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
    Canvas canvas{768, 1024};
};

TEST_F(RendererImageTest, SheetFramesAndScaledImagesShowTheirPixels) {
    ImageSheet sheet{"images/sheet.png", Source::resources, 32, 32, 2};
    auto on = newSprite(stage(), sheet, 2, 64, 64);
    ASSERT_TRUE(on);
    on->x = 100;
    on->y = 100;
    auto whole = newImageRect(stage(), "images/sheet.png", 200, 100);
    ASSERT_TRUE(whole);
    whole->x = 400;
    whole->y = 100;
    canvas.draw();
    EXPECT_TRUE(near(canvas.at(100, 100), {0, 255, 0}, 0)) << "frame 2";
    EXPECT_TRUE(near(canvas.at(320, 100), {255, 0, 0}, 2)) << "left half of the stretched sheet";
    EXPECT_TRUE(near(canvas.at(480, 100), {0, 255, 0}, 2)) << "right half";
    EXPECT_FALSE(newImage(stage(), "images/missing.png")) << "a missing file loads nothing";
}

// A picture is kept once, as pixels or as a texture: one first drawn at its own size and then at
// a new one still shows its pixels at both.
TEST_F(RendererImageTest, PictureDrawnAtItsSizeThenScaledShowsBoth) {
    auto natural = newImage(stage(), "images/sheet.png");
    ASSERT_TRUE(natural);
    natural->x = 100;
    natural->y = 100;
    canvas.draw();
    EXPECT_TRUE(near(canvas.at(80, 100), {255, 0, 0}, 0));
    auto large = newImageRect(stage(), "images/sheet.png", 256, 128);
    ASSERT_TRUE(large);
    large->x = 400;
    large->y = 400;
    canvas.draw();
    EXPECT_TRUE(near(canvas.at(300, 400), {255, 0, 0}, 2)) << "left half, scaled";
    EXPECT_TRUE(near(canvas.at(500, 400), {0, 255, 0}, 2)) << "right half, scaled";
    EXPECT_TRUE(near(canvas.at(116, 100), {0, 255, 0}, 0)) << "the natural-size copy still draws";
}

// A picture's size comes from its header: a file whose pixels are broken still has a size, is
// decoded (and found broken) only when drawn, and then draws as nothing without trying again.
TEST_F(RendererImageTest, PictureIsDecodedWhenFirstDrawnNotWhenPlaced) {
    std::string png;
    {
        std::ifstream in(dir_ / "images/sheet.png", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(png.size(), 40u);
    std::ofstream(dir_ / "images/broken.png", std::ios::binary) << png.substr(0, 33) << std::string(64, 'x');
    auto broken = newImage(stage(), "images/broken.png");
    ASSERT_TRUE(broken) << "the header alone places it";
    EXPECT_EQ(broken->width, 64);
    EXPECT_EQ(broken->height, 32);
    broken->x = 100;
    broken->y = 100;
    canvas.draw();
    EXPECT_TRUE(near(canvas.at(100, 100), {0, 0, 0}, 0)) << "broken pixels draw nothing";
    EXPECT_FALSE(newImage(stage(), "images/broken.png")) << "once found broken it no longer places";
}

TEST_F(RendererImageTest, RotatedImagesKeepTheirTintAndParentsAlpha) {
    auto g = newGroup(stage());
    g->alpha = 0.5;
    auto img = newImageRect(*g, "images/sheet.png", 100, 100);
    ASSERT_TRUE(img);
    img->x = 300;
    img->y = 300;
    img->rotation = 30;  // drawn as geometry, which ignores texture modulation
    img->tint = {1, 1, 1, 1};
    canvas.draw();
    // The centre lies on the boundary of the halves: look a little into the red half.
    Rgb left = canvas.at(280, 290);
    EXPECT_NEAR(left.r, 128, 3);
    EXPECT_EQ(left.g, 0);
}

// Opaque pictures are copied rather than blended at full alpha; faded ones must still blend.
TEST_F(RendererImageTest, OpaquePicturesBlendWhenFadedAndCoverWhenNot) {
    auto white = newRect(stage(), 384, 512, 768, 1024);
    white->fillColor = {1, 1, 1, 1};
    auto natural = newImageRect(stage(), "images/sheet.png", 64, 32);
    auto stretched = newImageRect(stage(), "images/sheet.png", 200, 100);
    auto covering = newImageRect(stage(), "images/sheet.png", 64, 32);
    ASSERT_TRUE(natural && stretched && covering);
    natural->x = 100;
    natural->y = 100;
    natural->alpha = 0.5;
    stretched->x = 400;
    stretched->y = 300;
    stretched->alpha = 0.5;
    covering->x = 100;
    covering->y = 600;
    canvas.draw();
    EXPECT_TRUE(near(canvas.at(80, 100), {255, 128, 128}, 3)) << "faded at natural size";
    EXPECT_TRUE(near(canvas.at(330, 300), {255, 128, 128}, 3)) << "faded and stretched";
    EXPECT_TRUE(near(canvas.at(80, 600), {255, 0, 0}, 0)) << "full alpha covers";
    EXPECT_TRUE(near(canvas.at(120, 600), {0, 255, 0}, 0));
}

namespace {

// A JPEG of the given colour space with smooth colour and fine detail, so that any difference of
// decoding would show.
void saveJpeg(const std::string& file, int w, int h, J_COLOR_SPACE space, int components) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_TRUE(f);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, f);
    info.image_width = w;
    info.image_height = h;
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    std::vector<unsigned char> row(components * w);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < w; ++x) {
            const int values[4] = {(x * 255) / w, (y * 255) / h, ((x ^ y) & 8) ? 230 : 20, 30};
            for (int c = 0; c < components; ++c) row[components * x + c] = static_cast<unsigned char>(values[c]);
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(f);
}

// Pixels of the w x h box at (x, y) that differ from the one at (x2, y2).
int differing(SDL_Surface* drawn, int x, int y, int x2, int y2, int w, int h) {
    int n = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (!near(pixelAt(drawn, x + i, y + j), pixelAt(drawn, x2 + i, y2 + j), 0)) ++n;
    return n;
}

}  // namespace

// In software a JPEG is decoded straight into its texture: it must draw what the general decoder
// gives (here saved as a PNG beside it), for every kind of JPEG, at its size and scaled.
TEST_F(RendererImageTest, JpegsDrawTheGeneralDecodersPixelsAtTheirSizeAndScaled) {
    struct Case {
        const char* name;
        J_COLOR_SPACE space;
        int components;
    };
    const Case cases[] = {{"colour", JCS_RGB, 3}, {"grey", JCS_GRAYSCALE, 1}, {"cmyk", JCS_CMYK, 4}};
    auto white = newRect(stage(), 384, 512, 768, 1024);  // so that transparency would show
    white->fillColor = {1, 1, 1, 1};
    int y = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string jpeg = std::string("images/") + c.name + ".jpg", png = std::string("images/") + c.name + ".png";
        saveJpeg((dir_ / jpeg).string(), 60, 45, c.space, c.components);
        SDL_Surface* decoded = IMG_Load((dir_ / jpeg).c_str());
        ASSERT_TRUE(decoded);
        ASSERT_EQ(IMG_SavePNG(decoded, (dir_ / png).c_str()), 0);
        SDL_FreeSurface(decoded);
        const std::pair<std::string, int> pictures[] = {{jpeg, 10}, {png, 390}};
        for (const auto& [file, x] : pictures) {
            auto natural = newImage(stage(), file);
            auto scaled = newImageRect(stage(), file, 150, 110);
            ASSERT_TRUE(natural && scaled);
            natural->anchorX = natural->anchorY = scaled->anchorX = scaled->anchorY = 0;
            natural->x = x;
            scaled->x = x + 100;
            natural->y = scaled->y = y;
        }
        y += 150;
    }
    canvas.draw();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(differing(canvas.surface(), 10, 10 + 150 * i, 390, 10 + 150 * i, 60, 45), 0) << "at its own size";
        EXPECT_EQ(differing(canvas.surface(), 110, 10 + 150 * i, 490, 10 + 150 * i, 150, 110), 0) << "scaled";
    }
}

// A JPEG whose header reads but whose image is missing draws as nothing and is not tried again.
TEST_F(RendererImageTest, AJpegWithoutItsImageDrawsNothingOnce) {
    saveJpeg((dir_ / "images/whole.jpg").string(), 64, 32, JCS_RGB, 3);
    std::string jpeg;
    {
        std::ifstream in(dir_ / "images/whole.jpg", std::ios::binary);
        jpeg.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t frame = jpeg.find("\xff\xc0");
    ASSERT_NE(frame, std::string::npos);
    const std::size_t frameEnd = frame + 2 + ((unsigned char)jpeg[frame + 2] << 8 | (unsigned char)jpeg[frame + 3]);
    std::ofstream(dir_ / "images/cut.jpg", std::ios::binary) << jpeg.substr(0, frameEnd);
    auto cut = newImage(stage(), "images/cut.jpg");
    ASSERT_TRUE(cut) << "the header alone places it";
    EXPECT_EQ(cut->width, 64);
    cut->x = 100;
    cut->y = 100;
    canvas.draw();
    EXPECT_TRUE(near(canvas.at(100, 100), {0, 0, 0}, 0)) << "a missing image draws nothing";
    EXPECT_FALSE(newImage(stage(), "images/cut.jpg")) << "once found broken it no longer places";
}

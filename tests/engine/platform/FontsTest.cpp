#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Fonts.h"

using engine::platform::Face;

// The families the app's screens ask for, and the face each one is drawn with.
TEST(FontsTest, FamilyNamesMapToFaces) {
    struct Case {
        const char* family;
        Face face;
    } cases[] = {
        {"Helvetica", Face::regular},
        {"Helvetica-Bold", Face::bold},
        {"Helvetica Neue Bold", Face::bold},
        {"Helvetica-Oblique", Face::italic},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::platform::faceOf(c.family), c.face) << c.family;
}

TEST(FontsTest, FacesAreTheLiberationSansFilesFontconfigFinds) {
    struct Case {
        Face face;
        const char* file;
    } cases[] = {
        {Face::regular, "LiberationSans-Regular.ttf"},
        {Face::bold, "LiberationSans-Bold.ttf"},
        {Face::italic, "LiberationSans-Italic.ttf"},
        {Face::boldItalic, "LiberationSans-BoldItalic.ttf"},
    };
    for (const Case& c : cases) {
        std::filesystem::path file = engine::platform::fontFile(c.face);
        EXPECT_EQ(file.filename(), c.file);
        EXPECT_EQ(file.parent_path().filename(), "liberation2");
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    engine::platform::closeFonts();  // fontconfig's caches would otherwise count as leaks
}

// Every size a text tries while shrinking opens a font; the cache keeps the recently used ones
// and closes the rest, so memory does not grow with each size ever asked for.
TEST(FontsTest, OpenSizesStayBoundedAndTheOnesInUseStayOpen) {
    using engine::platform::font;
    TTF_Font* inUse = font(Face::regular, 20);
    ASSERT_NE(inUse, nullptr);
    for (int size = 21; size < 80; ++size) {
        TTF_Font* f = font(Face::bold, size);
        ASSERT_NE(f, nullptr) << size;
        EXPECT_GT(TTF_FontHeight(f), 0) << size;
        EXPECT_EQ(font(Face::regular, 20), inUse) << "closed while in use, at size " << size;
    }
    EXPECT_LE(engine::platform::openFontSizes(), 12u);
    TTF_Font* again = font(Face::bold, 21);  // closed long ago: opened again, and usable
    ASSERT_NE(again, nullptr);
    EXPECT_GT(TTF_FontHeight(again), 0);
    engine::platform::closeFonts();
}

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

// Every size a text tries while shrinking is asked of the same open font: memory does not grow with
// the sizes asked for, each size measures as a font opened at it would, and a face keeps its font.
TEST(FontsTest, OneFontPerFaceTakesEverySizeAskedFor) {
    using engine::platform::font;
    TTF_Font* regular = font(Face::regular, 20);
    ASSERT_NE(regular, nullptr);
    const int height20 = TTF_FontHeight(regular);
    int previous = 0;
    for (int size : {21, 40, 22, 79, 30}) {
        TTF_Font* f = font(Face::bold, size);
        ASSERT_NE(f, nullptr) << size;
        const int height = TTF_FontHeight(f);
        EXPECT_NE(height, previous) << "the size was set, at " << size;
        previous = height;
        EXPECT_EQ(font(Face::regular, 20), regular) << "the face keeps its font, at size " << size;
        EXPECT_EQ(TTF_FontHeight(regular), height20);
    }
    EXPECT_EQ(engine::platform::openFonts(), 2u);
    // The same text at the same size, from the shared font and from one opened for that size alone.
    const std::string file = engine::platform::fontFile(Face::bold);
    TTF_Font* alone = TTF_OpenFont(file.c_str(), 33);
    ASSERT_NE(alone, nullptr);
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    ASSERT_EQ(TTF_SizeUTF8(font(Face::bold, 33), "Bolivia 2 - 1 Perú", &w1, &h1), 0);
    ASSERT_EQ(TTF_SizeUTF8(alone, "Bolivia 2 - 1 Perú", &w2, &h2), 0);
    EXPECT_EQ(w1, w2);
    EXPECT_EQ(h1, h2);
    TTF_CloseFont(alone);
    engine::platform::closeFonts();
}

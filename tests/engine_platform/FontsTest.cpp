/*
 * Checks the two steps from a font family name to a file: faceOf() picks one of four faces, and
 * fontFile() finds the font file for that face on the machine. The second test needs the
 * Liberation Sans fonts installed and fails without them.
 */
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
        // Just the last folder is compared, so the fonts may sit under a different root on another
        // system.
        EXPECT_EQ(file.parent_path().filename(), "liberation2");
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    engine::platform::closeFonts();  // fontconfig's caches would otherwise count as leaks
}

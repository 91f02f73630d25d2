/*
 * Tests the manifest reader on a small file written for the purpose, then checks the real manifest
 * that the build uses. expectedImages() turns the file into a list of names, and isExpected()
 * looks a name up either in such a list or straight from a manifest path. The last test rebuilds
 * the names that the screens compose at run time, and these must match the manifest letter for
 * letter.
 */
#include "images/Manifest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kManifest = GOLMUNDO_IMAGE_MANIFEST;

TEST(ImageManifestHelper, SkipsCommentsBlankLinesAndLineEndSpaces) {
    // The checks below are EXPECTs, which don't leave the test, so the file is removed at the end
    // even when one fails.
    const auto path = std::filesystem::temp_directory_path() / "golmundo_manifest_helper_test.txt";
    {
        // The inner block closes the stream, so the whole text is on disk before it is read.
        // Binary mode keeps the \r\n as written on every platform.
        std::ofstream out(path, std::ios::binary);
        out << "# heading\n"
            << "images/a.png\n"
            << "\n"
            << "   \n"
            << "  images/shields/b c.png  \r\n"
            << "#images/commented.png\n"
            << "images/last.jpg";  // no final newline
    }
    const auto names = assets::expectedImages(path.string());
    // Spaces are trimmed at the ends only, so the one inside "b c.png" stays, and the order of the
    // file is kept. The last name counts although no newline follows it.
    const std::vector<std::string> want{"images/a.png", "images/shields/b c.png", "images/last.jpg"};
    EXPECT_EQ(names, want);
    EXPECT_TRUE(assets::isExpected(names, "images/last.jpg"));
    EXPECT_FALSE(assets::isExpected(names, "images/commented.png"));
    // A name must match whole; the beginning of a listed name isn't enough.
    EXPECT_FALSE(assets::isExpected(names, "images/a"));
    EXPECT_TRUE(assets::isExpected(path.string(), "images/shields/b c.png"));
    std::filesystem::remove(path);
}

// An unreadable file gives an empty list and no error, which is why tests that loop over the names
// first assert that there are some.
TEST(ImageManifestHelper, UnreadableManifestExpectsNothing) {
    const auto names = assets::expectedImages("no/such/manifest.txt");
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(assets::isExpected("no/such/manifest.txt", "images/navbar.png"));
}

TEST(ImageManifest, ListsEachImageOnceUnderTheImagesFolder) {
    const auto names = assets::expectedImages(kManifest);
    ASSERT_FALSE(names.empty());
    std::set<std::string> seen;
    for (const auto& name : names) {
        // insert() reports false in second when the name was already there.
        EXPECT_TRUE(seen.insert(name).second) << "listed twice: " << name;
        // Compares the beginning of the name alone: rfind from position 0 gives 0 on a match and
        // npos otherwise.
        EXPECT_EQ(name.rfind("images/", 0), 0u) << name;
        const auto ext = std::filesystem::path(name).extension().string();
        EXPECT_TRUE(ext == ".png" || ext == ".jpg") << name;
    }
}

// Names the screens put together from parts at run time, so no literal path in the code shows them.
TEST(ImageManifest, HoldsTheNamesBuiltFromParts) {
    const auto names = assets::expectedImages(kManifest);
    std::vector<std::string> built;
    for (const char* team : {"argentina", "bolivia", "brasil", "catar", "chile", "colombia", "ecuador", "japon",
                             "paraguay", "peru", "uruguay", "venezuela"}) {
        // Each team needs three pictures: peru gives images/shields/peru.png,
        // images/shirts/Fperu.png and images/shirts/peru.png. The twelve teams make 36 names.
        built.push_back(std::string("images/shields/") + team + ".png");
        built.push_back(std::string("images/shirts/F") + team + ".png");
        built.push_back(std::string("images/shirts/") + team + ".png");
    }
    for (const char* key : {"europa", "mexico", "argentina", "espana", "colombia", "mundial", "eurocopa", "concacaf", "conmebol",
                            "generico"}) {
        built.push_back(std::string("images/leagues/") + key + ".png");
    }
    for (const char* code : {"es", "en", "pt"}) {
        built.push_back(std::string("images/btn_compartir_formacion_") + code + ".png");
        // In these names the language code comes after _over, unlike other pressed images, whose
        // names end in _over.
        built.push_back(std::string("images/btn_compartir_formacion_over_") + code + ".png");
    }
    for (const char* icon : {"twitter", "sugerencias", "notificaciones", "idioma"}) {
        built.push_back(std::string("images/menu_icono_") + icon + ".png");
    }
    for (const char* name : {"images/live.png", "images/live_en.png", "images/ended.png", "images/ended_en.png",
                             "images/shields/noShield.png", "images/shirts/noLineup.png",
                             "images/shirts/Fportero.png", "images/sheet_check.png", "images/background.jpg"}) {
        built.push_back(name);
    }
    for (const auto& name : built) {
        EXPECT_TRUE(assets::isExpected(names, name)) << name;
    }
}

}  // namespace

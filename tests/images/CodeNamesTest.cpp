// Every picture name written whole in the app's and the engine's code is one the build makes, so a
// typo or a forgotten drawing fails here instead of leaving a blank on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "images/Manifest.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> namesInCode() {
    static const std::regex literal(R"re("(images/[A-Za-z0-9_./-]+\.(png|jpg))")re");
    std::set<std::string> names;
    for (const char* folder : {"core", "data", "shell", "screens", "engine"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(GOLMUNDO_SOURCE_DIR) / folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (std::sregex_iterator it(s.begin(), s.end(), literal), end; it != end; ++it)
                names.insert((*it)[1].str());
        }
    }
    return names;
}

TEST(ImageNamesInCode, AreAllInTheManifest) {
    const auto expected = assets::expectedImages(GOLMUNDO_IMAGE_MANIFEST);
    ASSERT_FALSE(expected.empty());
    const auto names = namesInCode();
    // The scan itself must see the code: these names are drawn on every screen.
    ASSERT_TRUE(names.count("images/navbar.png")) << "the scan found no code";
    ASSERT_TRUE(names.count("images/shields/noShield.png"));
    for (const auto& name : names) EXPECT_TRUE(assets::isExpected(expected, name)) << name;
}

}  // namespace

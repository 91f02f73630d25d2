/*
 * Decodes the pictures the build made and checks them against what the screens rely on: presence,
 * size, transparency, and visible differences between states, languages and teams. The names come
 * from the manifest or from tables in the tests, and loadRgba() turns each file into four bytes
 * per pixel, the layout that the pixel helpers depend on. Tests that pick names by prefix or
 * pattern also count them, so that a renamed folder can't turn a check into a loop over nothing.
 */
#include "images/Manifest.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Set by the build; the names in the manifest, such as images/navbar.png, are relative to it.
const std::filesystem::path kResources = GOLMUNDO_IMAGE_RESOURCE_DIR;

// Decoded as RGBA bytes in memory order, whatever the file's own format.
SurfacePtr loadRgba(const std::string& name) {
    SurfacePtr raw(IMG_Load((kResources / name).string().c_str()), &SDL_FreeSurface);
    // Null stands for a missing or undecodable file, and a failed conversion gives null too, so
    // callers test the result before using it. The reason stays in IMG_GetError().
    if (!raw) return SurfacePtr(nullptr, &SDL_FreeSurface);
    // RGBA32 is SDL's name for the byte order R, G, B, A on either endianness, which lets pixel()
    // index the bytes directly. The result is a new surface; the decoded one is freed on return.
    return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
}

struct Rgba {
    std::uint8_t r, g, b, a;
};

Rgba pixel(const SDL_Surface& s, int x, int y) {
    // Rows are pitch bytes apart, which can be more than w * 4 because of padding. The surface
    // must come from loadRgba(), and x and y must lie inside it, as neither is checked.
    const auto* p = static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Pictures of different sizes count as different. Rows are compared one at a time and only for w *
// 4 bytes, so the padding after them has no say.
bool samePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h) return false;
    for (int y = 0; y < a.h; ++y) {
        const auto* ra = static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch;
        const auto* rb = static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch;
        if (std::memcmp(ra, rb, static_cast<std::size_t>(a.w) * 4) != 0) return false;
    }
    return true;
}

// Two frames of a sheet laid side by side, as separate surfaces.
bool framesDiffer(const SDL_Surface& sheet, int frameWidth) {
    // The second frame starts frameWidth * 4 bytes into each row, so the sheet must be at least
    // two frames wide. One differing row is enough.
    for (int y = 0; y < sheet.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(sheet.pixels) + y * sheet.pitch;
        if (std::memcmp(row, row + frameWidth * 4, static_cast<std::size_t>(frameWidth) * 4) != 0) return true;
    }
    return false;
}

// With a start position of 0, rfind can match only at the beginning and doesn't search the rest of
// the string.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

class BuiltImages : public ::testing::Test {
protected:
    // SDL_image loads its decoders on demand; they are released once, after the last test of the
    // suite.
    static void TearDownTestSuite() { IMG_Quit(); }
    const std::vector<std::string> names = assets::expectedImages(GOLMUNDO_IMAGE_MANIFEST);
};

TEST_F(BuiltImages, EveryListedImageExistsAndDecodes) {
    // An empty list would let the loop below pass without checking a file.
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        ASSERT_TRUE(std::filesystem::is_regular_file(kResources / name)) << "not built: " << name;
        const auto image = loadRgba(name);
        ASSERT_TRUE(image) << name << ": " << IMG_GetError();
        EXPECT_GT(image->w, 0) << name;
        EXPECT_GT(image->h, 0) << name;
    }
}

// Sizes the screens lay out against; a change here moves things on screen.
TEST_F(BuiltImages, KeyImagesHaveTheirPromisedSize) {
    struct Case {
        const char* name;
        int width, height;
        // True where the picture may be larger than the given size; otherwise the size must match
        // exactly.
        bool atLeast;
    };
    const Case cases[] = {
        {"images/background.jpg", 768, 1024, true},
        {"images/navbar.png", 768, 125, false},
        {"images/sheet_check.png", 300, 150, false},
        {"images/sheet_radio.png", 112, 56, false},
        {"images/spinner.png", 80, 80, false},
        {"images/tab.png", 256, 75, false},
        {"images/tab_barra_over.png", 256, 6, false},
        {"images/fondo_partido.png", 768, 96, false},
        {"images/fondo_partido_xs.png", 768, 60, false},
        {"images/fondo_header.png", 768, 50, false},
        {"images/fondo_fecha.png", 768, 50, false},
        {"images/partido_fondo_resultado.png", 768, 360, false},
        {"images/circulo_tiempo_gris.png", 122, 122, false},
        {"images/campo.png", 680, 1050, false},
        {"images/fondo_alpha.png", 768, 1024, false},
        {"images/ads/banner.png", 768, 96, false},
        {"images/ads/interstitial.png", 768, 1024, false},
    };
    for (const auto& c : cases) {
        const auto image = loadRgba(c.name);
        ASSERT_TRUE(image) << c.name;
        if (c.atLeast) {
            EXPECT_GE(image->w, c.width) << c.name;
            EXPECT_GE(image->h, c.height) << c.name;
        } else {
            EXPECT_EQ(image->w, c.width) << c.name;
            EXPECT_EQ(image->h, c.height) << c.name;
        }
    }
}

// Screens scale crests, shirts and logos by fixed factors, so each family has one size.
TEST_F(BuiltImages, EachFamilyHasOneSize) {
    struct Family {
        const char* folder;
        int width, height;
    };
    const Family families[] = {
        {"images/shields/", 110, 110},
        {"images/shirts/", 110, 100},
        {"images/leagues/", 120, 120},
    };
    for (const auto& f : families) {
        int members = 0;
        for (const auto& name : names) {
            if (!startsWith(name, f.folder)) continue;
            ++members;
            const auto image = loadRgba(name);
            ASSERT_TRUE(image) << name;
            EXPECT_EQ(image->w, f.width) << name;
            EXPECT_EQ(image->h, f.height) << name;
        }
        // Guards against a prefix that matches no names, or too few, which would leave the size
        // checks without meaning.
        EXPECT_GE(members, 9) << f.folder;
    }
}

// Finds the normal image by taking the pressed marker out of the name, in either of two places:
// before a language code, or at the end, where images/tab_over.png gives images/tab.png.
TEST_F(BuiltImages, PressedImagesDifferFromTheirNormalImage) {
    int pairs = 0;
    for (const auto& pressed : names) {
        std::string normal = pressed;
        if (const auto at = normal.find("_over_"); at != std::string::npos) {
            normal.erase(at + 1, 5);  // btn_compartir_formacion_over_es -> btn_compartir_formacion_es
        } else if (const auto dot = normal.rfind("_over."); dot != std::string::npos) {
            // Removes the five characters of _over and keeps the dot of the extension.
            normal.erase(dot, 5);
        } else {
            continue;
        }
        if (!assets::isExpected(names, normal)) continue;  // e.g. tab_barra_over is an indicator, not a state
        ++pairs;
        const auto a = loadRgba(normal);
        const auto b = loadRgba(pressed);
        ASSERT_TRUE(a && b) << normal << " / " << pressed;
        EXPECT_FALSE(samePixels(*a, *b)) << pressed << " looks like " << normal;
        // Sizes are checked on their own because samePixels() also returns false for different
        // sizes, so a pressed image of the wrong size would pass the line above.
        EXPECT_EQ(a->w, b->w) << pressed;
        EXPECT_EQ(a->h, b->h) << pressed;
    }
    EXPECT_GE(pairs, 15);
}

TEST_F(BuiltImages, LanguageVersionsDiffer) {
    const std::pair<const char*, const char*> pairs[] = {
        {"images/live.png", "images/live_en.png"},
        {"images/ended.png", "images/ended_en.png"},
        {"images/btn_compartir_formacion_es.png", "images/btn_compartir_formacion_en.png"},
        {"images/btn_compartir_formacion_es.png", "images/btn_compartir_formacion_pt.png"},
        {"images/btn_compartir_formacion_en.png", "images/btn_compartir_formacion_pt.png"},
    };
    for (const auto& [first, second] : pairs) {
        const auto a = loadRgba(first);
        const auto b = loadRgba(second);
        ASSERT_TRUE(a && b) << first << " / " << second;
        EXPECT_FALSE(samePixels(*a, *b)) << first << " looks like " << second;
    }
}

TEST_F(BuiltImages, SheetFramesDiffer) {
    const std::pair<const char*, int> sheets[] = {{"images/sheet_check.png", 150}, {"images/sheet_radio.png", 56}};
    for (const auto& [name, frame] : sheets) {
        const auto sheet = loadRgba(name);
        ASSERT_TRUE(sheet) << name;
        // Must stop the test on failure: on a narrower sheet framesDiffer() would read past the
        // end of a row.
        ASSERT_EQ(sheet->w, 2 * frame) << name;
        EXPECT_TRUE(framesDiffer(*sheet, frame)) << name;
    }
}

// Crests and logos are drawn over coloured rows: their corners must let the row show through.
TEST_F(BuiltImages, CrestsAndLogosStandOnATransparentGround) {
    int checked = 0;
    for (const auto& name : names) {
        if (!startsWith(name, "images/shields/") && !startsWith(name, "images/leagues/")) continue;
        ++checked;
        const auto image = loadRgba(name);
        ASSERT_TRUE(image) << name;
        const int w = image->w, h = image->h;
        for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
            EXPECT_EQ(pixel(*image, x, y).a, 0) << name << " at " << x << "," << y;
        }
        // The centre must be opaque, or an entirely blank picture would pass the corner checks.
        EXPECT_EQ(pixel(*image, w / 2, h / 2).a, 255) << name;
    }
    EXPECT_GE(checked, 22);
}

// Mean difference of two pictures of one size, per channel of the pixels either of them paints
// (0 to 255): the shield's frame and gloss are the same on every crest, so only the flags count.
double diferenciaMedia(const SDL_Surface& a, const SDL_Surface& b) {
    double suma = 0;
    long pintados = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const Rgba p = pixel(a, x, y), q = pixel(b, x, y);
            // Pixels transparent in both pictures, such as the corners, would only dilute the
            // mean.
            if (p.a == 0 && q.a == 0) continue;
            ++pintados;
            // Alpha counts as a fourth channel, hence the 4.0 below. With 10 painted pixels of
            // which one differs by 40 in red alone, the result is 40 / (4 * 10) = 1.
            suma += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
        }
    // Two blank pictures give 0, which counts as alike and also avoids a division by zero.
    return pintados ? suma / (4.0 * static_cast<double>(pintados)) : 0;
}

// Each team is told apart by its crest: no two crests (nor a crest and the fallback) look alike.
// One tricolour pattern in near shades (Slovakia and Slovenia) differed by about 2; the nearest
// real flags (Egypt and Iraq, one tricolour with emblems apart) differ by about 6.6.
TEST_F(BuiltImages, NoTwoCrestsLookAlike) {
    // Lies between the two measured differences given above, about 2 for a pair too close and
    // about 6.6 for the nearest real flags.
    constexpr double kMinima = 4;
    std::vector<std::pair<std::string, SurfacePtr>> escudos;
    // Each crest is decoded once and kept, because the loop below compares every pair: 66 crests
    // already make 66 * 65 / 2 = 2145 comparisons.
    for (const auto& name : names)
        if (startsWith(name, "images/shields/")) escudos.emplace_back(name, loadRgba(name));
    ASSERT_GE(escudos.size(), 66u);
    for (std::size_t i = 0; i < escudos.size(); ++i) {
        ASSERT_TRUE(escudos[i].second) << escudos[i].first;
        for (std::size_t j = i + 1; j < escudos.size(); ++j)
            EXPECT_GT(diferenciaMedia(*escudos[i].second, *escudos[j].second), kMinima)
                << escudos[i].first << " looks like " << escudos[j].first;
    }
}

TEST_F(BuiltImages, OverlayLayersHaveTheirOpacity) {
    const auto free = loadRgba("images/menu_complemento.png");
    ASSERT_TRUE(free);
    // A coarse grid of samples is enough to show that the layer is see-through, without reading
    // every pixel.
    for (int y = 0; y < free->h; y += 64) {
        for (int x = 0; x < free->w; x += 31) {
            ASSERT_EQ(pixel(*free, x, y).a, 0) << "menu_complemento at " << x << "," << y;
        }
    }
    const auto dim = loadRgba("images/fondo_alpha.png");
    ASSERT_TRUE(dim);
    const auto p = pixel(*dim, dim->w / 2, dim->h / 2);
    // Strictly between 0 and 255: the layer must darken what lies behind it without hiding it.
    EXPECT_GT(p.a, 0);
    EXPECT_LT(p.a, 255);
    // The channels can't be negative, so a sum of 0 means each of them is 0, which is black.
    EXPECT_EQ(p.r + p.g + p.b, 0);
}

}  // namespace

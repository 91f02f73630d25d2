/*
 * Decodes pictures with SDL_image into tightly packed byte buffers of its own and measures them
 * pixel by pixel. Both loaders bring whatever was decoded to one fixed byte layout and copy it out
 * row by row, so no SDL surface outlives a load. From there compare() counts the pixels that
 * differ, compareFiles() puts loading in front of it, and checkGolden() judges the count against a
 * limit and has writeDifference() draw what went over it. A picture that cannot be read is
 * reported as text in the result.
 */
#include "tests/support/ImageCompare.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace apptest {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Takes ownership of the surface, so each early return frees it; a null one gives an empty pointer
// whose deleter never runs.
SurfacePtr owned(SDL_Surface* s) { return SurfacePtr(s, &SDL_FreeSurface); }

}  // namespace

std::optional<Picture> Picture::load(const std::string& file, std::string* error) {
    SurfacePtr raw = owned(IMG_Load(file.c_str()));
    if (!raw) {
        if (error) *error = file + ": " + IMG_GetError();
        return std::nullopt;
    }
    // Red, green, blue byte order whatever the file held, because at() reads the channels by
    // position.
    SurfacePtr rgb = owned(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!rgb) {
        if (error) *error = file + ": " + SDL_GetError();
        return std::nullopt;
    }
    Picture p;
    p.width_ = rgb->w;
    p.height_ = rgb->h;
    p.rgb_.resize(static_cast<std::size_t>(p.width_) * p.height_ * 3);
    for (int y = 0; y < p.height_; ++y) {
        // SDL may pad a row, so the step between rows is pitch, not width * 3: a 5-pixel row has
        // 15 bytes of colour but can take 16. Copying all rows as one block would shear the
        // picture.
        const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
        std::copy(row, row + p.width_ * 3, p.rgb_.begin() + static_cast<std::ptrdiff_t>(y) * p.width_ * 3);
    }
    return p;
}

std::optional<AlphaMask> AlphaMask::load(const std::string& file, std::string* error) {
    SurfacePtr raw = owned(IMG_Load(file.c_str()));
    if (!raw) {
        if (error) *error = file + ": " + IMG_GetError();
        return std::nullopt;
    }
    // RGBA32 names the order of bytes in memory on either endianness, so alpha is the fourth byte
    // of a pixel, at x * 4 + 3.
    SurfacePtr rgba = owned(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        if (error) *error = file + ": " + SDL_GetError();
        return std::nullopt;
    }
    AlphaMask m;
    m.width_ = rgba->w;
    m.height_ = rgba->h;
    m.alpha_.resize(static_cast<std::size_t>(m.width_) * m.height_);
    for (int y = 0; y < m.height_; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < m.width_; ++x) m.alpha_[static_cast<std::size_t>(y) * m.width_ + x] = row[x * 4 + 3];
    }
    return m;
}

int AlphaMask::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return alpha_[static_cast<std::size_t>(y) * width_ + x];
}

Rgb Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = &rgb_[(static_cast<std::size_t>(y) * width_ + x) * 3];
    return {p[0], p[1], p[2]};
}

Rgb Picture::mean(int x, int y, int w, int h) const {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    // x1 and y1 are exclusive. A box with x = -5 and w = 10 covers columns 0 to 4; one wholly
    // outside leaves n at 0.
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    long r = 0, g = 0, b = 0, n = 0;
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) {
            const Rgb c = at(xx, yy);
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    if (n == 0) return {};
    return {int(r / n), int(g / n), int(b / n)};
}

int Picture::brightPixels(int x, int y, int w, int h, int threshold) const {
    int n = 0;
    for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) {
            const Rgb c = at(xx, yy);
            if (c.r >= threshold && c.g >= threshold && c.b >= threshold) ++n;
        }
    return n;
}

Comparison compare(const Picture& actual, const Picture& expected, int tolerance) {
    Comparison c;
    if (actual.width() != expected.width() || actual.height() != expected.height()) {
        c.problem = "sizes differ: " + std::to_string(actual.width()) + "x" +
                    std::to_string(actual.height()) + " against " + std::to_string(expected.width()) + "x" +
                    std::to_string(expected.height());
        // total is still 0 here, so fraction() gives 1.0, as if every pixel differed.
        return c;
    }
    c.comparable = true;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const Rgb a = actual.at(x, y), e = expected.at(x, y);
            // The worst channel counts, not the sum: (10, 20, 30) against (12, 20, 25) gives 5,
            // which a tolerance of 5 still accepts.
            const int d = std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b)});
            c.largest = std::max(c.largest, d);
            if (d > tolerance) ++c.differing;
            ++c.total;
        }
    return c;
}

Comparison compareFiles(const std::string& actual, const std::string& expected, int tolerance) {
    std::string error;
    auto a = Picture::load(actual, &error);
    // Loaded only if the first picture was, so error keeps the reason of the one that failed.
    auto e = a ? Picture::load(expected, &error) : std::nullopt;
    if (!a || !e) {
        Comparison c;
        c.problem = error;
        return c;
    }
    return compare(*a, *e, tolerance);
}

bool writeDifference(const Picture& actual, const Picture& expected, int tolerance, const std::string& file) {
    if (actual.width() != expected.width() || actual.height() != expected.height()) return false;
    SurfacePtr out =
        owned(SDL_CreateRGBSurfaceWithFormat(0, actual.width(), actual.height(), 24, SDL_PIXELFORMAT_RGB24));
    if (!out) return false;
    for (int y = 0; y < actual.height(); ++y) {
        auto* row = static_cast<std::uint8_t*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < actual.width(); ++x) {
            const Rgb a = actual.at(x, y), e = expected.at(x, y);
            const int d = std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b)});
            std::uint8_t* p = row + x * 3;
            if (d > tolerance) {
                p[0] = 255, p[1] = 0, p[2] = 0;
            } else {
                // At a third of its brightness no channel exceeds 85, so the red pixels stand out.
                p[0] = std::uint8_t(a.r / 3), p[1] = std::uint8_t(a.g / 3), p[2] = std::uint8_t(a.b / 3);
            }
        }
    }
    return IMG_SavePNG(out.get(), file.c_str()) == 0;
}

GoldenCheck checkGolden(const std::string& shot, const std::string& golden, int tolerance, double maxFraction) {
    GoldenCheck g;
    // Being set is enough, whatever the value; the shot is then copied without being decoded or
    // compared.
    if (std::getenv("GOLMUNDO_UPDATE_GOLDEN")) {
        std::error_code ec;
        // The error_code form returns a failure instead of throwing; copy_file does not create a
        // missing folder for the golden picture.
        std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) g.failure = "cannot write " + golden + ": " + ec.message();
        g.updated = !ec;
        return g;
    }
    std::string error;
    const auto actual = Picture::load(shot, &error);
    const auto expected = actual ? Picture::load(golden, &error) : std::nullopt;
    if (!actual || !expected) {
        g.failure = error + " (GOLMUNDO_UPDATE_GOLDEN=1 writes the golden picture)";
        return g;
    }
    const Comparison c = compare(*actual, *expected, tolerance);
    if (!c.comparable) {
        g.failure = golden + ": " + c.problem;
    } else if (c.fraction() > maxFraction) {
        // Reached only above the limit: with maxFraction 0.01, 1 differing pixel of 100 passes and
        // 2 fail.
        const std::string diff = shot + ".diff.png";
        writeDifference(*actual, *expected, tolerance, diff);
        g.failure = golden + ": " + std::to_string(c.differing) + " of " + std::to_string(c.total) +
                    " pixels differ (largest " + std::to_string(c.largest) + "); differing pixels in red: " + diff +
                    " (kept with GOLMUNDO_KEEP_TEST_FILES=1)";
    }
    return g;
}

}  // namespace apptest

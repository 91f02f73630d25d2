#pragma once
// Pictures the app wrote (screenshots, saved JPEGs) read back for checks: pixels, regions and a
// tolerant comparison against a reference picture.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class Picture {
  public:
    // PNG or JPEG through SDL_image; none (and the reason in error) when it cannot be decoded.
    static std::optional<Picture> load(const std::string& file, std::string* error = nullptr);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const;
    // Mean colour of the pixels of a box, clipped to the picture; black for an empty box.
    Rgb mean(int x, int y, int w, int h) const;
    // How many pixels of the box are bright (every channel at least the threshold).
    int brightPixels(int x, int y, int w, int h, int threshold = 200) const;

  private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> rgb_;  // row by row, three bytes per pixel
};

// Where a picture paints: its alpha channel (255 where opaque; a picture without one is opaque).
class AlphaMask {
  public:
    static std::optional<AlphaMask> load(const std::string& file, std::string* error = nullptr);
    int width() const { return width_; }
    int height() const { return height_; }
    int at(int x, int y) const;  // 0 outside the picture

  private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> alpha_;
};

struct Comparison {
    bool comparable = false;  // both pictures read and of the same size
    std::string problem;      // why not comparable
    long differing = 0;       // pixels with a channel off by more than the tolerance
    long total = 0;
    int largest = 0;  // largest channel difference seen
    double fraction() const { return total ? double(differing) / double(total) : 1.0; }
};

// Pixel by pixel; a pixel differs when one of its channels is off by more than tolerance.
Comparison compare(const Picture& actual, const Picture& expected, int tolerance);
Comparison compareFiles(const std::string& actual, const std::string& expected, int tolerance);

// Writes a picture where differing pixels are red and the rest a dimmed copy of actual (PNG).
bool writeDifference(const Picture& actual, const Picture& expected, int tolerance, const std::string& file);

// A screenshot against its golden picture. With GOLMUNDO_UPDATE_GOLDEN set the shot replaces the
// golden picture instead (updated is true). Otherwise failure is empty when at most maxFraction of
// the pixels differ, else it says how many and where the difference picture (red pixels) went.
struct GoldenCheck {
    bool updated = false;
    std::string failure;
};
GoldenCheck checkGolden(const std::string& shot, const std::string& golden, int tolerance, double maxFraction);

}  // namespace apptest

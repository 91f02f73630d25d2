#pragma once
// Image files and text rasters for the renderer, and the ResourceBackend (sizes) for the core.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Display.h"
#include "engine/core/Loop.h"
#include "engine/platform/Fonts.h"
#include "engine/platform/JpegPixels.h"

struct SDL_Surface;

namespace engine::platform {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// What decides a text's pixels. Colour is not part of it: rasters are white and tinted when drawn.
struct TextKey {
    std::string text;
    Face face = Face::regular;
    int pixelSize = 0;
    int wrapPixels = 0;  // 0: no box, one line per paragraph
    Align align = Align::left;
    bool operator==(const TextKey&) const = default;
};
struct TextKeyHash {
    std::size_t operator()(const TextKey& k) const;
};
// The key of a text object drawn at the given pixels per content unit.
TextKey textKeyOf(const Text& text, double scale);

struct TextRaster {
    int width = 0, height = 0;  // pixels
    SurfacePtr surface;         // until a renderer has made its texture from it
    // The pixels that carry any ink, within the raster; empty for an empty text.
    int inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
};

struct ImageFile {
    bool ok = false;
    int width = 0, height = 0;
    std::uint64_t version = 0;  // changes when the file on disk changes
    bool jpeg = false;          // by its header: no transparency, and decodable straight into pixels
    SurfacePtr surface;         // decoded, until a renderer takes it
};

class Resources : public ResourceBackend {
  public:
    std::optional<Size> imageSize(const std::string& resolvedPath) override;
    Size measureText(const Text& text) override;
    std::optional<Bounds> textInk(const Text& text) override;

    // The raster of a text (made now when missing). Never null.
    TextRaster& textRaster(const TextKey& key);
    // The raster's surface for a texture: handed over once; later calls rasterise again.
    SurfacePtr takeTextSurface(const TextKey& key);
    // Checked against the file on disk when first asked and at every imageSize.
    ImageFile* imageFile(const std::string& file);
    SurfacePtr takeImageSurface(const std::string& file);
    // A JPEG's pixels written into the caller's ARGB8888 rows, at the size imageFile gives. A
    // failure is logged and the file is then drawn as nothing; otherKind leaves the general decoder.
    JpegDecode decodeJpegInto(const std::string& file, void* pixels, int pitch);

    // How many times a text has been rasterised since the start (or the last clear).
    std::uint64_t rasterisations() const { return rasterisations_; }
    void clear();

  private:
    void rasterise(const TextKey& key, TextRaster& into);
    Size measure(const TextKey& key, double scale);
    const TextRaster& metrics(const TextKey& key);
    void load(const std::string& file, ImageFile& into);

    std::unordered_map<TextKey, TextRaster, TextKeyHash> texts_;
    struct Measured {
        std::weak_ptr<const DisplayObject> object;
        std::string text, font;
        double fontSize = 0, boxWidth = 0, scale = 0;
        Align align = Align::left;
        Size size;
    };
    std::unordered_map<std::uint64_t, Measured> measured_;  // by object serial
    std::size_t sweepAt_ = 1024;
    struct Stamp {
        std::int64_t mtime = 0, bytes = -1;
    };
    std::unordered_map<std::string, std::pair<Stamp, ImageFile>> images_;
    std::uint64_t nextVersion_ = 1;
    std::uint64_t rasterisations_ = 0;
};

// The one instance the platform layer installs as the core's backend.
Resources& resources();

}  // namespace engine::platform

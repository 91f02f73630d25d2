#include "engine/platform/Resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine::platform {
namespace {

int wrapAlignOf(Align a) {
    switch (a) {
        case Align::center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case Align::right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case Align::left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// SDL_ttf's own wrapping measures each line from its start again, which grows with the square of
// a long word; beyond this many bytes the text is broken into lines here, in one pass.
constexpr std::size_t longTextBytes = 2048;
// No texture is made larger than this on a side: what lies beyond could never be shown.
constexpr int maxRasterSide = 16384;

// The byte ranges of the lines of a text wrapped at wrapPixels (0: only at line breaks), each
// break at the last space that fits, or inside a word longer than the box; at most maxLines.
std::vector<std::pair<std::size_t, std::size_t>> breakLines(TTF_Font* f, const std::string& text,
                                                            int wrapPixels, std::size_t maxLines,
                                                            int maxWidth) {
    std::unordered_map<Uint32, int> advances;
    const auto advance = [&](Uint32 cp) {
        auto [it, fresh] = advances.try_emplace(cp, 0);
        if (fresh) {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
            if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) it->second = adv;
        }
        return it->second;
    };
    const int limit = wrapPixels > 0 ? wrapPixels : maxWidth;
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::size_t start = 0, lastSpace = std::string::npos;
    int width = 0, widthAtSpace = 0;
    std::size_t i = 0;
    while (i < text.size() && lines.size() < maxLines) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            lines.emplace_back(start, i);
            start = ++i;
            width = 0;
            lastSpace = std::string::npos;
            continue;
        }
        // One code point; a broken sequence counts as one byte.
        std::size_t len = c < 0x80 ? 1 : c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 1;
        if (i + len > text.size()) len = 1;
        Uint32 cp = c;
        if (len > 1) {
            cp = c & (0xff >> (len + 1));
            for (std::size_t k = 1; k < len; ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        }
        const int a = advance(cp);
        if (width + a > limit && i > start) {
            if (wrapPixels > 0 && lastSpace != std::string::npos) {
                lines.emplace_back(start, lastSpace);
                start = lastSpace + 1;
                width -= widthAtSpace;
            } else {
                lines.emplace_back(start, i);
                start = i;
                width = 0;
                if (wrapPixels == 0) {
                    // A line without a box is cut at the widest raster: skip to its end.
                    const std::size_t nl = text.find('\n', i);
                    i = start = nl == std::string::npos ? text.size() : nl + 1;
                    lastSpace = std::string::npos;
                    continue;
                }
            }
            lastSpace = std::string::npos;
            continue;  // the same code point again, on the new line
        }
        if (cp == ' ' && wrapPixels > 0) {
            lastSpace = i;
            widthAtSpace = width + a;
        }
        width += a;
        i += len;
    }
    if (lines.size() < maxLines && (start < text.size() || text.empty() || text.back() == '\n'))
        lines.emplace_back(start, text.size());
    return lines;
}

// A long text line by line onto one surface: linear in its length, and never larger than a
// texture can be.
SDL_Surface* renderLongText(TTF_Font* f, const std::string& text, int wrapPixels, Align align) {
    const int skip = std::max(1, TTF_FontLineSkip(f));
    const std::size_t maxLines = static_cast<std::size_t>(std::max(1, maxRasterSide / skip));
    const auto lines = breakLines(f, text, wrapPixels, maxLines, maxRasterSide);
    const SDL_Color white{255, 255, 255, 255};
    std::vector<SDL_Surface*> rendered;
    int width = wrapPixels;
    for (const auto& [from, to] : lines) {
        const std::string line = text.substr(from, to - from);
        SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(f, line.c_str(), white);
        if (s && wrapPixels == 0) width = std::max(width, s->w);
        rendered.push_back(s);
    }
    width = std::clamp(width, 1, maxRasterSide);
    const int height = std::max(1, static_cast<int>(lines.size()) * skip);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    for (std::size_t n = 0; n < rendered.size(); ++n) {
        SDL_Surface* s = rendered[n];
        if (!s) continue;
        if (out) {
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_Rect to{0, static_cast<int>(n) * skip, s->w, s->h};
            if (align == Align::center) to.x = (width - s->w) / 2;
            if (align == Align::right) to.x = width - s->w;
            SDL_BlitSurface(s, nullptr, out, &to);
        }
        SDL_FreeSurface(s);
    }
    return out;
}

// Larger pictures are refused like broken ones: decoding one costs its width times its height
// in memory, whatever the size of the file.
constexpr int maxPictureSide = 4096;

std::uint32_t bigEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

struct Header {
    std::uint32_t width = 0, height = 0;
    bool jpeg = false;
};

// Width and height as a PNG or JPEG header gives them; nothing for other files or a header that
// cannot be read (the decoder then has its say).
std::optional<Header> headerSize(const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return std::nullopt;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(f, &std::fclose);
    unsigned char h[24] = {};
    if (std::fread(h, 1, sizeof h, f) != sizeof h) return std::nullopt;
    if (std::memcmp(h, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(h + 12, "IHDR", 4) == 0)
        return Header{bigEndian(h + 16, 4), bigEndian(h + 20, 4), false};
    if (h[0] != 0xff || h[1] != 0xd8) return std::nullopt;
    // JPEG: walk the segments up to the frame header.
    long at = 2;
    for (int segments = 0; segments < 1000; ++segments) {
        unsigned char m[9] = {};
        if (std::fseek(f, at, SEEK_SET) != 0 || std::fread(m, 1, 4, f) != 4 || m[0] != 0xff)
            return std::nullopt;
        const unsigned marker = m[1];
        const long length = static_cast<long>(bigEndian(m + 2, 2));
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (std::fread(m + 4, 1, 5, f) != 5) return std::nullopt;
            return Header{bigEndian(m + 7, 2), bigEndian(m + 5, 2), true};
        }
        if (length < 2) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

int pixels(double contentUnits, double scale) {
    double v = std::lround(contentUnits * scale);
    return v < 1 ? 1 : static_cast<int>(std::min(v, 100000.0));
}

// The smallest rectangle holding every pixel with some alpha.
void findInk(SDL_Surface& s, TextRaster& into) {
    if (SDL_MUSTLOCK(&s)) SDL_LockSurface(&s);
    const SDL_PixelFormat* f = s.format;
    int left = s.w, right = -1, top = s.h, bottom = -1;
    for (int y = 0; y < s.h; ++y) {
        const auto* row = static_cast<const Uint8*>(s.pixels) + y * s.pitch;
        for (int x = 0; x < s.w; ++x) {
            Uint32 px = 0;
            std::memcpy(&px, row + x * f->BytesPerPixel, f->BytesPerPixel);
            if (f->Amask && (px & f->Amask) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (SDL_MUSTLOCK(&s)) SDL_UnlockSurface(&s);
    if (right < 0) return;
    into.inkX = left;
    into.inkY = top;
    into.inkWidth = right - left + 1;
    into.inkHeight = bottom - top + 1;
}

}  // namespace

void SurfaceFree::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

std::size_t TextKeyHash::operator()(const TextKey& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    auto mix = [&](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.face));
    mix(static_cast<std::size_t>(k.pixelSize));
    mix(static_cast<std::size_t>(k.wrapPixels));
    mix(static_cast<std::size_t>(k.align));
    return h;
}

TextKey textKeyOf(const Text& t, double scale) {
    TextKey k;
    k.text = t.text;
    k.face = faceOf(t.font);
    k.pixelSize = pixels(t.fontSize, scale);
    k.wrapPixels = t.boxWidth > 0 ? pixels(t.boxWidth, scale) : 0;
    // One line without a box looks the same whatever the alignment: the renderer places it.
    bool lines = k.wrapPixels > 0 || k.text.find('\n') != std::string::npos;
    k.align = lines ? t.align : Align::left;
    return k;
}

void Resources::rasterise(const TextKey& key, TextRaster& into) {
    into = TextRaster{};
    TTF_Font* f = font(key.face, key.pixelSize);
    if (!f) return;
    if (key.text.empty()) {
        into.height = TTF_FontHeight(f);
        return;
    }
    ++rasterisations_;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = nullptr;
    if (key.text.size() > longTextBytes) {
        s = renderLongText(f, key.text, key.wrapPixels, key.align);
    } else if (key.wrapPixels > 0 || key.text.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(f, wrapAlignOf(key.align));  // per-font state: set before every use
        s = TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(), white, static_cast<Uint32>(key.wrapPixels));
    } else {
        s = TTF_RenderUTF8_Blended(f, key.text.c_str(), white);
    }
    if (!s) {
        engine::log(std::string("engine: cannot draw text: ") + TTF_GetError());
        into.height = TTF_FontHeight(f);
        return;
    }
    into.width = s->w;
    into.height = s->h;
    findInk(*s, into);
    into.surface.reset(s);
}

// One line of ordinary length is measured by the font without drawing it (the raster comes at its
// first draw, and rows that never show never get one); other texts are measured by their raster.
Size Resources::measure(const TextKey& key, double scale) {
    const bool oneLine = key.wrapPixels == 0 && key.text.find('\n') == std::string::npos &&
                         key.text.size() <= longTextBytes && !key.text.empty();
    if (auto it = texts_.find(key); !oneLine || it != texts_.end()) {
        const TextRaster& r = metrics(key);
        return {r.width / scale, r.height / scale};
    }
    TTF_Font* f = font(key.face, key.pixelSize);
    int w = 0, h = 0;
    if (!f) return {};
    if (TTF_SizeUTF8(f, key.text.c_str(), &w, &h) != 0) {
        const TextRaster& r = metrics(key);
        return {r.width / scale, r.height / scale};
    }
    return {w / scale, h / scale};
}

std::optional<Bounds> Resources::textInk(const Text& t) {
    const double scale = loop::contentScale();
    const TextRaster& r = metrics(textKeyOf(t, scale));
    const Bounds box = t.localBox();
    const double w = r.width / scale;
    // Placed in its box as the renderer places it; a fixed box height cuts what does not fit.
    double x = 0;
    if (t.boxWidth > 0) {
        if (t.align == Align::center) x = (box.width - w) / 2;
        if (t.align == Align::right) x = box.width - w;
    }
    Bounds ink{box.x + x + r.inkX / scale, box.y + r.inkY / scale, r.inkWidth / scale, r.inkHeight / scale};
    if (t.boxHeight > 0 && ink.bottom() > box.y + t.boxHeight)
        ink.height = std::max(0.0, box.y + t.boxHeight - ink.y);
    return ink;
}

TextRaster& Resources::textRaster(const TextKey& key) {
    auto it = texts_.find(key);
    if (it != texts_.end()) return it->second;
    // Sizes are small, rasters are handed over to textures: a full cache is simply started again.
    if (texts_.size() > 20000) texts_.clear();
    TextRaster& r = texts_[key];
    rasterise(key, r);
    return r;
}

// A wrapped text is measured, and any text's ink found, on its raster; the pixels are let go at
// once, so sizes tried while shrinking a text and rows that never show keep no memory. A text that
// does show is rasterised again when first drawn.
const TextRaster& Resources::metrics(const TextKey& key) {
    TextRaster& r = textRaster(key);
    r.surface.reset();
    return r;
}

SurfacePtr Resources::takeTextSurface(const TextKey& key) {
    TextRaster& r = textRaster(key);
    if (!r.surface && !key.text.empty()) rasterise(key, r);
    return std::move(r.surface);
}

Size Resources::measureText(const Text& t) {
    const double scale = loop::contentScale();
    // The core asks for sizes often (anchors, bounds, hit tests): remember each object's answer.
    auto it = measured_.find(t.serial());
    if (it != measured_.end()) {
        const Measured& m = it->second;
        if (m.scale == scale && m.fontSize == t.fontSize && m.boxWidth == t.boxWidth && m.align == t.align &&
            m.text == t.text && m.font == t.font)
            return m.size;
    }
    TextKey key = textKeyOf(t, scale);
    const Size size = measure(key, scale);
    if (measured_.size() >= sweepAt_) {
        std::erase_if(measured_, [](const auto& e) { return e.second.object.expired(); });
        sweepAt_ = std::max<std::size_t>(1024, measured_.size() * 2);
    }
    Measured& m = measured_[t.serial()];
    m.object = t.weak_from_this();
    m.text = t.text;
    m.font = t.font;
    m.fontSize = t.fontSize;
    m.boxWidth = t.boxWidth;
    m.scale = scale;
    m.align = t.align;
    m.size = size;
    return size;
}

void Resources::load(const std::string& file, ImageFile& into) {
    into.ok = false;
    into.surface.reset();
    into.version = nextVersion_++;
    const std::optional<Header> header = headerSize(file);
    if (header && (header->width > maxPictureSide || header->height > maxPictureSide)) {
        engine::log("engine: " + file + " is " + std::to_string(header->width) + "x" +
                    std::to_string(header->height) + ", more than " + std::to_string(maxPictureSide) +
                    " on a side: not loaded");
        return;
    }
    // A PNG or JPEG is decoded only when first drawn: its header says its size.
    if (header && header->width > 0 && header->height > 0) {
        into.ok = true;
        into.width = static_cast<int>(header->width);
        into.height = static_cast<int>(header->height);
        into.jpeg = header->jpeg;
        return;
    }
    into.surface.reset(IMG_Load(file.c_str()));
    if (!into.surface) return;
    into.ok = true;
    into.width = into.surface->w;
    into.height = into.surface->h;
}

ImageFile* Resources::imageFile(const std::string& file) {
    auto it = images_.find(file);
    if (it != images_.end()) return &it->second.second;
    imageSize(file);
    it = images_.find(file);
    return it == images_.end() ? nullptr : &it->second.second;
}

std::optional<Size> Resources::imageSize(const std::string& file) {
    struct stat st {};
    if (file.empty() || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        images_.erase(file);
        return std::nullopt;
    }
    Stamp stamp{static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                static_cast<std::int64_t>(st.st_size)};
    auto& entry = images_[file];
    if (entry.first.bytes != stamp.bytes || entry.first.mtime != stamp.mtime) {
        entry.first = stamp;
        load(file, entry.second);
    }
    if (!entry.second.ok) return std::nullopt;
    return Size{double(entry.second.width), double(entry.second.height)};
}

SurfacePtr Resources::takeImageSurface(const std::string& file) {
    ImageFile* f = imageFile(file);
    if (!f || !f->ok) return {};
    if (!f->surface) {
        // Not decoded yet, or handed out before (a capture, a scaled copy decodes it again).
        f->surface.reset(IMG_Load(file.c_str()));
        if (!f->surface) {
            // A header that reads but pixels that do not: drawn as nothing, not tried every frame.
            engine::log("engine: cannot decode " + file + ": " + IMG_GetError());
            f->ok = false;
            return {};
        }
    }
    return std::move(f->surface);
}

JpegDecode Resources::decodeJpegInto(const std::string& file, void* pixels, int pitch) {
    ImageFile* f = imageFile(file);
    if (!f || !f->ok || !f->jpeg) return JpegDecode::otherKind;
    std::string error;
    const JpegDecode result = platform::decodeJpegInto(file, pixels, pitch, f->width, f->height, error);
    if (result == JpegDecode::failed) {
        engine::log("engine: cannot decode " + file + ": " + error);
        f->ok = false;  // as with the general decoder: drawn as nothing, not tried every frame
    }
    return result;
}

void Resources::clear() {
    texts_.clear();
    measured_.clear();
    images_.clear();
    rasterisations_ = 0;
}

Resources& resources() {
    static Resources r;
    return r;
}

}  // namespace engine::platform

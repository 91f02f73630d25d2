#include "engine/platform/Resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/core/Log.h"

namespace engine::platform {
namespace {

int wrapAlignOf(Align a) {
    switch (a) {
        case Align::center: return TTF_WRAPPED_ALIGN_CENTER;
        case Align::right: return TTF_WRAPPED_ALIGN_RIGHT;
        case Align::left: break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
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
    if (key.wrapPixels > 0 || key.text.find('\n') != std::string::npos) {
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

std::optional<Bounds> Resources::textInk(const Text& t) {
    const double scale = loop::contentScale();
    const TextRaster& r = textRaster(textKeyOf(t, scale));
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
    const TextRaster& r = textRaster(key);
    Size size{r.width / scale, r.height / scale};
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
    into.surface.reset(IMG_Load(file.c_str()));
    into.version = nextVersion_++;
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
        // Handed out before: a second renderer (a capture) decodes it again.
        f->surface.reset(IMG_Load(file.c_str()));
    }
    return std::move(f->surface);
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

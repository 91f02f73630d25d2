/*
 * Keeps textures with colour and alpha already multiplied into their pixels and hands them out for
 * objects whose modulation holds still. Objects own their copy through a shared_ptr, while the
 * lookup by content and modulation holds only weak ones, so a texture goes with its last object
 * and takes its bytes off the total. get stamps each object with the frame number, and endFrame
 * must use the same counter to tell what was just drawn.
 */
#include "engine/platform/BakedCopies.h"

#include <algorithm>
#include <vector>

namespace engine::platform {

struct BakedCopies::Shared {
    struct Free {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    std::unique_ptr<SDL_Texture, Free> texture;
    int width = 0, height = 0;
    std::size_t* total = nullptr;  // the owner's byte count, kept true as copies go
    ~Shared() {
        // total stays null until make has counted the copy, so one dropped after a failed texture
        // creation subtracts nothing.
        if (total) *total -= std::size_t(width) * height * 4;
    }
};

namespace {

Uint32 packed(SDL_Color c) { return Uint32(c.r) << 24 | Uint32(c.g) << 16 | Uint32(c.b) << 8 | c.a; }

// What the blitter's modulation does to each pixel, done once.
void modulate(SDL_Surface& s, SDL_Color mod) {
    if (SDL_MUSTLOCK(&s) && SDL_LockSurface(&s) != 0) return;
    for (int y = 0; y < s.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x) {
            const Uint32 p = row[x];
            // Integer division rounds down: a channel of 200 under 128 becomes 100, and 255 leaves
            // it unchanged.
            const Uint32 a = ((p >> 24) * mod.a) / 255, r = (((p >> 16) & 0xFF) * mod.r) / 255,
                         g = (((p >> 8) & 0xFF) * mod.g) / 255, b = ((p & 0xFF) * mod.b) / 255;
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    if (SDL_MUSTLOCK(&s)) SDL_UnlockSurface(&s);
}

}  // namespace

std::shared_ptr<BakedCopies::Shared> BakedCopies::make(const std::string& key,
                                                       const std::function<SurfacePtr()>& pixels, SDL_Color mod) {
    if (auto it = shared_.find(key); it != shared_.end())
        if (auto live = it->second.lock()) return live;
    SurfacePtr s = pixels();
    // modulate reads pixels as 32-bit values with alpha on top, so other formats are refused.
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    modulate(*s, mod);
    auto copy = std::make_shared<Shared>();
    copy->texture.reset(SDL_CreateTextureFromSurface(sdl_, s.get()));
    if (!copy->texture) return nullptr;
    SDL_SetTextureBlendMode(copy->texture.get(), SDL_BLENDMODE_BLEND);
    copy->width = s->w;
    copy->height = s->h;
    copy->total = &bytes_;
    bytes_ += std::size_t(s->w) * s->h * 4;
    shared_[key] = copy;
    return copy;
}

BakedCopies::Copy BakedCopies::get(const DisplayObject& object, const std::string& content, SDL_Color mod,
                                   std::uint64_t frame, const std::function<SurfacePtr()>& pixels) {
    const Uint32 m = packed(mod);
    auto [it, fresh] = objects_.try_emplace(object.serial());
    PerObject& o = it->second;
    if (fresh || o.object.expired()) {
        o = PerObject{};
        o.object = object.weak_from_this();
        o.steady = true;  // most objects are drawn one way all their life: copy at once
    } else if (o.mod != m) {
        o.steady = false;  // a fade or a colour change: a copy waits until it settles
        o.copy.reset();
    } else if (o.content != content) {
        o.steady = true;  // new pixels drawn the same way (a clock, a score)
        o.copy.reset();
    } else if (o.seen < frame) {
        // The same modulation as in an earlier frame counts as settled; a second draw within one
        // frame does not.
        o.steady = true;
    }
    o.mod = m;
    o.content = content;
    o.seen = frame;
    if (!o.steady) return {};
    if (!o.copy) {
        std::string key = content;
        key += '\n';
        key += std::to_string(m);
        o.copy = make(key, pixels, mod);
        if (!o.copy) return {};
    }
    return {o.copy->texture.get(), o.copy->width, o.copy->height};
}

void BakedCopies::endFrame(std::uint64_t frame, std::size_t budget) {
    // Within budget, a sweep runs at most once in 60 frames.
    if (frame - sweptAt_ < 60 && bytes_ <= budget) return;
    sweptAt_ = frame;
    std::erase_if(objects_, [](const auto& e) { return e.second.object.expired(); });
    if (bytes_ > budget) {
        std::vector<std::pair<std::uint64_t, std::uint64_t>> order;  // (last drawn, serial)
        for (const auto& [serial, o] : objects_)
            if (o.seen < frame) order.emplace_back(o.seen, serial);
        std::sort(order.begin(), order.end());
        for (const auto& [seen, serial] : order) {
            // Going down to three quarters leaves room before the next eviction. Erasing an object
            // frees bytes only if no other object shares its copy.
            if (bytes_ <= budget * 3 / 4) break;
            objects_.erase(serial);
        }
    }
    // Comes last, so entries whose copies were just evicted go too.
    std::erase_if(shared_, [](const auto& e) { return e.second.expired(); });
}

}  // namespace engine::platform

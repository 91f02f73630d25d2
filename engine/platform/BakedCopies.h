#pragma once
// Texts and pictures kept with their constant colour and alpha already applied. The software
// blitter's colour- and alpha-modulated copy is several times slower a pixel than a plain blend,
// and most of a frame's texts are coloured or faded: each object keeps the copy for the
// modulation it is drawn with, shared with others drawing the same pixels the same way, and
// released when the object goes.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Display.h"
#include "engine/platform/Resources.h"

namespace engine::platform {

class BakedCopies {
  public:
    explicit BakedCopies(SDL_Renderer* sdl) : sdl_(sdl) {}

    struct Copy {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // The copy of `content` (what decides its pixels, version included) that `object` draws
    // under `mod`. None while the object's modulation keeps changing (a fade: a copy a frame
    // would cost more than the modulated blit) or when `pixels` gives nothing. `pixels` makes
    // the unmodulated ARGB pixels, only when no copy exists yet.
    Copy get(const DisplayObject& object, const std::string& content, SDL_Color mod, std::uint64_t frame,
             const std::function<SurfacePtr()>& pixels);
    // Forgets the objects that are gone and, beyond the budget, the least recently drawn.
    void endFrame(std::uint64_t frame, std::size_t budget);

    std::size_t bytes() const { return bytes_; }
    std::size_t objects() const { return objects_.size(); }

  private:
    struct Shared;
    struct PerObject {
        std::weak_ptr<const DisplayObject> object;
        std::string content;
        Uint32 mod = 0;
        std::uint64_t seen = 0;  // the frame the modulation was last drawn
        bool steady = false;     // drawn the same way in two frames running, or from the start
        std::shared_ptr<Shared> copy;
    };
    std::shared_ptr<Shared> make(const std::string& key, const std::function<SurfacePtr()>& pixels, SDL_Color mod);

    SDL_Renderer* sdl_;
    std::size_t bytes_ = 0;  // before the maps: a copy counts itself out as they go
    std::unordered_map<std::uint64_t, PerObject> objects_;           // by object serial
    std::unordered_map<std::string, std::weak_ptr<Shared>> shared_;  // by content and modulation
    std::uint64_t sweptAt_ = 0;
};

}  // namespace engine::platform

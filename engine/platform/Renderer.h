#pragma once
// Draws the display tree with an SDL renderer: back to front, culled, clipped, textures cached.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Display.h"
#include "engine/platform/BakedCopies.h"
#include "engine/platform/Resources.h"

namespace engine::platform {

struct TextureFree {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureFree>;

struct RendererDestroy {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDestroy>;

struct FrameStats {
    int drawn = 0;    // objects drawn in the last frame
    int skipped = 0;  // objects outside the visible area or their clip
};

// Content units -> screen pixels for the current screen (uniform scale that fills, centred).
Transform contentToPixels();

class Renderer {
  public:
    explicit Renderer(SDL_Renderer* sdl);  // does not take ownership
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the target and draws the whole stage for a screen of the given pixels.
    void drawStage(int pixelWidth, int pixelHeight);
    struct Pass {
        Transform toPixels;         // the root's parent coordinates -> target pixels
        double pixelsPerUnit = 1;   // the density texts are rasterised at
        SDL_Rect clip{0, 0, 0, 0};  // target pixels
        bool ignoreClips = false;   // a capture shows what scroll views hide
        bool ignoreRootVisibility = false;
    };
    // Draws one subtree.
    void draw(const DisplayObject& root, const Pass& pass);
    // Ends a frame: forgets least recently used textures beyond the memory budget.
    void endFrame();

    const FrameStats& stats() const { return stats_; }
    std::uint64_t frames() const { return frame_; }
    std::size_t cachedTextTextures() const { return texts_.size(); }
    const BakedCopies& baked() const { return baked_; }
    SDL_Renderer* sdl() const { return sdl_; }

  private:
    struct Tex {
        TexturePtr texture;
        int width = 0, height = 0;
        std::uint64_t version = 0;
        std::uint64_t lastUse = 0;
        SurfacePtr source;    // software renderer: the pixels, for copies at the drawn size
        bool opaque = false;  // no transparent pixel: drawn at full alpha as a plain copy
    };
    void drawNode(const DisplayObject& o, const Transform& parent, double parentAlpha, const SDL_Rect& clip,
                  bool root);
    void drawLeaf(const DisplayObject& o, const Transform& t, double alpha);
    void drawImage(const DisplayObject& o, const std::string& file, const Bounds& box, const SDL_Rect* src,
                   const Transform& t, Color mod);
    // A copy with the modulation applied, drawn as a plain blend; false when there is none to draw.
    bool drawBaked(const DisplayObject& o, const std::string& content, SDL_Color mod, const SDL_Rect* src,
                   const SDL_FRect& dst, const std::function<SurfacePtr()>& pixels);
    bool bakes(const Transform& t, SDL_Color mod) const;
    void drawText(const Text& text, const Transform& t, double alpha);
    void setBlend(Tex& tex, Uint8 alpha);
    JpegDecode jpegTexture(const std::string& file, Tex& tex);
    void drawTextured(Tex& tex, const SDL_Rect& src, const Bounds& box, const Transform& t, Color mod);
    void fillOutline(const std::vector<Point>& pixels, bool convex, SDL_Color color);
    void strokeOutline(const std::vector<Point>& pixels, bool closed, double width, SDL_Color color);
    void flush();
    void setClip(const SDL_Rect& r);
    Tex* imageTexture(const std::string& file);
    bool makeTexture(Tex& tex);
    // The picture (or part of it) scaled once to a pixel size, so a frame only copies it.
    Tex* scaledTexture(const std::string& file, Tex& base, const SDL_Rect& src, int width, int height);
    // The picture's part at a pixel size, as new ARGB pixels.
    SurfacePtr pixelsAt(const std::string& file, const Tex& base, const SDL_Rect& src, int width, int height);
    Tex* textEntry(const TextKey& key);
    bool textTexture(const TextKey& key, Tex& tex);  // the white texture, made when first drawn so
    SurfacePtr textPixels(const TextKey& key, Tex& tex);  // for a copy in a colour
    // The front-most opaque picture or fill that covers the whole clip, with the groups above it;
    // what is drawn before it cannot show, so a frame starts there.
    void findCover(const DisplayObject& o, const Transform& parent, int depth);
    bool covers(const DisplayObject& leaf, const Transform& t, const SDL_Rect& clip);
    void trim(std::size_t budget, bool texts);

    SDL_Renderer* sdl_;
    Pass pass_;
    FrameStats stats_;
    std::uint64_t frame_ = 1;
    std::unordered_map<std::string, Tex> images_;
    std::unordered_map<TextKey, Tex, TextKeyHash> texts_;
    std::size_t imageBytes_ = 0, textBytes_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Point> scratch_;
    SDL_Rect currentClip_{0, 0, 0, 0};
    const DisplayObject* cover_ = nullptr;         // still ahead in this frame's drawing order
    std::vector<const DisplayObject*> coverPath_;  // the groups that hold it
    bool software_ = false;
    BakedCopies baked_;
};

}  // namespace engine::platform

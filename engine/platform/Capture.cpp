/*
 * Draws the display tree into an SDL surface in memory and writes it as an image file. The screen
 * capture is passed to the open platform if there is one, and otherwise draws the stage with a
 * software renderer made for the call. The group capture measures the subtree with extent, makes a
 * surface of that size and draws the group moved to its origin.
 */
#include "engine/platform/Capture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

using platform::Renderer;
using platform::RendererPtr;
using platform::SurfacePtr;

// The scale is not reduced to fit, so a group larger than this is cut off at the right and bottom.
constexpr int maxSide = 8192;

// Everything the subtree shows, clipping ignored, in the coordinates that t maps to.
void extent(const DisplayObject& o, const Transform& parent, bool root, std::optional<Bounds>& out) {
    // The root is exempt, in step with ignoreRootVisibility below, so a hidden group can still be
    // saved.
    if (!root && (!o.isVisible || o.alpha <= 0)) return;
    Transform t = parent * o.localTransform();
    if (o.kind() == Kind::group) {
        for (auto& c : static_cast<const Group&>(o).children()) extent(*c, t, false, out);
        return;
    }
    Bounds b = t.applyBox(o.localBox());
    // out stays empty until a visible leaf is found, which is how the caller knows there is
    // nothing to save.
    out = out ? out->united(b) : b;
}

}  // namespace

bool saveScreenAsPng(const std::string& path) {
    if (platform::Platform* p = platform::current()) return p->saveScreenPng(path);
    platform::initMedia();
    Size screen = loop::screenSize();
    int w = std::clamp(static_cast<int>(std::lround(screen.width)), 1, maxSide);
    int h = std::clamp(static_cast<int>(std::lround(screen.height)), 1, maxSide);
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return false;
    RendererPtr sdl(SDL_CreateSoftwareRenderer(surface.get()));
    if (!sdl) return false;
    {
        Renderer r(sdl.get());
        r.drawStage(w, h);
        // Runs the queued drawing, so that the pixels are in the surface before it is saved.
        SDL_RenderFlush(sdl.get());
    }
    return IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

bool saveGroupAsJpeg(Group& group, const std::string& documentsFileName, int quality, Color background) {
    std::string path = resolveImagePath(documentsFileName, Source::documents);
    if (path.empty()) {
        log("engine: refusing to save an image as " + documentsFileName);
        return false;
    }
    platform::initMedia();
    const double scale = loop::contentScale();
    // extent applies the group's own transform itself, so this one stops at the parent.
    Transform parentToContent = group.parent() ? group.parent()->contentTransform() : Transform{};
    std::optional<Bounds> box;
    extent(group, parentToContent, true, box);
    if (!box || box->width <= 0 || box->height <= 0) return false;
    // Rounded up to keep the last partial pixel: 100.2 units at scale 2 make 201 pixels.
    int w = std::clamp(static_cast<int>(std::ceil(box->width * scale)), 1, maxSide);
    int h = std::clamp(static_cast<int>(std::ceil(box->height * scale)), 1, maxSide);
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return false;
    RendererPtr sdl(SDL_CreateSoftwareRenderer(surface.get()));
    if (!sdl) return false;
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    SDL_SetRenderDrawColor(sdl.get(), channel(background.r), channel(background.g), channel(background.b),
                           255);
    SDL_RenderClear(sdl.get());
    {
        Renderer r(sdl.get());
        Renderer::Pass pass;
        Transform place;
        place.a = scale;
        place.d = scale;
        // Moves the box to the origin: with x = 30 and scale 2, tx is -60 and content x 30 lands
        // on pixel 0.
        place.tx = -box->x * scale;
        place.ty = -box->y * scale;
        pass.toPixels = place * parentToContent;
        pass.pixelsPerUnit = scale;
        pass.clip = {0, 0, w, h};
        pass.ignoreClips = true;
        pass.ignoreRootVisibility = true;
        r.draw(group, pass);
        SDL_RenderFlush(sdl.get());
    }
    return IMG_SaveJPG(surface.get(), path.c_str(), std::clamp(quality, 1, 100)) == 0;
}

}  // namespace engine

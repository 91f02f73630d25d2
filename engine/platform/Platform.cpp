/*
 * Owns the SDL output and input of a run: a window with its renderer, or an in-memory surface
 * drawn in software. Platform::open starts the media libraries, builds the target, wraps it in a
 * Renderer, tells the loop its pixel size and registers itself as the current platform. From then
 * on pumpEvents turns SDL events into touches, keys, wheel steps and app phases, and renderFrame
 * draws the stage and closes the renderer's frame. The media state is process-wide and outlives a
 * Platform, so shutDownMedia releases it separately.
 */
#include "engine/platform/Platform.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Run.h"
#include "engine/platform/Fonts.h"
#include "engine/platform/Host.h"

namespace engine::platform {
namespace {

// A plain pointer that owns nothing: open sets it on success, and the destructor clears it when it
// still names that object.
Platform*& currentPlatform() {
    static Platform* p = nullptr;
    return p;
}

bool& mediaUp() {
    static bool up = false;
    return up;
}

constexpr double wheelStep = 40;  // content units per notch of the wheel

}  // namespace

void initMedia() {
    if (mediaUp()) return;
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // font() may already have started SDL_ttf, and TTF_Init counts its calls, so a second one
    // would need a second TTF_Quit. A failure here is logged and the start goes on.
    if (!TTF_WasInit() && TTF_Init() != 0)
        engine::log(std::string("engine: TTF_Init failed: ") + TTF_GetError());
    setResourceBackend(&resources());
    mediaUp() = true;
}

void shutDownMedia() {
    // Comes before the early return because font() can open fonts without initMedia, and before
    // TTF_Quit because fonts must be closed while the library is up.
    closeFonts();
    if (!mediaUp()) return;
    // A backend that something else installed in the meantime is left in place.
    if (resourceBackend() == &resources()) setResourceBackend(nullptr);
    resources().clear();
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    mediaUp() = false;
}

Platform* current() { return currentPlatform(); }

// Each failing step fills error and returns null; dropping p then runs the destructor, which
// releases what was built so far. The current platform is set at the very end, so a half-opened
// one is not published.
std::unique_ptr<Platform> Platform::open(const RunOptions& options, std::string& error) {
    initMedia();
    std::unique_ptr<Platform> p(new Platform());
    if (options.headless) {
        // ARGB8888 is the format saveArgbAsPng can write without a converted copy.
        p->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, options.screenWidth, options.screenHeight, 32,
                                                         SDL_PIXELFORMAT_ARGB8888));
        if (!p->surface_) {
            error = std::string("cannot make the offscreen surface: ") + SDL_GetError();
            return nullptr;
        }
        p->sdlRenderer_.reset(SDL_CreateSoftwareRenderer(p->surface_.get()));
        if (!p->sdlRenderer_) {
            error = std::string("cannot make the software renderer: ") + SDL_GetError();
            return nullptr;
        }
        p->width_ = options.screenWidth;
        p->height_ = options.screenHeight;
    } else {
        // Must run before SDL_Init, which reads the video driver hint.
        if (!host::prepareVideo(error)) return nullptr;
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot start the video: ") + SDL_GetError();
            return nullptr;
        }
        // Set straight after SDL_Init so that a window or renderer failing further down still
        // shuts the video down again.
        p->videoInit_ = true;
        int w = options.screenWidth, h = options.screenHeight;
        // On the desktop host this shrinks and does not enlarge: 1536x2048 on a usable area of
        // 1920x1080 gets the factor 972/2048 and becomes 729x972.
        host::fitWindow(w, h);
        p->window_.reset(SDL_CreateWindow(options.program.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (!p->window_) {
            error = std::string("cannot open the window: ") + SDL_GetError();
            return nullptr;
        }
        p->sdlRenderer_.reset(
            SDL_CreateRenderer(p->window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        // Without an accelerated renderer a software one is tried; it was not asked for vsync, so
        // the pacing is left to the loop.
        if (!p->sdlRenderer_)
            p->sdlRenderer_.reset(SDL_CreateRenderer(p->window_.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!p->sdlRenderer_) {
            error = std::string("cannot make a renderer: ") + SDL_GetError();
            return nullptr;
        }
        // With high-DPI allowed the output can have more pixels than the window has units; width_
        // and height_ count pixels.
        SDL_GetRendererOutputSize(p->sdlRenderer_.get(), &p->width_, &p->height_);
    }
    p->renderer_ = std::make_unique<Renderer>(p->sdlRenderer_.get());
    loop::setScreenSize(p->width_, p->height_);
    currentPlatform() = p.get();
    return p;
}

Platform::~Platform() {
    if (currentPlatform() == this) currentPlatform() = nullptr;
    renderer_.reset();  // textures before their renderer
    // The SDL renderer goes before the window or surface it draws into, and the video subsystem
    // last.
    sdlRenderer_.reset();
    window_.reset();
    surface_.reset();
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Platform::resized() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_.get(), &w, &h);
    // One resize can arrive as two events; the second finds the size unchanged and does nothing.
    // An empty output keeps the last usable size.
    if (w <= 0 || h <= 0 || (w == width_ && h == height_)) return;
    width_ = w;
    height_ = h;
    loop::setScreenSize(w, h);
}

// Goes from window units to output pixels, then to content units. With a window 400 wide, an
// output of 800, a content scale of 2 and a visible area starting at -10, windowX 100 becomes
// pixel 200 and content x 90.
Point Platform::toContent(int windowX, int windowY) const {
    int ww = 1, wh = 1;
    if (window_) SDL_GetWindowSize(window_.get(), &ww, &wh);
    double px = windowX * (double(width_) / std::max(1, ww)),
           py = windowY * (double(height_) / std::max(1, wh));
    double s = loop::contentScale();
    Bounds area = visibleArea();
    return {area.x + px / s, area.y + py / s};
}

void Platform::renderFrame(bool present) {
    renderer_->drawStage(width_, height_);
    renderer_->endFrame();
    // saveScreenPng passes false because the back buffer's content is undefined once it has been
    // presented.
    if (present && window_) SDL_RenderPresent(sdlRenderer_.get());
    // SDL batches draw commands; without the flush the headless surface might not hold the frame
    // yet.
    if (!window_) SDL_RenderFlush(sdlRenderer_.get());
}

void Platform::pumpEvents() {
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit(0);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    resized();
                // A minimised window is a desktop's background.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) loop::dispatchAppPhase(AppPhase::paused);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) loop::dispatchAppPhase(AppPhase::resumed);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                loop::dispatchAppPhase(AppPhase::paused);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                loop::dispatchAppPhase(AppPhase::resumed);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                fingerEvent(e.tfinger);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger is handled as itself
                // One touch at a time: a press is ignored while the mouse or a finger already
                // holds it.
                if (e.button.button != SDL_BUTTON_LEFT || mouseDown_ || finger_) break;
                mouseDown_ = true;
                loop::dispatchTouch({TouchPhase::began, toContent(e.button.x, e.button.y), {}, 0, 0});
                break;
            case SDL_MOUSEMOTION:
                if (!mouseDown_ || e.motion.which == SDL_TOUCH_MOUSEID) break;
                loop::dispatchTouch({TouchPhase::moved, toContent(e.motion.x, e.motion.y), {}, 0, 0});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // A release whose press was not accepted is dropped, so the core gets no end
                // without a beginning.
                if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                mouseDown_ = false;
                loop::dispatchTouch({TouchPhase::ended, toContent(e.button.x, e.button.y), {}, 0, 0});
                break;
            case SDL_MOUSEWHEEL: {
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                // A flipped wheel reports reversed values, which this undoes: preciseY 1 gives 40
                // units, or -40 when flipped.
                double flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
                // Positive y rolls away from the user: show what lies above.
                loop::dispatchWheel(toContent(mx, my), -e.wheel.preciseX * wheelStep * flip,
                                    e.wheel.preciseY * wheelStep * flip);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Holding a key repeats its down event; dropping the repeats leaves one down and
                // one up.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    loop::dispatchKey({"back", e.type == SDL_KEYDOWN ? "down" : "up"});
                break;
            default:
                break;
        }
    }
}

// The first finger down is the engine's one touch until it lifts; other fingers meanwhile are
// ignored, as is the mouse.
void Platform::fingerEvent(const SDL_TouchFingerEvent& f) {
    // SDL gives finger positions as fractions of the window, so they are scaled to window units
    // before toContent: 0.5 in a window 400 wide is 200.
    int ww = 1, wh = 1;
    if (window_) SDL_GetWindowSize(window_.get(), &ww, &wh);
    const Point at = toContent(static_cast<int>(f.x * ww), static_cast<int>(f.y * wh));
    if (f.type == SDL_FINGERDOWN) {
        if (finger_ || mouseDown_) return;
        finger_ = f.fingerId;
        loop::dispatchTouch({TouchPhase::began, at, {}, 0, 0});
        return;
    }
    // Moves and lifts of any finger other than the one that began the touch end here.
    if (!finger_ || *finger_ != f.fingerId) return;
    // Cleared before the dispatch; the position was worked out above, so the ended touch still
    // carries it.
    if (f.type == SDL_FINGERUP) finger_.reset();
    loop::dispatchTouch({f.type == SDL_FINGERUP ? TouchPhase::ended : TouchPhase::moved, at, {}, 0, 0});
}

namespace {

// ARGB <-> ABGR, in place: the order of bytes the PNG writer takes.
void swapRedAndBlue(SDL_Surface& s) {
    // Green and alpha stay while red and blue trade places: 0xFF112233 becomes 0xFF332211. A
    // second call restores the first value, which saveArgbAsPng relies on.
    for (int y = 0; y < s.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x) {
            const Uint32 p = row[x];
            row[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    }
}

// The writer would otherwise convert the whole screen into a copy of its own first (a screen's
// worth of memory at the app's peak): the screen is handed over in its order and put back.
bool saveArgbAsPng(SDL_Surface& screen, const std::string& path) {
    // Swapping in place needs this exact layout and pixels reachable without a lock; anything else
    // takes the writer's own conversion.
    if (screen.format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(&screen))
        return IMG_SavePNG(&screen, path.c_str()) == 0;
    // Shares the screen's pixels under the swapped format name. It is made before the swap so that
    // a failure leaves the screen untouched.
    SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(screen.pixels, screen.w, screen.h, 32, screen.pitch,
                                                       SDL_PIXELFORMAT_ABGR8888));
    if (!view) return IMG_SavePNG(&screen, path.c_str()) == 0;
    swapRedAndBlue(screen);
    const bool ok = IMG_SavePNG(view.get(), path.c_str()) == 0;
    // Runs whether or not the write worked: in headless mode these pixels are the renderer's live
    // target.
    swapRedAndBlue(screen);
    return ok;
}

}  // namespace

bool Platform::saveScreenPng(const std::string& path) {
    renderFrame(false);
    bool ok = false;
    if (surface_) {
        SDL_RenderFlush(sdlRenderer_.get());
        ok = saveArgbAsPng(*surface_, path);
    } else {
        // A window has no surface of ours to write, so the frame is read back into one, before the
        // present below.
        SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
        ok = shot &&
             SDL_RenderReadPixels(sdlRenderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                  shot->pitch) == 0 &&
             saveArgbAsPng(*shot, path);
        // Shows the frame that was drawn for the picture, now that its pixels have been read.
        SDL_RenderPresent(sdlRenderer_.get());
    }
    return ok;
}

}  // namespace engine::platform

#pragma once
// The SDL platform layer: a window with a GPU renderer, or an offscreen surface with the software
// renderer when headless; input mapped to the core's touches, keys and wheel.
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "engine/core/Run.h"
#include "engine/platform/Renderer.h"

namespace engine::platform {

struct WindowDestroy {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

// SDL_image and SDL_ttf, and the core's resource backend. Safe to call again.
void initMedia();
// Everything initMedia and the platform opened (fonts, caches), before the process ends.
void shutDownMedia();

class Platform {
public:
    // Opens the window or the offscreen surface. Null with a message when that fails.
    static std::unique_ptr<Platform> open(const RunOptions& options, std::string& error);
    ~Platform();

    bool headless() const { return !window_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    Renderer& renderer() { return *renderer_; }

    // Draws the stage; presents it in a window.
    void renderFrame(bool present = true);
    // Windowed: hands pending events to the core. quit() when the window closes.
    void pumpEvents();
    // Renders the current stage and writes it as PNG.
    bool saveScreenPng(const std::string& path);
    // The real-time loop of a normal run, paced at 60 frames per second, until quit().
    void runRealTime();

private:
    Platform() = default;
    void resized();
    Point toContent(int windowX, int windowY) const;
    void fingerEvent(const SDL_TouchFingerEvent& finger);

    std::unique_ptr<SDL_Window, WindowDestroy> window_;
    std::unique_ptr<SDL_Surface, SurfaceFree> surface_;  // headless target
    RendererPtr sdlRenderer_;
    std::unique_ptr<Renderer> renderer_;
    int width_ = 0, height_ = 0;
    bool videoInit_ = false;
    bool mouseDown_ = false;
    std::optional<SDL_FingerID> finger_;  // the finger that is the touch
};

// The platform of the running app, or null (tests, tools).
Platform* current();

}  // namespace engine::platform

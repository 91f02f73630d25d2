/*
 * Building a canvas resets the engine loop, sets its screen size, starts the media libraries and
 * puts an engine renderer over an ARGB surface in memory. A test then fills the stage, calls
 * draw() and reads colours back with at(). The surface holds the picture, so at() shows what the
 * last draw() left there.
 */
#pragma once
// An offscreen software-rendered screen for pixel checks, on a fresh engine state.
#include <SDL.h>

#include <memory>

#include "engine/core/Loop.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Renderer.h"

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline Rgb pixelAt(SDL_Surface* s, int x, int y) {
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // The pitch is in bytes, so dividing by 4 gives the row step in 32-bit pixels; x and y
        // must lie inside the surface.
        Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        return {int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)};
    }
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    Uint32 v = static_cast<Uint32*>(conv->pixels)[y * (conv->pitch / 4) + x];
    SDL_FreeSurface(conv);
    return {int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)};
}

inline bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        engine::loop::reset(1);
        engine::loop::setScreenSize(width, height);
        engine::platform::initMedia();
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        sdl_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        renderer_ = std::make_unique<engine::platform::Renderer>(sdl_.get());
    }
    ~Canvas() {
        renderer_.reset();
        engine::loop::reset(1);
    }
    void draw() {
        renderer_->drawStage(width_, height_);
        renderer_->endFrame();
        // SDL may batch draw calls, so the flush is what brings the surface's pixels up to date
        // for at().
        SDL_RenderFlush(sdl_.get());
    }
    Rgb at(int x, int y) { return pixelAt(surface_.get(), x, y); }
    SDL_Surface* surface() { return surface_.get(); }
    engine::platform::Renderer& renderer() { return *renderer_; }

private:
    int width_, height_;
    // Destroyed in reverse order: the SDL renderer draws into this surface, so the surface has to
    // outlive it.
    engine::platform::SurfacePtr surface_;
    engine::platform::RendererPtr sdl_;
    std::unique_ptr<engine::platform::Renderer> renderer_;
};

// The desktop host: an X11 or Wayland window, frames paced by the loop itself.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/Loop.h"
#include "engine/core/Run.h"
#include "engine/platform/Host.h"
#include "engine/platform/Platform.h"

namespace engine::platform {
namespace {

std::string envOf(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The frame's spare time goes to the network while transfers are on the wire.
void waitOutFrame(std::chrono::steady_clock::time_point end) {
    using namespace std::chrono;
    for (auto now = steady_clock::now(); now < end; now = steady_clock::now())
        if (!waitForEvents(duration_cast<milliseconds>(end - now).count() + 1)) break;
    std::this_thread::sleep_until(end);
}

}  // namespace

namespace host {

bool prepareVideo(std::string& error) {
    // Without a display SDL quietly falls back to an offscreen driver: choose one ourselves.
    if (!envOf("SDL_VIDEODRIVER").empty()) return true;
    if (!envOf("DISPLAY").empty())
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    else if (!envOf("WAYLAND_DISPLAY").empty())
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    else {
        error = "no display (DISPLAY and WAYLAND_DISPLAY are empty): run with --headless";
        return false;
    }
    return true;
}

void fitWindow(int& w, int& h) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        double fit = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.9 / h});
        w = std::max(1, static_cast<int>(w * fit));
        h = std::max(1, static_cast<int>(h * fit));
    }
}

}  // namespace host

void Platform::runRealTime() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto frame = std::chrono::microseconds(16667);
    long long frames = 0;
    while (!detail::quitRequested()) {
        pumpEvents();
        auto now = Clock::now();
        detail::advanceGuarded(std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count());
        if (detail::quitRequested()) break;
        renderFrame(true);
        ++frames;
        auto next = start + frames * frame;
        now = Clock::now();
        if (now < next)
            waitOutFrame(next);  // headless renderers and missing vsync do not pace
        else if (now - next > 10 * frame)
            frames = (now - start) / frame;  // fell far behind: drop the missed frames
    }
}

}  // namespace engine::platform

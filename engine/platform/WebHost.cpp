// The browser host: the page's canvas, frames handed to the browser's own loop, the history's
// back as the back key and the documents folder kept by the browser (see web/pre.js).
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Loop.h"
#include "engine/core/Run.h"
#include "engine/platform/Host.h"
#include "engine/platform/Platform.h"

namespace engine::platform {
namespace {

// The page's part, in web/pre.js.
EM_JS(void, pageAfterFrame, (double workMs), { Module.golmundo.afterFrame(workMs); });
EM_JS(void, pageRunEnded, (int code), { Module.golmundo.runEnded(code); });

struct Loop {
    Platform* platform = nullptr;
    std::chrono::steady_clock::time_point start;
    bool ended = false;
};

Loop& loopState() {
    static Loop l;
    return l;
}

void end(int code) {
    Loop& l = loopState();
    if (l.ended) return;
    l.ended = true;
    emscripten_cancel_main_loop();
    pageRunEnded(code);
}

// One frame, then back to the browser until its next animation frame.
void frame(void*) {
    Loop& l = loopState();
    if (detail::quitRequested()) return end(detail::quitCode());
    const double began = emscripten_get_now();
    l.platform->pumpEvents();
    const auto now = std::chrono::steady_clock::now();
    detail::advanceGuarded(std::chrono::duration_cast<std::chrono::milliseconds>(now - l.start).count());
    if (detail::quitRequested()) return end(detail::quitCode());
    l.platform->renderFrame(true);
    pageAfterFrame(emscripten_get_now() - began);
}

}  // namespace

namespace host {

bool prepareVideo(std::string&) { return true; }

// The canvas is as large as the page's viewport says (its style); the drawing buffer gets the
// device's pixels from SDL.
void fitWindow(int& w, int& h) {
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) == EMSCRIPTEN_RESULT_SUCCESS && cssW >= 1 &&
        cssH >= 1) {
        w = static_cast<int>(cssW);
        h = static_cast<int>(cssH);
    }
}

}  // namespace host

// Never returns: the browser calls frame() at each animation frame, and the stack of runApp is
// left as it is, so what it owns lives on with the page.
void Platform::runRealTime() {
    Loop& l = loopState();
    l.platform = this;
    l.start = std::chrono::steady_clock::now();
    emscripten_set_main_loop_arg(frame, nullptr, 0, 1);
}

}  // namespace engine::platform

// The browser's back (history), as the phone's back key: called by the page's popstate handler.
extern "C" EMSCRIPTEN_KEEPALIVE void golmundo_back() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_AC_BACK;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        SDL_PushEvent(&e);
    }
}

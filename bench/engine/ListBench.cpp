// The list widget at 768x1024, drawn headless with the software renderer: a list of match-like
// rows (background, two crests, three texts) under a 195-unit header, dragged frame by frame
// 700 units up and back down again over 60 frames. Each frame is one clock step (the list builds the rows
// that came near), the scroll and the draw. The same path is run on a 20-row list and on a
// 1,000-row list (from its middle), once with rows built as they come near and once with every
// row built up front, and for comparison on a plain scroll view holding all 1,000 rows (how screens
// were built before the widget). Reported: the median frame of each, their ratio to the 20-row
// list (target at most 1.3 for the widget) and the time to build each.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Loop.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Renderer.h"

using namespace engine;

namespace {

constexpr int width = 768, height = 1024;
constexpr int framesPerPass = 60;
constexpr double travel = 700;  // the finger stays on the screen
constexpr double top = 195, rowHeight = 96;
constexpr double targetRatio = 1.3;

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// One row in g, whose origin is the row's top-left corner.
void drawRow(Group& g, std::size_t row, double w, double h) {
    auto back = newRect(g, w / 2, h / 2, w, h - 2);
    back->fillColor = row % 2 ? Color{0.16f, 0.21f, 0.34f, 1} : Color{0.2f, 0.26f, 0.4f, 1};
    for (double x : {60.0, w - 60}) {
        auto crest = newCircle(g, x, h / 2, 36);
        crest->fillColor = {0.8f, 0.7f, 0.2f, 1};
    }
    const std::string n = std::to_string(row);
    newText(g, {.text = "Local " + n, .x = 284, .y = h / 2, .fontSize = 22, .align = Align::right, .anchorX = 1});
    newText(g, {.text = n + " - " + std::to_string(row % 7),
                .x = 384,
                .y = h / 2,
                .font = "Helvetica-Bold",
                .fontSize = 26,
                .align = Align::center});
    newText(g, {.text = "Visitante " + n, .x = 484, .y = h / 2, .fontSize = 22, .anchorX = 0});
}

enum class Mode { nearRows, upFront, plainScrollView };

struct Measure {
    double medianMs = 0;
    double buildMs = 0;
    double deepest = 0;  // how far the drag took the content from its start
};

// Builds the list, warms the path once (every text rasterised), then times `passes` passes.
// The list widget, or what screens did before it: a scroll view holding every row.
Handle<ScrollView> make(std::size_t rows, Mode mode) {
    if (mode == Mode::plainScrollView) {
        ScrollViewOptions o;
        o.top = top;
        o.width = contentWidth;
        o.height = contentHeight - top;
        o.horizontalScrollDisabled = true;
        o.bounce = false;
        auto view = newScrollView(stage(), o);
        for (std::size_t r = 0; r < rows; ++r) {
            auto g = newGroup(view->content());
            g->y = r * rowHeight;
            drawRow(*g, r, contentWidth, rowHeight);
        }
        return view;
    }
    ListOptions o;
    o.top = top;
    o.width = contentWidth;
    o.height = contentHeight - top;
    o.sections = {{.rowCount = rows, .rowHeight = rowHeight}};
    o.makeRow = [](ListCell& c) { drawRow(c.group, c.row, c.width, c.height); };
    if (mode == Mode::upFront) o.buildAhead = std::numeric_limits<double>::infinity();
    return newList(stage(), std::move(o));
}

Measure run(platform::Renderer& renderer, SDL_Renderer* sdl, std::size_t rows, Mode mode, int passes) {
    loop::reset(1);
    loop::setScreenSize(width, height);
    Measure m;
    const auto built = Clock::now();
    Handle<ScrollView> list = make(rows, mode);
    m.buildMs = msSince(built);
    const double start = rows > 100 ? (rows / 2) * rowHeight : 0;
    list->scrollToPosition(0, -start);

    std::vector<double> frames;
    for (int p = 0; p <= passes; ++p) {
        for (int f = 0; f < framesPerPass; ++f) {
            const double phase = double(f) / (framesPerPass - 1);
            const double offset = start + travel * (phase < 0.5 ? phase * 2 : (1 - phase) * 2);
            const auto t = Clock::now();
            loop::advanceTo(nowMs() + 16);
            // A finger drags the list: the view follows it as a person's drag would.
            TouchEvent e;
            e.phase = f == 0 ? TouchPhase::began : f == framesPerPass - 1 ? TouchPhase::ended : TouchPhase::moved;
            e.pos = {384, 900 - (offset - start)};
            loop::dispatchTouch(e);
            loop::advanceTo(nowMs());
            m.deepest = std::max(m.deepest, -list->contentPosition().y - start);
            renderer.drawStage(width, height);
            renderer.endFrame();
            SDL_RenderFlush(sdl);
            if (p > 0) frames.push_back(msSince(t));  // pass 0 warms the texture caches
        }
    }
    std::sort(frames.begin(), frames.end());
    m.medianMs = frames.empty() ? 0 : frames[frames.size() / 2];
    list->removeSelf();
    return m;
}

void BM_ListScroll(benchmark::State& state) {
    platform::initMedia();
    platform::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    platform::RendererPtr sdl(SDL_CreateSoftwareRenderer(surface.get()));
    auto renderer = std::make_unique<platform::Renderer>(sdl.get());

    std::vector<double> small, lazy, full, plain, buildSmall, buildLazy, buildFull, buildPlain;
    double deepest = travel;
    for (auto _ : state) {
        const Measure a = run(*renderer, sdl.get(), 20, Mode::nearRows, 3);
        const Measure b = run(*renderer, sdl.get(), 1000, Mode::nearRows, 3);
        const Measure c = run(*renderer, sdl.get(), 1000, Mode::upFront, 3);
        const Measure d = run(*renderer, sdl.get(), 1000, Mode::plainScrollView, 3);
        small.push_back(a.medianMs);
        lazy.push_back(b.medianMs);
        full.push_back(c.medianMs);
        plain.push_back(d.medianMs);
        buildSmall.push_back(a.buildMs);
        buildLazy.push_back(b.buildMs);
        buildFull.push_back(c.buildMs);
        buildPlain.push_back(d.buildMs);
        for (const Measure* x : {&a, &b, &c, &d}) deepest = std::min(deepest, x->deepest);
        state.SetIterationTime((a.medianMs + b.medianMs) / 1000.0);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double m20 = median(small), m1000 = median(lazy), mFull = median(full);
    state.counters["units_dragged"] = deepest;
    state.counters["frame_ms_20_rows"] = m20;
    state.counters["frame_ms_1000_rows"] = m1000;
    state.counters["frame_ms_1000_rows_built_up_front"] = mFull;
    state.counters["ratio_1000_to_20"] = m20 > 0 ? m1000 / m20 : 0;
    state.counters["ratio_up_front_to_20"] = m20 > 0 ? mFull / m20 : 0;
    state.counters["build_ms_20_rows"] = median(buildSmall);
    state.counters["build_ms_1000_rows"] = median(buildLazy);
    state.counters["build_ms_1000_rows_up_front"] = median(buildFull);
    state.counters["frame_ms_1000_rows_plain_scroll_view"] = median(plain);
    state.counters["build_ms_1000_rows_plain_scroll_view"] = median(buildPlain);
    if (deepest < travel * 0.95) state.SkipWithError("the drag did not move a list the whole way");
    if (m20 > 0 && m1000 / m20 > targetRatio) state.SkipWithError("a 1,000-row list scrolls more than 1.3x slower");

    renderer.reset();
    sdl.reset();
    surface.reset();
    loop::reset(1);
}

}  // namespace

BENCHMARK(BM_ListScroll)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

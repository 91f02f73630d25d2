// A scrolling screen of 300 texts (every fifth wrapped) and 300 images, drawn headless with the
// software renderer over 60 frames. Reports the median frame time against the 60 Hz budget, how
// often texts were rasterised again after the first pass, and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Widgets.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/Resources.h"

using namespace engine;

namespace {

constexpr int framesPerPass = 60;
constexpr double budgetMs = 1000.0 / 60.0;
constexpr int cells = 300;

// A dozen pictures with soft edges, so blending does real work.
std::filesystem::path makePictures() {
    auto dir = std::filesystem::temp_directory_path() / "golmundo-bench-images";
    std::filesystem::create_directories(dir / "images");
    for (int i = 0; i < 12; ++i) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* px = static_cast<Uint32*>(s->pixels);
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                int dx = x - 48, dy = y - 48;
                Uint8 a = dx * dx + dy * dy < 46 * 46 ? 255 : 0;
                px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, Uint8(20 * i), Uint8(x * 2), Uint8(y * 2), a);
            }
        std::string name = "p";
        name += std::to_string(i);
        name += ".png";
        IMG_SavePNG(s, (dir / "images" / name).c_str());
        SDL_FreeSurface(s);
    }
    return dir;
}

double peakMemoryMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;  // kilobytes on Linux
}

void BM_ScrollingScreen(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    auto pictures = makePictures();
    loop::reset(1);
    loop::setScreenSize(width, height);
    setFolders(pictures.string(), pictures.string());
    platform::initMedia();
    platform::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    platform::RendererPtr sdl(SDL_CreateSoftwareRenderer(surface.get()));
    auto renderer = std::make_unique<platform::Renderer>(sdl.get());

    // Ten cells a row, 30 rows of 50 units: the content is about one and a half screens tall.
    ScrollViewOptions o;
    o.width = contentWidth;
    o.height = contentHeight;
    o.backgroundColor = Color{0.1f, 0.1f, 0.15f, 1};
    auto view = newScrollView(stage(), o);
    for (int i = 0; i < cells; ++i) {
        double cx = (i % 10) * 76.8 + 38.4, cy = (i / 10) * 50.0 + 25;
        std::string picture = "images/p";
        picture += std::to_string(i % 12);
        picture += ".png";
        auto img = newImageRect(view->content(), picture, 40, 40);
        img->x = cx;
        img->y = cy;
        TextOptions t;
        t.x = cx;
        t.y = cy + 12;
        t.fontSize = 12;
        t.align = Align::center;
        if (i % 5 == 0) {
            t.text = "Río de Janeiro " + std::to_string(i);
            t.width = 70;  // wraps onto two lines
        } else {
            t.text = "Equipo " + std::to_string(i);
        }
        newText(view->content(), t);
    }
    const double range = -view->minContentPosition().y;

    auto pass = [&](std::vector<double>* frameMs) {
        for (int f = 0; f < framesPerPass; ++f) {
            // Down and back up again over the pass.
            double phase = double(f) / (framesPerPass - 1);
            double offset = range * (phase < 0.5 ? phase * 2 : (1 - phase) * 2);
            view->scrollToPosition(0, -offset);
            auto start = std::chrono::steady_clock::now();
            renderer->drawStage(width, height);
            renderer->endFrame();
            SDL_RenderFlush(sdl.get());
            auto end = std::chrono::steady_clock::now();
            if (frameMs) frameMs->push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
    };
    pass(nullptr);  // first pass: every text rasterised, every texture made
    const auto rasterisedBefore = platform::resources().rasterisations();

    std::vector<double> all;
    int drawnMin = cells * 2, drawnMax = 0;
    for (auto _ : state) {
        std::vector<double> frames;
        pass(&frames);
        double total = 0;
        for (double ms : frames) total += ms;
        state.SetIterationTime(total / 1000.0);
        all.insert(all.end(), frames.begin(), frames.end());
        drawnMin = std::min(drawnMin, renderer->stats().drawn);
        drawnMax = std::max(drawnMax, renderer->stats().drawn);
    }
    const auto rasterisedAgain = platform::resources().rasterisations() - rasterisedBefore;
    std::sort(all.begin(), all.end());
    const double median = all.empty() ? 0 : all[all.size() / 2];
    state.counters["median_frame_ms"] = median;
    state.counters["budget_ratio"] = median / budgetMs;
    state.counters["worst_frame_ms"] = all.empty() ? 0 : all.back();
    state.counters["texts_rasterised_again"] = double(rasterisedAgain);
    state.counters["objects_drawn_last"] = drawnMax;
    state.counters["peak_rss_MB"] = peakMemoryMb();
    if (rasterisedAgain != 0) state.SkipWithError("texts were rasterised again while content and size stayed");

    renderer.reset();
    sdl.reset();
    surface.reset();
    loop::reset(1);
    std::filesystem::remove_all(pictures);
}

// Laying out one long word in a 300-unit box (a 100,000-letter team name from a hostile feed):
// the time grows with the length up to the tallest raster a texture can hold (about 15,000
// letters here), and stays there, since lines beyond it are never laid out.
void BM_LongWrappedText(benchmark::State& state) {
    const std::size_t letters = static_cast<std::size_t>(state.range(0));
    loop::reset(1);
    loop::setScreenSize(768, 1024);
    platform::initMedia();
    std::string text;
    for (std::size_t i = 0; i < letters; ++i) text += char('a' + i % 26);
    TextOptions t;
    t.text = text;
    t.width = 300;
    t.fontSize = 24;
    auto object = newText(stage(), t);
    Size size;
    for (auto _ : state) {
        platform::resources().clear();
        size = platform::resources().measureText(*object);
    }
    state.counters["raster_height_px"] = size.height;
    state.counters["peak_rss_MB"] = peakMemoryMb();
    loop::reset(1);
}

}  // namespace

BENCHMARK(BM_LongWrappedText)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ScrollingScreen)
    ->Args({768, 1024})
    ->Args({1080, 1920})
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

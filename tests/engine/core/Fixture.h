/*
 * Gives engine tests a repeatable setting: a fake backend with known sizes, a loop clock that
 * starts at a fixed instant, and helpers that feed time and touches into the loop. SetUp installs
 * the backend and resets the loop; TearDown resets the loop first and then detaches the backend,
 * which is a member and dies with the fixture. A test registers its images with addImage before it
 * creates them, then drives the engine with advance, touch, tap or drag.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Runtime.h"

namespace enginetest {

// Every object of a subtree, the root first, in drawing order.
inline void collect(const engine::DisplayObject& o, std::vector<const engine::DisplayObject*>& out) {
    out.push_back(&o);
    // The cast to Group is valid only because kind() has been checked first.
    if (o.kind() == engine::Kind::group)
        for (const auto& c : static_cast<const engine::Group&>(o).children()) collect(*c, out);
}

// Image sizes by name; texts 10 units per byte and one font size high.
class FakeBackend : public engine::ResourceBackend {
public:
    std::map<std::string, engine::Size> images;  // by resolved path
    std::optional<engine::Size> imageSize(const std::string& resolvedPath) override {
        auto it = images.find(resolvedPath);
        if (it == images.end()) return std::nullopt;
        return it->second;
    }
    engine::Size measureText(const engine::Text& t) override {
        // Wrap width and line breaks are ignored, so a text of several lines still measures one
        // font size high.
        return {10.0 * static_cast<double>(t.text.size()), t.fontSize};
    }
};

class EngineTest : public ::testing::Test {
protected:
    static constexpr std::int64_t utcStart = 1718841600000;  // 2024-06-20T00:00:00Z

    void SetUp() override {
        engine::setFolders("res", "docs");
        engine::setResourceBackend(&backend);
        engine::loop::reset(utcStart);
    }
    void TearDown() override {
        engine::loop::reset(utcStart);
        engine::setResourceBackend(nullptr);
        engine::setLogSink({});
    }

    void addImage(const std::string& name, double w, double h,
                  engine::Source source = engine::Source::resources) {
        // Stored under the resolved path, because that is what imageSize is asked for: "a.png"
        // from the resources becomes "res/a.png".
        backend.images[engine::resolveImagePath(name, source)] = {w, h};
    }

    static void advance(engine::Millis ms) { engine::loop::advanceTo(engine::nowMs() + ms); }

    static void touch(engine::TouchPhase phase, double x, double y, int id = 0) {
        engine::TouchEvent e;
        e.phase = phase;
        e.pos = {x, y};
        e.id = id;
        engine::loop::dispatchTouch(e);
    }
    static void tap(double x, double y) {
        touch(engine::TouchPhase::began, x, y);
        touch(engine::TouchPhase::ended, x, y);
    }
    // Finger down at (x1, y1), `steps` moves spread over ms, up at (x2, y2).
    static void drag(double x1, double y1, double x2, double y2, engine::Millis ms, int steps) {
        touch(engine::TouchPhase::began, x1, y1);
        for (int i = 1; i <= steps; ++i) {
            // Time passes before each move, so the last move and the lift share one instant. For
            // 200 units in 200 ms and 10 steps, each step is 20 units after 20 ms. With steps at 0
            // the loop is skipped, so nothing is divided by zero.
            advance(ms / steps);
            touch(engine::TouchPhase::moved, x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
        }
        touch(engine::TouchPhase::ended, x2, y2);
    }

    FakeBackend backend;
};

}  // namespace enginetest

/*
 * Checks the order in which scene handlers run and what is left when scenes are switched, hidden
 * or removed. A scene is registered by name with a factory, created on its first visit and kept
 * until it is removed. The fixture's scenes append a line to a shared list for each handler call;
 * tests clear the list to look at one step alone, then compare it with the expected sequence. Some
 * tests register handlers of their own, to remove a scene from inside a handler, to bind timers to
 * its objects or to call its listener hooks.
 */
#include <string>
#include <vector>

#include "Fixture.h"
#include "engine/core/Scene.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

const char* phaseName(Phase p) { return p == Phase::will ? "will" : "did"; }

class SceneTest : public EngineTest {
protected:
    // A scene that writes every handler call into `calls`.
    void add(const std::string& name) {
        // name is captured by value because the factory and its handlers run after add has
        // returned. They also write through this, so the fixture has to be there whenever a
        // handler runs.
        scenes::registerScene(name, [this, name] {
            SceneHandlers h;
            h.create = [this, name](Group& view) {
                calls.push_back(name + " create");
                // Gives the view exactly one child, which the last test counts.
                newRect(view, 0, 0, 10, 10);
            };
            h.show = [this, name](Group&, Phase p) { calls.push_back(name + " show " + phaseName(p)); };
            h.hide = [this, name](Group&, Phase p) { calls.push_back(name + " hide " + phaseName(p)); };
            h.destroy = [this, name](Group&) { calls.push_back(name + " destroy"); };
            return h;
        });
    }

    std::vector<std::string> calls;
};

}  // namespace

TEST_F(SceneTest, HandlersRunInOrder) {
    add("Partidos");
    add("Tabla");
    scenes::gotoScene("Partidos");
    EXPECT_EQ(calls, (std::vector<std::string>{"Partidos create", "Partidos show will", "Partidos show did"}));
    EXPECT_EQ(scenes::currentName(), "Partidos");

    calls.clear();
    scenes::gotoScene("Tabla");
    // The new scene is created before the old one hears that it is hiding, and is shown only after
    // the old one has been hidden completely.
    EXPECT_EQ(calls, (std::vector<std::string>{"Tabla create", "Partidos hide will", "Partidos hide did",
                                               "Tabla show will", "Tabla show did"}));
    // A hidden scene keeps its view and merely turns invisible, which is why the way back below
    // needs no create.
    EXPECT_FALSE(scenes::view("Partidos")->isVisible);
    EXPECT_TRUE(scenes::view("Tabla")->isVisible);

    calls.clear();
    scenes::gotoScene("Partidos");  // already created: no create
    EXPECT_EQ(calls, (std::vector<std::string>{"Tabla hide will", "Tabla hide did", "Partidos show will",
                                               "Partidos show did"}));

    calls.clear();
    Handle<Group> tablaView = scenes::view("Tabla");
    // Tabla is already hidden, so removal runs destroy alone, without hide calls. After it the
    // handle tests false and the handlers are gone.
    scenes::removeScene("Tabla");
    EXPECT_EQ(calls, std::vector<std::string>{"Tabla destroy"});
    EXPECT_FALSE(tablaView);
    EXPECT_EQ(scenes::handlers("Tabla"), nullptr);
    EXPECT_EQ(scenes::currentName(), "Partidos");
}

TEST_F(SceneTest, GoingToTheCurrentSceneDoesNothing) {
    add("Partidos");
    scenes::gotoScene("Partidos");
    calls.clear();
    scenes::gotoScene("Partidos");
    EXPECT_TRUE(calls.empty());
}

TEST_F(SceneTest, UnknownSceneWritesALogLineAndChangesNothing) {
    std::vector<std::string> lines;
    setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    add("Partidos");
    scenes::gotoScene("Partidos");
    calls.clear();
    scenes::gotoScene("Goleadores");
    EXPECT_EQ(lines, std::vector<std::string>{"scene not found: Goleadores"});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(scenes::currentName(), "Partidos");
    // One child means that the failed visit left no empty view behind.
    EXPECT_EQ(scenes::layer().numChildren(), 1u);
}

TEST_F(SceneTest, RemovingTheCurrentSceneLeavesNoneCurrent) {
    add("Partidos");
    scenes::gotoScene("Partidos");
    scenes::removeScene("Partidos");
    EXPECT_EQ(scenes::currentName(), "");
    EXPECT_EQ(scenes::layer().numChildren(), 0u);
    // Removal drops the created scene but not its registration, so the next visit builds it from
    // the factory again.
    calls.clear();
    scenes::gotoScene("Partidos");  // created anew
    EXPECT_EQ(calls, (std::vector<std::string>{"Partidos create", "Partidos show will", "Partidos show did"}));
    scenes::removeScene("Nunca");  // never created: nothing to do
}

TEST_F(SceneTest, SceneThatRemovesItselfWhenHiddenIsCreatedAgainNextTime) {
    add("Tabla");
    scenes::registerScene("Partidos", [this] {
        SceneHandlers h;
        h.create = [this](Group&) { calls.push_back("Partidos create"); };
        h.hide = [this](Group&, Phase p) {
            calls.push_back(std::string("Partidos hide ") + phaseName(p));
            // During "will" Partidos is still the current scene, so currentName gives its own name
            // and it removes itself in the middle of the switch.
            if (p == Phase::will) scenes::removeScene(scenes::currentName());
        };
        h.destroy = [this](Group&) { calls.push_back("Partidos destroy"); };
        return h;
    });
    scenes::gotoScene("Partidos");
    calls.clear();
    scenes::gotoScene("Tabla");
    // No "Partidos hide did" follows, since the scene is gone by then, yet the switch to Tabla
    // runs to its end.
    EXPECT_EQ(calls, (std::vector<std::string>{"Tabla create", "Partidos hide will", "Partidos destroy",
                                               "Tabla show will", "Tabla show did"}));
    EXPECT_EQ(scenes::currentName(), "Tabla");
    calls.clear();
    scenes::gotoScene("Partidos");
    EXPECT_EQ(calls.front(), "Partidos create");
}

TEST_F(SceneTest, RemoveHiddenKeepsOnlyTheCurrentScene) {
    add("Partidos");
    add("Tabla");
    add("Equipos");
    scenes::gotoScene("Partidos");
    scenes::gotoScene("Tabla");
    scenes::gotoScene("Equipos");
    calls.clear();
    scenes::removeHidden();
    // Only the scenes out of sight are destroyed, and no hide calls run, as they were hidden
    // before.
    EXPECT_EQ(calls, (std::vector<std::string>{"Partidos destroy", "Tabla destroy"}));
    EXPECT_EQ(scenes::layer().numChildren(), 1u);
    EXPECT_NE(scenes::handlers("Equipos"), nullptr);
}

TEST_F(SceneTest, RemovingASceneStopsTheTimersOfItsObjects) {
    int ticks = 0;
    scenes::registerScene("Partidos", [&] {
        SceneHandlers h;
        h.create = [&](Group& view) {
            auto clock = newText(view, {.text = "--"});
            // The last argument, 0, repeats without end. Being bound to clock, the timer lives no
            // longer than that text, which goes with the scene's view.
            timerAfter(clock, 1000, [&](int) { ++ticks; }, 0);
        };
        return h;
    });
    scenes::gotoScene("Partidos");
    advance(2000);
    EXPECT_EQ(ticks, 2);
    scenes::removeScene("Partidos");
    advance(5000);
    EXPECT_EQ(ticks, 2);
    // With no deadline left, the timer itself is gone and not just its callback silenced.
    EXPECT_FALSE(loop::nextDeadline().has_value());
}

TEST_F(SceneTest, HandlersOfTheCurrentSceneGiveTheLayerContract) {
    bool enabled = true;
    scenes::registerScene("Partidos", [&] {
        SceneHandlers h;
        h.removeListeners = [&] { enabled = false; };
        h.addListeners = [&] { enabled = true; };
        return h;
    });
    EXPECT_EQ(scenes::handlers("Partidos"), nullptr);  // not created yet
    scenes::gotoScene("Partidos");
    // The hooks are reached by looking up the current scene's name, so a caller need not know
    // which scene it is switching off and on.
    const SceneHandlers* h = scenes::handlers(scenes::currentName());
    ASSERT_NE(h, nullptr);
    h->removeListeners();
    EXPECT_FALSE(enabled);
    h->addListeners();
    EXPECT_TRUE(enabled);
}

TEST_F(SceneTest, ScenesLieBetweenTheBackgroundAndTheOverlays) {
    add("Partidos");
    scenes::gotoScene("Partidos");
    Handle<Group> view = scenes::view("Partidos");
    ASSERT_TRUE(view);
    // The view hangs directly in the scene layer, with no group between them.
    EXPECT_EQ(view->parent(), &scenes::layer());
    EXPECT_EQ(view->numChildren(), 1u);
}

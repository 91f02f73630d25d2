/*
 * Creates, shows, hides and removes named scenes, of which at most one is current. A factory
 * registered under a name supplies the handlers on the first gotoScene; the record and its view
 * group are then kept and reused until removeScene. Handlers may themselves navigate or remove
 * scenes, so gotoScene checks after the calls that its scene still exists before it goes on.
 */
#include "engine/core/Scene.h"

#include <map>

#include "engine/core/Internal.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct SceneRecord {
    SceneHandlers handlers;
    Handle<Group> view;
};

struct SceneState {
    std::map<std::string, std::function<SceneHandlers()>> factories;
    // Shared, so a record outlives its removal while a caller still uses it. Comparing pointers
    // also detects a scene that was removed and created again under the same name.
    std::map<std::string, std::shared_ptr<SceneRecord>> created;
    std::string current;
};

SceneState& st() {
    static SceneState s;
    return s;
}

std::shared_ptr<SceneRecord> find(const std::string& name) {
    auto it = st().created.find(name);
    return it == st().created.end() ? nullptr : it->second;
}

// A handler may remove its own scene; the later phases then no longer run.
bool alive(const std::string& name, const std::shared_ptr<SceneRecord>& rec) { return find(name) == rec; }

}  // namespace

namespace scenes {

void registerScene(const std::string& name, std::function<SceneHandlers()> factory) {
    st().factories[name] = std::move(factory);
}

bool isRegistered(const std::string& name) { return st().factories.count(name) > 0; }

void gotoScene(const std::string& name) {
    SceneState& s = st();
    auto factory = s.factories.find(name);
    if (factory == s.factories.end() || !factory->second) {
        log("scene not found: " + name);
        return;
    }
    if (name == s.current && find(name)) return;

    std::shared_ptr<SceneRecord> rec = find(name);
    if (!rec) {
        rec = std::make_shared<SceneRecord>();
        rec->handlers = factory->second();
        rec->view = newGroup(layer());
        rec->view->name = name;
        rec->view->isVisible = false;
        // Stored before the create handler runs, so that the handler can already look up or remove
        // its own scene.
        s.created[name] = rec;
        if (rec->handlers.create) {
            auto view = rec->view.lock();
            rec->handlers.create(*rec->view);
        }
        if (!alive(name, rec)) return;
    }

    // Read after the create handler, which may have changed the current scene.
    std::string previous = s.current;
    if (auto old = previous.empty() ? nullptr : find(previous)) {
        SceneHandlers h = old->handlers;
        if (h.hide) h.hide(*old->view, Phase::will);
        if (alive(previous, old)) {
            old->view->isVisible = false;
            if (h.hide) h.hide(*old->view, Phase::did);
        }
    }
    if (!alive(name, rec)) return;
    // Something in the hide handlers went elsewhere: that wins.
    if (s.current != previous && !s.current.empty()) return;

    // Set before the show handlers, so that currentName already gives the new scene inside them.
    s.current = name;
    if (auto view = rec->view.lock()) {
        view->isVisible = true;
        layer().toFront(*view);
    }
    SceneHandlers h = rec->handlers;
    if (h.show) h.show(*rec->view, Phase::will);
    if (alive(name, rec) && h.show) h.show(*rec->view, Phase::did);
}

void removeScene(const std::string& name) {
    SceneState& s = st();
    std::shared_ptr<SceneRecord> rec = find(name);
    if (!rec) return;
    // The record goes first: during the destroy handler the scene no longer counts as created, and
    // a nested removeScene finds nothing, so destroy can't run twice.
    s.created.erase(name);
    if (s.current == name) s.current.clear();
    auto view = rec->view.lock();
    if (rec->handlers.destroy) rec->handlers.destroy(*rec->view);
    if (view) view->removeSelf();
}

// Names are collected first because removeScene erases from the map being walked. With no current
// scene, every created one goes.
void removeHidden() {
    std::vector<std::string> hidden;
    for (auto& [name, rec] : st().created)
        if (name != st().current) hidden.push_back(name);
    for (auto& name : hidden) removeScene(name);
}

std::string currentName() { return st().current; }

// The pointer leads into the scene's record, so it mustn't be kept beyond the scene's removal.
const SceneHandlers* handlers(const std::string& name) {
    auto rec = find(name);
    return rec ? &rec->handlers : nullptr;
}

Handle<Group> view(const std::string& name) {
    auto rec = find(name);
    return rec ? rec->view : Handle<Group>{};
}

Group& layer() { return detail::scenesLayer(); }

}  // namespace scenes

namespace detail {

// Drops the records without calling their destroy handlers. They are moved out first and so die
// only on return, when the state is already empty.
void resetScenes() {
    SceneState& s = st();
    auto created = std::move(s.created);
    s.created.clear();
    s.current.clear();
    // Registrations are what the app's modules did at start: a fresh app registers again.
    s.factories.clear();
}

}  // namespace detail
}  // namespace engine

#pragma once
// Scenes: named screens with a view group and create/show/hide/destroy handlers.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Display.h"

namespace engine {

enum class Phase { will, did };

struct SceneHandlers {
    std::function<void(Group& view)> create;
    std::function<void(Group& view, Phase)> show;
    std::function<void(Group& view, Phase)> hide;
    std::function<void(Group& view)> destroy;
    // The layer contract: make every touchable element of the scene inert / live again.
    std::function<void()> removeListeners;
    std::function<void()> addListeners;
};

namespace scenes {

// A module registers its scene under a name; the factory runs each time the scene is created.
void registerScene(const std::string& name, std::function<SceneHandlers()> factory);
bool isRegistered(const std::string& name);

// In this order: create (when not created yet, its view still hidden), hide will and hide did of the
// current scene, show will and show did of the new one. A scene that removes itself in a handler
// gets no later phases. Going to the current scene does nothing. An unknown name writes the log line
// "scene not found: NAME" and changes nothing.
void gotoScene(const std::string& name);
// Destroys a scene (its view is removed); removing the current scene leaves none current.
void removeScene(const std::string& name);
void removeHidden();
// Empty when there is no current scene.
std::string currentName();
// The handlers of a created scene, or null.
const SceneHandlers* handlers(const std::string& name);
Handle<Group> view(const std::string& name);

// The group scenes' views live in (above backgroundLayer(), below overlayLayer()).
Group& layer();

}  // namespace scenes
}  // namespace engine

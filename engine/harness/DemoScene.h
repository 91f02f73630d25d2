#pragma once
// A scene that shows what the engine draws: images, wrapped accented text, a ring, shapes, a button
// and a scroll view, under the program's title.

namespace engine::harness {

// Registers the scene "demo" and goes to it (the appStart of runApp).
void startDemoScene();

}  // namespace engine::harness

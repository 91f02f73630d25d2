#pragma once
// Running a program on the engine: window or headless, real or virtual clock, optional automation
// script.
#include <functional>

#include "engine/core/Run.h"

namespace engine {

// Runs the event loop until quit; appStart is called once on the event thread after start-up.
int runApp(const RunOptions& options, std::function<void()> appStart);

}  // namespace engine

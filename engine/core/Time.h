#pragma once
// The engine clock's unit and the ids of what runs on it.
#include <cstdint>

namespace engine {

using Millis = std::int64_t;
using TimerId = std::uint64_t;
using TransitionId = std::uint64_t;

}  // namespace engine

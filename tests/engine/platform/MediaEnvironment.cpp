// Closes the fonts and fontconfig after the last test, as the app does when it ends.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Platform.h"

namespace {

class MediaEnvironment : public ::testing::Environment {
public:
    void TearDown() override { engine::platform::shutDownMedia(); }
};

// gtest owns registered environments.
[[maybe_unused]] ::testing::Environment* const media =
    ::testing::AddGlobalTestEnvironment(std::make_unique<MediaEnvironment>().release());

}  // namespace

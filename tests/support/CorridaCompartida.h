#pragma once
// The fixture of a suite whose tests all read the dumps of one app run: its SetUpTestSuite starts
// the feed and runs one long script taking every dump, and both go after the suite's last test.
// One run for many tests keeps the suite cheap. `Suite` is the suite itself, so that each suite
// keeps a feed and a run of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/AppRunner.h"
#include "tests/support/FeedLocal.h"

namespace apptest {

template <class Suite>
class CorridaCompartida : public testing::Test {
  protected:
    static void TearDownTestSuite() {
        app_.reset();
        feed_.reset();
    }
    // A dump the run wrote, by its name.
    static Dump leer(const std::string& nombre) { return app_->dump(nombre); }

    inline static std::unique_ptr<FeedLocal> feed_;
    inline static std::unique_ptr<AppRunner> app_;
};

}  // namespace apptest

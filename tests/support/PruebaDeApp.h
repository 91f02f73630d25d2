#pragma once
// The fixture of a test that drives the app through one runner, run after run: a run that does
// not end with exit code 0, or a dump that cannot be read, fails the test.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/AppRunner.h"

namespace apptest {

class PruebaDeApp : public testing::Test {
  protected:
    RunResult run(const std::string& script) {
        RunResult r = runner.run(script);
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        return r;
    }
    Dump dump(const std::string& name) {
        Dump d = runner.dump(name);
        EXPECT_TRUE(runner.lastError().empty()) << runner.lastError();
        return d;
    }

    AppRunner runner;
};

}  // namespace apptest

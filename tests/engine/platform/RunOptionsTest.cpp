/*
 * Checks how a command line becomes run options and how time strings become UTC milliseconds. The
 * flag tests go through one helper, which builds an argv and returns the verdict, exit code and
 * options together; the time test calls its parser directly. Every parse starts from fresh
 * options, so no test depends on another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"

namespace {

struct Parsed {
    bool ok = false;
    // Neither exit code the tests expect, so a parser that leaves it unset is noticed.
    int exitCode = -1;
    engine::RunOptions options;
};

Parsed parse(std::vector<std::string> args, std::string program = "golmundo") {
    args.insert(args.begin(), program);
    // Pointers are taken only after the program name is inserted, since the insertion moves the
    // strings. They point into args, which outlives the call.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    Parsed p;
    p.ok = engine::parseRunOptions(static_cast<int>(argv.size()), argv.data(), p.options, p.exitCode);
    return p;
}

}  // namespace

TEST(RunOptionsTest, FlagsFillTheOptions) {
    // Covers both ways to give a value, as the next argument and after an equals sign. What
    // follows the bare -- lands in extra instead of being refused as unknown.
    Parsed p = parse({"--headless", "--screen", "1080x1920", "--script", "s.txt", "--now", "2019-06-14T20:00:00Z",
                      "--locale", "es-CO", "--platform=android", "--documents", "docs", "--resources", "res",
                      "--feed", "http://127.0.0.1:8080", "--settings", "app.json", "--", "--app-own"});
    ASSERT_TRUE(p.ok);
    const auto& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.screenWidth, 1080);
    EXPECT_EQ(o.screenHeight, 1920);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.now, "2019-06-14T20:00:00Z");
    EXPECT_EQ(o.locale, "es-CO");
    EXPECT_EQ(o.platform, "android");
    EXPECT_EQ(o.documents, "docs");
    EXPECT_EQ(o.resources, "res");
    EXPECT_EQ(o.feed, "http://127.0.0.1:8080");
    EXPECT_EQ(o.settings, "app.json");
    EXPECT_EQ(o.extra, std::vector<std::string>{"--app-own"});
}

TEST(RunOptionsTest, BadCommandLinesAreRefusedWithExitCodeTwo) {
    // 4294967297 is 2^32 + 1 and would pass as 1 if cut to 32 bits; February 30 has the right form
    // but is no real day.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--screen", "1080"},
        {"--screen", "0x100"},
        {"--screen", "10x10x10"},
        {"--screen", "4294967297x10"},
        {"--screen", "10x-5"},
        {"--screen", "+10x10"},
        {"--screen", "16384x16384"},
        {"--screen", "8193x100"},
        {"--now", "yesterday"},
        {"--now", "2019-02-30T10:00:00Z"},
        {"--platform", "windows"},
        {"--script"},
        {"headless"},
    };
    for (const auto& args : cases) {
        Parsed p = parse(args);
        EXPECT_FALSE(p.ok) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_EQ(p.exitCode, 2) << args[0];
    }
}

TEST(RunOptionsTest, HelpEndsTheRunWithSuccess) {
    Parsed p = parse({"--help"});
    // False here means "do not run", not "failed": only the exit code tells help from an error.
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.exitCode, 0);
}

TEST(RunOptionsTest, EachProgramNamesItselfInHelpAndErrors) {
    testing::internal::CaptureStdout();
    parse({"--help"}, "build/golmundo-demo");
    const std::string help = testing::internal::GetCapturedStdout();
    EXPECT_EQ(help.rfind("Usage: golmundo-demo [flags]", 0), 0u) << help;
    // The line break and spaces around the flag demand its own entry, not a mention in another's
    // text.
    for (const char* flag : {"--headless", "--screen", "--script", "--now", "--locale", "--platform",
                             "--documents", "--resources", "--feed", "--settings", "--help"})
        EXPECT_NE(help.find(std::string("\n  ") + flag + " "), std::string::npos) << flag;

    testing::internal::CaptureStderr();
    parse({"--bogus"}, "/opt/x/golmundo-demo");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "golmundo-demo: unknown flag --bogus (see --help)\n");
}

TEST(RunOptionsTest, UtcTimesParseWithOrWithoutSecondsAndZones) {
    // 15:00 at -05:00 is 20:00 UTC, hence the same value; the bare date means midnight, 72,000,000
    // ms (20 hours) earlier.
    struct Case {
        const char* text;
        long long ms;
    } cases[] = {
        {"2019-06-14T20:00:00Z", 1560542400000LL},
        {"2019-06-14T20:00Z", 1560542400000LL},
        {"2019-06-14T20:00:00", 1560542400000LL},
        {"2019-06-14T20:00:00.250Z", 1560542400250LL},
        {"2019-06-14T15:00:00-05:00", 1560542400000LL},
        {"2019-06-14", 1560470400000LL},
        {"1970-01-01T00:00:00Z", 0},
    };
    for (const Case& c : cases) {
        auto t = engine::parseUtcTime(c.text);
        // Tests presence, not value, so the epoch's 0 passes.
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(*t, c.ms) << c.text;
    }
    for (const char* bad : {"", "2019-6-14", "2019-06-14T25:00:00Z", "2019-06-14T20:00:00Zjunk", "2019-13-01"})
        EXPECT_FALSE(engine::parseUtcTime(bad)) << bad;
}

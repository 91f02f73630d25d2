/*
 * Pins how a command line becomes run options: which flags the engine takes, which it hands on,
 * what it refuses, and the exact texts it prints. The option tests go through one helper that
 * builds an argument vector, runs the parser and returns its verdict, exit code and options
 * together. Tests of printed text capture stdout or stderr around the call. The UTC time parser is
 * checked on its own at the end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Run.h"

namespace {

const engine::Program kNotes{.name = "notes",
                             .title = "Notes",
                             .flagsHelp = "  --inbox DIR           where new notes arrive\n"};

struct Parsed {
    bool ok = false;
    // Starts at a value that neither help (0) nor a refusal (2) gives, so a parser that leaves it
    // unset fails the tests.
    int exitCode = -1;
    engine::RunOptions options;
};

Parsed parse(std::vector<std::string> args, std::string program = "notes") {
    // The program's path goes first, as in main, and the flags follow from index 1.
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    // The pointers lead into args, which must not grow after this loop. Unlike main's argv, no
    // closing null follows, so only argc marks the end.
    for (auto& a : args) argv.push_back(a.data());
    Parsed p;
    p.options.program = kNotes;
    p.ok = engine::parseRunOptions(static_cast<int>(argv.size()), argv.data(), p.options, p.exitCode);
    return p;
}

}  // namespace

TEST(RunOptionsTest, FlagsFillTheOptions) {
    // Mixes both spellings of a value, `--locale es-CO` and `--platform=android`. What follows the
    // bare `--` lands in extra, and the `--` itself is dropped.
    Parsed p = parse({"--headless", "--screen", "1080x1920", "--script", "s.txt", "--now", "2019-06-14T20:00:00Z",
                      "--locale", "es-CO", "--platform=android", "--documents", "docs", "--resources", "res", "--",
                      "--app-own"});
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
    EXPECT_TRUE(o.programFlags.empty());
    EXPECT_EQ(o.extra, std::vector<std::string>{"--app-own"});
    EXPECT_EQ(o.program.name, "notes");
}

// The engine knows none of the program's flags: it hands them on as they came, values and all,
// and still takes its own from between them.
TEST(RunOptionsTest, FlagsTheEngineDoesNotKnowGoToTheProgramInOrder) {
    Parsed p = parse({"--inbox", "in", "--headless", "--inbox=two", "stray", "--locale", "pt-BR", "--", "--after"});
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.options.programFlags, (std::vector<std::string>{"--inbox", "in", "--inbox=two", "stray"}));
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.locale, "pt-BR");
    EXPECT_EQ(p.options.extra, std::vector<std::string>{"--after"});
    // Only the first = splits, so a value may contain one itself.
    EXPECT_EQ(engine::splitFlag("--inbox=a=b"), (std::pair<std::string, std::optional<std::string>>{"--inbox", "a=b"}));
    EXPECT_EQ(engine::splitFlag("x=y").second, std::nullopt);  // not a flag
}

TEST(RunOptionsTest, BadValuesAreRefusedWithExitCodeTwo) {
    // The --screen rows each break a rule: a missing height, a hex number, a third part, a width
    // of 2^32 + 1 that would wrap to 1 in 32 bits, a negative, a plus sign, and sides above 8192.
    // 8193x100 has few pixels, so the limit holds for each side and not just for the area.
    // February 30 has the right form but names no day.
    const std::vector<std::vector<std::string>> cases = {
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
        {"--locale"},
    };
    for (const auto& args : cases) {
        Parsed p = parse(args);
        EXPECT_FALSE(p.ok) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_EQ(p.exitCode, 2) << args[0];
    }
}

TEST(RunOptionsTest, HelpListsTheProgramsFlagsBeforeItsOwnLastLine) {
    testing::internal::CaptureStdout();
    Parsed p = parse({"--help"}, "build/notes-app");
    const std::string help = testing::internal::GetCapturedStdout();
    // Help also returns false, since the program is not to run on; exit code 0 tells it from a
    // refusal.
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.exitCode, 0);
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(help.rfind("Usage: notes-app [flags] [-- app arguments]\n", 0), 0u) << help;
    // The line break and indent before a flag and the space after it keep a mention in running
    // text from counting as its entry.
    for (const char* flag : {"--headless", "--screen", "--script", "--now", "--locale", "--platform",
                             "--documents", "--resources", "--inbox", "--help"})
        EXPECT_NE(help.find(std::string("\n  ") + flag + " "), std::string::npos) << flag;
    // The folder takes the program's name field, notes, and not notes-app, the file name it was
    // started under.
    EXPECT_NE(help.find("(default: $XDG_DATA_HOME/notes)\n"), std::string::npos) << help;
    const std::string tail = "  --inbox DIR           where new notes arrive\n  --help                show this list\n";
    EXPECT_EQ(help.substr(help.size() - tail.size()), tail) << help;
}

TEST(RunOptionsTest, ErrorsNameTheProgramAsItWasStarted) {
    testing::internal::CaptureStderr();
    parse({"--screen", "0x1"}, "/opt/x/notes-app");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "notes-app: --screen wants WxH in pixels, each 1 to 8192, not 0x1 (see --help)\n");

    // The engine lets --inbox through as the program's own flag. The program finds the missing
    // value later and reports it in the same format, with the path cut down to notes-app.
    Parsed p = parse({"--inbox"}, "/opt/x/notes-app");
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine::refuseCommandLine(p.options, "--inbox needs a value"), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "notes-app: --inbox needs a value (see --help)\n");
}

TEST(RunOptionsTest, UtcTimesParseWithOrWithoutSecondsAndZones) {
    // 15:00 at -05:00 is 20:00 UTC, hence the same number as the first row. A bare date means
    // midnight, 20 hours or 72000000 ms earlier.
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
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(*t, c.ms) << c.text;
    }
    // One-digit months, an hour of 25, a month of 13 and text left over after the Z each refuse
    // the whole.
    for (const char* bad : {"", "2019-6-14", "2019-06-14T25:00:00Z", "2019-06-14T20:00:00Zjunk", "2019-13-01"})
        EXPECT_FALSE(engine::parseUtcTime(bad)) << bad;
}

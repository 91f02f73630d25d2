/*
 * Reads the command line into RunOptions, turns UTC text into milliseconds, and keeps the current
 * run's options, quit flag, exit code and failure in one static. parseRunOptions writes only to
 * the caller's options; beginRun later copies them into the static, where runOptions and the
 * folder getters find them. quit stops nothing by itself: it sets a flag that quitRequested
 * reports. An exception out of loop::advanceTo ends in loopFailed, which logs it, marks the
 * failure and asks to quit.
 */
#include "engine/core/Run.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"

namespace engine {
namespace {

struct State {
    RunOptions options;
    bool quit = false;
    int exitCode = 0;
    bool failed = false;
};

State& run() {
    static State s;
    return s;
}

// The engine's lines of --help; the program's own go before the last one.
const char* const helpHead =
    " [flags] [-- app arguments]\n"
    "  --headless            draw into an offscreen surface instead of a window\n"
    "  --screen WxH          screen size in pixels (default 768x1024)\n"
    "  --script FILE         run the automation script FILE on the virtual clock, then exit\n"
    "  --now ISO-8601-UTC    start the clock at this UTC time, e.g. 2019-06-14T20:00:00Z\n"
    "  --locale CODE         device language, e.g. es-CO\n"
    "  --platform NAME       android, ios or desktop (default desktop)\n"
    "  --documents DIR       documents directory (default: $XDG_DATA_HOME/%s)\n"
    "  --resources DIR       resource folder that holds images/\n";
const char* const helpTail = "  --help                show this list\n";

// Beyond this a side costs gigabytes of surface and no phone has it.
constexpr int maxScreenSide = 8192;

// Digits only, 1 to maxScreenSide; nothing wraps around.
std::optional<int> screenSide(std::string_view v) {
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // from_chars accepts a minus sign, so "-5" gets as far as n < 1; "768px" stops early and fails
    // the end test.
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || n < 1 || n > maxScreenSide)
        return std::nullopt;
    return n;
}

// Splits at the first x and leaves w and h untouched unless both halves pass. "768x1024x2" fails,
// since its second half is "1024x2".
bool parseScreen(const std::string& v, int& w, int& h) {
    const auto x = v.find_first_of("xX");
    if (x == std::string::npos) return false;
    auto a = screenSide(std::string_view(v).substr(0, x));
    auto b = screenSide(std::string_view(v).substr(x + 1));
    if (!a || !b) return false;
    w = *a;
    h = *b;
    return true;
}

// The name the program was started by, so that each binary built on the engine names itself.
std::string invokedAs(int argc, char** argv) {
    if (argc < 1 || !argv[0] || !*argv[0]) return "app";
    return std::filesystem::path(argv[0]).filename().string();
}

}  // namespace

// Takes the date, then an optional time, then an optional zone; i is the first character not used
// yet. Whatever remains after the time must be a complete zone. A date alone means midnight UTC.
std::optional<std::int64_t> parseUtcTime(const std::string& v) {
    int y = 0, mo = 0, d = 0, hh = 0, mm = 0, n = 0;
    // %n stores how many characters were read and does not count towards the 3. Requiring 10 turns
    // down "2019-6-14", which %2d alone would accept with 9.
    if (std::sscanf(v.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &n) != 3 || n != 10) return std::nullopt;
    std::size_t i = 10;
    double sec = 0;
    if (i < v.size() && (v[i] == 'T' || v[i] == ' ')) {
        int used = 0;
        if (std::sscanf(v.c_str() + i + 1, "%2d:%2d%n", &hh, &mm, &used) != 2 || used != 5)
            return std::nullopt;
        i += 1 + used;
        if (i < v.size() && v[i] == ':') {
            int s = 0;
            if (std::sscanf(v.c_str() + i + 1, "%2d%n", &s, &used) != 1 || used != 2) return std::nullopt;
            sec = s;
            i += 3;
            if (i < v.size() && v[i] == '.') {
                std::size_t j = i + 1;
                // f is the weight of the next digit: ".25" adds 2 * 0.1, then 5 * 0.01.
                double f = 0.1;
                while (j < v.size() && v[j] >= '0' && v[j] <= '9') sec += (v[j++] - '0') * f, f /= 10;
                if (j == i + 1) return std::nullopt;
                i = j;
            }
        }
    }
    long offset = 0;
    if (i < v.size()) {
        if (v[i] == 'Z' && i + 1 == v.size()) {
            i = v.size();
        } else if ((v[i] == '+' || v[i] == '-') && v.size() == i + 6 && v[i + 3] == ':') {
            int oh = 0, om = 0;
            if (std::sscanf(v.c_str() + i + 1, "%2d:%2d", &oh, &om) != 2 || oh > 23 || om > 59)
                return std::nullopt;
            // The offset says how far the written time is ahead of UTC, so it is subtracted at the
            // end: 20:00+02:00 gives 7200 seconds and becomes 18:00 UTC.
            offset = (v[i] == '+' ? 1 : -1) * (oh * 3600L + om * 60L);
        } else {
            return std::nullopt;
        }
    }
    // sec may reach 60 for a leap second. It never goes into tm but is added at the end, so
    // 23:59:60 comes out as the next midnight.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || hh > 23 || mm > 59 || sec >= 61) return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = hh;
    tm.tm_min = mm;
    // timegm reads tm as UTC whatever the machine's time zone, and normalises it in place, which
    // the day test below relies on.
    std::time_t t = timegm(&tm);
    if (tm.tm_mday != d) return std::nullopt;  // 31 April and the like roll over: refuse them
    // Adding 0.5 rounds to the nearest millisecond: 19.9996 seconds become 20000 ms, not 19999.
    return (static_cast<std::int64_t>(t) - offset) * 1000 + static_cast<std::int64_t>(sec * 1000 + 0.5);
}

std::pair<std::string, std::optional<std::string>> splitFlag(const std::string& arg) {
    // Only the first "=" splits: "--a=b=c" has the value "b=c". "--a=" has an empty value, which
    // is not the same as none, so parseRunOptions does not go on to take the next argument.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos)
        return {arg.substr(0, eq), arg.substr(eq + 1)};
    return {arg, std::nullopt};
}

int refuseCommandLine(const RunOptions& o, const std::string& message) {
    // invokedAs is empty until parseRunOptions has set it, and also when argv[0] ends in a slash.
    const std::string& name = o.invokedAs.empty() ? o.program.name : o.invokedAs;
    std::fprintf(stderr, "%s: %s (see --help)\n", name.c_str(), message.c_str());
    return 2;
}

// Goes left to right and writes into o as it goes, so flags before a bad one are already stored
// when it returns false. When an engine flag is repeated, the last value stands.
bool parseRunOptions(int argc, char** argv, RunOptions& o, int& exitCode) {
    o.invokedAs = invokedAs(argc, argv);
    auto fail = [&](const std::string& message) {
        exitCode = refuseCommandLine(o, message);
        return false;
    };
    static const char* const valued[] = {"--screen",   "--script",    "--now",      "--locale",
                                         "--platform", "--documents", "--resources"};
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--") {
            for (++i; i < argc; ++i) o.extra.emplace_back(argv[i]);
            break;
        }
        if (arg == "--help" || arg == "-h") {
            std::fprintf(stdout, "Usage: %s", o.invokedAs.c_str());
            // helpHead is itself the format string: its single %s, in the --documents line, takes
            // the program's name. A literal percent sign added to that text has to be doubled.
            std::fprintf(stdout, helpHead, o.program.name.c_str());
            std::fprintf(stdout, "%s%s", o.program.flagsHelp.c_str(), helpTail);
            exitCode = 0;
            return false;
        }
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        auto [name, given] = splitFlag(arg);
        bool known = false;
        for (const char* v : valued) known = known || name == v;
        if (!known) {
            o.programFlags.push_back(arg);  // the program's, or a value of one of them
            continue;
        }
        std::string value;
        if (given) {
            value = *given;
        } else {
            if (i + 1 >= argc) return fail(name + " needs a value");
            // The next argument is the value whatever it looks like, even "--" or another flag.
            value = argv[++i];
        }
        if (name == "--screen") {
            if (!parseScreen(value, o.screenWidth, o.screenHeight))
                return fail("--screen wants WxH in pixels, each 1 to " + std::to_string(maxScreenSide) +
                            ", not " + value);
        } else if (name == "--script") {
            o.script = value;
        } else if (name == "--now") {
            // Parsed here only to refuse a bad time early; the text is what gets stored.
            if (!parseUtcTime(value))
                return fail("--now wants an ISO-8601 UTC time such as 2019-06-14T20:00:00Z, not " + value);
            o.now = value;
        } else if (name == "--locale") {
            o.locale = value;
        } else if (name == "--platform") {
            if (value != "android" && value != "ios" && value != "desktop")
                return fail("--platform is android, ios or desktop, not " + value);
            o.platform = value;
        } else if (name == "--documents") {
            o.documents = value;
        } else if (name == "--resources") {
            o.resources = value;
        }
    }
    exitCode = 0;
    return true;
}

void quit(int exitCode) {
    // The first call decides the exit code; later ones change nothing.
    if (run().quit) return;
    run().quit = true;
    run().exitCode = exitCode;
}

const RunOptions& runOptions() { return run().options; }
std::string documentsDirectory() { return run().options.documents; }
std::string resourceDirectory() { return run().options.resources; }

namespace detail {

void beginRun(const RunOptions& options) {
    // Starting from a fresh State clears the last run's quit and failure. The static stays where
    // it is, so a reference from runOptions then shows the new options.
    run() = State{};
    run().options = options;
}

bool quitRequested() { return run().quit; }
int quitCode() { return run().exitCode; }
bool runFailed() { return run().failed; }

void loopFailed(const char* what) {
    log(std::string("engine: uncaught exception: ") + what);
    // Kept apart from the exit code because quit ignores a second call: after quit(0), a failure
    // still shows in runFailed.
    run().failed = true;
    quit(70);
}

void advanceGuarded(std::int64_t t) {
    try {
        loop::advanceTo(t);
    } catch (const std::exception& e) {
        loopFailed(e.what());
    } catch (...) {
        // Something thrown that is not a std::exception has no text to log.
        loopFailed("unknown");
    }
}

}  // namespace detail
}  // namespace engine

#include "engine/core/App.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Script.h"
#include "engine/platform/AppState.h"
#include "engine/platform/Platform.h"

#ifndef GOLMUNDO_RESOURCE_DIR
#define GOLMUNDO_RESOURCE_DIR "resources"
#endif

namespace engine {
namespace {

struct AppState {
    RunOptions options;
    bool quit = false;
    int exitCode = 0;
    bool failed = false;
};

AppState& app() {
    static AppState s;
    return s;
}

// After "Usage: " and the program's own name.
const char* const helpText =
    " [flags] [-- app arguments]\n"
    "  --headless            draw into an offscreen surface instead of a window\n"
    "  --screen WxH          screen size in pixels (default 768x1024)\n"
    "  --script FILE         run the automation script FILE on the virtual clock, then exit\n"
    "  --now ISO-8601-UTC    start the clock at this UTC time, e.g. 2019-06-14T20:00:00Z\n"
    "  --locale CODE         device language, e.g. es-CO\n"
    "  --platform NAME       android, ios or desktop (default desktop)\n"
    "  --documents DIR       documents directory (default: $XDG_DATA_HOME/golmundo)\n"
    "  --resources DIR       resource folder that holds images/\n"
    "  --feed URL            feed server base address\n"
    "  --settings FILE       app settings file\n"
    "  --help                show this list\n";

std::string defaultDocuments() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/golmundo";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/golmundo";
    return ".golmundo";
}

// Beyond this a side costs gigabytes of surface and no phone has it.
constexpr int maxScreenSide = 8192;

// Digits only, 1 to maxScreenSide; nothing wraps around.
std::optional<int> screenSide(std::string_view v) {
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || n < 1 || n > maxScreenSide)
        return std::nullopt;
    return n;
}

// The name the program was started by, so that each binary built on the engine names itself.
std::string programName(int argc, char** argv) {
    if (argc < 1 || !argv[0] || !*argv[0]) return "app";
    return std::filesystem::path(argv[0]).filename().string();
}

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

}  // namespace

std::optional<std::int64_t> parseUtcTime(const std::string& v) {
    int y = 0, mo = 0, d = 0, hh = 0, mm = 0, n = 0;
    if (std::sscanf(v.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &n) != 3 || n != 10) return std::nullopt;
    std::size_t i = 10;
    double sec = 0;
    if (i < v.size() && (v[i] == 'T' || v[i] == ' ')) {
        int used = 0;
        if (std::sscanf(v.c_str() + i + 1, "%2d:%2d%n", &hh, &mm, &used) != 2 || used != 5) return std::nullopt;
        i += 1 + used;
        if (i < v.size() && v[i] == ':') {
            int s = 0;
            if (std::sscanf(v.c_str() + i + 1, "%2d%n", &s, &used) != 1 || used != 2) return std::nullopt;
            sec = s;
            i += 3;
            if (i < v.size() && v[i] == '.') {
                std::size_t j = i + 1;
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
            if (std::sscanf(v.c_str() + i + 1, "%2d:%2d", &oh, &om) != 2 || oh > 23 || om > 59) return std::nullopt;
            offset = (v[i] == '+' ? 1 : -1) * (oh * 3600L + om * 60L);
        } else {
            return std::nullopt;
        }
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || hh > 23 || mm > 59 || sec >= 61) return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = hh;
    tm.tm_min = mm;
    std::time_t t = timegm(&tm);
    if (tm.tm_mday != d) return std::nullopt;  // 31 April and the like roll over: refuse them
    return (static_cast<std::int64_t>(t) - offset) * 1000 + static_cast<std::int64_t>(sec * 1000 + 0.5);
}

bool parseRunOptions(int argc, char** argv, RunOptions& o, int& exitCode) {
    const std::string program = programName(argc, argv);
    auto fail = [&](const std::string& message) {
        std::fprintf(stderr, "%s: %s (see --help)\n", program.c_str(), message.c_str());
        exitCode = 2;
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--") {
            for (++i; i < argc; ++i) o.extra.emplace_back(argv[i]);
            break;
        }
        if (arg == "--help" || arg == "-h") {
            std::fprintf(stdout, "Usage: %s%s", program.c_str(), helpText);
            exitCode = 0;
            return false;
        }
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        std::string name = arg, value;
        bool inlineValue = false;
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        static const char* const valued[] = {"--screen", "--script", "--now", "--locale", "--platform",
                                             "--documents", "--resources", "--feed", "--settings"};
        bool known = false;
        for (const char* v : valued) known = known || name == v;
        if (!known) return fail("unknown flag " + arg);
        if (!inlineValue) {
            if (i + 1 >= argc) return fail(name + " needs a value");
            value = argv[++i];
        }
        if (name == "--screen") {
            if (!parseScreen(value, o.screenWidth, o.screenHeight))
                return fail("--screen wants WxH in pixels, each 1 to " + std::to_string(maxScreenSide) + ", not " + value);
        } else if (name == "--script") {
            o.script = value;
        } else if (name == "--now") {
            if (!parseUtcTime(value)) return fail("--now wants an ISO-8601 UTC time such as 2019-06-14T20:00:00Z, not " + value);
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
        } else if (name == "--feed") {
            o.feed = value;
        } else if (name == "--settings") {
            o.settings = value;
        }
    }
    exitCode = 0;
    return true;
}

int runApp(const RunOptions& given, std::function<void()> appStart) {
    AppState& s = app();
    s = AppState{};
    s.options = given;
    RunOptions& o = s.options;
    if (o.documents.empty()) o.documents = defaultDocuments();
    if (o.resources.empty()) o.resources = GOLMUNDO_RESOURCE_DIR;
    std::error_code ec;
    // Named folders and files must be there: a typo would otherwise run on with no pictures or
    // with the built-in settings, and say nothing.
    if (!given.resources.empty() && !std::filesystem::is_directory(o.resources, ec)) {
        std::fprintf(stderr, "golmundo: --resources %s is not a folder\n", o.resources.c_str());
        return 2;
    }
    if (!o.settings.empty() && !std::filesystem::is_regular_file(o.settings, ec)) {
        std::fprintf(stderr, "golmundo: --settings %s is not a file\n", o.settings.c_str());
        return 2;
    }
    std::filesystem::create_directories(o.documents, ec);
    if (!std::filesystem::is_directory(o.documents, ec)) {
        std::fprintf(stderr, "golmundo: cannot use %s as the documents directory\n", o.documents.c_str());
        return 1;
    }
    std::int64_t utcStart = 0;
    if (!o.now.empty()) {
        auto t = parseUtcTime(o.now);
        if (!t) {
            std::fprintf(stderr, "golmundo: bad --now %s\n", o.now.c_str());
            return 2;
        }
        utcStart = *t;
    }
    loop::reset(utcStart);
    setFolders(o.resources, o.documents);
    std::string error;
    auto platform = platform::Platform::open(o, error);
    if (!platform) {
        std::fprintf(stderr, "golmundo: %s\n", error.c_str());
        loop::reset();
        platform::shutDownMedia();
        return 1;
    }
    if (appStart) post(std::move(appStart));
    int code = 0;
    if (!o.script.empty()) {
        code = harness::runScript(o.script, *platform);
    } else {
        platform->runRealTime();
        code = s.quit ? s.exitCode : 0;
    }
    if (s.failed && code == 0) code = 70;
    // The tree goes before the renderer and the fonts it was drawn with.
    loop::reset();
    platform.reset();
    platform::shutDownMedia();
    return code;
}

void quit(int exitCode) {
    if (app().quit) return;
    app().quit = true;
    app().exitCode = exitCode;
}

const RunOptions& runOptions() { return app().options; }
std::string documentsDirectory() { return app().options.documents; }
std::string resourceDirectory() { return app().options.resources; }

namespace detail {

bool quitRequested() { return app().quit; }
int quitCode() { return app().exitCode; }

void loopFailed(const char* what) {
    log(std::string("engine: uncaught exception: ") + what);
    app().failed = true;
    quit(70);
}

void advanceGuarded(Millis t) {
    try {
        loop::advanceTo(t);
    } catch (const std::exception& e) {
        loopFailed(e.what());
    } catch (...) {
        loopFailed("unknown");
    }
}

}  // namespace detail
}  // namespace engine

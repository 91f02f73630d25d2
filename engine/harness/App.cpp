/*
 * Carries one program run from its options to its exit code. Folders, script and start time are
 * checked before the platform opens, so bad input ends the run early with code 2, while an
 * unusable documents folder or a platform that won't open gives 1. After that the script or the
 * real-time loop drives the app, and teardown follows in a fixed order.
 */
#include "engine/harness/App.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/Loop.h"
#include "engine/core/Run.h"
#include "engine/harness/Script.h"
#include "engine/platform/Platform.h"

#ifndef GOLMUNDO_RESOURCE_DIR
#define GOLMUNDO_RESOURCE_DIR "resources"
#endif

namespace engine {
namespace {

// The user's data folder for the program (XDG), named after it.
std::string defaultDocuments(const std::string& program) {
    const std::string name = program.empty() ? "app" : program;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over, as the XDG rules ask, and HOME is tried next.
    if (xdg && *xdg == '/') return std::string(xdg) + "/" + name;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/" + name;
    // With neither variable usable the data goes to a hidden folder in the working directory, such
    // as ".app".
    return "." + name;
}

}  // namespace

int runApp(const RunOptions& given, std::function<void()> appStart) {
    RunOptions o = given;
    if (o.documents.empty()) o.documents = defaultDocuments(o.program.name);
    if (o.resources.empty()) o.resources = GOLMUNDO_RESOURCE_DIR;
    detail::beginRun(o);
    const char* name = o.program.name.empty() ? "app" : o.program.name.c_str();
    std::error_code ec;
    // A named folder must be there: a typo would otherwise run on with no pictures, and say nothing.
    if (!given.resources.empty() && !std::filesystem::is_directory(o.resources, ec)) {
        std::fprintf(stderr, "%s: --resources %s is not a folder\n", name, o.resources.c_str());
        return 2;
    }
    std::string script;
    if (!o.script.empty()) {
        std::string reason;
        auto text = harness::readScriptFile(o.script, reason);
        if (!text) {
            std::fprintf(stderr, "script: %s\n", reason.c_str());
            return 2;
        }
        script = std::move(*text);
    }
    // The error of this call is not looked at; the directory test below decides, so a folder that
    // already exists passes too.
    std::filesystem::create_directories(o.documents, ec);
    if (!std::filesystem::is_directory(o.documents, ec)) {
        std::fprintf(stderr, "%s: cannot use %s as the documents directory\n", name, o.documents.c_str());
        return 1;
    }
    std::int64_t utcStart = 0;
    if (!o.now.empty()) {
        auto t = parseUtcTime(o.now);
        if (!t) {
            std::fprintf(stderr, "%s: bad --now %s\n", name, o.now.c_str());
            return 2;
        }
        utcStart = *t;
    }
    loop::reset(utcStart);
    setFolders(o.resources, o.documents);
    std::string error;
    auto platform = platform::Platform::open(o, error);
    if (!platform) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        loop::reset();
        platform::shutDownMedia();
        return 1;
    }
    // Queued rather than called: it runs once the loop below advances the clock, with the platform
    // already open.
    if (appStart) post(std::move(appStart));
    int code = 0;
    if (!o.script.empty()) {
        code = harness::runScript(script, *platform);
    } else {
        platform->runRealTime();
        code = detail::quitRequested() ? detail::quitCode() : 0;
    }
    // A failed run only replaces a code of 0: quit(0) then ends as 70, while quit(3) stays 3.
    if (detail::runFailed() && code == 0) code = 70;
    // The tree goes before the renderer and the fonts it was drawn with.
    loop::reset();
    platform.reset();
    platform::shutDownMedia();
    return code;
}

}  // namespace engine

/*
 * Drives the app from a text script on a virtual clock: runScript parses the lines, lets the app
 * start, checks every line and then runs them in order. Here the clock moves only through stepTo,
 * mostly one frame at a time, while flush runs what is due without moving it. The built-in
 * commands combine these two with touch, key and alert input, and find the targets of tap-text and
 * tap-id in the list from shownObjects. One HarnessState holds the registered commands, the
 * network probe and the platform, which is set only while runScript is active.
 */
#include "engine/harness/Script.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "engine/core/List.h"
#include "engine/core/Loop.h"
#include "engine/core/Widgets.h"
#include "engine/harness/Commands.h"
#include "engine/harness/Dump.h"
#include "engine/core/Run.h"
#include "engine/platform/Platform.h"

namespace engine::harness {
namespace {

using Clock = std::chrono::steady_clock;

// The platform is null outside runScript, and stepTo then behaves as if headless. lastStep is the
// real time at which the last step finished, from which the next real frame is measured.
struct HarnessState {
    std::map<std::string, CommandHandler> commands;
    std::function<bool()> networkProbe;
    platform::Platform* platform = nullptr;
    Clock::time_point lastStep = Clock::now();
};

// A function-local static is built on first use, so commands can be registered even during static
// initialisation.
HarnessState& hs() {
    static HarnessState s;
    return s;
}

// A name added here also needs a branch in run, and one in check if it takes words; without them
// the line would be accepted and do nothing.
const char* const builtIns[] = {"wait", "wait-idle",    "tap",  "drag", "tap-text", "tap-id",
                                "key",  "alert-button", "shot", "dump", "quit", "wait-real",
                                "pause", "resume"};

bool isBuiltIn(const std::string& name) {
    for (const char* b : builtIns)
        if (name == b) return true;
    return false;
}

constexpr int scriptErrorCode = 3;
constexpr std::size_t maxScriptBytes = 1 << 20;
constexpr Millis defaultIdleWait = 10000;
constexpr Millis defaultDragTime = 300;
const auto realFrame = std::chrono::microseconds(16667);

// The frame grid: frame k starts at ceil(k * 1000 / 60) ms.
Millis nextFrameAfter(Millis now) {
    // The result is strictly later than now, so loops that step to it make progress. From 16 the
    // division gives k = 0 and t = 0, then k = 1 gives 17; from 17 the result is 34, and from 34
    // it is 50.
    long long k = now * 60 / 1000;
    Millis t = (k * 1000 + 59) / 60;
    while (t <= now) {
        ++k;
        t = (k * 1000 + 59) / 60;
    }
    return t;
}

// Hands exceptions thrown by app code to the loop's failure handling instead of letting them
// unwind through the script runner.
void guarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        detail::loopFailed(e.what());
    } catch (...) {
        detail::loopFailed("unknown");
    }
}

// Moves the virtual clock to t in one step. Any real waiting comes first and drawing comes last,
// so the window shows the state at t.
void stepTo(Millis t) {
    HarnessState& s = hs();
    const bool windowed = s.platform && !s.platform->headless();
    const bool network = s.networkProbe ? s.networkProbe() : false;
    if (network || windowed) {
        // Requests answer in real time: give them a real frame for every virtual one, spent
        // reading their bytes as they come. A headless step ends early once none is on the wire.
        const auto end = s.lastStep + realFrame;
        // Once waitForEvents returns false it is not called again in this step: a headless run
        // leaves at once, a windowed one sleeps out the rest of its frame.
        bool waiting = true;
        for (auto now = Clock::now(); now < end; now = Clock::now()) {
            // The cast cuts off fractions, so 0.4 ms left would become 0 and spin; adding 1 keeps
            // the wait above zero.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count() + 1;
            waiting = waiting && waitForEvents(left);
            if (!waiting && !windowed) break;
            if (!waiting) std::this_thread::sleep_until(end);
        }
    } else if (!s.networkProbe && !isIdle()) {
        // With no probe set, nothing tells whether requests are pending, so each step of a busy
        // app gives up a little real time.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    detail::advanceGuarded(t);
    // Taken after the advance, so the time the app's own work took does not shorten the next real
    // frame.
    s.lastStep = Clock::now();
    if (windowed) {
        s.platform->pumpEvents();
        s.platform->renderFrame(true);
    }
}

// Advancing to the present time runs work already due and leaves the clock where it is.
void flush() { detail::advanceGuarded(nowMs()); }

void touch(TouchPhase phase, Point p) {
    TouchEvent e;
    e.phase = phase;
    e.pos = p;
    // One fixed id, so began, moved and ended belong to the same finger.
    e.id = 0;
    guarded([&] { loop::dispatchTouch(e); });
}

std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::string trim(const std::string& s) {
    const char* blanks = " \t\r\n";
    auto a = s.find_first_not_of(blanks);
    if (a == std::string::npos) return {};
    auto b = s.find_last_not_of(blanks);
    return s.substr(a, b - a + 1);
}

// The whole word must be a number: "12px" fails because only two characters are used. stod also
// accepts "inf" and "nan", which isfinite refuses.
bool number(const std::string& w, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(w, &used);
        return used == w.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// Refuses negative values, trailing characters and numbers too large for long long, for which
// stoll throws.
bool count(const std::string& w, long long& out) {
    try {
        std::size_t used = 0;
        out = std::stoll(w, &used);
        return used == w.size() && out >= 0;
    } catch (...) {
        return false;
    }
}

// tap-text TEXT: surrounding quotes are dropped; \n is a line break, \\ a backslash.
std::string unescape(std::string s) {
    // Quotes go only as a pair; a text that is a single quote character stays as it is.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Both characters are consumed together, so two backslashes followed by n give a backslash
        // and an n, not a line break. Other sequences, such as \t, stay as written.
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == '\\')) {
            out += s[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool ensureParent(const std::string& file) {
    std::filesystem::path parent = std::filesystem::path(file).parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    // Asks whether the folder is there now, because create_directories also returns false when it
    // already existed.
    return std::filesystem::is_directory(parent, ec);
}

// The syntax of a built-in line; empty when fine.
std::string check(const Command& c) {
    // run relies on this having passed: it reads words by index and converts them without testing
    // again.
    const auto& w = c.words;
    double d = 0;
    long long n = 0;
    if (c.name == "wait") {
        if (w.size() != 1 || !count(w[0], n)) return "wait wants MS (milliseconds)";
    } else if (c.name == "wait-real") {
        if (w.size() != 1 || !count(w[0], n)) return "wait-real wants MS (milliseconds)";
    } else if (c.name == "pause" || c.name == "resume") {
        if (!w.empty()) return c.name + " takes no words";
    } else if (c.name == "wait-idle") {
        if (w.size() > 1 || (w.size() == 1 && !count(w[0], n))) return "wait-idle wants [MAX_MS]";
    } else if (c.name == "tap") {
        if (w.size() != 2 || !number(w[0], d) || !number(w[1], d)) return "tap wants X Y";
    } else if (c.name == "drag") {
        bool ok = w.size() == 4 || w.size() == 5;
        for (std::size_t i = 0; ok && i < 4; ++i) ok = number(w[i], d);
        if (ok && w.size() == 5) ok = count(w[4], n);
        if (!ok) return "drag wants X1 Y1 X2 Y2 [MS]";
    } else if (c.name == "tap-text") {
        if (c.rest.empty()) return "tap-text wants TEXT";
    } else if (c.name == "tap-id") {
        if (w.size() != 1 && w.size() != 2) return "tap-id wants ID [GROUP]";
    } else if (c.name == "key") {
        if (w.size() != 1) return "key wants a key name (back)";
    } else if (c.name == "alert-button") {
        if (w.size() != 1 || !count(w[0], n) || n < 1) return "alert-button wants N (1, 2, ...)";
    } else if (c.name == "shot") {
        if (c.rest.empty()) return "shot wants FILE.png";
    } else if (c.name == "dump") {
        if (c.rest.empty()) return "dump wants FILE.json";
    } else if (c.name == "quit") {
        if (w.size() > 1 || (w.size() == 1 && !count(w[0], n))) return "quit wants [CODE]";
    }
    return {};
}

// Whether a group of that name lies on the path ("/"-separated group names).
bool inGroup(const std::string& path, const std::string& group) {
    // Compares whole names between slashes: "menu" is found in "scenes/menu" but not in
    // "scenes/menubar".
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        if (path.compare(at, end - at, group) == 0) return true;
        at = end + 1;
    }
    return false;
}

// tap-text and tap-id: a tap on the centre of what can be seen of it.
void tapVisiblePart(const Shown& shown) {
    // A button from -50 to 50, cut off at 0, is tapped at 25 rather than on its edge at 0. Only
    // the copied bounds are used, since the object may be gone after the step.
    const Bounds& v = shown.visiblePart;
    Point p{v.x + v.width / 2, v.y + v.height / 2};
    touch(TouchPhase::began, p);
    // A frame passes between press and release, so the app can react to the press first.
    stepTo(nextFrameAfter(nowMs()));
    touch(TouchPhase::ended, p);
    flush();
}

// Runs a built-in line; empty when it went well.
std::string run(const Command& c) {
    // Expects a line that check accepted. A returned message ends the script with the script error
    // code.
    const auto& w = c.words;
    if (c.name == "wait") {
        advance(std::stoll(w[0]));
    } else if (c.name == "wait-real") {
        // The virtual clock keeps pace with the real one, so a server whose clock runs in real
        // time moves on as much as the app's.
        const Millis start = nowMs(), end = start + std::stoll(w[0]);
        const auto realStart = Clock::now();
        flush();
        while (nowMs() < end && !detail::quitRequested()) {
            stepTo(std::min(end, nextFrameAfter(nowMs())));
            // Measured from the start of the command rather than from the last step, so small
            // oversleeps do not add up.
            std::this_thread::sleep_until(realStart + std::chrono::milliseconds(nowMs() - start));
        }
    } else if (c.name == "pause" || c.name == "resume") {
        guarded([&] { loop::dispatchAppPhase(c.name == "pause" ? AppPhase::paused : AppPhase::resumed); });
        flush();
    } else if (c.name == "wait-idle") {
        Millis max = w.empty() ? defaultIdleWait : std::stoll(w[0]);
        Millis end = nowMs() + max;
        // Work due now runs before the first idle test, since it may make the app busy.
        flush();
        while (!isIdle() && nowMs() < end && !detail::quitRequested())
            stepTo(std::min(end, nextFrameAfter(nowMs())));
        if (!isIdle() && !detail::quitRequested())
            std::fprintf(stderr, "script:%d: note: still busy after %lld ms\n", c.line,
                         static_cast<long long>(max));
    } else if (c.name == "tap") {
        Point p{std::stod(w[0]), std::stod(w[1])};
        touch(TouchPhase::began, p);
        stepTo(nextFrameAfter(nowMs()));
        touch(TouchPhase::ended, p);
        flush();
    } else if (c.name == "drag") {
        Point a{std::stod(w[0]), std::stod(w[1])}, b{std::stod(w[2]), std::stod(w[3])};
        Millis time = w.size() == 5 ? std::stoll(w[4]) : defaultDragTime;
        Millis start = nowMs(), end = start + time;
        touch(TouchPhase::began, a);
        while (nowMs() < end && !detail::quitRequested()) {
            // The last step is cut to end, so f reaches exactly 1. A 300 ms drag from x 100 to 200
            // begun at 1000 first steps to 1017, where f is 17/300 and x about 105.7.
            stepTo(std::min(end, nextFrameAfter(nowMs())));
            double f = time > 0 ? double(nowMs() - start) / double(time) : 1.0;
            touch(TouchPhase::moved, {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f});
        }
        // Without a duration the loop never runs, so the single move to the end point is sent
        // here.
        if (time == 0) touch(TouchPhase::moved, b);
        touch(TouchPhase::ended, b);
        flush();
    } else if (c.name == "tap-text") {
        std::string wanted = unescape(c.rest);
        // This may change the tree, so the list is taken afterwards: its object pointers last only
        // until the next change.
        guarded([] { buildRowsForInspection(stage()); });
        auto shown = shownObjects();
        // The list runs back to front, so searching from the end taps the frontmost match.
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            if (it->object->kind() != Kind::text || !it->onScreen) continue;
            // The whole text must be equal; a part of it does not match.
            if (static_cast<const Text*>(it->object)->text != wanted) continue;
            tapVisiblePart(*it);
            return {};
        }
        return "tap-text: no text \"" + c.rest + "\" on screen";
    } else if (c.name == "tap-id") {
        guarded([] { buildRowsForInspection(stage()); });
        auto shown = shownObjects();
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            // Every leaf inside a button carries its id, so the frontmost visible and touchable
            // one stands for the button.
            if (it->id != w[0] || !it->onScreen || !it->touchable) continue;
            if (w.size() == 2 && !inGroup(it->path, w[1])) continue;
            tapVisiblePart(*it);
            return {};
        }
        return "tap-id: nothing of \"" + c.rest + "\" on screen responds";
    } else if (c.name == "key") {
        guarded([&] { loop::dispatchKey({w[0], "down"}); });
        flush();
        guarded([&] { loop::dispatchKey({w[0], "up"}); });
        flush();
    } else if (c.name == "alert-button") {
        int n = static_cast<int>(std::stoll(w[0]));
        if (!alertShowing()) return "alert-button: no alert is showing";
        bool pressed = false;
        guarded([&] { pressed = pressAlertButton(n); });
        if (!pressed) return "alert-button: the alert has no button " + w[0];
        flush();
    } else if (c.name == "shot") {
        // Uses the rest of the line rather than its first word, so a file name may contain spaces.
        if (!ensureParent(c.rest) || !hs().platform->saveScreenPng(c.rest))
            return "shot: cannot write " + c.rest;
    } else if (c.name == "dump") {
        std::ofstream out;
        if (ensureParent(c.rest)) out.open(c.rest, std::ios::binary | std::ios::trunc);
        if (!out) return "dump: cannot write " + c.rest;
        guarded([] { buildRowsForInspection(stage()); });
        out << dumpJson() << '\n';
        // Flushing here brings out write errors, such as a full disk, while they can still be
        // reported.
        if (!out.flush()) return "dump: cannot write " + c.rest;
    } else if (c.name == "quit") {
        // Only asks for the end; runScript sees the request before the next line and returns the
        // code.
        quit(w.empty() ? 0 : static_cast<int>(std::stoll(w[0])));
    }
    return {};
}

}  // namespace

// Empty names, built-in names and empty handlers are ignored without a message. Registering a name
// again replaces its handler.
void addCommand(const std::string& name, CommandHandler handler) {
    if (name.empty() || isBuiltIn(name) || !handler) return;
    hs().commands[name] = std::move(handler);
}

bool hasCommand(const std::string& name) { return isBuiltIn(name) || hs().commands.count(name) > 0; }

void setNetworkProbe(std::function<bool()> probe) { hs().networkProbe = std::move(probe); }

// A negative time counts as 0 and still runs what is due. From 0, advancing by 40 steps to 17, 34
// and then 40, off the frame grid.
void advance(Millis ms) {
    Millis end = nowMs() + std::max<Millis>(0, ms);
    flush();
    while (nowMs() < end && !detail::quitRequested()) stepTo(std::min(end, nextFrameAfter(nowMs())));
}

std::optional<std::string> readScriptFile(const std::string& file, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // The type is checked before the file is opened, because opening a FIFO can block. status
    // follows links, so a link is judged by its target.
    if (std::filesystem::is_directory(status)) {
        error = file + " is a folder, not a script";
        return std::nullopt;
    }
    if (!std::filesystem::exists(status)) {
        error = "cannot read " + file;
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = file + " is not a regular file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return std::nullopt;
    }
    // Read up to one byte past the limit: a file that grew since the check is caught too. In
    // pieces, so a short script costs its own size rather than the limit's.
    std::string text;
    // The loop goes by gcount rather than the stream state, since the last, shorter piece arrives
    // together with the end-of-file failure.
    char piece[16 * 1024];
    while (text.size() <= maxScriptBytes && in.read(piece, sizeof piece).gcount() > 0)
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    // Reaching the end sets only the eof and fail bits, so bad means a real read error.
    if (in.bad()) {
        error = "cannot read " + file;
        return std::nullopt;
    }
    if (text.size() > maxScriptBytes) {
        error = file + " is larger than 1 MiB, not a script";
        return std::nullopt;
    }
    return text;
}

int runScript(const std::string& script, platform::Platform& platform) {
    HarnessState& s = hs();
    s.platform = &platform;
    s.lastStep = Clock::now();
    struct Reset {
        // Clears the pointer on every way out, including the early returns for script errors.
        ~Reset() { hs().platform = nullptr; }
    } reset;

    std::istringstream in(script);
    std::vector<Command> lines;
    std::string text;
    // Blank and comment lines are counted too, so reported numbers match the script as written.
    for (int number = 1; std::getline(in, text); ++number) {
        std::string t = trim(text);
        if (t.empty() || t[0] == '#') continue;
        Command c;
        c.line = number;
        auto space = t.find_first_of(" \t");
        c.name = t.substr(0, space);
        c.rest = space == std::string::npos ? "" : trim(t.substr(space));
        c.words = splitWords(c.rest);
        lines.push_back(std::move(c));
    }

    // The app starts first, so that commands it registers are known when the script is checked.
    flush();
    // Every line is checked before the first one runs, so a mistake at the end stops the script
    // before it has any effect. Registered commands get only the name check and must test their
    // own words.
    for (const Command& c : lines) {
        std::string error = !hasCommand(c.name) ? "unknown command " + c.name
                            : isBuiltIn(c.name) ? check(c)
                                                : "";
        if (!error.empty()) {
            std::fprintf(stderr, "script:%d: %s\n", c.line, error.c_str());
            return scriptErrorCode;
        }
    }
    for (const Command& c : lines) {
        if (detail::quitRequested()) break;
        std::string error;
        if (isBuiltIn(c.name)) {
            error = run(c);
        } else {
            // A copy keeps the running function alive if the handler registers its own name again.
            CommandHandler handler = s.commands[c.name];
            try {
                error = handler(c);
            } catch (const std::exception& e) {
                error = std::string("failed: ") + e.what();
            }
            flush();
        }
        if (!error.empty()) {
            std::fprintf(stderr, "script:%d: %s\n", c.line, error.c_str());
            return scriptErrorCode;
        }
    }
    return detail::quitRequested() ? detail::quitCode() : 0;
}

}  // namespace engine::harness

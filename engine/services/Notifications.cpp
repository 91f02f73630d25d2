/*
 * Keeps a list of timed alerts in memory and in a JSON file, and shows each one once its UTC time
 * has come while the app runs. Calls that need the schedule go through load, which reads the file
 * once and arms a timer; the timer runs check, which takes due entries out of the list and hands
 * them to deliver. A newly set schedule is saved and the timer armed again. present goes straight
 * to deliver and touches neither list nor file. All of it shares the one State.
 */
#include "engine/services/Notifications.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Run.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Commands.h"
#include "engine/services/Device.h"
#include "engine/services/SystemNotifier.h"


namespace engine::notifications {
namespace {

constexpr const char* scheduleFileName = "notifications.json";
// Due notifications wait at most this long; the check doesn't keep the app from being idle.
constexpr Millis checkPeriodMs = 1000;

struct State {
    bool loaded = false;
    std::vector<Scheduled> items;
    // The file holds what items hold, apart from entries already due, which every start drops
    // unseen: so a delivery needs no write, and neither does a schedule set to what it was.
    bool fileInStep = false;
    std::vector<Scheduled> shown;  // this run's, in the order they were shown
    TimerId checkTimer = 0;
    std::optional<bool> desktop;
};

State& state() {
    static State s;
    return s;
}

// A choice made through setDesktopDelivery wins, even when it is false; the host's default counts
// only while none is set.
bool desktopWanted() {
    State& s = state();
    if (s.desktop) return *s.desktop;
    return system::shownByDefault();
}

std::string schedulePath() { return resolveImagePath(scheduleFileName, Source::documents); }

// Formats in UTC whatever the local zone: 0 gives 1970-01-01T00:00:00Z.
std::string isoUtc(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// The "time" text is for human readers: fromJson takes the time from utcEpochSeconds alone.
nlohmann::json toJson(const std::vector<Scheduled>& items) {
    nlohmann::json list = nlohmann::json::array();
    for (const Scheduled& n : items)
        list.push_back({{"time", isoUtc(n.utcEpochSeconds)},
                        {"utcEpochSeconds", n.utcEpochSeconds},
                        {"alert", n.alert},
                        {"badge", n.badge}});
    return nlohmann::json{{"notifications", list}};
}

// Tolerates foreign content: an entry without an integer time is skipped, while a missing or
// mistyped alert or badge keeps its default of "" or 0.
std::vector<Scheduled> fromJson(const nlohmann::json& doc) {
    std::vector<Scheduled> items;
    if (!doc.is_object() || !doc.contains("notifications") || !doc["notifications"].is_array()) return items;
    for (const auto& n : doc["notifications"]) {
        if (!n.is_object() || !n.contains("utcEpochSeconds") || !n["utcEpochSeconds"].is_number_integer())
            continue;
        Scheduled s;
        s.utcEpochSeconds = n["utcEpochSeconds"].get<std::int64_t>();
        if (n.contains("alert") && n["alert"].is_string()) s.alert = n["alert"].get<std::string>();
        if (n.contains("badge") && n["badge"].is_number_integer()) s.badge = n["badge"].get<int>();
        items.push_back(std::move(s));
    }
    return items;
}

// Written next to the old file and renamed over it, so a crash mid-write never loses the schedule.
bool writeJson(const std::string& path, const nlohmann::json& doc) {
    std::string temp = path + ".tmp";
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << doc.dump(2) << '\n';
        // Closing flushes the buffer, so a write error shows in the stream's state before it is
        // tested below.
        out.close();
        // A full disk leaves no half-written file behind.
        if (!out) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

void save() {
    State& s = state();
    s.fileInStep = writeJson(schedulePath(), toJson(s.items));
    if (!s.fileInStep) log("Notifications: cannot write " + std::string(scheduleFileName));
}

std::int64_t nowSeconds() { return utcNowMs() / 1000; }
// Wall time less the engine clock's reading: 1700000005000 ms and 5000 ms give second 1700000000.
std::int64_t runStartSeconds() { return (utcNowMs() - nowMs()) / 1000; }

void check();

void arm() {
    State& s = state();
    // The old timer goes first, so repeated calls never leave two running; with an empty schedule
    // none is left at all.
    if (s.checkTimer) cancelTimer(s.checkTimer);
    s.checkTimer = 0;
    if (!s.items.empty())
        s.checkTimer = timerAfter(
            checkPeriodMs, [](int) { check(); }, 0);
}

void load() {
    State& s = state();
    if (s.loaded) return;
    // Without a file, or with an unreadable one, fileInStep stays false, so the next scheduling
    // call writes the file even if the list is still empty.
    s.loaded = true;
    s.items.clear();
    std::ifstream in(schedulePath(), std::ios::binary);
    if (in) {
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded()) {
            log("Notifications: unreadable " + std::string(scheduleFileName) + ", starting empty");
        } else {
            s.items = fromJson(doc);
            s.fileInStep = true;
        }
    }
    // Those that fell due while the app wasn't running are past; showing them now would be stale.
    std::int64_t start = runStartSeconds();
    // Strictly earlier than the start: with a start of 1000, 999 is dropped, while 1000 stays and
    // is delivered by a check.
    auto missed = std::remove_if(s.items.begin(), s.items.end(),
                                 [start](const Scheduled& n) { return n.utcEpochSeconds < start; });
    if (missed != s.items.end()) {
        s.items.erase(missed, s.items.end());
        save();
    }
    arm();
}

void deliver(const Scheduled& n) {
    state().shown.push_back(n);
    std::string line = n.alert;
    std::replace(line.begin(), line.end(), '\n', ' ');
    log("Notification: " + line);
    if (desktopWanted()) {
        // The first line becomes the summary and the rest the body: "Goal\n2-1" is shown as "Goal"
        // over "2-1". Without a line break the whole alert is the summary and the body is empty.
        std::size_t nl = n.alert.find('\n');
        system::show(n.alert.substr(0, nl), nl == std::string::npos ? std::string() : n.alert.substr(nl + 1));
    }
    if (n.badge > 0) device::setBadge(n.badge);
}

void check() {
    State& s = state();
    std::int64_t now = nowSeconds();
    std::vector<Scheduled> due;
    std::vector<Scheduled> later;
    // Splits the list while keeping its order, so pending still answers in scheduling order.
    for (Scheduled& n : s.items) (n.utcEpochSeconds <= now ? due : later).push_back(std::move(n));
    s.items = std::move(later);
    if (due.empty()) return;
    // Nothing is left to wait for, so arm only cancels the timer here. The list is already updated
    // before any delivery starts.
    if (s.items.empty()) arm();
    // Entries can fall due together between two checks; they go out by time, and equal times keep
    // their scheduling order.
    std::stable_sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
        return a.utcEpochSeconds < b.utcEpochSeconds;
    });
    for (const Scheduled& n : due) deliver(n);
}

std::string runHarnessLine(const harness::Command& c) {
    // The returned text is the error; an empty one means the dump was written. A failure to create
    // the directories surfaces as the failed write.
    if (c.rest.empty()) return "notifications wants FILE.json";
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(c.rest).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!dumpSchedule(c.rest)) return "notifications: cannot write " + c.rest;
    return {};
}

const harness::CommandRegistration notificationsLine("notifications", runHarnessLine);

// A host that must ask the user before it shows notifications asks when there are some to show.
void askLeaveFor(const std::vector<Scheduled>& items) {
    if (!items.empty() && desktopWanted()) system::scheduled();
}

}  // namespace

void start() { load(); }

void schedule(std::int64_t utcEpochSeconds, const std::string& alert, int badge) {
    scheduleAll({Scheduled{utcEpochSeconds, alert, badge}});
}

void scheduleAll(const std::vector<Scheduled>& items) {
    load();
    State& s = state();
    askLeaveFor(items);
    // Adding nothing is skipped only while the file matches; otherwise this call writes it. Added
    // entries are appended without looking for duplicates.
    if (items.empty() && s.fileInStep) return;
    s.items.insert(s.items.end(), items.begin(), items.end());
    save();
    arm();
}

void cancelAll() { replaceAll({}); }

void replaceAll(const std::vector<Scheduled>& items) {
    load();
    State& s = state();
    // Asked before the comparison below, so setting an unchanged schedule still gives the host its
    // chance to ask.
    askLeaveFor(items);
    // The comparison respects order, so the same entries in another order count as a change and
    // are written.
    if (items == s.items && s.fileInStep) return;
    s.items = items;
    save();
    arm();
}

std::vector<Scheduled> pending() {
    load();
    return state().items;
}

void checkNow() {
    load();
    check();
}

void requestTypes(const std::vector<std::string>& types) {
    std::string line = "Notification types: ";
    for (std::size_t i = 0; i < types.size(); ++i) line += (i ? ", " : "") + types[i];
    log(line);
}

void present(const std::string& alert, int badge) { deliver({nowSeconds(), alert, badge}); }

std::vector<Scheduled> shown() { return state().shown; }

bool dumpSchedule(const std::string& path) {
    // pending loads the schedule if need be; toJson wraps its list in an object, hence the lookup
    // that unwraps the shown ones.
    nlohmann::json doc = toJson(pending());
    doc["shown"] = toJson(state().shown)["notifications"];
    return writeJson(path, doc);
}

void setDesktopDelivery(std::optional<bool> enabled) { state().desktop = enabled; }

void reset() {
    State& s = state();
    // The timer must be cancelled while its id is still known, since the assignment below wipes it
    // along with the shown list and the desktop choice.
    if (s.checkTimer) cancelTimer(s.checkTimer);
    s = State{};
}

}  // namespace engine::notifications

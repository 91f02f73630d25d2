#include "engine/services/Notifications.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/core/Run.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Commands.h"
#include "engine/services/Device.h"

#ifdef GOLMUNDO_HAVE_LIBNOTIFY
#include <dlfcn.h>
#include <libnotify/notify.h>
#endif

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

#ifdef GOLMUNDO_HAVE_LIBNOTIFY
// libnotify and what it brings (GObject, GIO, the picture loaders) cost start-up time and memory
// that only a due notification needs, so the library is opened when the first one is shown. It
// stays loaded: GLib's libraries cannot be unloaded.
struct Libnotify {
    decltype(&notify_init) init = nullptr;
    decltype(&notify_uninit) uninit = nullptr;
    decltype(&notify_notification_new) create = nullptr;
    decltype(&notify_notification_show) show = nullptr;
    decltype(&g_object_unref) unref = nullptr;
    decltype(&g_error_free) freeError = nullptr;

    bool open() {
        void* lib = dlopen(GOLMUNDO_LIBNOTIFY_SONAME, RTLD_NOW | RTLD_LOCAL);
        const bool found = lib && take(lib, "notify_init", init) && take(lib, "notify_uninit", uninit) &&
                           take(lib, "notify_notification_new", create) &&
                           take(lib, "notify_notification_show", show) && take(lib, "g_object_unref", unref) &&
                           take(lib, "g_error_free", freeError);
        if (!found) {
            const char* why = dlerror();
            log(std::string("notifications: no desktop notifications: ") + (why ? why : "a function is missing"));
        }
        return found;
    }

  private:
    template <typename F>
    static bool take(void* lib, const char* name, F& into) {
        into = reinterpret_cast<F>(dlsym(lib, name));
        return into != nullptr;
    }
};
#endif

// libnotify talks D-Bus synchronously, so it gets a thread of its own and the frame never waits.
class DesktopNotifier {
  public:
    static DesktopNotifier& instance() {
        static DesktopNotifier n;
        return n;
    }
    void show(std::string summary, std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.emplace_back(std::move(summary), std::move(body));
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
        wake_.notify_one();
    }
    ~DesktopNotifier() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        if (worker_.joinable()) worker_.join();
    }

  private:
    DesktopNotifier() = default;
    void run() {
#ifdef GOLMUNDO_HAVE_LIBNOTIFY
        Libnotify lib;
        bool ready = lib.open() && lib.init(program_invocation_short_name);
#endif
        while (true) {
            std::pair<std::string, std::string> item;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
                if (stop_) break;
                item = std::move(queue_.front());
                queue_.pop_front();
            }
#ifdef GOLMUNDO_HAVE_LIBNOTIFY
            if (!ready) continue;  // no notification daemon: the log line is all there is
            NotifyNotification* n = lib.create(item.first.c_str(), item.second.c_str(), nullptr);
            GError* error = nullptr;
            lib.show(n, &error);
            if (error) lib.freeError(error);
            lib.unref(n);
#endif
        }
#ifdef GOLMUNDO_HAVE_LIBNOTIFY
        if (ready) lib.uninit();
#endif
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<std::string, std::string>> queue_;
    bool stop_ = false;
    std::thread worker_;
};

bool sessionBusPresent() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

bool desktopWanted() {
    State& s = state();
    if (s.desktop) return *s.desktop;
#ifdef GOLMUNDO_HAVE_LIBNOTIFY
    return !runOptions().headless && sessionBusPresent();
#else
    return false;
#endif
}

std::string schedulePath() { return resolveImagePath(scheduleFileName, Source::documents); }

std::string isoUtc(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

nlohmann::json toJson(const std::vector<Scheduled>& items) {
    nlohmann::json list = nlohmann::json::array();
    for (const Scheduled& n : items)
        list.push_back({{"time", isoUtc(n.utcEpochSeconds)},
                        {"utcEpochSeconds", n.utcEpochSeconds},
                        {"alert", n.alert},
                        {"badge", n.badge}});
    return nlohmann::json{{"notifications", list}};
}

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
std::int64_t runStartSeconds() { return (utcNowMs() - nowMs()) / 1000; }

void check();

void arm() {
    State& s = state();
    if (s.checkTimer) cancelTimer(s.checkTimer);
    s.checkTimer = 0;
    if (!s.items.empty())
        s.checkTimer = timerAfter(
            checkPeriodMs, [](int) { check(); }, 0);
}

void load() {
    State& s = state();
    if (s.loaded) return;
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
        std::size_t nl = n.alert.find('\n');
        DesktopNotifier::instance().show(n.alert.substr(0, nl),
                                         nl == std::string::npos ? std::string() : n.alert.substr(nl + 1));
    }
    if (n.badge > 0) device::setBadge(n.badge);
}

void check() {
    State& s = state();
    std::int64_t now = nowSeconds();
    std::vector<Scheduled> due;
    std::vector<Scheduled> later;
    for (Scheduled& n : s.items) (n.utcEpochSeconds <= now ? due : later).push_back(std::move(n));
    s.items = std::move(later);
    if (due.empty()) return;
    if (s.items.empty()) arm();
    std::stable_sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
        return a.utcEpochSeconds < b.utcEpochSeconds;
    });
    for (const Scheduled& n : due) deliver(n);
}

std::string runHarnessLine(const harness::Command& c) {
    if (c.rest.empty()) return "notifications wants FILE.json";
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(c.rest).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!dumpSchedule(c.rest)) return "notifications: cannot write " + c.rest;
    return {};
}

const harness::CommandRegistration notificationsLine("notifications", runHarnessLine);

}  // namespace

void start() { load(); }

void schedule(std::int64_t utcEpochSeconds, const std::string& alert, int badge) {
    scheduleAll({Scheduled{utcEpochSeconds, alert, badge}});
}

void scheduleAll(const std::vector<Scheduled>& items) {
    load();
    State& s = state();
    if (items.empty() && s.fileInStep) return;
    s.items.insert(s.items.end(), items.begin(), items.end());
    save();
    arm();
}

void cancelAll() { replaceAll({}); }

void replaceAll(const std::vector<Scheduled>& items) {
    load();
    State& s = state();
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
    nlohmann::json doc = toJson(pending());
    doc["shown"] = toJson(state().shown)["notifications"];
    return writeJson(path, doc);
}

void setDesktopDelivery(std::optional<bool> enabled) { state().desktop = enabled; }

void reset() {
    State& s = state();
    if (s.checkTimer) cancelTimer(s.checkTimer);
    s = State{};
}

}  // namespace engine::notifications

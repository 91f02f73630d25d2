// Due notifications on a desktop: libnotify over D-Bus, off the event thread.
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/Run.h"
#include "engine/core/Log.h"
#include "engine/services/SystemNotifier.h"

#ifdef GOLMUNDO_HAVE_LIBNOTIFY
#include <dlfcn.h>
#include <libnotify/notify.h>
#endif

namespace engine::notifications::system {
namespace {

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

}  // namespace

bool shownByDefault() {
#ifdef GOLMUNDO_HAVE_LIBNOTIFY
    return !runOptions().headless && sessionBusPresent();
#else
    return false;
#endif
}

void show(const std::string& summary, const std::string& body) { DesktopNotifier::instance().show(summary, body); }

void scheduled() {}

}  // namespace engine::notifications::system

// Due notifications in a page: the browser's notifications, shown through the page's service
// worker where there is one (phones' browsers show them only that way).
#include <emscripten.h>

#include "engine/core/Run.h"
#include "engine/services/SystemNotifier.h"

namespace engine::notifications::system {
namespace {

EM_JS(int, pageHasNotifications, (), { return typeof Notification === "function" ? 1 : 0; });

// Both texts are turned into JavaScript strings at once, before any promise runs, so the pointers
// from show's c_str() need to last only for this call.
EM_JS(void, pageShow, (const char* summary, const char* body), {
    const title = UTF8ToString(summary);
    const options = {body : UTF8ToString(body), icon : "icons/icon-192.png"};
    if (typeof Notification !== "function" || Notification.permission !== "granted") return;
    const direct = () => {
        try {
            // Some phones' browsers have the constructor but throw when a page calls it, hence the
            // try; the failure ends as a console warning.
            new Notification(title, options);
        } catch (e) {
            console.warn("notification not shown: " + e);
        }
    };
    if (navigator.serviceWorker && navigator.serviceWorker.controller) {
        // The ready promise may never settle on a page without a worker, so it is waited for only
        // when one already controls the page. If the worker refuses, direct is tried.
        navigator.serviceWorker.ready.then(r => r.showNotification(title, options)).catch(direct);
    } else {
        direct();
    }
});

EM_JS(void, pageAskLeave, (), {
    if (typeof Notification === "function" && Notification.permission === "default")
        Notification.requestPermission().catch(e => console.warn("notification permission: " + e));
});

}  // namespace

bool shownByDefault() { return !runOptions().headless && pageHasNotifications(); }

void show(const std::string& summary, const std::string& body) { pageShow(summary.c_str(), body.c_str()); }

void scheduled() {
    static bool asked = false;
    if (asked) return;
    // Set before asking, so a dismissed prompt is not repeated at the next scheduled notification
    // of this run.
    asked = true;
    pageAskLeave();
}

}  // namespace engine::notifications::system

#pragma once
// Device services: browser, mail form, share popup, badge, status bar, idle timer, system information.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine::device {

// Only http:, https: and mailto: addresses without spaces or control characters are opened; others
// log "Open URL refused: ...". Accepted ones log "Open URL: <url>" and go to the desktop's opener as
// one argument (no shell), unless the run is headless or has no display.
void openUrl(const std::string& url);
// Opens "mailto:<to>?subject=<subject>", both percent-encoded (the '@' stays), the same way; logs
// "Mail form: <mailto address>".
void showMailForm(const std::string& to, const std::string& subject);
std::string mailtoAddress(const std::string& to, const std::string& subject);

// The desktop has no share sheet: never available; showing one logs "Share popup: <service>" and
// reports "cancelled" on the event thread.
bool canShowSharePopup(const std::string& service);
void showSharePopup(const std::string& service, const std::string& message, const std::string& imageFile,
                    std::function<void(const std::string& result)> completion);  // "sent" | "cancelled"

// State only; each change logs "Badge: N", "Status bar: hidden|translucent|visible",
// "Idle timer: on|off". They start at 0, visible and on.
void setBadge(int number);
int badge();
enum class StatusBar { hidden, translucent, visible };
void setStatusBar(StatusBar mode);
StatusBar statusBar();
const char* statusBarName(StatusBar mode);
void setIdleTimer(bool enabled);
bool idleTimer();

std::string platformName();  // "android", "ios" or "desktop", from --platform
std::string model();         // "Android", "iPhone" or "desktop", by platform
// --locale, else LC_ALL, LC_MESSAGES or LANG ("es_CO.UTF-8" -> "es-CO"); "en" when none names a
// language ("C", "POSIX").
std::string uiLanguage();
// Offset from UTC in seconds in force at the given local date and time (system time-zone rules, TZ).
long utcOffsetAt(int year, int month, int day, int hour, int minute, int second);
// Offset in force at a UTC instant.
long utcOffsetAtUtc(std::int64_t utcEpochSeconds);
// Offset in force now, on the engine clock.
long utcOffsetNow();

// The program that opens addresses, and whether to run it (none: when not headless and DISPLAY or
// WAYLAND_DISPLAY is set). Tests point it at a stand-in.
struct Opener {
    std::string program = "xdg-open";
    std::optional<bool> enabled;
};
Opener& opener();

// Back to the starting state, without logging (tests).
void reset();

}  // namespace engine::device

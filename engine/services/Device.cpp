/*
 * Answers questions about the device and carries out small requests on it: opening addresses,
 * badge, status bar, idle timer, language, platform and time zone offsets. Settings live in one
 * process-wide state, and their setters do no more than store and log a changed value. Web and
 * mail addresses are logged first and then handed to the opener program if opening is switched on.
 * Platform and language come from the run options, the language falling back to the environment.
 */
#include "engine/services/Device.h"

#include <cstdlib>
#include <ctime>

#include "engine/core/Run.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/SystemOpener.h"
#include "engine/services/Url.h"

namespace engine::device {
namespace {

struct State {
    int badge = 0;
    StatusBar statusBar = StatusBar::visible;
    bool idleTimer = true;
    Opener opener;
};

State& state() {
    static State s;
    return s;
}

// Changes ASCII letters only, so the result doesn't depend on the C locale.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool openable(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    std::string l = lower(url);
    return (startsWith(l, "http://") && l.size() > 7) || (startsWith(l, "https://") && l.size() > 8) ||
           (startsWith(l, "mailto:") && l.size() > 7);
}

// Keeps a logged text on one line: "a\nb" becomes "a?b".
std::string printable(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

// A value set in the opener wins either way; the system is asked only while none is set.
bool useOpener() {
    const Opener& o = state().opener;
    if (o.enabled) return *o.enabled;
    return system::opensByDefault();
}

void spawnOpener(const std::string& address) { system::open(state().opener.program, address); }

// "es_CO.UTF-8" -> "es-CO"; empty for "C", "POSIX" and the like.
std::string languageTag(std::string locale) {
    // Without a dot or @, find_first_of gives npos and substr keeps the whole name. "C.UTF-8" is
    // cut to "C" and so counts as no language.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return {};
    for (char& c : locale)
        if (c == '_') c = '-';
    return locale;
}

}  // namespace

void openUrl(const std::string& url) {
    if (!openable(url)) {
        log("Open URL refused: " + printable(url));
        return;
    }
    // Logged as it stands, since openable has already ruled out control characters.
    log("Open URL: " + url);
    if (useOpener()) spawnOpener(url);
}

std::string mailtoAddress(const std::string& to, const std::string& subject) {
    // Split at the last @ so that this one stays literal while both sides are encoded; an earlier
    // @ belongs to the local part.
    std::size_t at = to.rfind('@');
    std::string address =
        at == std::string::npos ? percentEncode(to) : percentEncode(to.substr(0, at)) + "@" + percentEncode(to.substr(at + 1));
    std::string out = "mailto:" + address;
    if (!subject.empty()) out += "?subject=" + percentEncode(subject);
    return out;
}

void showMailForm(const std::string& to, const std::string& subject) {
    std::string address = mailtoAddress(to, subject);
    log("Mail form: " + address);
    if (useOpener()) spawnOpener(address);
}

bool canShowSharePopup(const std::string&) { return false; }

void showSharePopup(const std::string& service, const std::string&, const std::string&,
                    std::function<void(const std::string& result)> completion) {
    log("Share popup: " + printable(service));
    // The completion is posted, not called from here, so the caller has returned before it hears
    // "cancelled". An empty completion is allowed.
    post([completion = std::move(completion)] {
        if (completion) completion("cancelled");
    });
}

void setBadge(int number) {
    State& s = state();
    if (s.badge == number) return;
    s.badge = number;
    log("Badge: " + std::to_string(number));
}

int badge() { return state().badge; }

const char* statusBarName(StatusBar mode) {
    switch (mode) {
        case StatusBar::hidden:
            return "hidden";
        case StatusBar::translucent:
            return "translucent";
        case StatusBar::visible:
            return "visible";
    }
    // Reached only by a value outside the enumerators.
    return "visible";
}

void setStatusBar(StatusBar mode) {
    State& s = state();
    if (s.statusBar == mode) return;
    s.statusBar = mode;
    log(std::string("Status bar: ") + statusBarName(mode));
}

StatusBar statusBar() { return state().statusBar; }

void setIdleTimer(bool enabled) {
    State& s = state();
    if (s.idleTimer == enabled) return;
    s.idleTimer = enabled;
    log(std::string("Idle timer: ") + (enabled ? "on" : "off"));
}

bool idleTimer() { return state().idleTimer; }

// Any platform option other than these two, in whatever case, counts as "desktop"; model() relies
// on that.
std::string platformName() {
    std::string p = lower(runOptions().platform);
    return p == "android" || p == "ios" ? p : "desktop";
}

std::string model() {
    std::string p = platformName();
    if (p == "android") return "Android";
    if (p == "ios") return "iPhone";
    return "desktop";
}

std::string uiLanguage() {
    // An option that yields no tag, such as "C", falls through to the environment. There a set
    // variable ends the search: LC_ALL=C with LANG=es_CO.UTF-8 gives "en".
    if (std::string tag = languageTag(runOptions().locale); !tag.empty()) return tag;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        // The first one set decides, as it does for the C library.
        std::string tag = languageTag(value);
        return tag.empty() ? "en" : tag;
    }
    return "en";
}

// Takes local wall-clock time and returns seconds east of UTC, for example -18000 at UTC-5.
long utcOffsetAt(int year, int month, int day, int hour, int minute, int second) {
    tzset();
    std::tm tm{};
    // tm counts years from 1900 and months from 0: March 2024 is 124 and 2.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;  // let the zone's rules say whether summer time applies
    // Called for its side effect: it fills in tm_gmtoff.
    std::mktime(&tm);
    return tm.tm_gmtoff;
}

long utcOffsetAtUtc(std::int64_t utcEpochSeconds) {
    // localtime_r, unlike localtime, need not read the TZ setting itself.
    tzset();
    std::time_t t = static_cast<std::time_t>(utcEpochSeconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    return tm.tm_gmtoff;
}

long utcOffsetNow() { return utcOffsetAtUtc(utcNowMs() / 1000); }

Opener& opener() { return state().opener; }

// Assigns in place, so references handed out by opener() stay valid and see the defaults.
void reset() { state() = State{}; }

}  // namespace engine::device

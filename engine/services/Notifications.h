#pragma once
// Local notifications: scheduled at a UTC time, kept in the documents directory, delivered while running.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::notifications {

struct Scheduled {
    std::int64_t utcEpochSeconds = 0;
    std::string alert;
    int badge = 0;
    bool operator==(const Scheduled&) const = default;
};

// The schedule lives in "notifications.json" of the documents directory. Every call below reads it
// on first use; start() only does that early, so what an earlier run scheduled is delivered too.
// Entries that fell due before this run started are dropped unseen. The file is written only when
// the schedule changes: a delivery leaves it as it is (the next start drops what fell due).
void start();

// A due notification (checked about once a second on the engine clock) leaves the schedule, is
// written to the log as "Notification: <alert>" (line breaks as spaces), shown on the desktop when a
// session bus is there, and sets the app badge to its badge number when that is above 0. A time
// already past is delivered at the next check.
void schedule(std::int64_t utcEpochSeconds, const std::string& alert, int badge);
// Several at once with one write of the schedule file.
void scheduleAll(const std::vector<Scheduled>& items);
void cancelAll();
// cancelAll, then scheduleAll(items), with one write of the file, or none when they are what is
// scheduled already.
void replaceAll(const std::vector<Scheduled>& items);
// In the order they were scheduled.
std::vector<Scheduled> pending();
// Shows one at once, as a due one is shown (log line, desktop, badge), without touching the
// schedule: news of the moment (a goal).
void present(const std::string& alert, int badge);
// What this run has shown, scheduled or presented, in that order; the time is when it was shown.
std::vector<Scheduled> shown();

// The kinds of alert the app asks the system for (on a phone: "badge", "sound", "alert"). Logs
// "Notification types: badge, sound, alert"; the desktop delivers every kind it has.
void requestTypes(const std::vector<std::string>& types);
// Delivers what is due now instead of at the next check.
void checkNow();
// Writes the schedule as {"notifications": [{"time": ISO-8601 UTC, "utcEpochSeconds", "alert",
// "badge"}]}, the format of the schedule file, with "shown" beside it listing shown() in the same
// form (the harness line "notifications FILE.json").
bool dumpSchedule(const std::string& path);
// Forces desktop notifications on or off; none restores the default (on unless headless or no bus).
void setDesktopDelivery(std::optional<bool> enabled);
// Forgets the run state; the file is read again at next use (tests; before loop::reset).
void reset();

}  // namespace engine::notifications

#pragma once
// Instants, tournament days and the match clock of the demo feed.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace feed {

using Instant = std::chrono::sys_seconds;
using Day = std::chrono::sys_days;

// "YYYY-MM-DDTHH:MM:SSZ", the only form the feed uses for kick-offs.
std::optional<Instant> parseInstant(std::string_view text);
std::string formatInstant(Instant instant);

// "YYYY-MM-DD".
std::optional<Day> parseDay(std::string_view text);
std::string formatDay(Day day);

// The squads carry their date as "DD Month YYYY" with English month names.
std::optional<Day> parseLongDay(std::string_view text);
std::string formatLongDay(Day day);

Day dayOf(Instant instant);

// One event value: side marker, minute and the rest ("L-45+2' Name (P)").
struct EventValue {
    bool home = false;
    std::string minuteText;  // "45+2"
    int minute = 0;          // 45
    int added = 0;           // 2
    std::string rest;        // "Name (P)"
};
std::optional<EventValue> parseEventValue(std::string_view text);

// Seconds after kick-off at which an event of that minute has happened, on the
// clock the app runs: 45 minutes, a 15-minute break counted as 18, 45 minutes,
// then extra time with its own breaks.
int eventSecond(int minute, int added);

// A match that went to extra time has events after the 90th minute.
constexpr int kRegulationLength = 2 * 3600;
constexpr int kExtraTimeLength = 2 * 3600 + 40 * 60;
constexpr int kRegulationEnd = 6660;  // the app's clock leaves 90+3' here
constexpr int kExtraTimeEnd = 8940;
constexpr int kShootOutStart = 120;   // seconds after play ends
constexpr int kShootOutKickGap = 30;

}  // namespace feed

/*
 * Turns the feed's texts for instants, days and match events into chrono values and numbers and
 * back, and places an event minute on the match clock. The parsers check the shape of a text
 * first, read its numbers through digits and let makeDay refuse dates the calendar lacks; a text
 * that fails gives nullopt. The functions share no state and can be called in any order.
 */
#include "tools/feed/Timeline.h"

#include <array>
#include <cstdio>

namespace feed {
namespace {

// Signs and spaces are refused. out is written only on success, so callers chain these with || and
// may use their variables only once the whole chain has passed.
bool digits(std::string_view text, size_t from, size_t count, int& out) {
    if (from + count > text.size()) return false;
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

// ok() turns down days such as 31 April or month 0, which the digit checks alone let through.
std::optional<Day> makeDay(int y, int m, int d) {
    std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{unsigned(m)},
                                    std::chrono::day{unsigned(d)}};
    if (!ymd.ok()) return std::nullopt;
    return Day{ymd};
}

constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

}  // namespace

std::optional<Instant> parseInstant(std::string_view text) {
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    int y, mo, d, h, mi, s;
    if (!digits(text, 0, 4, y) || !digits(text, 5, 2, mo) || !digits(text, 8, 2, d) ||
        !digits(text, 11, 2, h) || !digits(text, 14, 2, mi) || !digits(text, 17, 2, s))
        return std::nullopt;
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    auto day = makeDay(y, mo, d);
    if (!day) return std::nullopt;
    return Instant{*day} + std::chrono::hours{h} + std::chrono::minutes{mi} + std::chrono::seconds{s};
}

std::string formatInstant(Instant instant) {
    // floor rounds towards the past where a plain cast rounds towards zero, so an instant before
    // 1970 still gets a time of day that is not negative.
    auto day = std::chrono::floor<std::chrono::days>(instant);
    std::chrono::hh_mm_ss time{instant - day};
    std::chrono::year_month_day ymd{day};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    return buffer;
}

std::optional<Day> parseDay(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int y, m, d;
    if (!digits(text, 0, 4, y) || !digits(text, 5, 2, m) || !digits(text, 8, 2, d))
        return std::nullopt;
    return makeDay(y, m, d);
}

std::string formatDay(Day day) {
    std::chrono::year_month_day ymd{day};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()));
    return buffer;
}

std::optional<Day> parseLongDay(std::string_view text) {
    // "04 June 2019"
    auto first = text.find(' ');
    auto last = text.rfind(' ');
    // Two separate spaces are needed: in "04 June 2019" they sit at 2 and 7, which leaves 12 - 7 -
    // 1 = 4 characters for the year.
    if (first == std::string_view::npos || first == last) return std::nullopt;
    int d, y;
    if (first != 2 || !digits(text, 0, 2, d)) return std::nullopt;
    if (text.size() - last - 1 != 4 || !digits(text, last + 1, 4, y)) return std::nullopt;
    auto name = text.substr(first + 1, last - first - 1);
    for (size_t m = 0; m < kMonths.size(); ++m)
        if (kMonths[m] == name) return makeDay(y, int(m) + 1, d);
    return std::nullopt;
}

std::string formatLongDay(Day day) {
    std::chrono::year_month_day ymd{day};
    char buffer[32];
    // A string_view promises no terminating zero, which %s needs, hence the temporary string.
    std::snprintf(buffer, sizeof buffer, "%02u %s %04d", unsigned(ymd.day()),
                  std::string(kMonths[unsigned(ymd.month()) - 1]).c_str(), int(ymd.year()));
    return buffer;
}

Day dayOf(Instant instant) { return std::chrono::floor<std::chrono::days>(instant); }

std::optional<EventValue> parseEventValue(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    EventValue value;
    value.home = text.substr(0, 2) == "L-";
    // For "L-45+2' Name (P)" the mark is at 6, so minuteText is "45+2" and rest starts at 8.
    // Taking the first mark leaves later apostrophes to the name.
    auto mark = text.find("' ", 2);
    if (mark == std::string_view::npos) return std::nullopt;
    value.minuteText = std::string(text.substr(2, mark - 2));
    value.rest = std::string(text.substr(mark + 2));
    std::string_view minute = value.minuteText;
    auto plus = minute.find('+');
    auto base = minute.substr(0, plus);
    if (base.empty() || base.size() > 3 || !digits(base, 0, base.size(), value.minute))
        return std::nullopt;
    if (plus != std::string_view::npos) {
        auto extra = minute.substr(plus + 1);
        if (extra.empty() || extra.size() > 2 || !digits(extra, 0, extra.size(), value.added))
            return std::nullopt;
    }
    return value;
}

int eventSecond(int minute, int added) {
    // Halfway through the minute, so an event is never shown at the very second it starts.
    constexpr int half = 30;
    // A period starts where the one before ended, plus the break: 2700 + 1080 = 3780 for the 46th
    // minute, 6480 + 480 = 6960 for the 91st, 7860 + 180 = 8040 for the 106th.
    int start;
    if (minute <= 45)
        start = (minute - 1) * 60;
    else if (minute <= 90)
        start = 3780 + (minute - 46) * 60;
    else if (minute <= 105)
        start = 6960 + (minute - 91) * 60;
    else
        start = 8040 + (minute - 106) * 60;
    // Added time runs on from the end of its base minute: 45+2 gives 2700 + 60 + 30 = 2790, and
    // 90+3 gives 6630, inside the minute that ends at kRegulationEnd.
    if (added > 0) {
        int after = minute == 45 ? 2700 : minute == 90 ? 6480 : minute == 105 ? 7860
                  : minute == 120 ? 8940 : start + 60;
        start = after + (added - 1) * 60;
    }
    return start + half;
}

}  // namespace feed

#include "tools/feed/Caching.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace feed {
namespace {

constexpr std::array<std::string_view, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::optional<int> number(std::string_view text) {
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<unsigned> monthOf(std::string_view name) {
    for (size_t i = 0; i < kMonths.size(); ++i)
        if (kMonths[i] == name) return unsigned(i + 1);
    return std::nullopt;
}

std::vector<std::string_view> words(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        auto at = text.find(separator);
        auto word = text.substr(0, at);
        if (!word.empty()) out.push_back(word);
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return out;
}

std::optional<HttpTime> makeTime(int year, std::optional<unsigned> month, int day, std::string_view clock) {
    auto parts = words(clock, ':');
    if (!month || parts.size() != 3) return std::nullopt;
    auto h = number(parts[0]), m = number(parts[1]), s = number(parts[2]);
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 60) return std::nullopt;
    std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{*month},
                                    std::chrono::day{unsigned(day)}};
    if (!ymd.ok()) return std::nullopt;
    return HttpTime{std::chrono::sys_days{ymd}} + std::chrono::hours{*h} + std::chrono::minutes{*m} +
           std::chrono::seconds{*s};
}

// One entity tag of a list, without its weak marker.
std::string_view opaque(std::string_view tag) {
    tag = trim(tag);
    if (tag.starts_with("W/")) tag.remove_prefix(2);
    return tag;
}

}  // namespace

std::string entityTag(std::string_view body) {
    // FNV-1a: a validator needs to tell versions apart, not to resist an attacker.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : body) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "\"%016llx-%zx\"", static_cast<unsigned long long>(hash), body.size());
    return buffer;
}

std::string httpDate(HttpTime time) {
    auto day = std::chrono::floor<std::chrono::days>(time);
    std::chrono::year_month_day ymd{day};
    std::chrono::hh_mm_ss clock{time - day};
    unsigned weekday = std::chrono::weekday{day}.c_encoding();
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%s, %02u %s %04d %02d:%02d:%02d GMT", kWeekdays[weekday].data(),
                  unsigned(ymd.day()), kMonths[unsigned(ymd.month()) - 1].data(), int(ymd.year()),
                  int(clock.hours().count()), int(clock.minutes().count()), int(clock.seconds().count()));
    return buffer;
}

std::optional<HttpTime> parseHttpDate(std::string_view text) {
    auto parts = words(trim(text), ' ');
    // IMF-fixdate: "Sun, 06 Nov 1994 08:49:37 GMT"
    if (parts.size() == 6 && parts[0].ends_with(',') && parts[5] == "GMT") {
        auto day = number(parts[1]), year = number(parts[3]);
        if (!day || !year || parts[3].size() != 4) return std::nullopt;
        return makeTime(*year, monthOf(parts[2]), *day, parts[4]);
    }
    // RFC 850: "Sunday, 06-Nov-94 08:49:37 GMT"; two-digit years from 1970.
    if (parts.size() == 4 && parts[0].ends_with(',') && parts[3] == "GMT") {
        auto date = words(parts[1], '-');
        if (date.size() != 3 || date[2].size() != 2) return std::nullopt;
        auto day = number(date[0]), year = number(date[2]);
        if (!day || !year) return std::nullopt;
        return makeTime(*year < 70 ? 2000 + *year : 1900 + *year, monthOf(date[1]), *day, parts[2]);
    }
    // asctime: "Sun Nov  6 08:49:37 1994"
    if (parts.size() == 5) {
        auto day = number(parts[2]), year = number(parts[4]);
        if (!day || !year || parts[4].size() != 4) return std::nullopt;
        return makeTime(*year, monthOf(parts[1]), *day, parts[3]);
    }
    return std::nullopt;
}

bool notModified(const Validators& current, std::string_view ifNoneMatch, std::string_view ifModifiedSince) {
    if (!trim(ifNoneMatch).empty()) {
        if (trim(ifNoneMatch) == "*") return true;
        for (auto tag : words(ifNoneMatch, ','))
            if (opaque(tag) == opaque(current.etag)) return true;
        return false;
    }
    if (trim(ifModifiedSince).empty()) return false;
    auto since = parseHttpDate(ifModifiedSince);
    return since && current.lastModified <= *since;
}

Validators VersionClock::observe(std::string etag, HttpTime now) {
    if (etag == last_.etag) return last_;
    HttpTime changed = now;
    if (!last_.etag.empty() && changed <= last_.lastModified) changed = last_.lastModified + std::chrono::seconds{1};
    last_ = {std::move(etag), changed};
    return last_;
}

}  // namespace feed

#pragma once
// HTTP validators and freshness of what the feed serves, so that a client or any standard
// cache in front of it can ask again conditionally and get a 304 for an unchanged document.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace feed {

using HttpTime = std::chrono::sys_seconds;

// Freshness the feed promises: a fixtures document moves every few seconds while a match is
// live and seldom otherwise; squads and pictures change a few times a tournament.
inline constexpr int kLiveMaxAgeSeconds = 15;
inline constexpr int kFixturesMaxAgeSeconds = 300;
inline constexpr int kSlowMaxAgeSeconds = 3600;

// A strong validator of the body, quoted: equal bodies give equal tags.
std::string entityTag(std::string_view body);

// IMF-fixdate ("Sun, 06 Nov 1994 08:49:37 GMT"), the one form a server sends.
std::string httpDate(HttpTime time);
// IMF-fixdate and the two obsolete forms a client may still send.
std::optional<HttpTime> parseHttpDate(std::string_view text);

// The validators of one version of a resource.
struct Validators {
    std::string etag;
    HttpTime lastModified{};
};

// Whether a GET with these conditional headers (empty when absent) is answered 304.
// If-None-Match, when given, decides alone (weak comparison, `*` matches); else an
// If-Modified-Since at or after the last change.
bool notModified(const Validators& current, std::string_view ifNoneMatch, std::string_view ifModifiedSince);

// Keeps the time each resource last changed: a new tag is a new version from now on, never
// earlier than one second after the version before, so If-Modified-Since cannot take a new
// version made within the same second for the old one.
class VersionClock {
public:
    Validators observe(std::string etag, HttpTime now);

private:
    Validators last_;
};

}  // namespace feed

/*
 * Turns a football tournament written as open JSON data, from a web address, a file or a folder,
 * into a Tournament. readOpenData gathers the texts, then importOpenData reads stadiums and groups
 * first, because each match is read while the main text is still being parsed and looks its ground
 * up there. MatchStream hands matches to readMatch, which puts names and goals into a shared
 * FixtureStore and keeps ids. The matches are then sorted by kick-off, and fixtures, standings and
 * squads are built from that order. Readers report bad data by throwing Refusal, which the two
 * entry points turn into an error text and an empty result.
 */
#include "tools/feed/Importer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <sstream>
#include <stdexcept>

#include <curl/curl.h>

#include "core/Selecciones.h"
#include "tools/feed/FixtureStore.h"

namespace feed {
namespace {

namespace fs = std::filesystem;

// The first problem of a document; caught at the edge of importOpenData.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Builds messages such as "cup.json: matches[3].date: not a date". Since it does not return,
// callers go on to use an optional right after the check without an else.
[[noreturn]] void refuse(const std::string& file, const std::string& path, const std::string& message) {
    throw Refusal(file + ": " + path + ": " + message);
}

// ---------------------------------------------------------------- reading a source

struct Download {
    // Borrowed from fetch's caller; collect appends to it during the transfer.
    std::string* body;
    std::size_t limit;
    // Tells a body that grew over the limit from other write errors, since libcurl reports both
    // with the same code.
    bool tooBig = false;
};

// libcurl's write callback: returning less than it was given makes libcurl abort the transfer.
// With a limit of 1000 bytes and 900 held, a piece of 200 is refused whole, while a piece of 100
// just fits.
size_t collect(char* data, size_t size, size_t count, void* user) {
    auto& d = *static_cast<Download*>(user);
    if (d.body->size() + size * count > d.limit) {
        d.tooBig = true;
        return 0;
    }
    d.body->append(data, size * count);
    return size * count;
}

// One GET within the limits, watched every tenth of a second for a cancel.
bool fetch(const std::string& address, std::string& body, std::string& error, const ReadLimits& limits) {
    static std::once_flag once;
    // libcurl's global set-up has to come before the first handle, and call_once makes threads
    // that fetch at the same time wait for it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    body.clear();
    Download download{&body, limits.bodyBytes};
    CURL* easy = curl_easy_init();
    // Milliseconds, as a long: curl_easy_setopt takes its value through varargs, so the type has
    // to match what the option expects.
    long deadline = long(limits.deadline.count());
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is held to the same two schemes as the address itself.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Connecting gets ten seconds at most, or the whole deadline when that is shorter: 3000 stays
    // 3000, 60000 becomes 10000.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(deadline, 10000L));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, deadline);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // Stops early when the server announces a length over the limit; collect covers the bodies
    // whose length is not announced.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.bodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &download);
    // Keeps libcurl from using signals for its timeouts, which do not go well with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The multi interface gives control back between steps, so the loop can look at the cancel
    // flag; curl_easy_perform would block until the transfer ended.
    CURLM* multi = curl_multi_init();
    curl_multi_add_handle(multi, easy);
    CURLcode code = CURLE_OK;
    bool cancelled = false;
    // Starts at 1 so that the transfer is driven at least once; curl_multi_perform sets it to 0
    // when the transfer has ended, well or badly.
    for (int running = 1; running > 0;) {
        curl_multi_perform(multi, &running);
        if (limits.cancel && limits.cancel->load()) {
            cancelled = true;
            break;
        }
        // Wakes on socket activity or after 100 ms, whichever comes first, which bounds how long a
        // cancel waits here.
        if (running > 0) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    int left = 0;
    // The multi interface gives the transfer's own result through these messages alone, and a
    // message is lost once its handle is removed, so this comes before the clean-up. After a
    // cancel there may be none and code stays CURLE_OK.
    while (CURLMsg* message = curl_multi_info_read(multi, &left))
        if (message->msg == CURLMSG_DONE) code = message->data.result;
    long status = 0;
    // Read while the easy handle still exists; the handle then leaves the multi handle before
    // either is freed.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    curl_easy_cleanup(easy);
    auto mib = std::to_string(limits.bodyBytes / (1024 * 1024));
    // The order matters: a cancel can leave code at CURLE_OK with half a body, and a body refused
    // by collect shows up as a plain write error, so both are tested before the general cases.
    if (cancelled) error = address + ": stopped";
    else if (download.tooBig || code == CURLE_FILESIZE_EXCEEDED) error = address + ": the body is over " + mib + " MiB";
    else if (code == CURLE_OPERATION_TIMEDOUT)
    {
        char seconds[32];
        // %g drops needless zeros: 30000 ms reads "30", 1500 ms reads "1.5".
        std::snprintf(seconds, sizeof seconds, "%g", double(deadline) / 1000);
        error = address + ": no whole answer within " + seconds + " s";
    }
    else if (code != CURLE_OK) error = address + ": " + curl_easy_strerror(code);
    else if (status != 200) error = address + ": HTTP " + std::to_string(status);
    else return true;
    // A failed transfer may have left part of a body, or an error page; the caller gets an empty
    // text instead.
    body.clear();
    return false;
}

// A regular file only: a device, a pipe or a socket may never end.
bool readRegularFile(const fs::path& path, std::string& out, std::string& error) {
    std::error_code ec;
    // Follows symbolic links, so a link to a regular file is read like the file itself.
    if (!fs::is_regular_file(path, ec)) {
        error = path.string() + (ec ? ": cannot read it (" + ec.message() + ")"
                                 : fs::exists(path, ec) ? ": not a regular file" : ": cannot read it");
        return false;
    }
    if (!readFile(path, out)) {
        error = "cannot read " + path.string();
        return false;
    }
    return true;
}

// Files that stand beside a main document. Teams and clubs files are listed so that mainDocument
// does not take them for a second tournament, although readOpenData does not load them.
constexpr const char* kCompanionSuffixes[] = {".squads.json", ".stadiums.json", ".groups.json",
                                              ".teams.json", ".clubs.json"};

// Each suffix begins with a dot, so "cup.squads.json" is a companion while a file named just
// "squads.json" counts as a main document.
bool isCompanion(const std::string& file) {
    for (const char* suffix : kCompanionSuffixes)
        if (file.ends_with(suffix)) return true;
    return false;
}

// For "cup.json" and "squads" this looks for "cup.squads.json" in the same folder. The main name
// must end in ".json", which mainDocument has checked, or the cut below would take off the wrong
// characters. An absent file gives nullopt; one that is there but unreadable throws Refusal, which
// readOpenData catches.
std::optional<OpenData::Companion> companion(const fs::path& main, const char* kind) {
    std::string stem = main.filename().string();
    stem.resize(stem.size() - std::string(".json").size());
    fs::path path = main.parent_path() / (stem + "." + kind + ".json");
    OpenData::Companion c;
    c.name = path.filename().string();
    std::error_code ec;
    // The name itself, not where it leads: a companion that is there but cannot be read is refused.
    if (!fs::exists(fs::symlink_status(path, ec))) return std::nullopt;
    std::string error;
    if (!readRegularFile(path, c.text, error)) throw Refusal(error);
    return c;
}

// The one main document of a folder.
std::optional<fs::path> mainDocument(const fs::path& dir, std::string& error) {
    std::vector<fs::path> found;
    std::error_code ec;
    // When the folder cannot be opened the loop simply runs zero times and ec says why, so ec is
    // looked at after the loop, before an empty list is taken for a folder without documents.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (!name.ends_with(".json") || isCompanion(name)) continue;
        std::error_code kind;
        bool regular = entry.is_regular_file(kind);
        if (kind) {  // a symlink loop, say: a document that cannot be read
            error = entry.path().string() + ": cannot read it (" + kind.message() + ")";
            return std::nullopt;
        }
        if (regular) found.push_back(entry.path());
    }
    if (ec) {
        error = "cannot read the folder " + dir.string();
        return std::nullopt;
    }
    // A folder is listed in no fixed order; sorting keeps the "several documents" message the same
    // from run to run.
    std::sort(found.begin(), found.end());
    if (found.size() == 1) return found.front();
    if (found.empty()) {
        error = dir.string() + ": no football.json document in this folder";
    } else {
        error = dir.string() + ": several documents (";
        for (size_t i = 0; i < found.size(); ++i)
            error += (i ? ", " : "") + found[i].filename().string();
        error += "): name one";
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- small readers

bool digits(std::string_view text) {
    // An empty text is not a number, so callers need no extra test for a missing part such as the
    // one after the plus in "90+".
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Gives 0 for a text that does not parse, so callers check with digits() and limit the length
// first; that also rules out an overflow.
int toInt(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Bounds past which a value is a fault of the data, not football: they also keep every sum of
// the tables far inside an int.
constexpr int kMaxMinute = 200;
// Holds for the sum of the "+2" in a minute's text and a separate offset key.
constexpr int kMaxAddedMinutes = 59;
// Goals of one side in one score; small enough for the 16-bit fields that fixtureOf fills.
constexpr int kMaxGoals = 999;
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2999;

// A whole number from `low` to `high` however the JSON writes it (a huge one, a negative one or a
// fraction is none).
std::optional<int> smallNumber(const Json& value, int low, int high) {
    // A value written with a fraction, even 49.0, is parsed as a float and gives none.
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned()) {
        // Read as unsigned first: a number above the signed range, such as 18446744073709551615,
        // would turn into -1 if it were read as int64.
        auto v = value.get<std::uint64_t>();
        // The low > 0 test keeps a negative bound from being cast to a huge unsigned number, which
        // would refuse every value.
        if (v > std::uint64_t(high) || (low > 0 && v < std::uint64_t(low))) return std::nullopt;
        return int(v);
    }
    auto v = value.get<std::int64_t>();
    if (v < low || v > high) return std::nullopt;
    return int(v);
}

// "UTC", "UTC-6", "UTC+5:30", "UTC+0530", "-04:00", "+02:00".
std::optional<int> offsetMinutes(std::string_view text) {
    // The result is minutes east of UTC: "UTC-6" gives -360, "+0530" gives 330. An empty text, or
    // a bare "UTC", gives 0, so a caller for whom a missing zone means something else has to test
    // for that first.
    if (text.starts_with("UTC") || text.starts_with("GMT")) text.remove_prefix(3);
    if (text.empty()) return 0;
    if (text[0] != '+' && text[0] != '-') return std::nullopt;
    int sign = text[0] == '-' ? -1 : 1;
    text.remove_prefix(1);
    std::string_view hours = text, minutes;
    if (auto colon = text.find(':'); colon != std::string_view::npos) {
        hours = text.substr(0, colon);
        minutes = text.substr(colon + 1);
        if (minutes.size() != 2) return std::nullopt;
    } else if (text.size() == 4) {
        // Four characters without a colon are HHMM. "+530" has three, so all of it counts as hours
        // and is refused below for being longer than two digits.
        hours = text.substr(0, 2);
        minutes = text.substr(2);
    }
    // Also refuses a second sign, as in "+-5", because digits() takes nothing but 0 to 9.
    if (!digits(hours) || hours.size() > 2 || (!minutes.empty() && !digits(minutes))) return std::nullopt;
    int h = toInt(hours), m = minutes.empty() ? 0 : toInt(minutes);
    // The result therefore lies between -899 and 899 minutes.
    if (h > 14 || m > 59) return std::nullopt;
    return sign * (h * 60 + m);
}

// "YYYY-MM-DD" that names a real day.
std::optional<Day> calendarDay(const std::string& text) {
    auto day = parseDay(text);
    if (!day) return std::nullopt;
    std::chrono::year_month_day ymd{*day};
    // Writing the day back must give the very same text, so another spelling of a date, or a day
    // that parsing had moved to a neighbouring one, does not get through.
    if (formatDay(*day) != text || !ymd.ok()) return std::nullopt;
    if (int(ymd.year()) < kFirstYear || int(ymd.year()) > kLastYear) return std::nullopt;
    return day;
}

// Added time is kept apart so that 45+2 sorts before 46, although it is played at a later count of
// minutes than 45.
struct Minute {
    int minute = 0, added = 0;
};


// 49, "49", "90+4", "45+2'"; an `offset` key adds to a plain minute.
std::optional<Minute> minuteOf(const Json& value) {
    if (value.is_number()) {
        auto m = smallNumber(value, 0, kMaxMinute);
        if (!m) return std::nullopt;
        return Minute{*m, 0};
    }
    if (!value.is_string()) return std::nullopt;
    std::string_view text = value.get_ref<const std::string&>();
    if (text.ends_with('\'')) text.remove_suffix(1);
    auto plus = text.find('+');
    // Without a plus, find gives npos and the base is the whole text.
    std::string_view base = text.substr(0, plus);
    // The length is tested before the value is converted for the range check, so a long run of
    // digits cannot overflow toInt.
    if (!digits(base) || base.size() > 3 || toInt(base) > kMaxMinute) return std::nullopt;
    Minute minute{toInt(base), 0};
    // "90+4" becomes {90, 4}; "90+" is refused because its second part is empty.
    if (plus != std::string_view::npos) {
        std::string_view extra = text.substr(plus + 1);
        if (!digits(extra) || extra.size() > 2 || toInt(extra) > kMaxAddedMinutes) return std::nullopt;
        minute.added = toInt(extra);
    }
    return minute;
}

// "World Cup 2022" becomes "World Cup". Words are joined again with single blanks, and "2022/23"
// stays because it is not exactly four digits. A name that is nothing but a year comes out empty,
// which importOpenData refuses.
std::string withoutYear(const std::string& name) {
    std::istringstream words(name);
    std::string word, out;
    while (words >> word) {
        bool year = word.size() == 4 && digits(word) && (word.starts_with("19") || word.starts_with("20"));
        if (year) continue;
        if (!out.empty()) out += ' ';
        out += word;
    }
    return out;
}

// Lets spellings meet: "Quarter-finals" and "Quarterfinals" both give "quarterfinals". The loop
// takes unsigned char because isalnum is undefined for negative values, which bytes beyond ASCII
// can be.
std::string lowerAlnum(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        if (std::isalnum(c)) out += char(std::tolower(c));
    return out;
}

// These two texts are also compared with later: they decide which matches count for a group's
// table and which are left out of the knock-out path. phaseOf and those tests must go on using the
// same constants.
constexpr const char* kGroupPhase = "Fase de Grupos";
constexpr const char* kThirdPhase = "Tercer puesto";

// The round's name in the app's Spanish words; a name it does not know stays as written.
std::string phaseOf(const std::string& round, bool inGroup) {
    // A match with a group belongs to the group phase whatever its round is called. "final" must
    // match whole, so a name such as "Final round" is not taken for the final and stays as
    // written.
    std::string key = lowerAlnum(round);
    if (inGroup || key.starts_with("matchday") || key.starts_with("group")) return kGroupPhase;
    if (key == "roundof32") return "16avos de Final";
    if (key == "roundof16") return "Octavos de Final";
    if (key.starts_with("quarterfinal")) return "Cuartos de Final";
    if (key.starts_with("semifinal")) return "Semifinales";
    if (key.find("third") != std::string::npos) return kThirdPhase;
    if (key == "final") return "Final";
    return round;
}

// ---------------------------------------------------------------- teams

// The app's name of a team: the table's Spanish name, else the data's name in capitals.
std::string teamName(const std::string& name, const std::string& code) {
    // The code is tried first, then the name. The resulting text is the team's identity from here
    // on: matches, groups and squads are joined by it, so each reader of a team must go through
    // this function to have different spellings meet.
    const Selecciones::Seleccion* team = code.empty() ? nullptr : Selecciones::porCodigo(code);
    if (!team) team = Selecciones::porNombre(name);
    return team ? std::string(team->nombre) : Selecciones::mayusculas(name);
}

// A team given as a text or as {name, code}; empty when absent.
std::string teamOf(const Json& value) {
    // Nothing is refused here: callers turn an empty result into a message with their own JSON
    // path.
    if (value.is_string()) return value.get<std::string>().empty() ? "" : teamName(value.get<std::string>(), "");
    if (!value.is_object()) return {};
    std::string name = stringOr(value, "name");
    if (name.empty()) return {};
    return teamName(name, stringOr(value, "code"));
}

// ---------------------------------------------------------------- the documents

struct Stadium {
    std::string name;
    // Minutes east of UTC; none when the file gives no zone, and readMatch then falls back to the
    // import settings.
    std::optional<int> offset;
};

// The callback is how MatchStream sees the document while it is parsed. A Refusal thrown inside it
// is no parse_error, so it passes through with its own message.
Json parse(const std::string& file, const std::string& text, const Json::parser_callback_t& callback = nullptr) {
    try {
        return Json::parse(text, callback);
    } catch (const Json::parse_error& e) {
        throw Refusal(file + ": not JSON (" + e.what() + ")");
    }
}

std::map<std::string, Stadium> readStadiums(const OpenData::Companion& file) {
    Json doc = parse(file.name, file.text);
    std::map<std::string, Stadium> byPlace;
    // Takes both {"stadiums": [...]} and a bare list.
    const Json* list = doc.is_object() && doc.contains("stadiums") ? &doc["stadiums"] : &doc;
    if (!list->is_array()) refuse(file.name, "stadiums", "expected a list of stadiums");
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& s = (*list)[i];
        std::string path = "stadiums[" + std::to_string(i) + "]";
        if (!s.is_object()) refuse(file.name, path, "expected a stadium object");
        Stadium stadium;
        stadium.name = stringOr(s, "name");
        std::string zone = stringOr(s, "timezone");
        if (!zone.empty()) {
            stadium.offset = offsetMinutes(zone);
            if (!stadium.offset) refuse(file.name, path + ".timezone", "not a zone (UTC-6, UTC+5:30)");
        }
        std::string city = stringOr(s, "city");
        // Shown as "name, city", or just the one that is given.
        std::string shown = city.empty() ? stadium.name : stadium.name.empty() ? city : stadium.name + ", " + city;
        // A match may call its ground by city or by stadium, so both lead to the same entry.
        // emplace keeps the first one: with two stadiums in a city, the city's name alone means
        // the one listed first.
        for (const std::string& key : {city, stadium.name})
            if (!key.empty()) byPlace.emplace(key, Stadium{shown, stadium.offset});
    }
    return byPlace;
}

// Group name -> its teams, in the file's order.
std::map<std::string, std::vector<std::string>> readGroups(const OpenData::Companion& file) {
    Json doc = parse(file.name, file.text);
    std::map<std::string, std::vector<std::string>> groups;
    if (!doc.is_object() || !doc.contains("groups") || !doc["groups"].is_array())
        refuse(file.name, "groups", "expected a list of groups");
    const Json& list = doc["groups"];
    for (size_t i = 0; i < list.size(); ++i) {
        std::string path = "groups[" + std::to_string(i) + "]";
        const Json& g = list[i];
        // An element that is not an object gets an empty name and is refused by the next check, so
        // the code after it can rely on an object.
        std::string name = g.is_object() ? stringOr(g, "name") : "";
        if (name.empty()) refuse(file.name, path + ".name", "a group needs a name");
        // Makes the group even if its list of teams is empty. A name that comes twice continues
        // the same group, and a team repeated across the two parts is refused as a duplicate.
        auto& teams = groups[name];
        if (!g.contains("teams") || !g["teams"].is_array()) refuse(file.name, path + ".teams", "expected a list of teams");
        for (size_t j = 0; j < g["teams"].size(); ++j) {
            std::string team = teamOf(g["teams"][j]);
            std::string at = path + ".teams[" + std::to_string(j) + "]";
            if (team.empty()) refuse(file.name, at, "expected a team");
            if (std::find(teams.begin(), teams.end(), team) != teams.end())
                refuse(file.name, at, team + " is already in group " + name);
            teams.push_back(team);
        }
    }
    return groups;
}

// One match of the main document before it becomes a fixture: its texts and goals are held by
// the store from the start, so a big document's matches stay small.
struct Match {
    using Id = FixtureStore::Id;
    // Ids of texts held by the store. Equal texts are expected to share an id, as lastRounds and
    // storeFixtures use these as keys.
    Id group = 0, phase = 0, home = 0, away = 0, stadium = 0;  // group 0: none
    Instant kickOff;
    // When false, kickOff is 00:00 UTC on the written date, with no zone taken into account.
    bool timeKnown = true;
    // Home first, then away. Where et is present it replaces ft as the match's score, and p is
    // kept beside the score as the shoot-out.
    std::optional<std::pair<int, int>> ft, et, p;
    // The match's goals are the run of `goals` events in the store that begins here.
    std::uint64_t firstEvent = 0;
    std::uint32_t goals = 0;
};

// An absent or null score is none, as for a match not played yet; anything else that is not
// exactly two numbers is refused rather than skipped.
std::optional<std::pair<int, int>> scorePair(const std::string& file, const Json& score,
                                             const std::string& path, const char* key) {
    auto it = score.find(key);
    if (it == score.end() || it->is_null()) return std::nullopt;
    const Json& v = *it;
    std::optional<int> home, away;
    if (v.is_array() && v.size() == 2) {
        home = smallNumber(v[0], 0, kMaxGoals);
        away = smallNumber(v[1], 0, kMaxGoals);
    }
    if (!home || !away)
        refuse(file, path + ".score." + key, "a score must be two numbers from 0 to " + std::to_string(kMaxGoals));
    return std::pair{*home, *away};
}

// The minute is kept just for sorting; value is the finished event text that goes to the store.
struct Goal {
    Minute minute;
    std::string value;
};

// true or false; absent or null is false.
bool flag(const std::string& file, const std::string& at, const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return false;
    // A wrong type is refused, so that "yes" or 1 is not quietly read as false.
    if (!it->is_boolean()) refuse(file, at + "." + key, "expected true or false");
    return it->get<bool>();
}

// Appends to a list that both sides share, so readMatch can sort the goals of the whole match
// together. A missing or null list adds nothing.
void readGoals(const std::string& file, const Json& match, const std::string& matchPath, std::vector<Goal>& goals,
               const char* key, bool home) {
    auto it = match.find(key);
    if (it == match.end() || it->is_null()) return;
    std::string path = matchPath + "." + key;
    if (!it->is_array()) refuse(file, path, "expected a list of goals");
    for (size_t k = 0; k < it->size(); ++k) {
        const Json& g = (*it)[k];
        std::string at = path + "[" + std::to_string(k) + "]";
        if (!g.is_object()) refuse(file, at, "expected a goal object");
        std::string name = stringOr(g, "name");
        if (name.empty()) refuse(file, at + ".name", "a goal needs its scorer");
        auto minute = g.contains("minute") ? minuteOf(g["minute"]) : std::nullopt;
        if (!minute) refuse(file, at + ".minute", "not a minute (49, \"45+2\")");
        if (auto offset = g.find("offset"); offset != g.end() && !offset->is_null()) {
            auto added = smallNumber(*offset, 0, kMaxAddedMinutes);
            // {"minute": 45, "offset": 2} means the same as "45+2", and "45+2" with an offset of 3
            // gives 45+5. The sum is held to the limit, not just each part.
            if (!added || minute->added + *added > kMaxAddedMinutes)
                refuse(file, at + ".offset",
                       "added time must be a number of minutes up to " + std::to_string(kMaxAddedMinutes));
            minute->added += *added;
        }
        // Gives texts such as "L-45+2' Name (P)", with L- for the first team's list and V- for the
        // second's.
        std::string text = std::string(home ? "L-" : "V-") + std::to_string(minute->minute);
        if (minute->added > 0) text += "+" + std::to_string(minute->added);
        text += "' " + name;
        // An own goal comes first: when it is set, the penalty key is not looked at.
        if (flag(file, at, g, "owngoal"))
            text += " (OG)";
        else if (flag(file, at, g, "penalty"))
            text += " (P)";
        goals.push_back({*minute, text});
    }
}

// Where a match is read into: the texts it names and its goals go to the store.
struct MatchPlace {
    // References into importOpenData's inner block; a MatchPlace, and the MatchStream that holds
    // one, must not outlive it.
    const std::string& file;
    const std::map<std::string, Stadium>& stadiums;
    const ImportSettings& settings;
    FixtureStore& store;
};

// Called from MatchStream during the parse, one match at a time. It checks everything it needs at
// once, because the JSON of the match is dropped as soon as it returns.
Match readMatch(const MatchPlace& place, const Json& match, const std::string& path) {
    const std::string& file = place.file;
    if (!match.is_object()) refuse(file, path, "expected a match object");
    Match m;
    std::string group = stringOr(match, "group");
    // Later code takes id 0 to mean no group, so this relies on the store giving that id to the
    // empty text.
    m.group = place.store.intern(group);
    m.phase = place.store.intern(phaseOf(stringOr(match, "round"), !group.empty()));
    std::string teams[2];
    for (int side = 0; side < 2; ++side) {
        const char* key = side == 0 ? "team1" : "team2";
        teams[side] = match.contains(key) ? teamOf(match[key]) : "";
        if (teams[side].empty()) refuse(file, path + "." + key, "a match needs two teams");
    }
    // Compared after teamName, so one team written in two ways is caught as well.
    if (teams[0] == teams[1]) refuse(file, path + ".team2", teams[0] + " cannot play itself");
    m.home = place.store.intern(teams[0]);
    m.away = place.store.intern(teams[1]);

    std::string dateText = stringOr(match, "date");
    auto day = calendarDay(dateText);
    if (!day)
        refuse(file, path + ".date",
               "not a date (YYYY-MM-DD) from " + std::to_string(kFirstYear) + " to " + std::to_string(kLastYear));
    std::string ground = stringOr(match, "ground");
    std::optional<int> offset;
    // The ground must match a city or stadium name exactly; any other text is kept as the
    // stadium's name and brings no zone.
    if (auto st = place.stadiums.find(ground); st != place.stadiums.end()) {
        m.stadium = place.store.intern(st->second.name);
        offset = st->second.offset;
    } else {
        m.stadium = place.store.intern(ground);
    }
    int minutes = 0;
    if (auto time = match.find("time"); time != match.end() && !time->is_null()) {
        // A time that is not a string becomes an empty text, which fails the check below and is
        // refused.
        std::string text = time->is_string() ? time->get<std::string>() : "";
        // "13:00 UTC-6" splits at its first blank into the clock "13:00" and the zone "UTC-6".
        std::string clock = text.substr(0, text.find(' '));
        std::string zone = clock.size() < text.size() ? text.substr(clock.size() + 1) : "";
        // The length is tested first, so the index and the substr calls after it stay inside the
        // text.
        bool ok = clock.size() == 5 && clock[2] == ':' && digits(clock.substr(0, 2)) && digits(clock.substr(3)) &&
                  toInt(clock.substr(0, 2)) < 24 && toInt(clock.substr(3)) < 60;
        std::optional<int> given = zone.empty() ? std::nullopt : offsetMinutes(zone);
        if (!ok || (!zone.empty() && !given)) refuse(file, path + ".time", "not a time (20:00, \"13:00 UTC-6\")");
        minutes = toInt(clock.substr(0, 2)) * 60 + toInt(clock.substr(3));
        // A zone written with the time wins over the stadium's, and the stadium's over the one in
        // the settings.
        if (given) offset = given;
    } else {
        m.timeKnown = false;
    }
    int zoneMinutes = offset.value_or(place.settings.utcOffsetMinutes);
    // The offset is taken away to reach UTC: 13:00 at UTC-6 is 780 + 360 = 1140 minutes, so 19:00.
    // The sum may leave the written day: 01:00 at UTC+2 is 60 - 120 = -60, so 23:00 the day
    // before.
    m.kickOff = Instant{*day} + std::chrono::minutes{minutes - (m.timeKnown ? zoneMinutes : 0)};

    if (auto score = match.find("score"); score != match.end() && !score->is_null()) {
        if (!score->is_object()) refuse(file, path + ".score", "expected a score object");
        m.ft = scorePair(file, *score, path, "ft");
        m.et = scorePair(file, *score, path, "et");
        m.p = scorePair(file, *score, path, "p");
    }
    std::vector<Goal> goals;
    readGoals(file, match, path, goals, "goals1", true);
    readGoals(file, match, path, goals, "goals2", false);
    // A stable sort: goals with the same minute and added time keep the file's order, the first
    // team's before the second's.
    std::stable_sort(goals.begin(), goals.end(), [](const Goal& a, const Goal& b) {
        return std::pair{a.minute.minute, a.minute.added} < std::pair{b.minute.minute, b.minute.added};
    });
    // Taken before the goals are added, so that it points at the first of them. No other event may
    // be added in between, or the run of this match would be broken.
    m.firstEvent = place.store.eventsAdded();
    for (const auto& g : goals) place.store.addEvent(g.value);
    m.goals = std::uint32_t(goals.size());
    return m;
}

// Takes each match out of the main document as the parser completes it, so that the parsed
// form of a big document never holds them all: `matches[]` at the top, or `rounds[].matches[]`
// (whose round name may come after its matches, and is given to them at the round's end).
class MatchStream {
public:
    explicit MatchStream(const MatchPlace& place) : place_(place) {}

    // The depth is that of the parent for the start and end of a list or an object: the top
    // object's keys and lists come at depth 1 and the elements of those lists at depth 2.
    // Returning false at an object's end drops it from the parsed document; true keeps it.
    bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
        using E = Json::parse_event_t;
        if (depth == 1 && event == E::key) {
            // The start of a list does not say which key it belongs to, so the last key is
            // remembered.
            key_ = parsed.get<std::string>();
            if (key_ == "rounds") seenRounds_ = true;
        } else if (depth == 1 && event == E::array_start) {
            // With both lists in a document the rounds win in readMatches, so matches that follow
            // them are not read here. A list that came before the rounds has already been read
            // into flat, which then stays unused.
            inList_ = key_ == "matches" && !seenRounds_;
            inRounds_ = key_ == "rounds";
        } else if (depth == 1 && event == E::array_end) {
            inList_ = inRounds_ = false;
        } else if (inList_ && depth == 2) {
            return element(event, parsed, "matches[" + std::to_string(listIndex_) + "]", listIndex_, flat);
        } else if (inRounds_) {
            return inRound(depth, event, parsed);
        }
        return true;
    }

    // Filled during the parse; readMatches moves one of the two out afterwards.
    std::vector<Match> flat, fromRounds;
    bool seenRounds_ = false;

private:
    // An element of a list of matches: a match is read and dropped from the parsed form.
    bool element(Json::parse_event_t event, Json& parsed, const std::string& path, size_t& index,
                 std::vector<Match>& into) {
        using E = Json::parse_event_t;
        // Must be true, or the parser would skip the object and its end would bring no match to
        // read.
        if (event == E::object_start) return true;
        if (event == E::object_end) {
            // At its end the object is complete. Since it is then dropped, the list it stood in is
            // left empty in the document, and readMatches can check no more than that the list is
            // there.
            into.push_back(readMatch(place_, parsed, path));
            ++index;
            return false;
        }
        // A number, a text, null or a nested list among the matches is refused at once.
        if (event == E::value || event == E::array_start) refuse(place_.file, path, "expected a match object");
        return true;
    }

    bool inRound(int depth, Json::parse_event_t event, Json& parsed) {
        using E = Json::parse_event_t;
        if (depth == 2 && event == E::object_start) {
            // Marks where this round's matches begin in fromRounds, so that the end of the round
            // can find them again.
            roundFirst_ = fromRounds.size();
            matchIndex_ = 0;
        } else if (depth == 3 && event == E::key) {
            roundKey_ = parsed.get<std::string>();
        } else if (depth == 3 && event == E::array_start) {
            inRoundMatches_ = roundKey_ == "matches";
        } else if (depth == 3 && event == E::array_end) {
            inRoundMatches_ = false;
        } else if (inRoundMatches_ && depth == 4) {
            std::string path = "rounds[" + std::to_string(roundIndex_) + "].matches[" + std::to_string(matchIndex_) + "]";
            return element(event, parsed, path, matchIndex_, fromRounds);
        } else if (depth == 2 && event == E::object_end) {
            // The round object is whole here, apart from the matches already dropped, so its name
            // is known wherever it stood. It replaces the phase each match got from its own round
            // text; without a name that phase stays. Matches with a group stay in the group phase.
            std::string name = stringOr(parsed, "name");
            if (!name.empty())
                for (size_t i = roundFirst_; i < fromRounds.size(); ++i)
                    fromRounds[i].phase = place_.store.intern(phaseOf(name, fromRounds[i].group != 0));
            // Used just for the paths in messages, so it has to count every element of the list.
            ++roundIndex_;
        } else if (depth == 2 && (event == E::value || event == E::array_start)) {
            ++roundIndex_;  // not a round: refused once the document is whole
        }
        return true;
    }

    const MatchPlace& place_;
    std::string key_, roundKey_;
    bool inList_ = false, inRounds_ = false, inRoundMatches_ = false;
    size_t listIndex_ = 0, roundIndex_ = 0, matchIndex_ = 0, roundFirst_ = 0;
};

// The document around the matches the stream took: its layout and its rounds' shape.
std::vector<Match> readMatches(const std::string& file, const Json& doc, MatchStream& stream) {
    std::vector<Match> matches;
    // Rounds win when a document has both layouts.
    if (auto rounds = doc.find("rounds"); rounds != doc.end()) {
        if (!rounds->is_array()) refuse(file, "rounds", "expected a list of rounds");
        for (size_t i = 0; i < rounds->size(); ++i) {
            const Json& round = (*rounds)[i];
            // The list is checked for being there, not for its content: the stream has emptied it,
            // and an empty one is accepted.
            if (!round.is_object() || !round.contains("matches") || !round["matches"].is_array())
                refuse(file, "rounds[" + std::to_string(i) + "].matches", "expected a list of matches");
        }
        matches = std::move(stream.fromRounds);
    } else if (auto list = doc.find("matches"); list != doc.end()) {
        if (!list->is_array()) refuse(file, "matches", "expected a list of matches");
        matches = std::move(stream.flat);
    } else {
        refuse(file, "$", "neither \"rounds\" nor \"matches\"");
    }
    // Positions in this order stand for time from here on: lastRounds and nextRound compare them.
    // Matches with the same kick-off keep the document's order.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const Match& a, const Match& b) { return a.kickOff < b.kickOff; });
    return matches;
}

// Each team's last knock-out match (third place left out), by its place in kick-off order.
using LastRounds = std::unordered_map<Match::Id, size_t>;

LastRounds lastRounds(const std::vector<Match>& matches, const FixtureStore& store) {
    LastRounds last;
    for (size_t i = 0; i < matches.size(); ++i) {
        const Match& m = matches[i];
        const std::string& phase = store.text(m.phase);
        // Both losing semi-finalists may play for third place; counting that match would make them
        // look as if they had gone through.
        if (phase == kGroupPhase || phase == kThirdPhase) continue;
        // The matches come in kick-off order, so a later one overwrites an earlier one and the
        // last stays.
        last[m.home] = i;
        last[m.away] = i;
    }
    return last;
}

// 1 (home) or 2 (away) for a decided knock-out match: the shoot-out, the score, or the side
// that turns up in a later round.
std::optional<int> nextRound(const Match& m, size_t i, const LastRounds& last) {
    // A draw, or a missing score, decides nothing and leaves the question to the next rule.
    auto decide = [](const std::optional<std::pair<int, int>>& s) -> std::optional<int> {
        if (!s || s->first == s->second) return std::nullopt;
        return s->first > s->second ? 1 : 2;
    };
    if (auto w = decide(m.p)) return w;
    // With 1-1 in ft and 2-1 in et the answer is 1, because et replaces ft where it is given.
    if (auto w = decide(m.et ? m.et : m.ft)) return w;
    // Without a result nobody has gone through yet, even if a later match already names one of the
    // teams.
    if (!m.ft) return std::nullopt;
    auto later = [&](Match::Id team) {
        auto it = last.find(team);
        // A team's last match may be this very one, at position i, which does not count as later.
        return it != last.end() && it->second > i;
    };
    bool home = later(m.home), away = later(m.away);
    // Just one side may turn up later. For a 1-1 at position 48 with the home team last seen at 56
    // and the away team at 48, the answer is 1; if both or neither turn up, it stays open.
    if (home != away) return home ? 1 : 2;
    return std::nullopt;
}

FixtureStore::Fixture fixtureOf(const Match& m, size_t i, const LastRounds& last, Match::Id stage,
                                bool groupPhase) {
    FixtureStore::Fixture f;
    f.home = m.home;
    f.away = m.away;
    f.stage = stage;
    f.stadium = m.stadium;
    f.kickOff = m.kickOff;
    f.timeKnown = m.timeKnown;
    auto score = m.et ? m.et : m.ft;
    if (score) {
        f.scored = true;
        f.score[0] = std::int16_t(score->first);
        f.score[1] = std::int16_t(score->second);
    }
    // The shoot-out does not change the score: a 1-1 won 4-2 on penalties stays 1-1 here.
    if (m.p) {
        f.shootOut = true;
        f.penalties[0] = std::int16_t(m.p->first);
        f.penalties[1] = std::int16_t(m.p->second);
    }
    f.extraTime = m.et.has_value();
    // Group matches and matches without a score leave nextRound as the store's default.
    if (!groupPhase && score)
        if (auto next = nextRound(m, i, last)) f.nextRound = std::int8_t(*next);
    // A 0-0 without goals keeps the app's "ended 0 - 0" notice; goals the data does not list
    // leave an empty timeline rather than that notice.
    f.withEvents = m.goals > 0 || (score && (score->first + score->second) > 0);
    f.firstEvent = m.firstEvent;
    f.eventCount = m.goals;
    return f;
}

// The fixtures in kick-off order, each stage written once for all its matches.
void storeFixtures(const std::vector<Match>& matches, const std::string& competition, FixtureStore& store) {
    // Needs the whole list before the first fixture is built, because a match can be decided by
    // one that comes after it.
    LastRounds last = lastRounds(matches, store);
    std::unordered_map<Match::Id, Match::Id> stages;
    store.fixtures.reserve(matches.size());
    for (size_t i = 0; i < matches.size(); ++i) {
        const Match& m = matches[i];
        // The stage text is the competition and the phase joined; this map from phase id to stage
        // id spares building it again for each match.
        auto stage = stages.find(m.phase);
        if (stage == stages.end())
            stage = stages.emplace(m.phase, store.intern(competition + " | " + store.text(m.phase))).first;
        store.fixtures.push_back(fixtureOf(m, i, last, stage->second, store.text(m.phase) == kGroupPhase));
    }
}

struct Row {
    std::string team;
    int played = 0, goals = 0, against = 0, points = 0;
};

// The group's table: by points, goal difference, goals, then name.
std::vector<FixtureStore::Row> tableOf(const std::vector<std::string>& teams, const std::vector<const Match*>& played,
                                       FixtureStore& store) {
    std::map<std::string, Row> rows;
    // Listed teams get a row even before they have played, with zeros.
    for (const auto& t : teams) rows[t].team = t;
    for (const Match* match : played) {
        const Match& m = *match;
        // Relies on ft being set when et is not; storeStandings passes just matches that have ft.
        auto s = m.et ? *m.et : *m.ft;
        auto add = [&](const std::string& team, int scored, int conceded) {
            Row& r = rows[team];
            r.team = team;
            r.played += 1;
            r.goals += scored;
            r.against += conceded;
            // Three points for a win, one for a draw, none for a defeat.
            r.points += scored > conceded ? 3 : scored == conceded ? 1 : 0;
        };
        add(store.text(m.home), s.first, s.second);
        add(store.text(m.away), s.second, s.first);
    }
    std::vector<Row> table;
    for (auto& [t, r] : rows) table.push_back(r);
    // With equal points, 3-1 goals (+2) stand above 5-4 (+1). Names are unique here, so the last
    // comparison leaves no ties and the order does not depend on the input's.
    std::sort(table.begin(), table.end(), [](const Row& a, const Row& b) {
        if (a.points != b.points) return a.points > b.points;
        if (a.goals - a.against != b.goals - b.against) return a.goals - a.against > b.goals - b.against;
        if (a.goals != b.goals) return a.goals > b.goals;
        return a.team < b.team;
    });
    std::vector<FixtureStore::Row> out;
    out.reserve(table.size());
    for (const Row& r : table) out.push_back({store.intern(r.team), r.played, r.goals, r.against, r.points});
    return out;
}

// The groups are taken by value because teams that appear in matches alone are added to them; with
// no groups file the tables come entirely from the matches.
void storeStandings(const std::vector<Match>& matches, std::map<std::string, std::vector<std::string>> groups,
                    FixtureStore& store) {
    // One pass over the matches, however many groups there are.
    std::map<std::string, std::set<std::string>> listed;
    // Pointers into `matches`, which must not change until the tables are made.
    std::map<std::string, std::vector<const Match*>> played;
    // The sets make the test for a known team quick, while the lists in groups hold what tableOf
    // receives.
    for (auto& [name, teams] : groups) listed[name].insert(teams.begin(), teams.end());
    for (const Match& m : matches) {
        if (m.group == 0) continue;
        const std::string& group = store.text(m.group);
        auto& teams = groups[group];
        auto& known = listed[group];
        for (Match::Id t : {m.home, m.away})
            if (known.insert(store.text(t)).second) teams.push_back(store.text(t));
        // A match still to be played adds its teams to the group above, but does not count in the
        // table.
        if (store.text(m.phase) == kGroupPhase && m.ft) played[group].push_back(&m);
    }
    listed = {};
    // The map orders them by name: A, B, C ...
    for (const auto& [name, teams] : groups) store.standings.push_back(tableOf(teams, played[name], store));
}

// Player texts may not hold the separators the app splits at.
std::string clean(std::string text) {
    // A section reads like "Name (10 · Club), Name": ", " parts the players and the brackets hold
    // the details, so neither may appear inside a name or a club.
    std::erase(text, '(');
    std::erase(text, ')');
    // ", " becomes " ": erasing the comma leaves the blank (replace() here trips gcc 12's -Wrestrict).
    for (size_t at; (at = text.find(", ")) != std::string::npos;) text.erase(at, 1);
    return text;
}

Json squadsOf(const std::optional<OpenData::Companion>& file, const std::vector<std::string>& teams,
              const std::string& date) {
    Json list = Json::array();
    if (!file) {
        // Without a squads file every team says its squad is not out yet.
        for (const auto& team : teams) list.push_back(Json{{"team", team}, {"date", date}});
        return Json{{"squads", list}};
    }
    Json doc = parse(file->name, file->text);
    // Takes an object with a squads list or the bare list.
    const Json* squads = doc.is_object() && doc.contains("squads") ? &doc["squads"] : &doc;
    if (!squads->is_array()) refuse(file->name, "$", "expected a list of squads");
    std::vector<std::pair<std::string, Json>> out;
    for (size_t i = 0; i < squads->size(); ++i) {
        const Json& s = (*squads)[i];
        std::string path = "[" + std::to_string(i) + "]";
        if (!s.is_object()) refuse(file->name, path, "expected a squad object");
        std::string name = stringOr(s, "name");
        if (name.empty()) refuse(file->name, path + ".name", "a squad needs its team");
        // The same naming as for matches, so a squad meets its team whatever spelling each file
        // uses.
        std::string team = teamName(name, stringOr(s, "fifa_code"));
        std::map<std::string, std::string> sections;
        const Json players = s.value("players", Json::array());
        if (!players.is_array()) refuse(file->name, path + ".players", "expected a list of players");
        for (size_t k = 0; k < players.size(); ++k) {
            const Json& p = players[k];
            std::string at = path + ".players[" + std::to_string(k) + "]";
            std::string pos = p.is_object() ? stringOr(p, "pos") : "";
            // Also refuses an element that is not an object, since its position is then empty; the
            // lines below can rely on an object.
            if (pos != "GK" && pos != "DF" && pos != "MF" && pos != "FW")
                refuse(file->name, at + ".pos", "a position is GK, DF, MF or FW");
            std::string player = clean(stringOr(p, "name"));
            if (player.empty()) refuse(file->name, at + ".name", "a player needs a name");
            std::string detail;
            // A number that is missing or not a whole number is left out, while a whole number
            // outside 0 to 999 is refused.
            if (auto n = p.find("number"); n != p.end() && n->is_number_integer()) {
                auto number = smallNumber(*n, 0, 999);
                if (!number) refuse(file->name, at + ".number", "a shirt number is 0 to 999");
                detail = std::to_string(*number);
            }
            // The club may be an object with a name or a plain text.
            std::string club = p.contains("club") && p["club"].is_object() ? stringOr(p["club"], "name")
                                                                           : stringOr(p, "club");
            // Gives "10 · Club", or just the part that is known; with neither, the player is
            // listed without brackets.
            if (!club.empty()) detail += (detail.empty() ? "" : " · ") + clean(club);
            std::string& text = sections[pos];
            if (!text.empty()) text += ", ";
            text += detail.empty() ? player : player + " (" + detail + ")";
        }
        // A position without players gets an empty text, because sections makes the missing entry.
        out.emplace_back(team, Json{{"team", team}, {"date", date}, {"porteros", sections["GK"]},
                                    {"defensores", sections["DF"]}, {"centrocampistas", sections["MF"]},
                                    {"delanteros", sections["FW"]}});
    }
    // Sorted by the app's name of the team; two squads for one team keep the file's order.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [team, squad] : out) list.push_back(std::move(squad));
    return Json{{"squads", list}};
}

}  // namespace

// The schemes are matched in lower case; any other source is taken as a path.
bool isAddress(const std::string& source) {
    return source.starts_with("http://") || source.starts_with("https://");
}

std::optional<int> parseUtcOffset(const std::string& text) {
    // Stricter than the data's zones: a sign, two digits, a colon and two digits. "-04:00" gives
    // -240, while "UTC-4" and "+0530" are refused.
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
    return offsetMinutes(text);
}

std::optional<OpenData> readOpenData(const std::string& source, std::string& error, const ReadLimits& limits) {
    OpenData data;
    // An address brings one document and no companions.
    if (isAddress(source)) {
        data.name = source;
        if (!fetch(source, data.main, error, limits)) return std::nullopt;
        return data;
    }
    try {
        fs::path path = source;
        std::error_code ec;
        // Companions are looked for when a folder is given; a file named directly is read alone.
        if (fs::is_directory(path, ec)) {
            auto main = mainDocument(path, error);
            if (!main) return std::nullopt;
            path = *main;
            data.squads = companion(path, "squads");
            data.stadiums = companion(path, "stadiums");
            data.groups = companion(path, "groups");
        }
        data.name = path.filename().string();
        if (!readRegularFile(path, data.main, error)) return std::nullopt;
        return data;
    } catch (const Refusal& refusal) {
        error = refusal.what();
    } catch (const std::exception& e) {
        // Catches, for one, errors the file system raises while a folder is being listed.
        error = source + ": cannot read it (" + e.what() + ")";
    }
    return std::nullopt;
}

// Takes the data by value so that the main text can be freed halfway through. On failure the
// result is empty and error holds one message, the first problem met.
std::optional<Tournament> importOpenData(OpenData data, const ImportSettings& settings, std::string& error) {
    try {
        std::string competition;
        std::vector<Match> matches;
        std::map<std::string, std::vector<std::string>> groups;
        auto store = std::make_shared<FixtureStore>();
        {
            // The text and its parsed form are the largest things of an import: each goes as
            // soon as what it holds has been taken out.
            std::map<std::string, Stadium> stadiums;
            if (data.stadiums) stadiums = readStadiums(*data.stadiums);
            if (data.groups) groups = readGroups(*data.groups);
            MatchPlace place{data.name, stadiums, settings, *store};
            MatchStream stream(place);
            // std::ref matters: the parser keeps its callback by value, and a copy of the stream
            // would collect the matches and be thrown away with them.
            Json doc = parse(data.name, data.main, std::ref(stream));
            data.main = std::string();
            if (!doc.is_object()) refuse(data.name, "$", "expected a tournament object");
            competition = withoutYear(stringOr(doc, "name"));
            if (competition.empty()) refuse(data.name, "name", "the tournament needs a name");
            matches = readMatches(data.name, doc, stream);
        }
        storeFixtures(matches, competition, *store);
        storeStandings(matches, std::move(groups), *store);

        std::vector<std::string> teams;
        for (const auto& group : store->standings)
            for (const auto& row : group) teams.push_back(store->text(row.team));
        // A tournament without groups, such as a pure knock-out, takes its teams from the matches.
        if (teams.empty())
            for (const Match& m : matches) teams.insert(teams.end(), {store->text(m.home), store->text(m.away)});
        std::sort(teams.begin(), teams.end());
        // unique removes neighbours alone, hence the sort before it.
        teams.erase(std::unique(teams.begin(), teams.end()), teams.end());
        // The matches are in kick-off order, so the first one gives the tournament's opening day.
        // It has to be read before the matches are released below.
        std::string squadDate = matches.empty() ? "" : formatLongDay(dayOf(matches.front().kickOff));
        matches = {};
        // Comes after the last text, event and row has been added; squadsOf below does not touch
        // the store.
        store->seal();

        Tournament t;
        t.competition = competition;
        t.tiesByName = true;
        t.store = std::move(store);
        t.squads = squadsOf(data.squads, teams, squadDate);
        if (!settings.compact) {
            // storedFixtures works from the tournament, so the store has to be in place for this
            // call and is let go after it.
            t.fixtures = storedFixtures(t);
            t.store = nullptr;
        }
        return t;
    } catch (const Refusal& refusal) {
        error = refusal.what();
    } catch (const Json::exception& e) {
        // Every reader above names its JSON path; this is the net under one that was missed.
        error = data.name + ": $: unreadable data (" + e.what() + ")";
    } catch (const std::exception& e) {
        error = data.name + ": cannot import it (" + e.what() + ")";
    }
    return std::nullopt;
}

}  // namespace feed

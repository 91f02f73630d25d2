#include "tools/feed/Importer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include <httplib.h>

#include "core/Selecciones.h"

namespace feed {
namespace {

namespace fs = std::filesystem;

// The first problem of a document; caught at the edge of importOpenData.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void refuse(const std::string& file, const std::string& path, const std::string& message) {
    throw Refusal(file + ": " + path + ": " + message);
}

// ---------------------------------------------------------------- reading a source

bool fetch(const std::string& address, std::string& body, std::string& error) {
    auto scheme = address.find("://");
    auto slash = address.find('/', scheme + 3);
    std::string origin = address.substr(0, slash);
    std::string path = slash == std::string::npos ? "/" : address.substr(slash);
    httplib::Client client(origin);
    if (!client.is_valid()) {
        error = address + ": not an address this server can read";
        return false;
    }
    client.set_connection_timeout(10, 0);
    client.set_read_timeout(30, 0);
    client.set_follow_location(true);
    auto response = client.Get(path);
    if (!response) {
        error = address + ": " + httplib::to_string(response.error());
        return false;
    }
    if (response->status != 200) {
        error = address + ": HTTP " + std::to_string(response->status);
        return false;
    }
    body = response->body;
    return true;
}

constexpr const char* kCompanionSuffixes[] = {".squads.json", ".stadiums.json", ".groups.json",
                                              ".teams.json", ".clubs.json"};

bool isCompanion(const std::string& file) {
    for (const char* suffix : kCompanionSuffixes)
        if (file.ends_with(suffix)) return true;
    return false;
}

std::optional<OpenData::Companion> companion(const fs::path& main, const char* kind) {
    std::string stem = main.filename().string();
    stem.resize(stem.size() - std::string(".json").size());
    fs::path path = main.parent_path() / (stem + "." + kind + ".json");
    OpenData::Companion c;
    c.name = path.filename().string();
    if (!readFile(path, c.text)) return std::nullopt;
    return c;
}

// The one main document of a folder.
std::optional<fs::path> mainDocument(const fs::path& dir, std::string& error) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.ends_with(".json") && !isCompanion(name))
            found.push_back(entry.path());
    }
    if (ec) {
        error = "cannot read the folder " + dir.string();
        return std::nullopt;
    }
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
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int toInt(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "UTC", "UTC-6", "UTC+5:30", "UTC+0530", "-04:00", "+02:00".
std::optional<int> offsetMinutes(std::string_view text) {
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
        hours = text.substr(0, 2);
        minutes = text.substr(2);
    }
    if (!digits(hours) || hours.size() > 2 || (!minutes.empty() && !digits(minutes))) return std::nullopt;
    int h = toInt(hours), m = minutes.empty() ? 0 : toInt(minutes);
    if (h > 14 || m > 59) return std::nullopt;
    return sign * (h * 60 + m);
}

// "YYYY-MM-DD" that names a real day.
std::optional<Day> calendarDay(const std::string& text) {
    auto day = parseDay(text);
    if (!day) return std::nullopt;
    std::chrono::year_month_day ymd{*day};
    if (formatDay(*day) != text || !ymd.ok()) return std::nullopt;
    return day;
}

struct Minute {
    int minute = 0, added = 0;
};

// 49, "49", "90+4", "45+2'"; an `offset` key adds to a plain minute.
std::optional<Minute> minuteOf(const Json& value) {
    if (value.is_number_integer()) {
        int m = value.get<int>();
        if (m < 0 || m > 200) return std::nullopt;
        return Minute{m, 0};
    }
    if (!value.is_string()) return std::nullopt;
    std::string_view text = value.get_ref<const std::string&>();
    if (text.ends_with('\'')) text.remove_suffix(1);
    auto plus = text.find('+');
    std::string_view base = text.substr(0, plus);
    if (!digits(base) || base.size() > 3) return std::nullopt;
    Minute minute{toInt(base), 0};
    if (plus != std::string_view::npos) {
        std::string_view extra = text.substr(plus + 1);
        if (!digits(extra) || extra.size() > 2) return std::nullopt;
        minute.added = toInt(extra);
    }
    return minute;
}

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

std::string lowerAlnum(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        if (std::isalnum(c)) out += char(std::tolower(c));
    return out;
}

constexpr const char* kGroupPhase = "Fase de Grupos";
constexpr const char* kThirdPhase = "Tercer puesto";

// The round's name in the app's Spanish words; a name it does not know stays as written.
std::string phaseOf(const std::string& round, bool inGroup) {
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
    const Selecciones::Seleccion* team = code.empty() ? nullptr : Selecciones::porCodigo(code);
    if (!team) team = Selecciones::porNombre(name);
    return team ? std::string(team->nombre) : Selecciones::mayusculas(name);
}

// A team given as a text or as {name, code}; empty when absent.
std::string teamOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>().empty() ? "" : teamName(value.get<std::string>(), "");
    if (!value.is_object()) return {};
    std::string name = stringOr(value, "name");
    if (name.empty()) return {};
    return teamName(name, stringOr(value, "code"));
}

// ---------------------------------------------------------------- the documents

struct Stadium {
    std::string name;
    std::optional<int> offset;
};

Json parse(const std::string& file, const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw Refusal(file + ": not JSON (" + e.what() + ")");
    }
}

std::map<std::string, Stadium> readStadiums(const OpenData::Companion& file) {
    Json doc = parse(file.name, file.text);
    std::map<std::string, Stadium> byPlace;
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
        std::string shown = city.empty() ? stadium.name : stadium.name.empty() ? city : stadium.name + ", " + city;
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
        std::string name = g.is_object() ? stringOr(g, "name") : "";
        if (name.empty()) refuse(file.name, path + ".name", "a group needs a name");
        auto& teams = groups[name];
        if (!g.contains("teams") || !g["teams"].is_array()) refuse(file.name, path + ".teams", "expected a list of teams");
        for (size_t j = 0; j < g["teams"].size(); ++j) {
            std::string team = teamOf(g["teams"][j]);
            if (team.empty()) refuse(file.name, path + ".teams[" + std::to_string(j) + "]", "expected a team");
            teams.push_back(team);
        }
    }
    return groups;
}

// One match of the main document before it becomes a fixture.
struct Match {
    std::string path;
    std::string round, group, phase;
    std::string home, away;
    Instant kickOff;
    bool timeKnown = true;
    std::string stadium;
    std::optional<std::pair<int, int>> ft, et, p;
    Json events = Json::array();
    size_t goals = 0;
};

std::optional<std::pair<int, int>> scorePair(const std::string& file, const Json& score,
                                             const std::string& path, const char* key) {
    auto it = score.find(key);
    if (it == score.end() || it->is_null()) return std::nullopt;
    const Json& v = *it;
    bool ok = v.is_array() && v.size() == 2 && v[0].is_number_integer() && v[1].is_number_integer() &&
              v[0].get<int>() >= 0 && v[1].get<int>() >= 0;
    if (!ok) refuse(file, path + ".score." + key, "a score must be two numbers");
    return std::pair{v[0].get<int>(), v[1].get<int>()};
}

struct Goal {
    Minute minute;
    std::string value;
};

void readGoals(const std::string& file, const Json& match, Match& m, std::vector<Goal>& goals,
               const char* key, bool home) {
    auto it = match.find(key);
    if (it == match.end() || it->is_null()) return;
    std::string path = m.path + "." + key;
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
            if (!offset->is_number_integer() || offset->get<int>() < 0)
                refuse(file, at + ".offset", "added time must be a number of minutes");
            minute->added += offset->get<int>();
        }
        std::string text = std::string(home ? "L-" : "V-") + std::to_string(minute->minute);
        if (minute->added > 0) text += "+" + std::to_string(minute->added);
        text += "' " + name;
        if (g.value("owngoal", false))
            text += " (OG)";
        else if (g.value("penalty", false))
            text += " (P)";
        goals.push_back({*minute, text});
    }
}

Match readMatch(const std::string& file, const Json& match, const std::string& path,
                const std::string& roundName, const std::map<std::string, Stadium>& stadiums,
                const ImportSettings& settings) {
    if (!match.is_object()) refuse(file, path, "expected a match object");
    Match m;
    m.path = path;
    m.round = roundName.empty() ? stringOr(match, "round") : roundName;
    m.group = stringOr(match, "group");
    m.phase = phaseOf(m.round, !m.group.empty());
    for (auto [key, out] : {std::pair{"team1", &m.home}, std::pair{"team2", &m.away}}) {
        *out = match.contains(key) ? teamOf(match[key]) : "";
        if (out->empty()) refuse(file, path + "." + key, "a match needs two teams");
    }

    std::string dateText = stringOr(match, "date");
    auto day = calendarDay(dateText);
    if (!day) refuse(file, path + ".date", "not a date (YYYY-MM-DD)");
    std::string ground = stringOr(match, "ground");
    std::optional<int> offset;
    if (auto st = stadiums.find(ground); st != stadiums.end()) {
        m.stadium = st->second.name;
        offset = st->second.offset;
    } else {
        m.stadium = ground;
    }
    int minutes = 0;
    if (auto time = match.find("time"); time != match.end() && !time->is_null()) {
        std::string text = time->is_string() ? time->get<std::string>() : "";
        std::string clock = text.substr(0, text.find(' '));
        std::string zone = clock.size() < text.size() ? text.substr(clock.size() + 1) : "";
        bool ok = clock.size() == 5 && clock[2] == ':' && digits(clock.substr(0, 2)) && digits(clock.substr(3)) &&
                  toInt(clock.substr(0, 2)) < 24 && toInt(clock.substr(3)) < 60;
        std::optional<int> given = zone.empty() ? std::nullopt : offsetMinutes(zone);
        if (!ok || (!zone.empty() && !given)) refuse(file, path + ".time", "not a time (20:00, \"13:00 UTC-6\")");
        minutes = toInt(clock.substr(0, 2)) * 60 + toInt(clock.substr(3));
        if (given) offset = given;
    } else {
        m.timeKnown = false;
    }
    int zoneMinutes = offset.value_or(settings.utcOffsetMinutes);
    m.kickOff = Instant{*day} + std::chrono::minutes{minutes - (m.timeKnown ? zoneMinutes : 0)};

    if (auto score = match.find("score"); score != match.end() && !score->is_null()) {
        if (!score->is_object()) refuse(file, path + ".score", "expected a score object");
        m.ft = scorePair(file, *score, path, "ft");
        m.et = scorePair(file, *score, path, "et");
        m.p = scorePair(file, *score, path, "p");
    }
    std::vector<Goal> goals;
    readGoals(file, match, m, goals, "goals1", true);
    readGoals(file, match, m, goals, "goals2", false);
    std::stable_sort(goals.begin(), goals.end(), [](const Goal& a, const Goal& b) {
        return std::pair{a.minute.minute, a.minute.added} < std::pair{b.minute.minute, b.minute.added};
    });
    for (const auto& g : goals) m.events.push_back(Json{{"goal", g.value}});
    m.goals = goals.size();
    return m;
}

std::vector<Match> readMatches(const std::string& file, const Json& doc,
                               const std::map<std::string, Stadium>& stadiums, const ImportSettings& settings) {
    std::vector<Match> matches;
    if (auto rounds = doc.find("rounds"); rounds != doc.end()) {
        if (!rounds->is_array()) refuse(file, "rounds", "expected a list of rounds");
        for (size_t i = 0; i < rounds->size(); ++i) {
            const Json& round = (*rounds)[i];
            std::string path = "rounds[" + std::to_string(i) + "]";
            if (!round.is_object() || !round.contains("matches") || !round["matches"].is_array())
                refuse(file, path + ".matches", "expected a list of matches");
            std::string name = stringOr(round, "name");
            for (size_t j = 0; j < round["matches"].size(); ++j)
                matches.push_back(readMatch(file, round["matches"][j],
                                            path + ".matches[" + std::to_string(j) + "]", name, stadiums, settings));
        }
    } else if (auto list = doc.find("matches"); list != doc.end()) {
        if (!list->is_array()) refuse(file, "matches", "expected a list of matches");
        for (size_t i = 0; i < list->size(); ++i)
            matches.push_back(readMatch(file, (*list)[i], "matches[" + std::to_string(i) + "]", "", stadiums, settings));
    } else {
        refuse(file, "$", "neither \"rounds\" nor \"matches\"");
    }
    std::stable_sort(matches.begin(), matches.end(),
                     [](const Match& a, const Match& b) { return a.kickOff < b.kickOff; });
    return matches;
}

// 1 (home) or 2 (away) for a decided knock-out match: the shoot-out, the score, or the side
// that turns up in a later round.
std::optional<int> nextRound(const std::vector<Match>& matches, size_t i) {
    const Match& m = matches[i];
    auto decide = [](const std::optional<std::pair<int, int>>& s) -> std::optional<int> {
        if (!s || s->first == s->second) return std::nullopt;
        return s->first > s->second ? 1 : 2;
    };
    if (auto w = decide(m.p)) return w;
    if (auto w = decide(m.et ? m.et : m.ft)) return w;
    if (!m.ft) return std::nullopt;
    bool home = false, away = false;
    for (size_t j = i + 1; j < matches.size(); ++j) {
        const Match& later = matches[j];
        if (later.phase == kGroupPhase || later.phase == kThirdPhase) continue;
        home = home || later.home == m.home || later.away == m.home;
        away = away || later.home == m.away || later.away == m.away;
    }
    if (home != away) return home ? 1 : 2;
    return std::nullopt;
}

Json fixtureOf(const std::vector<Match>& matches, size_t i, const std::string& competition) {
    const Match& m = matches[i];
    Json f = Json::object();
    f["homeTeamName"] = m.home;
    f["awayTeamName"] = m.away;
    auto score = m.et ? m.et : m.ft;
    if (score) f["result"] = Json{{"goalsHomeTeam", score->first}, {"goalsAwayTeam", score->second}};
    f["date"] = formatInstant(m.kickOff);
    f["status"] = score ? "FINISHED" : m.timeKnown ? "TIMED" : "TBD";
    f["stage"] = competition + " | " + m.phase;
    if (!m.stadium.empty()) f["stadium"] = m.stadium;
    if (m.p) f["message"] = "Penales: " + std::to_string(m.p->first) + " - " + std::to_string(m.p->second);
    if (m.phase != kGroupPhase && score)
        if (auto next = nextRound(matches, i)) f["nextRound"] = *next;
    // A 0-0 without goals keeps the app's "ended 0 - 0" notice; goals the data does not list
    // leave an empty timeline rather than that notice.
    if (m.goals > 0 || (score && (score->first + score->second) > 0)) f["events"] = m.events;
    if (m.et) f[kExtraTimeKey] = true;
    if (m.p) f[kShootOutKey] = Json::array({m.p->first, m.p->second});
    return f;
}

struct Row {
    std::string team;
    int played = 0, goals = 0, against = 0, points = 0;
};

Json standingsOf(const std::vector<Match>& matches, std::map<std::string, std::vector<std::string>> groups) {
    for (const Match& m : matches) {
        if (m.group.empty()) continue;
        auto& teams = groups[m.group];
        for (const std::string& t : {m.home, m.away})
            if (std::find(teams.begin(), teams.end(), t) == teams.end()) teams.push_back(t);
    }
    Json out = Json::array();
    for (const auto& [name, teams] : groups) {  // the map orders them by name: A, B, C ...
        std::map<std::string, Row> rows;
        for (const auto& t : teams) rows[t].team = t;
        for (const Match& m : matches) {
            if (m.group != name || m.phase != kGroupPhase || !m.ft) continue;
            auto s = m.et ? *m.et : *m.ft;
            auto add = [&](const std::string& team, int scored, int conceded) {
                Row& r = rows[team];
                r.team = team;
                r.played += 1;
                r.goals += scored;
                r.against += conceded;
                r.points += scored > conceded ? 3 : scored == conceded ? 1 : 0;
            };
            add(m.home, s.first, s.second);
            add(m.away, s.second, s.first);
        }
        std::vector<Row> table;
        for (auto& [t, r] : rows) table.push_back(r);
        std::sort(table.begin(), table.end(), [](const Row& a, const Row& b) {
            if (a.points != b.points) return a.points > b.points;
            if (a.goals - a.against != b.goals - b.against) return a.goals - a.against > b.goals - b.against;
            if (a.goals != b.goals) return a.goals > b.goals;
            return a.team < b.team;
        });
        Json group = Json::array();
        for (const Row& r : table)
            group.push_back(Json{{"teamName", r.team}, {"playedGames", r.played}, {"goals", r.goals},
                                 {"goalsAgainst", r.against}, {"goalDifference", r.goals - r.against},
                                 {"points", r.points}});
        out.push_back(std::move(group));
    }
    return out;
}

// Player texts may not hold the separators the app splits at.
std::string clean(std::string text) {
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
    const Json* squads = doc.is_object() && doc.contains("squads") ? &doc["squads"] : &doc;
    if (!squads->is_array()) refuse(file->name, "$", "expected a list of squads");
    std::vector<std::pair<std::string, Json>> out;
    for (size_t i = 0; i < squads->size(); ++i) {
        const Json& s = (*squads)[i];
        std::string path = "[" + std::to_string(i) + "]";
        if (!s.is_object()) refuse(file->name, path, "expected a squad object");
        std::string name = stringOr(s, "name");
        if (name.empty()) refuse(file->name, path + ".name", "a squad needs its team");
        std::string team = teamName(name, stringOr(s, "fifa_code"));
        std::map<std::string, std::string> sections;
        const Json players = s.value("players", Json::array());
        if (!players.is_array()) refuse(file->name, path + ".players", "expected a list of players");
        for (size_t k = 0; k < players.size(); ++k) {
            const Json& p = players[k];
            std::string at = path + ".players[" + std::to_string(k) + "]";
            std::string pos = p.is_object() ? stringOr(p, "pos") : "";
            if (pos != "GK" && pos != "DF" && pos != "MF" && pos != "FW")
                refuse(file->name, at + ".pos", "a position is GK, DF, MF or FW");
            std::string player = clean(stringOr(p, "name"));
            if (player.empty()) refuse(file->name, at + ".name", "a player needs a name");
            std::string detail;
            if (auto n = p.find("number"); n != p.end() && n->is_number_integer()) detail = std::to_string(n->get<int>());
            std::string club = p.contains("club") && p["club"].is_object() ? stringOr(p["club"], "name")
                                                                           : stringOr(p, "club");
            if (!club.empty()) detail += (detail.empty() ? "" : " · ") + clean(club);
            std::string& text = sections[pos];
            if (!text.empty()) text += ", ";
            text += detail.empty() ? player : player + " (" + detail + ")";
        }
        out.emplace_back(team, Json{{"team", team}, {"date", date}, {"porteros", sections["GK"]},
                                    {"defensores", sections["DF"]}, {"centrocampistas", sections["MF"]},
                                    {"delanteros", sections["FW"]}});
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [team, squad] : out) list.push_back(std::move(squad));
    return Json{{"squads", list}};
}

}  // namespace

bool isAddress(const std::string& source) {
    return source.starts_with("http://") || source.starts_with("https://");
}

std::optional<int> parseUtcOffset(const std::string& text) {
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
    return offsetMinutes(text);
}

std::optional<OpenData> readOpenData(const std::string& source, std::string& error) {
    OpenData data;
    if (isAddress(source)) {
        data.name = source;
        if (!fetch(source, data.main, error)) return std::nullopt;
        return data;
    }
    fs::path path = source;
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        auto main = mainDocument(path, error);
        if (!main) return std::nullopt;
        path = *main;
        data.squads = companion(path, "squads");
        data.stadiums = companion(path, "stadiums");
        data.groups = companion(path, "groups");
    }
    data.name = path.filename().string();
    if (!readFile(path, data.main)) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    return data;
}

std::optional<Tournament> importOpenData(const OpenData& data, const ImportSettings& settings,
                                         std::string& error) {
    try {
        Json doc = parse(data.name, data.main);
        if (!doc.is_object()) refuse(data.name, "$", "expected a tournament object");
        std::string competition = withoutYear(stringOr(doc, "name"));
        if (competition.empty()) refuse(data.name, "name", "the tournament needs a name");

        std::map<std::string, Stadium> stadiums;
        if (data.stadiums) stadiums = readStadiums(*data.stadiums);
        std::map<std::string, std::vector<std::string>> groups;
        if (data.groups) groups = readGroups(*data.groups);
        std::vector<Match> matches = readMatches(data.name, doc, stadiums, settings);

        Json fixtures = Json::array();
        for (size_t i = 0; i < matches.size(); ++i) fixtures.push_back(fixtureOf(matches, i, competition));
        Json standings = standingsOf(matches, groups);

        std::vector<std::string> teams;
        for (const auto& group : standings)
            for (const auto& row : group) teams.push_back(row["teamName"]);
        if (teams.empty())
            for (const Match& m : matches) teams.insert(teams.end(), {m.home, m.away});
        std::sort(teams.begin(), teams.end());
        teams.erase(std::unique(teams.begin(), teams.end()), teams.end());
        std::string squadDate = matches.empty() ? "" : formatLongDay(dayOf(matches.front().kickOff));

        Tournament t;
        t.competition = competition;
        t.tiesByName = true;
        t.fixtures = Json::object();
        t.fixtures["fixtures"] = std::move(fixtures);
        t.fixtures["standingsCopaAmerica"] = std::move(standings);
        t.fixtures["topScorersCopaAmerica"] = scorersFrom(t.fixtures["fixtures"], competition);
        t.squads = squadsOf(data.squads, teams, squadDate);
        t.fixturesText = t.fixtures.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
        t.squadsText = t.squads.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
        return t;
    } catch (const Refusal& refusal) {
        error = refusal.what();
        return std::nullopt;
    }
}

}  // namespace feed

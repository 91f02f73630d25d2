#include "tools/feed/Check.h"

#include <fstream>
#include <sstream>

#include "tools/feed/Timeline.h"
#include "tools/feed/Tournament.h"

namespace feed {
namespace {

const char* typeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a text";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        default: return "an unknown value";
    }
}

bool isCount(const Json& value) {
    if (value.is_number_integer() || value.is_number_unsigned()) return value.get<long long>() >= 0;
    if (value.is_number_float()) {
        double d = value.get<double>();
        return d >= 0 && d == double((long long)d);
    }
    return false;
}

bool isWholeNumberText(const std::string& text) {
    if (text.empty()) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

bool trimmed(const std::string& text) {
    return !text.empty() && text.front() != ' ' && text.back() != ' ';
}

class Checker {
public:
    std::vector<Problem> problems;

    void add(const std::string& path, std::string message) {
        problems.push_back({path, std::move(message)});
    }

    // Returns the member when it is present and of the wanted kind.
    const Json* member(const Json& object, const std::string& path, const char* key,
                       bool required, bool (Json::*isKind)() const noexcept,
                       const char* wanted) {
        auto it = object.find(key);
        std::string at = path + "." + key;
        if (it == object.end()) {
            if (required) add(at, std::string("missing required key \"") + key + "\"");
            return nullptr;
        }
        if (!((*it).*isKind)()) {
            add(at, std::string("expected ") + wanted + ", found " + typeName(*it));
            return nullptr;
        }
        return &*it;
    }

    const Json* text(const Json& o, const std::string& p, const char* k, bool required) {
        return member(o, p, k, required, &Json::is_string, "a text");
    }

    void fixturesDocument(const Json& doc) {
        if (auto list = member(doc, "$", "fixtures", true, &Json::is_array, "an array"))
            for (size_t i = 0; i < list->size(); ++i)
                fixture((*list)[i], "$.fixtures[" + std::to_string(i) + "]");
        if (auto groups = member(doc, "$", "standingsCopaAmerica", true, &Json::is_array,
                                 "an array"))
            standings(*groups, "$.standingsCopaAmerica");
        if (auto scorers = member(doc, "$", "topScorersCopaAmerica", true, &Json::is_array,
                                  "an array"))
            for (size_t i = 0; i < scorers->size(); ++i)
                scorer((*scorers)[i], "$.topScorersCopaAmerica[" + std::to_string(i) + "]");
    }

    void squadsDocument(const Json& doc) {
        auto list = member(doc, "$", "squads", true, &Json::is_array, "an array");
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& squad = (*list)[i];
            std::string path = "$.squads[" + std::to_string(i) + "]";
            if (!squad.is_object()) {
                add(path, std::string("expected an object, found ") + typeName(squad));
                continue;
            }
            text(squad, path, "team", true);
            text(squad, path, "date", true);
            for (const char* key : {"porteros", "defensores", "centrocampistas", "delanteros"})
                text(squad, path, key, false);
        }
    }

private:
    void fixture(const Json& f, const std::string& path) {
        if (!f.is_object()) {
            add(path, std::string("expected an object, found ") + typeName(f));
            return;
        }
        text(f, path, "homeTeamName", true);
        text(f, path, "awayTeamName", true);
        text(f, path, "stage", true);
        if (auto date = text(f, path, "date", true))
            if (!parseInstant(date->get<std::string>()))
                add(path + ".date", "expected a UTC date of the form YYYY-MM-DDTHH:MM:SSZ, found \"" +
                                        date->get<std::string>() + "\"");
        std::string status;
        if (auto s = text(f, path, "status", true)) status = s->get<std::string>();
        bool played = status == "FINISHED" || status == "LIVE" || status == "EXTRATIME" ||
                      status == "PENALTIES";
        result(f, path, played, status);
        text(f, path, "message", false);
        text(f, path, "stadium", false);
        text(f, path, "tv", false);
        if (f.contains("nextRound")) {
            const Json& next = f["nextRound"];
            if (!(next.is_number() && isCount(next) && (next.get<int>() == 1 || next.get<int>() == 2)))
                add(path + ".nextRound", "expected 1 (home) or 2 (away)");
        }
        if (auto events = member(f, path, "events", false, &Json::is_array, "an array"))
            for (size_t i = 0; i < events->size(); ++i)
                event((*events)[i], path + ".events[" + std::to_string(i) + "]");
        if (auto possession = text(f, path, "posession", false))
            possessionText(possession->get<std::string>(), path + ".posession");
        auto home = text(f, path, "localSquad", false);
        auto away = text(f, path, "visitorSquad", false);
        if (home) lineUp(home->get<std::string>(), path + ".localSquad");
        if (away) lineUp(away->get<std::string>(), path + ".visitorSquad");
        if (home && !f.contains("visitorSquad"))
            add(path + ".visitorSquad", "a home line-up needs an away line-up");
        if (auto penalties = member(f, path, "penalties", false, &Json::is_object, "an object")) {
            for (const char* side : {"home", "away"})
                if (auto kicks = text(*penalties, path + ".penalties", side, true))
                    kickList(kicks->get<std::string>(), path + ".penalties." + side);
        }
    }

    void result(const Json& f, const std::string& path, bool played, const std::string& status) {
        auto it = f.find("result");
        if (it == f.end()) {
            if (played) add(path + ".result", "missing required key \"result\" for a match in state " + status);
            return;
        }
        if (!it->is_object()) {
            add(path + ".result", std::string("expected an object, found ") + typeName(*it));
            return;
        }
        int numbers = 0, nulls = 0;
        for (const char* key : {"goalsHomeTeam", "goalsAwayTeam"}) {
            std::string at = path + ".result." + key;
            auto goals = it->find(key);
            if (goals == it->end()) {
                add(at, std::string("missing required key \"") + key + "\"");
            } else if (goals->is_null()) {
                ++nulls;
                if (played) add(at, "a match in state " + status + " needs its goals");
            } else if (!isCount(*goals)) {
                add(at, std::string("expected a whole number of goals or null, found ") +
                            (goals->is_number() ? "\"" + goals->dump() + "\"" : typeName(*goals)));
            } else {
                ++numbers;
            }
        }
        if (numbers == 1 && nulls == 1 && !played) add(path + ".result", "both goal counts or neither");
    }

    void event(const Json& e, const std::string& path) {
        if (!e.is_object()) {
            add(path, std::string("expected an object, found ") + typeName(e));
            return;
        }
        if (e.empty()) add(path, "an event needs one of the keys \"goal\", \"red\", \"change\"");
        for (const auto& [key, value] : e.items()) {
            std::string at = path + "." + key;
            if (key != "goal" && key != "red" && key != "change") {
                add(at, "unknown event kind \"" + key + "\" (goal, red or change)");
                continue;
            }
            if (!value.is_string()) {
                add(at, std::string("expected a text, found ") + typeName(value));
                continue;
            }
            eventValue(key, value.get<std::string>(), at);
        }
    }

    void eventValue(const std::string& kind, const std::string& value, const std::string& at) {
        std::string quoted = " in \"" + value + "\"";
        if (value.size() < 2 || (value.compare(0, 2, "L-") != 0 && value.compare(0, 2, "V-") != 0)) {
            add(at, "expected the side marker \"L-\" or \"V-\"" + quoted);
            return;
        }
        auto parsed = parseEventValue(value);
        if (!parsed) {
            add(at, "expected a minute such as 23 or 45+2 followed by \"' \"" + quoted);
            return;
        }
        const std::string& rest = parsed->rest;
        if (!trimmed(rest)) {
            add(at, "expected a player name after the minute" + quoted);
            return;
        }
        if (kind == "change") {
            auto names = split(rest, ',');
            if (names.size() != 2 || !trimmed(names[0]) || !trimmed(names[1]))
                add(at, "expected two player names separated by \",\"" + quoted);
        } else if (kind == "goal") {
            std::string name = rest;
            if (name.ends_with(" (OG)")) name.resize(name.size() - 5);
            else if (name.ends_with(" (P)")) name.resize(name.size() - 4);
            if (!trimmed(name) || name.find('(') != std::string::npos)
                add(at, "expected a scorer, optionally followed by \" (OG)\" or \" (P)\"" + quoted);
        }
    }

    void possessionText(const std::string& value, const std::string& at) {
        auto parts = split(value, '-');
        if (parts.size() != 2 || !isWholeNumberText(parts[0]) || !isWholeNumberText(parts[1]) ||
            parts[0][0] == '-' || parts[1][0] == '-') {
            add(at, "expected two whole percentages joined by \"-\", found \"" + value + "\"");
            return;
        }
        if (std::stoi(parts[0]) + std::stoi(parts[1]) != 100)
            add(at, "the percentages of \"" + value + "\" do not add up to 100");
    }

    void lineUp(const std::string& value, const std::string& at) {
        auto groups = split(value, '/');
        if (groups.size() != 4 && groups.size() != 5) {
            add(at, "expected 4 or 5 groups separated by \"/\", found " + std::to_string(groups.size()));
            return;
        }
        std::vector<size_t> counts;
        for (size_t g = 0; g < groups.size(); ++g) {
            auto names = split(groups[g], ',');
            for (const auto& name : names)
                if (!trimmed(name)) {
                    add(at, "group " + std::to_string(g + 1) + " has an empty or padded player name");
                    return;
                }
            counts.push_back(names.size());
        }
        auto range = [&](size_t group, size_t low, size_t high, const char* what) {
            size_t n = counts[group];
            if (n < low || n > high)
                add(at, std::string(what) + ": " + std::to_string(n) + " players, the pitch lays out " +
                            std::to_string(low) + " to " + std::to_string(high));
        };
        range(0, 1, 1, "goalkeeper");
        range(1, 3, 5, "defenders");
        if (groups.size() == 4) {
            range(2, 2, 5, "midfielders");
            range(3, 1, 4, "forwards");
        } else {
            range(2, 1, 5, "first midfield line");
            range(3, 1, 5, "second midfield line");
            range(4, 1, 4, "forwards");
        }
        size_t total = 0;
        for (auto n : counts) total += n;
        if (total != 11) add(at, "a line-up has 11 players, found " + std::to_string(total));
    }

    void kickList(const std::string& value, const std::string& at) {
        if (value.empty()) {
            add(at, "expected at least one kick");
            return;
        }
        auto kicks = split(value, ',');
        for (size_t i = 0; i < kicks.size(); ++i) {
            auto parts = split(kicks[i], '/');
            if (parts.size() > 2 || !trimmed(parts[0]))
                add(at, "kick " + std::to_string(i + 1) + " should be a name, \"/\" and a flag, found \"" +
                            kicks[i] + "\"");
        }
    }

    void standings(const Json& groups, const std::string& path) {
        for (size_t g = 0; g < groups.size(); ++g) {
            std::string gp = path + "[" + std::to_string(g) + "]";
            if (!groups[g].is_array()) {
                add(gp, std::string("expected an array of rows, found ") + typeName(groups[g]));
                continue;
            }
            for (size_t r = 0; r < groups[g].size(); ++r) {
                const Json& row = groups[g][r];
                std::string rp = gp + "[" + std::to_string(r) + "]";
                if (!row.is_object()) {
                    add(rp, std::string("expected an object, found ") + typeName(row));
                    continue;
                }
                text(row, rp, "teamName", true);
                count(row, rp, "playedGames", false);
                count(row, rp, "goals", true);
                count(row, rp, "goalsAgainst", true);
                count(row, rp, "points", false);
                auto diff = row.find("goalDifference");
                if (diff == row.end())
                    add(rp + ".goalDifference", "missing required key \"goalDifference\"");
                else if (!diff->is_number() && !(diff->is_string() && isWholeNumberText(diff->get<std::string>())))
                    add(rp + ".goalDifference", std::string("expected a number, found ") + typeName(*diff));
            }
        }
    }

    // A whole number, or when textAllowed also its decimal text.
    void count(const Json& row, const std::string& path, const char* key, bool textAllowed) {
        auto it = row.find(key);
        std::string at = path + "." + key;
        if (it == row.end()) {
            add(at, std::string("missing required key \"") + key + "\"");
            return;
        }
        if (isCount(*it)) return;
        if (textAllowed && it->is_string() && isWholeNumberText(it->get<std::string>()) &&
            it->get<std::string>()[0] != '-')
            return;
        add(at, std::string("expected a whole number") + (textAllowed ? " or its text" : "") +
                    ", found " + (it->is_number() ? it->dump() : typeName(*it)));
    }

    void scorer(const Json& s, const std::string& path) {
        if (!s.is_object()) {
            add(path, std::string("expected an object, found ") + typeName(s));
            return;
        }
        text(s, path, "player", true);
        text(s, path, "team", true);
        count(s, path, "goals", false);
    }
};

}  // namespace

CheckReport checkDocument(std::string_view text) {
    CheckReport report;
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& error) {
        report.problems.push_back({"$", std::string("not valid JSON: ") + error.what()});
        return report;
    }
    Checker checker;
    if (!doc.is_object()) {
        checker.add("$", std::string("expected an object, found ") + typeName(doc));
    } else if (doc.contains("fixtures")) {
        report.kind = DocumentKind::Fixtures;
        checker.fixturesDocument(doc);
    } else if (doc.contains("squads")) {
        report.kind = DocumentKind::Squads;
        checker.squadsDocument(doc);
    } else {
        checker.add("$", "neither a fixtures document (no \"fixtures\") nor a squads document (no \"squads\")");
    }
    report.problems = std::move(checker.problems);
    return report;
}

CheckReport checkFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        CheckReport report;
        report.problems.push_back({"$", "cannot read " + path.string()});
        return report;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return checkDocument(buffer.str());
}

}  // namespace feed

/*
 * Writes the fixtures document as text, either from a stored JSON tree or, when the tournament has
 * a store, piece by piece from its records. In the second case one pass over the fixtures writes
 * them and feeds the standings and scorers tallies, so those two lists must come after it. The
 * layout helpers copy the library's indented dump, so changing an indent in one place alone would
 * break the match.
 */
#include "tools/feed/FixturesText.h"

#include <algorithm>

#include "tools/feed/FixtureStore.h"

namespace feed {
namespace {

constexpr int kIndent = 1;

// A match being played, for the fixtures' shorter freshness.
bool isLive(const Json& fixture) {
    if (!fixture.is_object()) return false;
    std::string status = stringOr(fixture, "status");
    return status == "LIVE" || status == "IN_PLAY" || status == "PAUSED" || status == "EXTRATIME" ||
           status == "PENALTIES";
}

// The replace handler writes invalid UTF-8 as the replacement character, where the default would
// throw.
std::string dumped(const Json& value) {
    return value.dump(kIndent, ' ', false, Json::error_handler_t::replace);
}

// A list of the document written element by element, laid out as the whole document's dump
// lays it out at that depth.
class ListWriter {
public:
    ListWriter(std::string& out, int depth) : out_(out), depth_(depth) {}

    void add(const Json& value) {
        out_ += empty_ ? "[\n" : ",\n";
        empty_ = false;
        // At depth 1 elements start 2 spaces in, and the closing bracket sits 1 space in.
        const size_t inner = size_t((depth_ + 1) * kIndent);
        out_.append(inner, ' ');
        // The element's own lines move in by its depth: a newline in the dump is always layout,
        // since a newline inside a text is written escaped.
        std::string piece = dumped(value);
        size_t from = 0;
        // Each newline is copied with the element's indent after it; the last line has none and is
        // appended after the loop.
        for (size_t at; (at = piece.find('\n', from)) != std::string::npos; from = at + 1) {
            out_.append(piece, from, at + 1 - from);
            out_.append(inner, ' ');
        }
        out_.append(piece, from);
    }

    // A list that got no element is written as [] on one line, as the library dumps an empty
    // array.
    void close() {
        if (empty_) {
            out_ += "[]";
            return;
        }
        out_ += '\n';
        out_.append(size_t(depth_ * kIndent), ' ');
        out_ += ']';
    }

private:
    std::string& out_;
    int depth_;
    bool empty_ = true;
};

// The first key opens the document's object; a later one puts the comma after the value before it.
void key(std::string& out, const char* name, bool first) {
    out += first ? "{\n" : ",\n";
    out.append(size_t(kIndent), ' ');
    out += '"';
    out += name;
    out += "\": ";
}

void eachFixture(const Tournament& tournament, const std::optional<Moment>& moment,
                 const std::function<void(const Json&)>& take) {
    if (moment)
        eachFixtureAt(tournament, *moment, [&](Json& fixture) { take(fixture); });
    else
        eachStoredFixture(tournament, take);
}

}  // namespace

std::string dumpDocument(const Json& document) { return dumped(document) + "\n"; }

bool anyLive(const Json& fixturesDocument) {
    auto list = fixturesDocument.find("fixtures");
    if (list == fixturesDocument.end() || !list->is_array()) return false;
    return std::any_of(list->begin(), list->end(), [](const Json& fixture) { return isLive(fixture); });
}

FixturesText writeFixtures(const Tournament& tournament, const std::optional<Moment>& moment) {
    FixturesText text;
    // Without a store the whole tree exists already, or is made for the moment, and is dumped at
    // once.
    if (!tournament.store) {
        if (!moment) {
            text.live = anyLive(tournament.fixtures);
            text.body = dumpDocument(tournament.fixtures);
            return text;
        }
        Json doc = fixturesAt(tournament, *moment);
        text.live = anyLive(doc);
        text.body = dumpDocument(doc);
        return text;
    }
    const FixtureStore& store = *tournament.store;
    std::string& out = text.body;
    StandingsTally standings(tournament.competition);
    ScorersTally scorers(tournament.competition);

    key(out, "fixtures", true);
    ListWriter fixtures(out, 1);
    eachFixture(tournament, moment, [&](const Json& fixture) {
        fixtures.add(fixture);
        standings.add(fixture);
        scorers.add(fixture);
        text.live = text.live || isLive(fixture);
    });
    fixtures.close();

    key(out, "standingsCopaAmerica", false);
    ListWriter groups(out, 1);
    // Tables are recomputed only for a moment of a tournament with a clock; otherwise the stored
    // numbers go out as they are.
    bool remade = moment && tournament.clock;
    for (size_t g = 0; g < store.standings.size(); ++g)
        groups.add(remade ? standings.table(store.group(g), tournament.tiesByName) : store.group(g));
    groups.close();

    // Scorers as stored are those of the stored fixtures, as the clock's are of its own.
    key(out, "topScorersCopaAmerica", false);
    ListWriter list(out, 1);
    scorers.take([&](Json&& scorer) { list.add(scorer); });
    list.close();
    out += "\n}\n";
    return text;
}

Json knockOutFixtures(const Tournament& tournament, const std::optional<Moment>& moment) {
    Json doc = Json::object();
    // The array is set before the pass, so a tournament with no knock-out match gives an empty
    // list, not a missing key.
    Json& list = doc["fixtures"] = Json::array();
    eachFixture(tournament, moment, [&](const Json& fixture) {
        if (fixture.is_object() && !isGroupStage(stringOr(fixture, "stage"), tournament.competition))
            list.push_back(fixture);
    });
    return doc;
}

}  // namespace feed

/*
 * Draws the final rounds of a tournament as SVG pictures, writes them to a folder with a manifest,
 * and loads such a folder back. The stored fixtures decide which box a match occupies and the
 * shown fixtures decide what is written in it, so pictures of different moments share one layout.
 * bracketSnapshots draws the state at successive finish instants and writeBrackets saves the
 * results. The manifest names .png files although the pictures are written as .svg, so the PNGs
 * must be in place before loadBrackets reads the folder. BracketSet::at then picks the picture for
 * a given time.
 */
#include "tools/feed/Bracket.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/feed/CompetitionBrackets.h"

namespace feed {
namespace {

// kRounds must stay last: it is the number of rounds and sizes the arrays that are indexed by
// Round.
enum Round { kQuarter, kSemi, kFinal, kThird, kRounds };

// Matches the text after the first bar, so "X | Final" and a bare "Final" are looked up alike. Any
// other name gives nullopt, and bracketSvg leaves that fixture out.
std::optional<Round> roundOf(const std::string& stage) {
    if (!isTournamentStage(stage)) return std::nullopt;
    auto bar = stage.find(" | ");
    std::string name = bar == std::string::npos ? stage : stage.substr(bar + 3);
    if (name == "Cuartos de Final") return kQuarter;
    if (name == "Semifinales") return kSemi;
    if (name == "Final") return kFinal;
    if (name == "Tercer puesto") return kThird;
    return std::nullopt;
}

// A kick counts as scored unless the text after its first slash is exactly F, so "a,b/F,c" gives
// 2. The empty list is handled first because the loop would count it as one scored kick.
int kicksScored(const std::string& list) {
    if (list.empty()) return 0;
    int scored = 0;
    size_t start = 0;
    while (true) {
        auto comma = list.find(',', start);
        // For the last kick comma is npos; the length is then far too large and substr cuts it at
        // the end of the list.
        std::string kick = list.substr(start, comma - start);
        auto slash = kick.find('/');
        if (slash == std::string::npos || kick.substr(slash + 1) != "F") ++scored;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return scored;
}

struct Side {
    std::string team;
    std::string score;  // empty until the match is over
    bool winner = false;
};

// The team names are filled in whatever the state of the match. Scores and winner need status
// FINISHED and two numeric goal counts; otherwise the scores stay empty and neither side wins.
std::pair<Side, Side> sidesOf(const Json& fixture) {
    Side home, away;
    home.team = stringOr(fixture, "homeTeamName");
    away.team = stringOr(fixture, "awayTeamName");
    if (stringOr(fixture, "status") != "FINISHED") return {home, away};
    auto result = fixture.find("result");
    if (result == fixture.end() || !result->is_object()) return {home, away};
    auto h = result->value("goalsHomeTeam", Json());
    auto a = result->value("goalsAwayTeam", Json());
    if (!h.is_number() || !a.is_number()) return {home, away};
    home.score = std::to_string(h.get<int>());
    away.score = std::to_string(a.get<int>());
    if (auto pens = fixture.find("penalties"); pens != fixture.end() && pens->is_object()) {
        home.score += " (" + std::to_string(kicksScored(stringOr(*pens, "home"))) + ")";
        away.score += " (" + std::to_string(kicksScored(stringOr(*pens, "away"))) + ")";
    }
    // nextRound outranks the goals, since a match settled on penalties ends level: 1 means home
    // and any other number means away. At 1-1 with nextRound 2 the away side wins. Without that
    // field a level score marks no winner, even if penalties are recorded.
    if (auto next = fixture.find("nextRound"); next != fixture.end() && next->is_number())
        (next->get<int>() == 1 ? home : away).winner = true;
    else if (h.get<int>() != a.get<int>())
        (h.get<int>() > a.get<int>() ? home : away).winner = true;
    return {home, away};
}

constexpr int kWidth = 740;
constexpr int kBoxHeight = 70;
constexpr int kRowPitch = 130;
// Leaves room for the heading lines at 52 and 84 and for the column titles at kTop - 20 = 130.
constexpr int kTop = 150;

// A null fixture draws just the frame, which stands for a match that is not in the list. With a
// fixture, the two text baselines fall 28 and 58 below the top of the 70-high box.
void box(std::ostringstream& svg, int x, int y, int width, const Json* fixture) {
    svg << "<rect x='" << x << "' y='" << y << "' width='" << width << "' height='" << kBoxHeight
        << "' rx='8' fill='#13315c' stroke='#8da9c4' stroke-width='1.5'/>\n";
    if (!fixture) return;
    auto [home, away] = sidesOf(*fixture);
    int row = 0;
    for (const Side* side : {&home, &away}) {
        int base = y + 28 + row * 30;
        bool undecided = side->team == kUndecidedTeam;
        const char* colour = side->winner ? "#ffffff" : undecided ? "#6f87a3" : "#c9d6e3";
        svg << "<text x='" << x + 12 << "' y='" << base << "' font-family='" << kBracketFont
            << "' font-size='19'" << (side->winner ? " font-weight='bold'" : "")
            << (undecided ? " font-style='italic'" : "") << " fill='" << colour << "'>"
            << escapeMarkup(side->team) << "</text>\n";
        if (!side->score.empty())
            svg << "<text x='" << x + width - 12 << "' y='" << base << "' font-family='" << kBracketFont
                << "' font-size='19' text-anchor='end'" << (side->winner ? " font-weight='bold'" : "")
                << " fill='" << colour << "'>" << escapeMarkup(side->score) << "</text>\n";
        ++row;
    }
}

}  // namespace

// Leaves the svg element open, so the caller must write the closing tag after its own drawing.
void beginBracketSvg(std::ostream& svg, int width, int height, const std::string& title) {
    svg << "<?xml version='1.0' encoding='UTF-8'?>\n"
        << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='" << height
        << "' viewBox='0 0 " << width << " " << height << "'>\n"
        << "<rect width='" << width << "' height='" << height << "' rx='18' fill='#0b2545'/>\n"
        << "<text x='" << width / 2 << "' y='52' font-family='" << kBracketFont
        << "' font-size='34' font-weight='bold' text-anchor='middle' fill='#ffffff'>" << escapeMarkup(title)
        << "</text>\n"
        << "<text x='" << width / 2 << "' y='84' font-family='" << kBracketFont
        << "' font-size='20' text-anchor='middle' fill='#8da9c4'>FASE FINAL</text>\n";
}

// Builds a new string in one pass over the input, so the ampersand of an inserted entity is not
// escaped again. Both kinds of quote are covered, which makes the result fit for attributes as
// well as text.
std::string escapeMarkup(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

// Entry i must be the same match in both lists, because positions found in stored are used to read
// shown.
std::string bracketSvg(const Json& stored, const Json& shown) {
    const Json empty = Json::array();
    // The checks come first because reading a missing key from a const Json is undefined. Having
    // empty as a named object lets the reference bind to either choice without a copy.
    const Json& storedList = stored.contains("fixtures") && stored["fixtures"].is_array() ? stored["fixtures"] : empty;
    const Json& shownList = shown.contains("fixtures") && shown["fixtures"].is_array() ? shown["fixtures"] : empty;

    std::vector<size_t> rounds[kRounds];
    // Stops at the end of the shorter list, so each index kept is valid in both.
    for (size_t i = 0; i < storedList.size() && i < shownList.size(); ++i)
        if (storedList[i].is_object())
            if (auto round = roundOf(stringOr(storedList[i], "stage"))) rounds[*round].push_back(i);

    // Order the quarter-finals so that the two feeding one semi-final sit side by side.
    std::vector<size_t> quarters;
    // Takes the semi-finals in order, home team before away, and appends the quarter-final each
    // team played in. Semi-finals A-B and C-D thus put the matches of A, B, C and D in that order.
    // Since the stored names are used, the order is the same in each snapshot.
    for (size_t semi : rounds[kSemi]) {
        for (const char* key : {"homeTeamName", "awayTeamName"}) {
            std::string team = stringOr(storedList[semi], key);
            for (size_t q : rounds[kQuarter]) {
                bool feeds = stringOr(storedList[q], "homeTeamName") == team ||
                             stringOr(storedList[q], "awayTeamName") == team;
                if (feeds && std::find(quarters.begin(), quarters.end(), q) == quarters.end())
                    quarters.push_back(q);
            }
        }
    }
    // Quarter-finals that no semi-final team led to follow in their listed order, so none is lost
    // from the picture.
    for (size_t q : rounds[kQuarter])
        if (std::find(quarters.begin(), quarters.end(), q) == quarters.end()) quarters.push_back(q);
    rounds[kQuarter] = quarters;

    // At least four rows are reserved, even when rounds are missing. Four rows make columnHeight
    // 520 and thirdTop 710, and with one third-place match the height is 890.
    size_t tallest = std::max<size_t>({4, rounds[kQuarter].size(), rounds[kSemi].size(), rounds[kFinal].size()});
    int columnHeight = int(tallest) * kRowPitch;
    int thirdTop = kTop + columnHeight + 40;
    int height = thirdTop + 30 + int(std::max<size_t>(1, rounds[kThird].size())) * kRowPitch + 20;

    std::ostringstream svg;
    beginBracketSvg(svg, kWidth, height, "COPA AMÉRICA");

    struct Column {
        Round round;
        int x, width;
        const char* title;
    };
    const Column columns[] = {{kQuarter, 16, 230, "Cuartos de Final"},
                              {kSemi, 262, 230, "Semifinales"},
                              {kFinal, 508, 216, "Final"}};
    std::vector<int> centres[kRounds];
    for (const auto& column : columns) {
        svg << "<text x='" << column.x + column.width / 2 << "' y='" << kTop - 20
            << "' font-family='" << kBracketFont << "' font-size='18' text-anchor='middle' fill='#8da9c4'>"
            << column.title << "</text>\n";
        // An empty round still gets one place, which is drawn as an empty frame.
        size_t n = std::max<size_t>(1, rounds[column.round].size());
        for (size_t j = 0; j < n; ++j) {
            // Divides the column into n equal bands and takes the middle of each. At height 520,
            // four quarter-finals are centred on 215, 345, 475 and 605, two semi-finals on 280 and
            // 540 and the final on 410, so each box lies midway between the two that feed it.
            int centre = kTop + int((2 * j + 1) * columnHeight / (2 * n));
            centres[column.round].push_back(centre);
            const Json* fixture = j < rounds[column.round].size() ? &shownList[rounds[column.round][j]] : nullptr;
            box(svg, column.x, centre - kBoxHeight / 2, column.width, fixture);
        }
    }
    // Connectors where each box of a round is fed by two of the round before.
    for (size_t c = 0; c + 1 < std::size(columns); ++c) {
        const auto& from = centres[columns[c].round];
        const auto& to = centres[columns[c + 1].round];
        // Lines are drawn only where a round has exactly twice as many places as the next. With
        // three quarter-finals and two semi-finals the pairs 2j and 2j + 1 would not fit, and from
        // could be read past its end.
        if (from.size() != 2 * to.size()) continue;
        int x0 = columns[c].x + columns[c].width, x1 = columns[c + 1].x, mid = (x0 + x1) / 2;
        // Each path runs from the upper feeding box to mid, along to the lower one and back to its
        // edge, then from mid to the next round. Between the first two columns x0 is 246, mid 254
        // and x1 262.
        for (size_t j = 0; j < to.size(); ++j)
            svg << "<path d='M" << x0 << " " << from[2 * j] << " H" << mid << " V" << from[2 * j + 1]
                << " H" << x0 << " M" << mid << " " << to[j] << " H" << x1
                << "' fill='none' stroke='#8da9c4' stroke-width='2'/>\n";
    }
    // The champion under the final, once it is known.
    if (rounds[kFinal].size() == 1) {
        // Read from the shown list, so the champion appears only in pictures of a moment when the
        // final has a winner.
        auto [home, away] = sidesOf(shownList[rounds[kFinal][0]]);
        const Side* champion = home.winner ? &home : away.winner ? &away : nullptr;
        if (champion)
            svg << "<text x='" << columns[2].x + columns[2].width / 2 << "' y='"
                << centres[kFinal][0] + kBoxHeight / 2 + 36 << "' font-family='" << kBracketFont
                << "' font-size='22' font-weight='bold' text-anchor='middle' fill='#f4d35e'>CAMPEÓN: "
                << escapeMarkup(champion->team) << "</text>\n";
    }
    svg << "<text x='" << columns[1].x + columns[1].width / 2 << "' y='" << thirdTop
        << "' font-family='" << kBracketFont << "' font-size='18' text-anchor='middle' fill='#8da9c4'>Tercer puesto</text>\n";
    size_t thirds = std::max<size_t>(1, rounds[kThird].size());
    for (size_t j = 0; j < thirds; ++j) {
        const Json* fixture = j < rounds[kThird].size() ? &shownList[rounds[kThird][j]] : nullptr;
        box(svg, columns[1].x, thirdTop + 20 + int(j) * kRowPitch, columns[1].width, fixture);
    }
    svg << "</svg>\n";
    return svg.str();
}

// Passing the same fixtures as both lists draws the results as they are stored, with no moment
// applied.
BracketSnapshot storedBracket(const Tournament& tournament) {
    return {std::nullopt, "bracket", bracketSvg(tournament.fixtures, tournament.fixtures)};
}

// Returns an empty list for a tournament without a clock. The leading nullopt stands for the time
// before the first finish.
std::vector<BracketSnapshot> bracketSnapshots(const Tournament& tournament) {
    std::vector<BracketSnapshot> snapshots;
    if (!tournament.clock) return snapshots;
    std::vector<std::optional<Instant>> moments{std::nullopt};
    for (auto instant : finishInstants(tournament)) moments.push_back(instant);
    for (const auto& from : moments) {
        // The first picture holds before anything is played: any early instant shows that.
        Instant at = from ? *from : Instant{};
        Json shown = fixturesAt(tournament, Moment{0, at});
        std::string svg = bracketSvg(tournament.fixtures, shown);
        // An instant that changes nothing in the bracket adds no picture; the last one kept stays
        // valid until the next that differs.
        if (!snapshots.empty() && snapshots.back().svg == svg) continue;
        char name[32];
        // Numbered by the pictures kept, not by the instants tried, so the names run bracket-00,
        // bracket-01 and on without gaps.
        std::snprintf(name, sizeof name, "bracket-%02zu", snapshots.size());
        snapshots.push_back({from, name, std::move(svg)});
    }
    return snapshots;
}

// Stops at the first failure with the reason in error, leaving the files already written. The
// manifest comes last, after the pictures it lists.
bool writeBrackets(const Tournament& tournament, const std::filesystem::path& outDir,
                   std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        error = "cannot create " + outDir.string() + ": " + ec.message();
        return false;
    }
    auto write = [&](const BracketSnapshot& snapshot) {
        std::ofstream out(outDir / (snapshot.name + ".svg"), std::ios::binary);
        out << snapshot.svg;
        if (!out) error = "cannot write " + (outDir / (snapshot.name + ".svg")).string();
        return bool(out);
    };
    Json manifest;
    auto stored = storedBracket(tournament);
    if (!write(stored)) return false;
    manifest["stored"] = stored.name + ".png";
    manifest["snapshots"] = Json::array();
    for (const auto& snapshot : bracketSnapshots(tournament)) {
        if (!write(snapshot)) return false;
        // A null "from" marks the opening picture; loadBrackets turns it back into an empty
        // optional.
        manifest["snapshots"].push_back(
            Json{{"from", snapshot.from ? Json(formatInstant(*snapshot.from)) : Json()},
                 {"file", snapshot.name + ".png"}});
    }
    auto cups = competitionBrackets(tournament.dir, error);
    if (!cups) return false;
    manifest["competitions"] = Json::array();
    for (const auto& cup : *cups) {
        // The drawing is saved under the stem of cup.file with .svg added, while the manifest
        // keeps cup.file itself as the name to load.
        std::string stem = std::filesystem::path(cup.file).stem().string();
        if (!write({std::nullopt, stem, cup.svg})) return false;
        manifest["competitions"].push_back(cup.file);
    }
    std::ofstream out(outDir / kBracketManifest, std::ios::binary);
    out << manifest.dump(1) << "\n";
    if (!out) {
        error = "cannot write " + (outDir / kBracketManifest).string();
        return false;
    }
    return true;
}

// Falls back to stored when there is no time or no snapshot. The loop keeps the last match, so
// snapshots must be in ascending order. With starts none, 10 and 20, time 15 picks the second and
// time 20 the third, as equality counts. The reference lasts only as long as the set is unchanged.
const std::string& BracketSet::at(std::optional<Instant> storedNow) const {
    if (!storedNow || snapshots.empty()) return stored;
    const std::string* picked = &snapshots.front().second;
    for (const auto& [from, png] : snapshots)
        if (!from || *from <= *storedNow) picked = &png;
    return *picked;
}

std::optional<BracketSet> loadBrackets(const std::filesystem::path& source, std::string& error) {
    // Binary mode and a copy of the whole stream keep the picture's bytes exactly as they are on
    // disk.
    auto read = [&](const std::filesystem::path& path, std::string& out) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = "cannot read " + path.string();
            return false;
        }
        std::ostringstream buffer;
        buffer << in.rdbuf();
        out = buffer.str();
        return true;
    };
    BracketSet set;
    // A source that is not a folder is read as one picture, which at() then returns for any time.
    // A path that does not exist also comes here and ends in the "cannot read" error.
    if (!std::filesystem::is_directory(source)) {
        if (!read(source, set.stored)) return std::nullopt;
        return set;
    }
    std::string text;
    if (!read(source / kBracketManifest, text)) return std::nullopt;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // reports through error.
    auto manifest = Json::parse(text, nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object() || !manifest.contains("stored")) {
        error = (source / kBracketManifest).string() + " is not a bracket manifest";
        return std::nullopt;
    }
    if (!read(source / stringOr(manifest, "stored"), set.stored)) return std::nullopt;
    if (auto list = manifest.find("snapshots"); list != manifest.end() && list->is_array()) {
        for (const auto& entry : *list) {
            std::optional<Instant> from;
            if (entry.contains("from") && entry["from"].is_string())
                from = parseInstant(entry["from"].get<std::string>());
            std::string png;
            // One unreadable picture fails the whole load, so a caller does not get a set with
            // gaps in its timeline.
            if (!read(source / stringOr(entry, "file"), png)) return std::nullopt;
            set.snapshots.emplace_back(from, std::move(png));
        }
    }
    if (auto list = manifest.find("competitions"); list != manifest.end() && list->is_array()) {
        for (const auto& entry : *list) {
            std::string file = entry.is_string() ? entry.get<std::string>() : std::string();
            // The name is checked before it is joined to source, so a manifest entry that fails
            // the check is never opened. The error quotes the entry as it stands in the manifest.
            if (!isCompetitionPictureName(file)) {
                error = (source / kBracketManifest).string() + " names a picture that is not one: " + entry.dump();
                return std::nullopt;
            }
            std::string png;
            if (!read(source / file, png)) return std::nullopt;
            set.competitions.emplace_back(file, std::move(png));
        }
    }
    return set;
}

}  // namespace feed

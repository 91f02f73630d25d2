// The knock-out picture of an imported tournament: one band per round, two matches a row,
// as tall as the rounds need (the app shows it at its natural size in a scrolling view).
#include <sstream>

#include "core/Selecciones.h"
#include "tools/feed/Bracket.h"
#include "tools/feed/Importer.h"

namespace feed {
namespace {

// Drawing order from top to bottom. Each text must equal the part of a fixture's stage after
// "competition | ", and the final must stay last because the champion is read from the last round.
constexpr const char* kRounds[] = {"16avos de Final", "Octavos de Final", "Cuartos de Final",
                                   "Semifinales", "Tercer puesto", "Final"};
constexpr int kWidth = 740;
constexpr int kMargin = 16;
constexpr int kGap = 16;
// Two columns between the margins: (740 - 32 - 16) / 2 = 346, so the right box starts at 378 and
// ends at 724, one margin short of the edge.
constexpr int kBoxWidth = (kWidth - 2 * kMargin - kGap) / 2;
constexpr int kBoxHeight = 70;
// Leaves 14 between rows, as a box is 70 high.
constexpr int kRowPitch = 84;
constexpr int kHeading = 44;

struct Side {
    std::string team, score;
    bool winner = false;
};

// Gives names alone until the match is FINISHED with two numeric goals; a shoot-out pair is
// appended, as in "1 (4)". The winner comes from nextRound, not from comparing goals, so a level
// score still has one: 1 marks the home side, another number the away side, and without a number
// neither is marked.
std::pair<Side, Side> sidesOf(const Json& f) {
    Side home{stringOr(f, "homeTeamName")}, away{stringOr(f, "awayTeamName")};
    if (stringOr(f, "status") != "FINISHED" || !f.contains("result")) return {home, away};
    const Json& r = f["result"];
    if (!r.value("goalsHomeTeam", Json()).is_number() || !r.value("goalsAwayTeam", Json()).is_number())
        return {home, away};
    home.score = std::to_string(r["goalsHomeTeam"].get<int>());
    away.score = std::to_string(r["goalsAwayTeam"].get<int>());
    if (auto p = f.find(kShootOutKey); p != f.end() && p->is_array() && p->size() == 2) {
        home.score += " (" + std::to_string((*p)[0].get<int>()) + ")";
        away.score += " (" + std::to_string((*p)[1].get<int>()) + ")";
    }
    if (auto next = f.find("nextRound"); next != f.end() && next->is_number())
        (next->get<int>() == 1 ? home : away).winner = true;
    return {home, away};
}

// Draws one match with its top left corner at x, y. The text baselines fall at y + 28 and y + 58,
// inside the 70 of the box.
void box(std::ostringstream& svg, int x, int y, const Json& fixture) {
    svg << "<rect x='" << x << "' y='" << y << "' width='" << kBoxWidth << "' height='" << kBoxHeight
        << "' rx='8' fill='#13315c' stroke='#8da9c4' stroke-width='1.5'/>\n";
    auto [home, away] = sidesOf(fixture);
    int row = 0;
    for (const Side* side : {&home, &away}) {
        int base = y + 28 + row++ * 30;
        bool undecided = side->team == kUndecidedTeam;
        const char* colour = side->winner ? "#ffffff" : undecided ? "#6f87a3" : "#c9d6e3";
        const char* weight = side->winner ? " font-weight='bold'" : "";
        svg << "<text x='" << x + 12 << "' y='" << base << "' font-family='" << kBracketFont << "' font-size='18'"
            << weight << (undecided ? " font-style='italic'" : "") << " fill='" << colour << "'>"
            << escapeMarkup(side->team) << "</text>\n";
        if (!side->score.empty())
            svg << "<text x='" << x + kBoxWidth - 12 << "' y='" << base << "' font-family='" << kBracketFont
                << "' font-size='18' text-anchor='end'" << weight << " fill='" << colour << "'>"
                << escapeMarkup(side->score) << "</text>\n";
    }
}

}  // namespace

std::string openBracketSvg(const Json& fixtures, const std::string& competition) {
    const Json empty = Json::array();
    const Json& list = fixtures.contains("fixtures") && fixtures["fixtures"].is_array() ? fixtures["fixtures"] : empty;
    // Pointers into the caller's document, in its order; a fixture whose stage matches no round is
    // left out.
    std::vector<std::vector<const Json*>> rounds(std::size(kRounds));
    for (const auto& f : list)
        for (size_t r = 0; r < std::size(kRounds); ++r)
            if (f.is_object() && stringOr(f, "stage") == competition + " | " + kRounds[r]) rounds[r].push_back(&f);

    // Must add up just as the drawing loop moves y: 110 on top, then heading and rows for each
    // round that has matches, then 70 below. A lone final gives 110 + 44 + 84 + 70 = 308.
    int height = 110;
    for (const auto& r : rounds)
        if (!r.empty()) height += kHeading + int((r.size() + 1) / 2) * kRowPitch;
    height += 70;

    std::ostringstream svg;
    beginBracketSvg(svg, kWidth, height, Selecciones::mayusculas(competition));
    int y = 110;
    for (size_t r = 0; r < rounds.size(); ++r) {
        if (rounds[r].empty()) continue;
        svg << "<text x='" << kWidth / 2 << "' y='" << y + 28 << "' font-family='" << kBracketFont
            << "' font-size='20' text-anchor='middle' fill='#8da9c4'>" << kRounds[r] << "</text>\n";
        y += kHeading;
        for (size_t i = 0; i < rounds[r].size(); ++i) {
            // An odd last match is centred: with three, the third has i = 2 and x = (740 - 346) /
            // 2 = 197.
            bool alone = i + 1 == rounds[r].size() && i % 2 == 0;
            int x = alone ? (kWidth - kBoxWidth) / 2 : kMargin + int(i % 2) * (kBoxWidth + kGap);
            box(svg, x, y + int(i / 2) * kRowPitch, *rounds[r][i]);
        }
        y += int((rounds[r].size() + 1) / 2) * kRowPitch;
    }
    // Here y is below the last row, so the champion's line falls in the 70 kept at the bottom. It
    // is left out while the final has no winner.
    if (!rounds.back().empty()) {
        auto [home, away] = sidesOf(*rounds.back().front());
        const Side* champion = home.winner ? &home : away.winner ? &away : nullptr;
        if (champion)
            svg << "<text x='" << kWidth / 2 << "' y='" << y + 30 << "' font-family='" << kBracketFont
                << "' font-size='22' font-weight='bold' text-anchor='middle' fill='#f4d35e'>CAMPEÓN: "
                << escapeMarkup(champion->team) << "</text>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace feed

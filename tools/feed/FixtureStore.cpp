/*
 * Holds imported fixtures as small records over shared text and turns one record or one group's
 * table back into JSON on request. An import fills it through intern and addEvent, seal then gives
 * up the memory only importing needs, and reading goes by index from there on.
 */
#include "tools/feed/FixtureStore.h"

namespace feed {

// Claims Id 0 for the empty text, so an Id left at zero in a record reads as none.
FixtureStore::FixtureStore() { intern(""); }

FixtureStore::Id FixtureStore::intern(std::string_view text) {
    // The next free id is the current count: with 3 texts held a new one gets 3, while a repeat
    // keeps its first id.
    auto [it, added] = index_.try_emplace(std::string(text), Id(texts_.size()));
    if (added) texts_.emplace_back(text);
    return it->second;
}

void FixtureStore::seal() {
    // Ids already handed out still work, but intern would now take an old text for a new one.
    index_ = {};
    texts_.shrink_to_fit();
    eventText_.shrink_to_fit();
    eventEnds_.shrink_to_fit();
    fixtures.shrink_to_fit();
}

std::uint64_t FixtureStore::addEvent(std::string_view value) {
    eventText_ += value;
    eventEnds_.push_back(eventText_.size());
    return eventEnds_.size() - 1;
}

std::string_view FixtureStore::event(std::uint64_t i) const {
    // Only ends are stored: with ends 5 and 12, event 1 is the 7 characters from offset 5.
    std::uint64_t begin = i == 0 ? 0 : eventEnds_[i - 1];
    return std::string_view(eventText_).substr(begin, eventEnds_[i] - begin);
}

// Key by key in the order the importer has always written them: the served bytes depend on it.
Json FixtureStore::fixture(std::size_t i) const {
    const Fixture& m = fixtures[i];
    Json f = Json::object();
    f["homeTeamName"] = text(m.home);
    f["awayTeamName"] = text(m.away);
    int home = m.score[0], away = m.score[1];
    if (m.scored) f["result"] = Json{{"goalsHomeTeam", home}, {"goalsAwayTeam", away}};
    f["date"] = formatInstant(m.kickOff);
    f["status"] = m.scored ? "FINISHED" : m.timeKnown ? "TIMED" : "TBD";
    f["stage"] = text(m.stage);
    if (m.stadium != 0) f["stadium"] = text(m.stadium);
    int penaltiesHome = m.penalties[0], penaltiesAway = m.penalties[1];
    if (m.shootOut)
        f["message"] = "Penales: " + std::to_string(penaltiesHome) + " - " + std::to_string(penaltiesAway);
    if (m.nextRound != 0) f["nextRound"] = int(m.nextRound);
    if (m.withEvents) {
        Json events = Json::array();
        for (std::uint32_t k = 0; k < m.eventCount; ++k)
            events.push_back(Json{{"goal", std::string(event(m.firstEvent + k))}});
        f["events"] = std::move(events);
    }
    if (m.extraTime) f[kExtraTimeKey] = true;
    if (m.shootOut) f[kShootOutKey] = Json::array({penaltiesHome, penaltiesAway});
    return f;
}

Json FixtureStore::group(std::size_t g) const {
    Json table = Json::array();
    for (const Row& r : standings[g])
        table.push_back(Json{{"teamName", text(r.team)}, {"playedGames", r.played}, {"goals", r.goals},
                             {"goalsAgainst", r.against}, {"goalDifference", r.goals - r.against},
                             {"points", r.points}});
    return table;
}

}  // namespace feed

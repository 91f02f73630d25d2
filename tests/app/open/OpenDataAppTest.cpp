// The whole app on the real tournaments of the open data, served by the demo feed server.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/app/load/FeedDePrueba.h"

using namespace pruebaapp;
using apptest::AppRunner;

namespace {

// The build must define GOLMUNDO_OPEN_DATA as a string naming the root of the open data, since the
// tests append "/" and a tournament folder to it.
const std::string kOpen = GOLMUNDO_OPEN_DATA;

// The dump has to follow the idle wait, so that lista.json holds the list after loading and not a
// half-drawn one. Both tests read that file back once the app has quit.
const char* const kScript =
    "wait-idle 30000\n"
    "dump $DIR/lista.json\n"
    "quit\n";

// The instant given here must be the one the test also passes to the app as --now. With two
// different clocks the server and the app could disagree on which matches are already over.
feed::Options importing(const std::string& folder, const std::string& now) {
    feed::Options o;
    o.importSource = kOpen + "/" + folder;
    o.now = now;
    return o;
}

// No answer or a status other than 200 gives a null value, and a body that does not parse gives a
// discarded one, because exceptions are turned off. Neither is an object, so callers assert
// is_object() before they index into the result.
json served(const Feed& feed, const char* path) {
    httplib::Client client("127.0.0.1", feed.puerto());
    auto r = client.Get(path);
    return r && r->status == 200 ? json::parse(r->body, nullptr, false) : json();
}

// Used only in failure messages: each row becomes one line under its day, with its phase in front
// and every text in brackets, as in "World Cup | Final: ... [1 - 0]".
std::string describe(const std::vector<Dia>& dias) {
    std::string out;
    for (const auto& d : dias) {
        out += d.titulo + "\n";
        for (const auto& f : d.fases)
            for (const auto& r : f.filas) {
                out += "  " + f.titulo + ":";
                for (const auto& t : r.textos) out += " [" + t + "]";
                out += "\n";
            }
    }
    return out;
}

// A PNG keeps its width at byte 16 and its height at byte 20, four bytes each with the highest
// first, hence the minimum of 24 bytes. Width bytes 00 00 02 E4 read as 2 * 256 + 228 = 740.
std::string pngSize(const std::string& file) {
    std::string png = leerArchivo(file);
    if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return "not a PNG";
    // Each byte passes through uint8_t because char may be signed: E4 would otherwise widen to
    // FFFFFFE4 and the OR would overwrite the higher bytes.
    auto be = [&](size_t at) {
        return (unsigned(uint8_t(png[at])) << 24) | (unsigned(uint8_t(png[at + 1])) << 16) |
               (unsigned(uint8_t(png[at + 2])) << 8) | unsigned(uint8_t(png[at + 3]));
    };
    return std::to_string(be(16)) + "x" + std::to_string(be(20));
}

}  // namespace

// The night of the final (20:00 in New York, 00:00 UTC): the default setting follows it.
TEST(OpenData, CopaAmerica2024OnTheDayOfItsFinal) {
    Feed feed(importing("copa-america-2024", "2024-07-15T03:30:00Z"));
    ASSERT_TRUE(feed.ok()) << feed.error();
    AppRunner app;
    // In New York 03:30 UTC is still 23:30 of the evening before, the same local day as the
    // kick-off, so the final must stand under today's heading.
    app.flag("--feed", feed.url()).flag("--now", "2024-07-15T03:30:00Z").flag("--locale", "es-CO")
        .env("TZ", "America/New_York").timeoutSeconds(150);
    auto run = app.run(kScript);
    ASSERT_EQ(run.exitCode, 0) << run.errors << run.log;

    auto dias = leerLista(app.dump("lista.json"));
    std::string dia;
    // The search also fills in the heading of the day where it found the row. It gives null when
    // no row has both teams, so the assert must come before the row is read.
    const Fila* final = filaDe(dias, "ARGENTINA", "COLOMBIA", &dia);
    ASSERT_TRUE(final) << describe(dias);
    EXPECT_EQ(dia, "- HOY -");  // 14 July in New York
    EXPECT_EQ(final->textos[2], "1 - 0") << describe(dias);

    // Tables come with the fixtures document; the app loads all four groups and every scorer.
    json doc = served(feed, feed::kFixturesPath);
    ASSERT_TRUE(doc.is_object());
    const json& groupA = doc["standingsCopaAmerica"][0];
    EXPECT_EQ(groupA[0], (json{{"teamName", "Argentina"}, {"playedGames", 3}, {"goals", 5}, {"goalsAgainst", 0},
                               {"goalDifference", 5}, {"points", 9}}));
    EXPECT_EQ(doc["topScorersCopaAmerica"][0], (json{{"player", "La. Martínez"}, {"team", "Argentina"}, {"goals", 5}}));
    // The number of scorers is taken from the served document, so the log line is held to what the
    // feed really sent and not to a fixed figure.
    std::string scorers = std::to_string(doc["topScorersCopaAmerica"].size());
    EXPECT_TRUE(run.logHas("Partidos cargados: 32 en 20 días; posiciones: 4 grupos; goleadores: " + scorers +
                           "; recordatorios: 0"))
        << run.log;
    EXPECT_TRUE(run.logHas("Plantillas cargadas: 16")) << run.log;
}

// `torneo = World Cup` follows the imported World Cup 2026, here on the evening of its final.
TEST(OpenData, WorldCup2026WithTheTorneoSetting) {
    Feed feed(importing("worldcup-2026", "2026-07-19T23:00:00Z"));
    ASSERT_TRUE(feed.ok()) << feed.error();
    AppRunner app;
    // The stream is a temporary that closes at the end of this statement, so the settings are on
    // disk before the app starts.
    std::ofstream(app.path("golmundo.conf")) << "torneo = World Cup\n";
    app.flag("--feed", feed.url()).flag("--now", "2026-07-19T23:00:00Z").flag("--locale", "es-CO")
        .flag("--settings", app.path("golmundo.conf")).env("TZ", "UTC").timeoutSeconds(150);
    auto run = app.run(kScript);
    ASSERT_EQ(run.exitCode, 0) << run.errors << run.log;

    auto dias = leerLista(app.dump("lista.json"));
    // The first spelling is what upper-casing only the ASCII letters leaves, with a small ñ; the
    // second is the full upper case. Either one is accepted.
    const Fila* final = filaDe(dias, "ESPAñA", "ARGENTINA");
    if (!final) final = filaDe(dias, "ESPAÑA", "ARGENTINA");
    ASSERT_TRUE(final) << describe(dias);
    EXPECT_EQ(final->textos[2], "1 - 0") << describe(dias);
    bool finalStage = false;
    for (const auto& d : dias)
        for (const auto& f : d.fases) finalStage = finalStage || f.titulo == "World Cup | Final";
    EXPECT_TRUE(finalStage) << describe(dias);

    json doc = served(feed, feed::kFixturesPath);
    ASSERT_TRUE(doc.is_object());
    // The imported World Cup is served under the same Copa América keys. Its 12 groups of four
    // teams also account for the 48 squads expected below.
    EXPECT_EQ(doc["standingsCopaAmerica"].size(), 12u);
    EXPECT_TRUE(run.logHas("Partidos cargados: 104 en 35 días; posiciones: 12 grupos; goleadores: " +
                           std::to_string(doc["topScorersCopaAmerica"].size()) + "; recordatorios: 0"))
        << run.log;
    EXPECT_TRUE(run.logHas("Plantillas cargadas: 48")) << run.log;
    // Only the width is checked, as the height is cut off with the rest of the string. A bad file
    // gives "not a PNG", whose first four characters can't match either.
    EXPECT_EQ(pngSize(app.path("documents/img_copaamerica.png")).substr(0, 4), "740x");
}

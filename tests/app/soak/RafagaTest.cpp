// Bursts of random input: whatever a restless finger does, the app neither crashes nor trips a
// sanitizer, and it ends on a screen that still answers touches.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "tests/support/AppRunner.h"
#include "tools/feed/Server.h"

using apptest::AppRunner;
using apptest::Dump;
using apptest::DumpObject;

namespace {

// A script of `pasos` random lines, the same for the same seed. Besides random points it aims
// at the controls that change screens: the menu, the update button and the tabs.
std::string rafaga(unsigned semilla, int pasos) {
    std::mt19937 r(semilla);
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(r); };
    std::ostringstream s;
    s << "wait-idle 30000\n";
    for (int i = 0; i < pasos; ++i) {
        const int k = entre(0, 99);
        if (k < 45)
            s << "tap " << entre(0, 767) << ' ' << entre(0, 1023) << '\n';
        else if (k < 65)
            s << "drag " << entre(0, 767) << ' ' << entre(0, 1023) << ' ' << entre(0, 767) << ' '
              << entre(0, 1023) << ' ' << entre(30, 600) << '\n';
        else if (k < 72)
            // Back closes what is open, or asks to quit: then "No" (the alert's right half), since
            // a random tap on "Si" would end the run, rightly, before the burst is through. The
            // wait lets a list still gliding from a drag come to rest: until then it keeps the tap.
            s << "key back\nwait-idle 5000\ntap 500 574\n";
        else if (k < 80)
            s << "wait " << entre(10, 2000) << '\n';
        else if (k < 85)
            s << "wait-idle 5000\n";
        else if (k < 90)
            s << "tap 701 62\n";
        else if (k < 95)
            s << "tap 50 62\n";
        else
            s << "tap " << (128 + 256 * entre(0, 2)) << " 156\n";
    }
    s << "wait-idle 30000\ndump $DIR/fin.json\n";
    return s.str();
}

struct Caso {
    unsigned semilla;
    const char* plataforma;
    const char* idioma;
    bool feed_roto;  // the squads request is dropped: every load ends in the error alert
};

class Rafaga : public ::testing::TestWithParam<Caso> {};

TEST_P(Rafaga, NadaSeRompeYLaPantallaSigueRespondiendo) {
    const Caso& c = GetParam();
    feed::Options o;
    o.port = 0;
    o.today = "2019-06-28";  // quarter-finals, two of them decided on penalties
    o.now = "2019-06-28T20:40:00Z";
    o.runClock = true;
    if (c.feed_roto) o.faults.push_back({feed::FaultMode::Drop, feed::Resource::Squads});
    feed::Server servidor;
    const feed::StartResult arranque = servidor.start(o);
    ASSERT_TRUE(arranque.error.empty()) << arranque.error;

    AppRunner app;
    app.flag("--feed", "http://127.0.0.1:" + std::to_string(arranque.port))
        .flag("--now", "2019-06-28T20:40:00Z")
        .flag("--platform", c.plataforma)
        .flag("--locale", c.idioma)
        .env("TZ", "America/Sao_Paulo")
        .timeoutSeconds(240);
    const apptest::RunResult r = app.run(rafaga(c.semilla, 600));
    ASSERT_FALSE(r.timedOut);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.errors.find("runtime error"), std::string::npos) << r.errors;

    const Dump d = app.dump("fin.json");
    int activos = 0;
    // The house banner always takes touches; the app's own controls are what may freeze.
    for (const DumpObject& obj : d.objects)
        if (obj.onScreen && obj.touchable && !(obj.image && obj.image->rfind("images/ads/", 0) == 0))
            ++activos;
    EXPECT_GT(activos, 0) << "nothing of the app on screen takes a touch any more\n" << r.log;
}

// Android is left out: its exit alert is the same as on the other platforms.
INSTANTIATE_TEST_SUITE_P(Semillas, Rafaga,
                         ::testing::Values(Caso{1, "desktop", "es-CO", false}, Caso{2, "ios", "en-US", false},
                                           Caso{3, "desktop", "pt-BR", false}, Caso{4, "ios", "es-CO", true},
                                           Caso{5, "desktop", "en-US", true}),
                         [](const ::testing::TestParamInfo<Caso>& i) {
                             return std::string(i.param.plataforma) + "_" + std::to_string(i.param.semilla);
                         });

}  // namespace

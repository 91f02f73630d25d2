/*
 * Plays scripts of taps, drags and keys in the built app and checks, in the dumps and log they
 * leave, when the side menu, the bar and the tab strip take touches. A test gives its runner the
 * flags first, runs one whole script, and only then reads the dumps that script wrote, so each
 * dump is a moment of a single session. The feed is served from the test's own process and counts
 * requests, which is how reloads are proved. Tests that need several starts build further runners
 * against that same feed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/Configuracion.h"
#include "tests/support/AppRunner.h"
#include "tests/support/FeedLocal.h"
#include "tests/support/IdiomaGuardado.h"
#include "tests/support/PruebaDeApp.h"
#include "tests/support/Volcados.h"
#include "tools/feed/Server.h"

using apptest::AppRunner;
using apptest::Dump;
using apptest::DumpObject;
using apptest::responde;

namespace {

// 18 June 2019, 22:10 UTC: Bolivia - Perú in play, the list drawn.
constexpr const char* kDia = "2019-06-18";
// Given both to the feed and to the app's --now, so the data served and the app's clock agree on
// which match is in play.
constexpr const char* kAhora = "2019-06-18T22:10:00Z";

// Where the shell's controls sit on the 768 x 1024 content area.
constexpr const char* kMenu = "50 62";
constexpr const char* kActualizar = "701 62";
constexpr const char* kLibre = "644 512";       // the menu's free area
constexpr double kFondoX = 260, kFondoY = 800;  // the menu's background, below the entries
constexpr const char* kSiguenos = "260 148";
constexpr const char* kPrivacidad = "260 533";

// The demo feed on this day, in this process; it writes down each request it answers.
feed::Options demo(std::vector<feed::Fault> faults = {}) {
    // With no faults passed the list is empty; the failing fixture below passes one in.
    return {.today = kDia, .now = kAhora, .faults = std::move(faults)};
}

class ShellApp : public apptest::PruebaDeApp {
  protected:
    // The feed is a member, so it has already tried to start by now; a failed assertion here keeps
    // the test body from running against no server.
    void SetUp() override { ASSERT_TRUE(feed.error().empty()) << feed.error(); }

    // Must be called before run(), since it only adds flags to the fixture's own runner. Tests
    // that build their own AppRunner repeat these flags themselves.
    AppRunner& app(const std::string& locale = "es-CO") {
        runner.flag("--feed", feed.url()).flag("--now", kAhora).flag("--locale", locale);
        return runner;
    }

    // Judged by an entry's background that is on screen, so one found in the dump but off screen
    // doesn't count as open. The image is optional and is tested before it is read.
    static bool menuAbierto(const Dump& d) {
        for (const DumpObject& o : d.objects)
            if (o.onScreen && o.path.find("overlays/menu") != std::string::npos && o.image &&
                *o.image == "images/menu_btn.png")
                return true;
        return false;
    }
    // Takes an offset and writes absolute ends: drag(-8) goes from 260, 800 to 252, 800. The line
    // ends in a newline, so the next command can be appended directly.
    static std::string drag(double dx, double dy = 0, double x = kFondoX, double y = kFondoY) {
        return "drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + dx) + " " +
               std::to_string(y + dy) + " 200\n";
    }
    // Compares whole log lines, not parts of them, so callers must pass the full text, prefix
    // included.
    static int veces(const apptest::RunResult& r, const std::string& linea) {
        auto v = r.logLines();
        return static_cast<int>(std::count(v.begin(), v.end(), linea));
    }

    // The framework builds a new fixture for each test, so request counts start from zero every
    // time.
    apptest::FeedLocal feed{demo()};
};

// The swipes sit on either side of the limit: 8 units leave the menu open, and that same open menu
// is then closed by 9. The tap on the menu button before them is needed because the tap on the
// free area has just closed it.
TEST_F(ShellApp, MenuOpensAndClosesByTapAndByASwipeOfMoreThanEightUnits) {
    app();
    run(std::string("wait-idle 20000\n") + "tap " + kMenu +
        "\nwait 700\ndump $DIR/abierto.json\n"
        "tap " +
        kLibre +
        "\nwait 500\ndump $DIR/tap.json\n"
        "tap " +
        kMenu + "\nwait 700\n" + drag(-8) + "wait 500\ndump $DIR/ocho.json\n" + drag(-9) +
        "wait 500\ndump $DIR/nueve.json\n");

    Dump abierto = dump("abierto.json");
    EXPECT_TRUE(menuAbierto(abierto));
    EXPECT_FALSE(responde(abierto, "menu", "images/btn_menu.png"));
    EXPECT_FALSE(responde(abierto, "actualizar", "images/navbar_btn_actualizar.png"));
    EXPECT_FALSE(responde(abierto, "2", "images/tab.png"));

    Dump tap = dump("tap.json");
    EXPECT_FALSE(menuAbierto(tap));
    EXPECT_TRUE(responde(tap, "menu", "images/btn_menu.png"));
    EXPECT_TRUE(responde(tap, "actualizar", "images/navbar_btn_actualizar.png"));
    // Tab 1 is the section on show, so it stays quiet even with the menu closed; tab 2 is the one
    // that proves the strip is awake again.
    EXPECT_FALSE(responde(tap, "1", "images/tab.png"));
    EXPECT_TRUE(responde(tap, "2", "images/tab.png"));

    EXPECT_TRUE(menuAbierto(dump("ocho.json")));
    Dump nueve = dump("nueve.json");
    EXPECT_FALSE(menuAbierto(nueve));
    EXPECT_TRUE(responde(nueve, "menu", "images/btn_menu.png"));
}

// On a tall phone (472 of 768 units across) the menu takes at most 85 % of the visible width, and a
// tap on the strip beside it closes it, on every platform.
TEST_F(ShellApp, OnATallPhoneTheMenuLeavesAStripWhoseTapClosesIt) {
    // The height fits 1024 units, so 2340 pixels give about 2.285 pixels a unit and 1080 pixels
    // show about 472.6 units. The remaining 295.4 are split between both sides, which puts the
    // visible left edge near 147.7.
    const double izquierda = (768 - 1080 / (2340 / 1024.0)) / 2, ancho = 768 - 2 * izquierda;
    // 20 units in from the visible right edge, about x = 600.3, well past the menu's limit of
    // about 549.4.
    const std::string franja = std::to_string(izquierda + ancho - 20) + " 600";
    for (const char* plataforma : {"android", "ios", "desktop"}) {
        SCOPED_TRACE(plataforma);
        AppRunner otro;
        otro.flag("--feed", feed.url()).flag("--now", kAhora).flag("--locale", "es-CO").flag("--screen", "1080x2340")
            .flag("--platform", plataforma);
        const auto r = otro.run(std::string("wait-idle 20000\ntap-id menu\nwait 700\ndump $DIR/abierto.json\ntap ") +
                                franja + "\nwait 700\ndump $DIR/cerrado.json\n");
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        const Dump abierto = otro.dump("abierto.json");
        // Also guarantees that the loop below has at least one entry background to measure.
        ASSERT_TRUE(menuAbierto(abierto));
        // What counts is the right edge as seen: an object wider than its clip is measured at the
        // clip's edge, one without a clip at its own.
        for (const DumpObject& o : abierto.objects)
            if (o.path.find("overlays/menu") != std::string::npos && o.image && o.onScreen &&
                (*o.image == "images/menu_btn.png" || *o.image == "images/fondo_menu.png"))
                EXPECT_LE(std::min(o.x + o.width, o.clip ? o.clip->right() : o.x + o.width), izquierda + 0.85 * ancho + 0.5)
                    << *o.image;
        EXPECT_FALSE(menuAbierto(otro.dump("cerrado.json")));
    }
}

// The back key (Escape on a desktop) closes the side menu before it would ask to quit.
TEST_F(ShellApp, TheBackKeyClosesTheSideMenuFirst) {
    app();
    run(std::string("wait-idle 20000\ntap ") + kMenu + "\nwait 700\ndump $DIR/abierto.json\n" +
        "key back\nwait 700\ndump $DIR/cerrado.json\nkey back\nwait 100\ndump $DIR/alerta.json\n" +
        "alert-button 2\n");
    // Any text in the alerts layer counts, whatever the alert says.
    auto alerta = [](const Dump& d) {
        return std::any_of(d.objects.begin(), d.objects.end(),
                           [](const DumpObject& o) { return o.layer == "alerts" && o.text; });
    };
    ASSERT_TRUE(menuAbierto(dump("abierto.json")));
    const Dump cerrado = dump("cerrado.json");
    EXPECT_FALSE(menuAbierto(cerrado));
    // The first key press must be spent on the menu alone, not close it and ask to quit at once.
    EXPECT_FALSE(alerta(cerrado));
    EXPECT_TRUE(responde(cerrado, "menu", "images/btn_menu.png"));
    EXPECT_TRUE(alerta(dump("alerta.json"))) << "with nothing on top, back asks to quit";
}

TEST_F(ShellApp, ATapOnAnEntryThatDriftsScrollsInsteadOfOpening) {
    app();
    const std::string social = "Open URL: " + Configuracion::actual().pagina_social;
    std::string s = std::string("wait-idle 20000\ntap ") + kMenu + "\nwait 700\n";
    // The swipe to the right has to come first: it leaves the menu open, so the next one still
    // starts on the entry. Both drift 11 units from the point where the entry is tapped further
    // down.
    s += drag(11, 0, 260, 148) + "wait 500\ndump $DIR/derecha.json\n";
    s += drag(-11, 0, 260, 148) + "wait 500\ndump $DIR/izquierda.json\n";
    auto r = run(s);
    EXPECT_EQ(veces(r, social), 0);
    EXPECT_TRUE(menuAbierto(dump("derecha.json")));     // a swipe to the right leaves it open
    EXPECT_FALSE(menuAbierto(dump("izquierda.json")));  // one to the left closes it

    // The same entry, tapped, opens the page.
    AppRunner otro;
    // Shows that the zero above comes from the drift and not from a wrong position or a wrong log
    // line.
    otro.flag("--feed", feed.url()).flag("--now", kAhora).flag("--locale", "es-CO");
    auto tap = otro.run(std::string("wait-idle 20000\ntap ") + kMenu + "\nwait 700\ntap " + kSiguenos +
                        "\nwait 100\n");
    EXPECT_EQ(tap.exitCode, 0) << tap.errors;
    EXPECT_EQ(veces(tap, social), 1);
}

// A saved language wins over the device's: es-CO with "pt" saved opens the English document, en-GB
// with "es" saved the Spanish one. Portuguese shares the English document.
TEST_F(ShellApp, PrivacyEntryOpensTheDocumentOfTheBarsLanguage) {
    const auto& a = Configuracion::actual();
    const struct {
        const char* locale;
        const char* guardado;  // a language chosen in an earlier run; null for the first run
        std::string documento;
    } casos[] = {{"es-CO", nullptr, a.privacidad_es},
                 {"en-US", nullptr, a.privacidad_en},
                 {"es-CO", "pt", a.privacidad_en},
                 {"en-GB", "es", a.privacidad_es}};
    for (const auto& c : casos) {
        AppRunner r;
        // Has to be stored before the run, as the app is started only once per case.
        if (c.guardado) apptest::sembrarIdioma(r, c.guardado);
        r.flag("--feed", feed.url()).flag("--now", kAhora).flag("--locale", c.locale);
        auto res = r.run(std::string("wait-idle 20000\ntap ") + kMenu + "\nwait 700\ntap " + kPrivacidad +
                         "\nwait 100\n");
        ASSERT_EQ(res.exitCode, 0) << res.errors;
        EXPECT_EQ(veces(res, "Open URL: " + c.documento), 1)
            << c.locale << " " << (c.guardado ? c.guardado : "");
        // Counts every page opened, so a second document opened beside the right one would fail
        // too.
        int abiertas = 0;
        for (const std::string& l : res.logLines()) abiertas += l.rfind("Open URL: ", 0) == 0;
        EXPECT_EQ(abiertas, 1);
    }
}

TEST_F(ShellApp, UpdateReloadsAndTwoLoadsLeaveOneStrip) {
    app("en-US");
    // The dump right after the tap has no wait, to catch the load under way. The wait before the
    // second tap matters because the button is quiet while loading.
    auto r = run(std::string("wait-idle 20000\ndump $DIR/antes.json\ntap ") + kActualizar +
                 "\ndump $DIR/cargando.json\nwait-idle 20000\ntap " + kActualizar +
                 "\nwait-idle 20000\ndump $DIR/despues.json\n");
    // One request at the start and one for each of the two taps.
    EXPECT_EQ(feed.peticiones("/Apps/Plazoleta/fixtures_plazoleta.json"), 3);
    EXPECT_EQ(feed.peticiones("/Apps/Torneral/squads_copaamerica.json"), 3);

    Dump cargando = dump("cargando.json");
    EXPECT_FALSE(responde(cargando, "actualizar", "images/navbar_btn_actualizar.png"));
    EXPECT_FALSE(responde(cargando, "menu", "images/btn_menu.png"));
    EXPECT_TRUE(cargando.findImage("images/spinner.png"));

    Dump antes = dump("antes.json"), despues = dump("despues.json");
    // A strip has three tabs, so a strip left behind by an earlier load would show as six or more.
    EXPECT_EQ(antes.allImage("images/tab.png").size(), 3u);
    EXPECT_EQ(despues.allImage("images/tab.png").size(), 3u);
    EXPECT_EQ(despues.allImage("images/tab_barra_over.png").size(), 1u);
    EXPECT_EQ(despues.allText("MATCHES").size(), 1u);
    // The list is drawn again from the new model, with the bar enabled by the scene.
    EXPECT_EQ(despues.allText("BOLIVIA").size(), antes.allText("BOLIVIA").size());
    // Without this, the equality above would also hold for two empty lists.
    EXPECT_FALSE(despues.allText("BOLIVIA").empty());
    EXPECT_TRUE(responde(despues, "actualizar", "images/navbar_btn_actualizar.png"));
    EXPECT_TRUE(responde(despues, "menu", "images/btn_menu.png"));
}

// Three tabs share the 768 units, 256 each, so their centres are at 128, 384 and 640, where the
// taps land.
TEST_F(ShellApp, EachSectionMarksItsOwnTabAndLeavesTheOthersLive) {
    app("pt-BR");
    auto r =
        run("wait-idle 20000\ndump $DIR/lista.json\ntap 384 156\nwait 300\ndump $DIR/tabla.json\n"
            "tap 640 156\nwait 300\ndump $DIR/equipos.json\ntap 128 156\nwait 300\n");
    EXPECT_EQ(veces(r, "scene not found: Tabla"), 0);
    EXPECT_EQ(veces(r, "scene not found: Equipos"), 0);
    // The scene shown marks its tab and makes the others live.
    const std::pair<const char*, std::string> marcadas[] = {
        {"lista.json", "1"}, {"tabla.json", "2"}, {"equipos.json", "3"}};
    for (const auto& [nombre, marcada] : marcadas) {
        Dump d = dump(nombre);
        // Each tab must respond exactly when it isn't the marked one: in tabla.json tabs 1 and 3
        // do and 2 doesn't.
        for (const char* id : {"1", "2", "3"})
            EXPECT_EQ(responde(d, id, "images/tab.png"), marcada != id) << nombre << " tab " << id;
    }
    EXPECT_FALSE(dump("lista.json").allText("BOLIVIA").empty());
    EXPECT_TRUE(dump("tabla.json").findText("Groups"));
    EXPECT_TRUE(dump("equipos.json").findText("Teams"));
    // The device language was Portuguese: a first run starts in English.
    Dump lista = dump("lista.json");
    EXPECT_TRUE(lista.findText("MATCHES"));
    EXPECT_TRUE(lista.findText("STANDINGS"));
    const DumpObject* indicador = lista.findImage("images/tab_barra_over.png");
    ASSERT_TRUE(indicador);
    // The marker starts at the left edge, under the first tab, as this dump precedes the taps on
    // the others.
    EXPECT_NEAR(indicador->x, 0, 0.5);
}

// Has a second feed that answers the fixtures with an HTTP 500. The inherited feed is still built,
// but the app is pointed at this one and SetUp checks only this one.
class ShellAppFallo : public ShellApp {
  protected:
    ShellAppFallo() : fallo(demo({feed::Fault{feed::FaultMode::Http500, feed::Resource::Fixtures}})) {}
    void SetUp() override { ASSERT_TRUE(fallo.error().empty()) << fallo.error(); }
    apptest::FeedLocal fallo;
};

TEST_F(ShellAppFallo, AfterTheErrorAlertsOkOnlyTheUpdateButtonWorks) {
    runner.flag("--feed", fallo.url()).flag("--now", kAhora).flag("--locale", "en-US");
    // The first alert is answered before the dump, so error.json shows the shell after OK. The
    // menu is tapped before the update button, while the app is still in that state.
    auto r = run(std::string("wait-idle 20000\nalert-button 1\nwait-idle 5000\ndump $DIR/error.json\ntap ") +
                 kMenu + "\nwait 700\ndump $DIR/menu.json\ntap " + kActualizar +
                 "\nwait-idle 20000\ndump $DIR/otra.json\n");
    Dump error = dump("error.json");
    EXPECT_TRUE(
        error.findText("Sorry! We couldn't download the data. Tap on the update button to reload the app."));
    EXPECT_FALSE(responde(error, "menu", "images/btn_menu.png"));
    EXPECT_TRUE(responde(error, "actualizar", "images/navbar_btn_actualizar.png"));

    // The tap on the quiet menu button opened nothing, so the next tap finds the update button
    // uncovered.
    EXPECT_FALSE(menuAbierto(dump("menu.json")));
    // The update button starts a new load, which fails the same way.
    EXPECT_EQ(fallo.peticiones("/Apps/Plazoleta/fixtures_plazoleta.json"), 2);
    // Once in the whole run, although two loads were requested.
    EXPECT_EQ(veces(r, "Error: show did"), 1);
}

}  // namespace

// The scene registry as the app wires it: every tab, menu entry and opener names a registered
// screen, and the script line `open` reaches them as their own buttons do.
#include <gtest/gtest.h>

#include <string>

#include "app/Aperturas.h"
#include "core/Escenas.h"
#include "engine/core/Scene.h"
#include "engine/harness/Commands.h"
#include "screens/matches/Partidos.h"
#include "screens/standings/Equipos.h"
#include "screens/standings/Goleadores.h"
#include "screens/standings/Tabla.h"
#include "shell/Error.h"
#include "shell/navbar.h"
#include "shell/tabs.h"
#include "tests/support/AppRunner.h"
#include "tools/feed/Server.h"

namespace {

// Checks the table of screens on two levels. The Registro tests register the screens inside the
// test process, with no app running, and hold the tabs, menu entries and openers against that
// table, or call abrirDesdeScript directly and compare the error text it returns. The AbrirEnLaApp
// tests start a local feed server, run the app on a script and judge it by its exit code, its
// errors and the dumps it wrote. Registration comes before every lookup, so it sits in SetUp.
class Registro : public ::testing::Test {
  protected:
    void SetUp() override {
        Partidos::registrar();
        Equipos::registrar();
        Tabla::registrar();
        Goleadores::registrar();
        Error::registrar();
        app::Aperturas::registrar();
    }
    // The table is reached through static functions and outlives the fixture object; without this
    // reset the next test would register on top of what this one left.
    void TearDown() override { Escenas::reiniciar(); }
};

TEST_F(Registro, EveryTabOpensASceneOfTheTable) {
    for (const tabs::Tab& tab : tabs::todasLasSecciones()) {
        const Escenas::Entrada* e = Escenas::buscar(tab.escena);
        // Fatal, because the next check reads through the pointer.
        ASSERT_NE(e, nullptr) << "tab " << tab.etiqueta << " opens unknown " << tab.escena;
        EXPECT_EQ(e->tipo, Escenas::Tipo::escena) << tab.escena;
        // A section this build draws has its opener.
        if (engine::scenes::isRegistered(tab.escena)) {
            // A tab whose scene is not registered with the engine passes on its table entry alone;
            // no opener is asked of it.
            EXPECT_TRUE(Escenas::tieneApertura(tab.escena)) << tab.escena;
        }
    }
}

TEST_F(Registro, EveryMenuEntryThatOpensAScreenNamesOneOfTheTable) {
    int destinos = 0;
    for (const navbar::EntradaMenu& entrada : navbar::entradasMenu()) {
        // Entries without a destination open no screen and are not counted.
        if (!entrada.destino) continue;
        ++destinos;
        EXPECT_NE(Escenas::buscar(entrada.destino), nullptr) << entrada.id << " opens unknown " << entrada.destino;
    }
    // Keeps the test from passing on an empty menu, or on one where no entry has a destination.
    EXPECT_GT(destinos, 0);
}

TEST_F(Registro, EveryOpenerLeadsToARegisteredScreen) {
    int aperturas = 0;
    for (const Escenas::Entrada& e : Escenas::todas()) {
        if (!Escenas::tieneApertura(e.nombre)) continue;
        ++aperturas;
        // Openers of other types are counted too, but only those of type escena are looked up
        // among the engine's scenes.
        if (e.tipo == Escenas::Tipo::escena) {
            EXPECT_TRUE(engine::scenes::isRegistered(e.nombre)) << e.nombre << " has an opener but no scene";
        }
    }
    // The matches list, the error scene, the detail and the menu; the teams list and its two
    // overlays; the standings, the scorers and the team detail; the three settings screens and the
    // favourites hint; the seven competition screens.
    EXPECT_EQ(aperturas, 21);
    // The groups above add up as 4 + 3 + 3 + 4 + 7 = 21. A total alone would still pass if one
    // opener were swapped for another, hence the lookups by name.
    EXPECT_TRUE(Escenas::tieneApertura(Escenas::plantilla));
    for (const char* c : {Escenas::tabla_copa_america, Escenas::tabla_champions, Escenas::tabla_libertadores,
                          Escenas::tabla_colombia, Escenas::tabla_sudamericana, Escenas::tabla_copa_colombia,
                          Escenas::tabla_tipo_copa})
        EXPECT_TRUE(Escenas::tieneApertura(c)) << c;
    EXPECT_TRUE(Escenas::tieneApertura(Escenas::detalle_equipo));
    EXPECT_TRUE(Escenas::tieneApertura(Escenas::detalles));
    EXPECT_TRUE(Escenas::tieneApertura(Escenas::menu));
    for (const char* ajuste : {Escenas::idioma, Escenas::notificaciones, Escenas::favoritos,
                               Escenas::instrucciones_favoritos})
        EXPECT_TRUE(Escenas::tieneApertura(ajuste)) << ajuste;
    EXPECT_TRUE(engine::harness::hasCommand("open"));
}

TEST_F(Registro, OpenLinesWithBadWordsFailWithTheirUse) {
    EXPECT_EQ(app::Aperturas::abrirDesdeScript(""), "open wants NAME [ARG...]");
    EXPECT_EQ(app::Aperturas::abrirDesdeScript("Nada"), "open Nada: no scene or overlay is called Nada");
    // The unclosed quote is reported before the name is looked at, so this message does not carry
    // "Menu" as the others do.
    EXPECT_EQ(app::Aperturas::abrirDesdeScript("Menu \"x"), "open: a quote is not closed");
    EXPECT_EQ(app::Aperturas::abrirDesdeScript("Menu x"), "open Menu: Menu takes no arguments");
    EXPECT_EQ(app::Aperturas::abrirDesdeScript("DetalleEquipo"),
              "open DetalleEquipo: DetalleEquipo wants KEY, a team of the group tables as its row holds it (perú)");
    // With KEY given, the complaint moves on from the arguments to the state of the app.
    EXPECT_EQ(app::Aperturas::abrirDesdeScript("DetalleEquipo perú"),
              "open DetalleEquipo: DetalleEquipo opens from the standings, which are not showing");
    // The quotes make two words one argument: TITLE is filled and IMAGE is still lacking. The next
    // case adds it and gets as far as the check on the standings.
    EXPECT_EQ(app::Aperturas::abrirDesdeScript("TablaColombia \"Liga Colombiana\""),
              "open TablaColombia: TablaColombia wants TITLE IMAGE, the competition's name and its bracket's image name");
    EXPECT_EQ(app::Aperturas::abrirDesdeScript("TablaColombia \"Liga Colombiana\" img_colombia"),
              "open TablaColombia: TablaColombia opens over the standings, which are not showing");
    EXPECT_EQ(app::Aperturas::abrirDesdeScript("Favoritos x"), "open Favoritos: Favoritos takes no arguments");
    // No model loaded in this process: no place is valid.
    EXPECT_EQ(app::Aperturas::abrirDesdeScript("Detalles 1"),
              "open Detalles: Detalles wants N, the match's place in the list (1 to 0)");
}

// 18 June 2019, 22:10 UTC: the list drawn with a live match.
class AbrirEnLaApp : public ::testing::Test {
  protected:
    void SetUp() override {
        feed::Options o;
        // Port 0 lets the system pick a free one; the real number comes back in r.port and goes
        // into --feed below.
        o.port = 0;
        o.today = "2019-06-18";
        // The same instant as the app's --now, so that feed and app agree on which match is live.
        o.now = "2019-06-18T22:10:00Z";
        o.log = [](const std::string&) {};
        const feed::StartResult r = server.start(o);
        // A fatal failure in SetUp keeps the test body from running against a server that is not
        // there.
        ASSERT_TRUE(r.error.empty()) << r.error;
        app.flag("--feed", "http://127.0.0.1:" + std::to_string(r.port))
            .flag("--now", "2019-06-18T22:10:00Z")
            .flag("--locale", "es-CO");
    }
    // A member, so that it keeps serving while the test body runs the app; declared before the
    // runner, it is destroyed after it.
    feed::Server server;
    apptest::AppRunner app;
};

TEST_F(AbrirEnLaApp, OpensTheMenuAndAMatchDetailAndFailsOnAnUnknownName) {
    // The failing line comes last on purpose: the dumps are already written by then, and it ends
    // the run without a quit.
    const apptest::RunResult r = app.run(
        "wait-idle 20000\ndump $DIR/lista.json\n"
        "open Menu\nwait 700\ndump $DIR/menu.json\ntap 644 512\nwait 600\n"
        "open Detalles 3\nwait-idle\ndump $DIR/detalle.json\n"
        "open Nada\n");
    EXPECT_EQ(r.exitCode, 3) << r.errors;
    // Script lines count from 1 over the joined strings, which makes "open Nada" the eleventh.
    EXPECT_NE(r.errors.find("script:11: open Nada: no scene or overlay is called Nada"), std::string::npos)
        << r.errors;

    const apptest::Dump menu = app.dump("menu.json");
    EXPECT_NE(menu.findImage("images/menu_btn.png"), nullptr);

    // The detail shows the home team of the third row of the list.
    const apptest::Dump lista = app.dump("lista.json");
    const apptest::Dump detalle = app.dump("detalle.json");
    const apptest::DumpObject* local = nullptr;
    // The pointer leads into detalle, which has to outlive it.
    for (const auto& o : detalle.objects)
        if (o.name == "detalles.nombreLocal") local = &o;
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(local->text);
    bool en_fila = false;
    // A row draws several texts, and one equal to the home name is enough. The slash and space in
    // the suffix keep "/partido 13" from counting as row 3.
    for (const auto& o : lista.objects)
        if (o.path.ends_with("/partido 3") && o.text == local->text) en_fila = true;
    EXPECT_TRUE(en_fila) << *local->text;
}

TEST_F(AbrirEnLaApp, APlaceOutsideTheListFailsTheLine) {
    const apptest::RunResult r = app.run("wait-idle 20000\nopen Detalles 100000\n");
    EXPECT_EQ(r.exitCode, 3);
    // The expected text stops before the upper limit, which depends on how many matches the feed
    // delivers.
    EXPECT_NE(r.errors.find("script:2: open Detalles: Detalles wants N, the match's place in the list (1 to "),
              std::string::npos)
        << r.errors;
}

}  // namespace

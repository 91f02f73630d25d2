// The competition screens in the whole app, run headless on scripts against a real feed server
// with the fixture tournament of feed/: each opened over the standings with its two texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/AppRunner.h"
#include "tests/support/CorridaCompartida.h"
#include "tests/support/FeedLocal.h"
#include "tests/support/IdiomaGuardado.h"
#include "tools/feed/Server.h"

namespace {

using apptest::AppRunner;
using apptest::Dump;
using apptest::DumpObject;

// The clock of every run here, noon in the Bogotá zone that correr sets, so results do not depend
// on the day the tests run.
constexpr const char* kAhora = "2019-06-24T17:00:00Z";
// Put before each competition screen in the scripts, so that every one opens over the standings
// and closing it has something to give back.
const std::string kTabla = "open Tabla\nwait-idle\n";

// Searching backwards from position 0 can match only at the very start, so this tests for a prefix
// without scanning the whole text.
bool empieza(const std::string& texto, const std::string& prefijo) { return texto.rfind(prefijo, 0) == 0; }

// The fragment may stand anywhere in the path, so "overlays/Tabla" matches every screen whose name
// begins with Tabla. The pointers lead into the dump, which must outlive the result: pass a
// temporary only when the result is used up in the same expression.
std::vector<const DumpObject*> bajo(const Dump& d, const std::string& fragmento) {
    std::vector<const DumpObject*> v;
    for (const auto& o : d.objects)
        if (o.path.find(fragmento) != std::string::npos) v.push_back(&o);
    return v;
}

// Copies the strings, so unlike the pointers of bajo the result may outlive the dump. Objects
// without text are left out.
std::vector<std::string> textosBajo(const Dump& d, const std::string& fragmento) {
    std::vector<std::string> v;
    for (auto* o : bajo(d, fragmento))
        if (o->text) v.push_back(*o->text);
    return v;
}

// Compares whole texts, not parts: "Pos. 1" does not match "Pos. 10", and trailing spaces count.
bool tiene(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// Row keys of a table, top to bottom, and the marker each row carries ("" for none).
struct Fila {
    std::string clave, marcador;
};
// The key is all that follows "fila " in an object's path. Consecutive objects with the same key
// form one row, so this relies on the dump listing a row's objects together, and two neighbouring
// rows with equal keys would count as one. Rows of several groups in one table come back as a
// single list.
std::vector<Fila> filas(const Dump& d, const std::string& tabla) {
    std::vector<Fila> v;
    const std::string prefijo = tabla + "/content/fila ";
    for (const auto& o : d.objects) {
        const auto p = o.path.find(prefijo);
        if (p == std::string::npos) continue;
        const std::string clave = o.path.substr(p + prefijo.size());
        if (v.empty() || v.back().clave != clave) v.push_back({clave, ""});
        // Cuts the nine characters of "marcador ", so an object named "marcador clasificado" gives
        // "clasificado". A row with no such object keeps the empty marker.
        if (empieza(o.name, "marcador ")) v.back().marcador = o.name.substr(9);
    }
    return v;
}

// The texts of one row of a table.
std::vector<std::string> textosFila(const Dump& d, const std::string& tabla, const std::string& clave) {
    // The path must end in the key, so asking for "equipo 1" does not also collect the texts of
    // "equipo 10".
    std::vector<std::string> v;
    for (const auto& o : d.objects)
        if (o.text && o.path.size() >= clave.size() && o.path.ends_with(tabla + "/content/fila " + clave)) v.push_back(*o.text);
    return v;
}

// The model keeps the matches of the followed competition only; following every stage with a
// " | " keeps them all, so that what a team lists is decided by the member's own stage text.
std::unique_ptr<AppRunner> correr(const apptest::FeedLocal& feed, const std::string& idioma,
                                  const std::string& script) {
    // The runner is handed back because the dumps are read through it after the run. The language
    // is seeded before the app starts, while the locale flag stays es-CO in every run, so a change
    // of texts between runs comes from the seeded language.
    auto app = std::make_unique<AppRunner>();
    apptest::sembrarIdioma(*app, idioma);
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // the app reads them.
    std::ofstream(app->path("golmundo.conf")) << "torneo = |\n";
    app->env("TZ", "America/Bogota")
        .flag("--now", kAhora)
        .flag("--feed", feed.url())
        .flag("--locale", "es-CO");
    app->flag("--settings", app->path("golmundo.conf"));
    // The leading wait lets the first load finish before the script acts, and the quit ends the
    // run, so scripts passed in contain neither.
    const auto r = app->run("wait-idle\n" + script + "quit\n");
    // An EXPECT and not an ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_EQ(r.exitCode, 0) << r.errors << "\n" << r.log;
    return app;
}

// One run in Spanish walks every screen: tables, a team and back, the selector, the brackets.
class Competencias : public apptest::CorridaCompartida<Competencias> {
  protected:
    // Runs once for the whole suite; the tests then only read the dumps, so they can run in any
    // order. The script is one long session in which each step starts from what the earlier ones
    // left on screen, so a step put in the middle can change every dump after it.
    static void SetUpTestSuite() {
        feed_ = apptest::iniciarFeed({.dataDir = GOLMUNDO_COMPETITIONS_FEED_DIR});
        // kTabla is joined in with +, which is why the literals before it end in one: adjacent
        // literals merge by themselves, but a string object does not.
        app_ = correr(*feed_, "es",
                      kTabla + "open TablaCopaAmerica \"Copa América\" img_copaamerica\nwait-idle\n"
                      "dump $DIR/copa.json\n"
                      // Sideways across the second sub-tab, ending on it.
                      "drag 300 162 470 162 300\nwait-idle\ndump $DIR/arrastre_subtab.json\n"
                      "tap-id 2 competencia.subtabs\nwait-idle\ndump $DIR/cuadro.json\n"
                      // A diagonal drag on the tall bracket moves it up and not sideways.
                      "drag 300 900 500 400 300\nwait-idle\ndump $DIR/cuadro_arrastrado.json\n"
                      "tap-id 3 competencia.subtabs\nwait-idle\ndump $DIR/goleadores.json\n"
                      "tap-id 1 competencia.subtabs\nwait-idle\n"
                      "tap-id volver\nwait-idle\ndump $DIR/cerrado.json\n" +
                      kTabla + "open TablaLibertadores \"Copa Libertadores\" img_copaamerica\nwait-idle\n"
                      "tap-id perú competencia.grupos\nwait-idle\ndump $DIR/libertadores_equipo.json\n"
                      "tap-id volver DetalleEquipo\nwait-idle\ndump $DIR/libertadores_vuelta.json\n"
                      "tap-id volver\nwait-idle\n" +
                      kTabla + "open TablaChampions \"Champions League\" img_champions\nwait-idle\n"
                      "dump $DIR/champions.json\ntap-id volver\nwait-idle\n" +
                      kTabla + "open TablaColombia \"Liga Colombiana\" img_colombia\nwait-idle\n"
                      "dump $DIR/general.json\n"
                      "tap-id perú competencia.liga\nwait-idle\ndump $DIR/liga_equipo.json\n"
                      // The back key closes the team overlay only.
                      "key back\nwait-idle\ndump $DIR/liga_vuelta.json\n"
                      "tap-id 1 competencia.liga\nwait-idle\ndump $DIR/reclasificacion.json\n"
                      "tap-id 3 competencia.liga\nwait-idle\ndump $DIR/descenso.json\n"
                      "tap-id 2 competencia.subtabs\nwait-idle\ndump $DIR/cuadrangulares.json\n"
                      "tap-id volver\nwait-idle\n" +
                      kTabla + "open TablaSudamericana \"Copa Sudamericana\" img_copaamerica\nwait-idle\n"
                      "dump $DIR/sudamericana.json\n"
                      "tap-id 2 competencia.subtabs\nwait-idle\ndump $DIR/sudamericana_goleadores.json\n"
                      "tap-id volver\nwait-idle\n" +
                      kTabla + "open TablaCopaColombia \"Copa Colombia\" img_copaamerica\nwait-idle\n"
                      "dump $DIR/copa_colombia.json\ntap-id volver\nwait-idle\n" +
                      kTabla + "open TablaTipoCopa \"Copa Mundial\" img_copaamerica\nwait-idle\n"
                      "dump $DIR/tipo_copa.json\nkey back\nwait-idle\ndump $DIR/atras.json\n");
    }
};

TEST_F(Competencias, CupGroupsAreLetteredAndMarkTwoPlacesGreenAndTheThirdAmber) {
    const Dump d = leer("copa.json");
    const auto textos = textosBajo(d, "overlays/TablaCopaAmerica");
    for (const char* s : {"COPA AMÉRICA", "Posiciones", "Playoffs", "Goleadores", "Grupo A", "Grupo B", "#    EQUIPO", "P",
                          "Goles", "DG", "PTS"})
        EXPECT_TRUE(tiene(textos, s)) << s;
    const auto f = filas(d, "competencia.grupos");
    // Guards the indexes up to 9 used below: two groups of five rows in one list. The colours are
    // judged by the markers' names, two clasificado and one segundo in the first five rows, and
    // the next five must carry none.
    ASSERT_GE(f.size(), 10u);
    const std::vector<std::string> esperados{"clasificado", "clasificado", "segundo", "", ""};
    for (std::size_t i = 0; i < esperados.size(); ++i) EXPECT_EQ(f[i].marcador, esperados[i]) << f[i].clave;
    for (std::size_t i = 5; i < 10; ++i) EXPECT_EQ(f[i].marcador, "") << f[i].clave;
}

TEST_F(Competencias, TheDifferenceIsComputedFromGoalsForAndAgainst) {
    const Dump d = leer("general.json");
    // Two goals for and five against give 2 - 5 = -3. The place is written with a trailing space,
    // which the comparison needs.
    const auto bolivia = textosFila(d, "competencia.liga", "bolivia");
    EXPECT_TRUE(tiene(bolivia, "2:5")) << "Bolivia's goals";
    EXPECT_TRUE(tiene(bolivia, "-3"));
    EXPECT_TRUE(tiene(bolivia, "10. "));
}

TEST_F(Competencias, TheBracketPageShowsTheDownloadedPictureAndScrollsVerticallyOnly) {
    const Dump antes = leer("cuadro.json"), despues = leer("cuadro_arrastrado.json");
    // Either search gives null when the picture is missing, so both are asserted before use. The
    // drag between the two dumps goes 200 to the right and 500 up: x has to stay exactly the same,
    // while y, which grows downwards, has to fall by more than 100.
    const DumpObject* a = antes.findImage("img_copaamerica.png");
    const DumpObject* b = despues.findImage("img_copaamerica.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(a->centerX(), 384, 0.5);
    EXPECT_EQ(a->x, b->x);
    EXPECT_LT(b->y, a->y - 100);
}

// A sideways drag that begins on a sub-tab chooses nothing, as the squad detail's tabs; a tap then
// does.
TEST_F(Competencias, ASidewaysDragOnASubTabChoosesNothing) {
    const Dump d = leer("arrastre_subtab.json");
    EXPECT_FALSE(bajo(d, "overlays/TablaCopaAmerica/pagina 1").empty());
    EXPECT_TRUE(bajo(d, "overlays/TablaCopaAmerica/pagina 2").empty());
    // The plain tap on the same sub-tab does open page 2; without this check a sub-tab that never
    // reacts would pass as well.
    EXPECT_FALSE(bajo(leer("cuadro.json"), "overlays/TablaCopaAmerica/pagina 2").empty());
}

TEST_F(Competencias, TheScorersPageListsTheCupsScorersUnderItsHeading) {
    // Restricted to page 3, so that a "5" or "Perú" elsewhere on the screen cannot satisfy the
    // check. Each text is looked up by itself, whatever its row or order.
    const auto textos = textosBajo(leer("goleadores.json"), "overlays/TablaCopaAmerica/pagina 3");
    for (const char* s : {"JUGADOR", "GOLES", "1. Paolo Guerrero", "Perú", "5", "2. Everton"}) EXPECT_TRUE(tiene(textos, s)) << s;
}

TEST_F(Competencias, ClosingGivesTheStandingsBack) {
    const Dump d = leer("cerrado.json");
    // Has to hold for the next check to mean anything: the cup screen has a "Grupo A" of its own,
    // so only once it is gone does that text show that the standings are back.
    EXPECT_TRUE(bajo(d, "overlays/TablaCopaAmerica").empty());
    EXPECT_NE(d.findText("Grupo A"), nullptr);
    // The back key closes a screen as its back button does, without the exit alert.
    const Dump a = leer("atras.json");
    EXPECT_TRUE(bajo(a, "overlays/TablaTipoCopa").empty());
    EXPECT_EQ(a.findText("¿Estás seguro que deseas salir de la aplicación?"), nullptr);
    EXPECT_NE(a.findText("Grupo A"), nullptr);
}

TEST_F(Competencias, ATeamListsOnlyTheMatchesOfTheMembersStage) {
    // Perú is opened from two competitions, and correr keeps the matches of every stage, so the
    // two lists differ only by the stage passed along. Chile belongs to the cup and must be
    // missing from the league, Brasil and Colombia the reverse, and Bolivia and Uruguay appear in
    // neither.
    const auto cup = textosBajo(leer("libertadores_equipo.json"), "overlays/DetalleEquipo");
    EXPECT_TRUE(tiene(cup, "Copa Libertadores"));
    EXPECT_TRUE(tiene(cup, "CHILE"));
    for (const char* otro : {"BOLIVIA", "URUGUAY", "BRASIL", "COLOMBIA"}) EXPECT_FALSE(tiene(cup, otro)) << otro;
    EXPECT_FALSE(tiene(cup, "Pos. 1"));  // a cup passes no standing

    const auto liga = textosBajo(leer("liga_equipo.json"), "overlays/DetalleEquipo");
    EXPECT_TRUE(tiene(liga, "Liga Águila"));
    EXPECT_TRUE(tiene(liga, "BRASIL"));
    EXPECT_TRUE(tiene(liga, "COLOMBIA"));
    for (const char* otro : {"CHILE", "BOLIVIA", "URUGUAY"}) EXPECT_FALSE(tiene(liga, otro)) << otro;
    // The league's standing: 10 goals in 4 matches average 2.5.
    for (const char* s : {"Pos. 1", "10 : 2", "2.5", "30"}) EXPECT_TRUE(tiene(liga, s)) << s;
}

TEST_F(Competencias, TheReturnFromATeamShowsSubTabOneWithItsRowsLive) {
    // Covers both ways back: the first dump follows the team's back button, the second the back
    // key. As "overlays/Tabla" begins the path of either competition, one check serves for both.
    for (const char* archivo : {"libertadores_vuelta.json", "liga_vuelta.json"}) {
        const Dump d = leer(archivo);
        EXPECT_TRUE(bajo(d, "overlays/DetalleEquipo").empty()) << archivo;
        EXPECT_FALSE(bajo(d, "overlays/Tabla").empty()) << archivo << ": the competition screen closed too";
        bool pagina1 = false, otra = false;
        for (const auto& o : d.objects) {
            // Page 1 has to be visible to count, whereas a single object of another page is enough
            // to fail.
            if (o.path.find("/pagina 1/") != std::string::npos && o.alpha > 0) pagina1 = true;
            if ((o.path.find("/pagina 2/") != std::string::npos || o.path.find("/pagina 3/") != std::string::npos))
                otra = true;  // hidden pages are not listed at all
        }
        EXPECT_TRUE(pagina1) << archivo;
        EXPECT_FALSE(otra) << archivo;
        const DumpObject* fila = nullptr;
        // Needs an image as well as the id, since other objects may share the id. With no break,
        // the last match is the one examined.
        for (const auto& o : d.objects)
            if (o.id == "perú" && o.image) fila = &o;
        ASSERT_NE(fila, nullptr) << archivo;
        EXPECT_TRUE(fila->touchable) << archivo;
    }
}

TEST_F(Competencias, AnEmptyFirstGroupShowsOnlyTheDrawText) {
    const Dump d = leer("champions.json");
    const auto textos = textosBajo(d, "overlays/TablaChampions/pagina 1");
    // Compares the whole list, so a column heading, a team or a second message on the page would
    // fail as well.
    EXPECT_EQ(textos, std::vector<std::string>{"The draw wil be held on August 25."});
    EXPECT_EQ(d.findText("No hay goleadores en la copa."), nullptr) << "the hidden scorers page is shown";
}

TEST_F(Competencias, TheLeaguesGeneralTableMarksPlacesOneToEight) {
    const auto f = filas(leer("general.json"), "competencia.liga");
    ASSERT_EQ(f.size(), 10u);
    // Index 0 to 7 are places one to eight; the last two of the ten rows must stay unmarked.
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_EQ(f[i].marcador, i < 8 ? "clasificado" : "") << f[i].clave;
    EXPECT_NE(leer("general.json").findText("General"), nullptr);
}

TEST_F(Competencias, TheSelectorRebuildsTheTableForEachChoice) {
    const Dump r = leer("reclasificacion.json");
    const auto f = filas(r, "competencia.liga");
    // An exact count shows that the choice replaced the table: had the general table's ten rows
    // stayed, there would be 13. The missing "Goles" below shows the same for the headings.
    ASSERT_EQ(f.size(), 3u);
    for (const auto& fila : f) EXPECT_EQ(fila.marcador, "");
    EXPECT_TRUE(tiene(textosFila(r, "competencia.liga", "brasil"), "+12"));  // shown unchanged
    EXPECT_FALSE(tiene(textosBajo(r, "competencia.liga"), "Goles"));

    const Dump d = leer("descenso.json");
    const auto textos = textosBajo(d, "competencia.liga");
    for (const char* s : {"TPTS", "TJJ", "C", "26. ", "25. "}) EXPECT_TRUE(tiene(textos, s)) << s;
    const auto g = filas(d, "competencia.liga");
    ASSERT_GE(g.size(), 2u);
    EXPECT_EQ(g[0].clave, "equipo 01");
    EXPECT_EQ(g[0].marcador, "descenso");
    EXPECT_EQ(g[1].marcador, "descenso");
    // The first two rows are required, but a third is checked only if the feed's list has one.
    if (g.size() > 2) {
        EXPECT_EQ(g[2].marcador, "");
    }
}

TEST_F(Competencias, ThePlayoffGroupsMarkOnlyTheirWinners) {
    const Dump d = leer("cuadrangulares.json");
    const auto f = filas(d, "competencia.cuadrangulares");
    // Both groups come in one list, three rows and then two, so their leaders stand at index 0 and
    // 3. The exact size also keeps the loop within the five expected markers.
    ASSERT_EQ(f.size(), 5u);
    const std::vector<std::string> esperados{"clasificado", "", "", "clasificado", ""};
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_EQ(f[i].marcador, esperados[i]) << f[i].clave;
    for (const char* s : {"Grupo A", "Grupo B"}) EXPECT_NE(d.findText(s), nullptr) << s;
}

TEST_F(Competencias, TheKnockOutScreensShowTheirBracketAndTheirOwnPieces) {
    const Dump s = leer("sudamericana.json");
    // This cup has a bracket and scorers but no group table, so its second sub-tab leads to the
    // scorers, which is the third on the Copa América screen.
    EXPECT_NE(s.findImage("img_copaamerica.png"), nullptr);
    EXPECT_NE(s.findText("Playoffs"), nullptr);
    EXPECT_EQ(s.findText("Posiciones"), nullptr);
    const Dump g = leer("sudamericana_goleadores.json");
    // Widths of the shields in the order they are dumped. The whole list is compared, so a missing
    // shield, an extra one or two swapped ones would fail; other pictures are left out by their
    // path.
    std::vector<double> lados;
    for (auto* o : bajo(g, "competencia.goleadores"))
        if (o->image && empieza(*o->image, "images/shields/")) lados.push_back(o->width);
    EXPECT_EQ(lados, (std::vector<double>{42, 50}));
    const Dump c = leer("copa_colombia.json");
    EXPECT_NE(c.findImage("img_copaamerica.png"), nullptr);
    // This screen has a single page and so no sub-tabs at all.
    EXPECT_TRUE(bajo(c, "competencia.subtabs").empty());
    const Dump t = leer("tipo_copa.json");
    EXPECT_NE(t.findText("Edición 2018"), nullptr);
    EXPECT_NE(t.findText("COPA MUNDIAL"), nullptr);
}

// English and Portuguese in one run each: the headers, sub-tabs, selector and legend.
struct CasoIdioma {
    // Also becomes the test's name, so it may hold only letters, digits and underscores and must
    // differ between cases.
    const char* idioma;
    // Texts that must be present on each screen; others may be there too, so a case can list just
    // a few.
    std::vector<std::string> copa, goleadores, liga;
};

class Idiomas : public testing::TestWithParam<CasoIdioma> {};

// A feed without the league's own table and scorers (the edge-case tournament has only its
// other lists): the general table is empty, not the tournament's first group under the league's
// name, and the scorers page says there are none instead of listing the tournament's.
TEST(LigaSinDatos, TheGeneralTableAndScorersAreEmptyNotTheTournaments) {
    // Needs its own feed and run, as the shared one of Competencias serves a league with data.
    const auto feed = apptest::iniciarFeed({.dataDir = feed::edgeDir()});
    const std::unique_ptr<AppRunner> app =
        correr(*feed, "es",
               kTabla + "open TablaColombia \"Liga Colombiana\" img_colombia\nwait-idle\n"
               "dump $DIR/general.json\ntap-id 3 competencia.subtabs\nwait-idle\ndump $DIR/goleadores.json\n"
               "tap-id 1 competencia.subtabs\nwait-idle\ntap-id 1 competencia.liga\nwait-idle\n"
               "dump $DIR/reclasificacion.json\n");
    const Dump general = app->dump("general.json");
    EXPECT_TRUE(filas(general, "competencia.liga").empty());
    const auto textos = textosBajo(general, "overlays/TablaColombia/pagina 1");
    // The three choices and nothing else: not even the headings of the empty table are drawn.
    EXPECT_EQ(textos, (std::vector<std::string>{"General", "Reclasificación", "Descenso"})) << "only the selector";
    for (const auto& t : textosBajo(general, "overlays/TablaColombia"))
        EXPECT_EQ(t.find("BRASIL"), std::string::npos) << "a team of the tournament under the league's name";

    const auto goleadores = textosBajo(app->dump("goleadores.json"), "overlays/TablaColombia/pagina 3");
    EXPECT_TRUE(tiene(goleadores, "No hay goleadores en la copa.")) << ::testing::PrintToString(goleadores);
    EXPECT_FALSE(tiene(goleadores, "1. Beto"));
    // The league's other lists, which the feed does carry, still show.
    EXPECT_EQ(filas(app->dump("reclasificacion.json"), "competencia.liga").size(), 20u);
}

TEST_P(Idiomas, HeadersAndTabsReadInTheLanguage) {
    const CasoIdioma& c = GetParam();
    // Each language starts a feed and an app of its own, because the language is seeded before the
    // app starts and holds for the whole run.
    const auto feed = apptest::iniciarFeed({.dataDir = GOLMUNDO_COMPETITIONS_FEED_DIR});
    const std::unique_ptr<AppRunner> app =
        correr(*feed, c.idioma,
               kTabla + "open TablaCopaAmerica \"Copa América\" img_copaamerica\nwait-idle\n"
               "dump $DIR/copa.json\ntap-id 3 competencia.subtabs\nwait-idle\n"
               "dump $DIR/goleadores.json\ntap-id volver\nwait-idle\n" +
               kTabla + "open TablaColombia \"Liga Colombiana\" img_colombia\nwait-idle\n"
               "tap-id 3 competencia.liga\nwait-idle\ndump $DIR/liga.json\n");
    const auto copa = textosBajo(app->dump("copa.json"), "overlays/TablaCopaAmerica");
    for (const auto& s : c.copa) EXPECT_TRUE(tiene(copa, s)) << s;
    const auto goleadores = textosBajo(app->dump("goleadores.json"), "overlays/TablaCopaAmerica/pagina 3");
    for (const auto& s : c.goleadores) EXPECT_TRUE(tiene(goleadores, s)) << s;
    // Dumped after the third choice of the selector, so the column headings expected here are
    // those of the relegation table.
    const auto liga = textosBajo(app->dump("liga.json"), "overlays/TablaColombia");
    for (const auto& s : c.liga) EXPECT_TRUE(tiene(liga, s)) << s;
}

// The lists follow the order of the struct's fields: cup, scorers, league. Runs of spaces are part
// of the text, as in the Portuguese team heading, which has more of them than the English one.
INSTANTIATE_TEST_SUITE_P(
    Textos, Idiomas,
    testing::Values(CasoIdioma{"en",
                               {"Standings", "Playoffs", "Top Scorers", "Group A", "#    TEAM", "P", "Goals", "GD", "PTS",
                                "Qualified for the next round", "PERU"},
                               {"PLAYER", "GOALS"},
                               {"General", "Reclassification", "Relegation", "TPTS", "TGP"}},
                    CasoIdioma{"pt", {"#       TIME", "SG", "PTS"}, {"JOGADOR"}, {"TPTS"}}),
    [](const auto& info) { return std::string(info.param.idioma); });

}  // namespace

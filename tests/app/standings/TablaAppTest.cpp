// The standings section of the whole app, run headless on scripts against a real feed server:
// the demo tournament and a small fixture tournament of its own (feed/).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/traductor.h"
#include "tests/support/AppRunner.h"
#include "tests/support/CorridaCompartida.h"
#include "tests/support/FeedLocal.h"
#include "tests/support/IdiomaGuardado.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/Volcados.h"
#include "tools/feed/Server.h"

namespace {

using apptest::AppRunner;
using apptest::Dump;
using apptest::DumpObject;

// Object paths in the dumps, used as prefixes for bajo(). The detail lies under the overlays and
// not under the scene, so the two can be searched apart.
constexpr const char* kGrupos = "stage/scenes/Tabla/tabla.grupos";
constexpr const char* kDetalle = "stage/overlays/DetalleEquipo";
// The demo tournament's 18 June 2019 moved to a fixed day: Bolivia - Perú live in its 41st minute.
constexpr const char* kAhoraDemo = "2025-06-18T22:10:00Z";
// The fixture tournament is served as stored; six of Perú's seven matches have kicked off.
constexpr const char* kAhoraFixture = "2019-06-24T17:00:00Z";

// An empty `today` or `now` leaves the default of feed::Options in place, which is how the fixture
// tournament gets served with its own dates. The caller must hold the pointer for as long as the
// app runs, since the feed goes away with it.
std::unique_ptr<apptest::FeedLocal> startFeed(const std::filesystem::path& data,
                                              const std::string& today = "", const std::string& now = "") {
    feed::Options o{.dataDir = data};
    if (!today.empty()) o.today = today;
    if (!now.empty()) o.now = now;
    return apptest::iniciarFeed(std::move(o));
}

// With position 0, rfind tries a match at the start alone and doesn't search the rest. An empty
// prefix matches any text.
bool empieza(const std::string& texto, const std::string& prefijo) { return texto.rfind(prefijo, 0) == 0; }

// Objects whose path starts with `prefijo`, in the order of the dump. It compares text and not
// path levels, so "goleador 1" also takes in "goleador 10". The pointers lead into `d`, which must
// outlive them.
std::vector<const DumpObject*> bajo(const Dump& d, const std::string& prefijo) {
    std::vector<const DumpObject*> v;
    for (const auto& o : d.objects)
        if (empieza(o.path, prefijo)) v.push_back(&o);
    return v;
}

// Row keys of the groups view, top to bottom.
std::vector<std::string> filas(const Dump& d) {
    // A row is made of several objects; its background picture stands for the row, so each team's
    // key comes out once. Rows scrolled out of view count too, as nothing here asks for onScreen.
    std::vector<std::string> v;
    for (auto* o : bajo(d, std::string(kGrupos) + "/content/fila "))
        if (o->image && *o->image == "images/fondo_partido_xs.png") v.push_back(o->id);
    return v;
}

// The first object under `prefijo` with this picture, or null when there is none.
const DumpObject* conImagen(const Dump& d, const std::string& prefijo, const std::string& imagen) {
    for (auto* o : bajo(d, prefijo))
        if (o->image && *o->image == imagen) return o;
    return nullptr;
}

// Asks for a picture as well as the id, so a text or a group with the same id is passed over. Null
// when nothing fits.
const DumpObject* porId(const Dump& d, const std::string& prefijo, const std::string& id) {
    for (auto* o : bajo(d, prefijo))
        if (o->id == id && o->image) return o;
    return nullptr;
}

// Goes by presence in the dump, not by visibility: a hidden banner has to be gone from it.
bool hayBanner(const Dump& d) { return !bajo(d, "stage/ad-banner").empty(); }

// Plays `script` between a first wait-idle and a final quit. The script must end in a line break,
// or "quit" would join its last line. Flags the caller has already set, such as --screen, stay in
// force. The time zone is fixed because the tests compare kick-off times, and Bogotá is five hours
// behind UTC.
apptest::RunResult correr(AppRunner& app, const std::string& url, const std::string& ahora,
                          const std::string& locale, const std::string& script) {
    app.env("TZ", "America/Bogota").flag("--now", ahora).flag("--feed", url).flag("--locale", locale);
    auto r = app.run("wait-idle\n" + script + "quit\n");
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which this function can't
    // do.
    EXPECT_EQ(r.exitCode, 0) << r.errors << "\n" << r.log;
    return r;
}

// One run on the demo tournament in Spanish walks the scene: sub-tabs, a drag, a team and back.
class TablaDemo : public apptest::CorridaCompartida<TablaDemo> {
  protected:
    // Runs once for the whole suite. The tests read the files it left, so they don't depend on
    // each other's order, but a change to this script can touch them all.
    static void SetUpTestSuite() {
        feed_ = startFeed(feed::sampleDir(), "2019-06-18", kAhoraDemo);
        app_ = std::make_unique<AppRunner>();
        // Each step starts from the state the one before left. The long drag downwards undoes the
        // first one, so that PERÚ's row is back in view for the tap. After that tap, wait 300
        // takes the place of wait-idle to catch the detail while it still moves.
        correr(*app_, feed_->url(), kAhoraDemo, "es-CO",
               "tap-text POSICIONES\nwait-idle\ndump $DIR/grupos.json\nshot $DIR/grupos.png\n"
               "tap-text Playoffs\nwait-idle\ndump $DIR/playoffs.json\n"
               "tap-text PARTIDOS\nwait-idle\ntap-text POSICIONES\nwait-idle\ndump $DIR/vuelta.json\n"
               "tap-text Goleadores\nwait-idle\ndump $DIR/goleadores.json\n"
               "tap-text Grupos\nwait-idle\n"
               // Starts on VENEZUELA's row and moves 250 units up.
               "drag 400 440 400 190 300\nwait-idle\ndump $DIR/arrastre.json\n"
               "drag 400 300 400 900 300\nwait-idle\n"
               "tap-text PERÚ\nwait 300\ndump $DIR/entrando.json\nwait-idle\n"
               "dump $DIR/detalle.json\nshot $DIR/detalle.png\n"
               "tap 45 45\nwait-idle\ndump $DIR/cerrado.json\n"
               "tap-text Playoffs\nwait-idle\ndump $DIR/otra_vez.json\n");
    }
};

TEST_F(TablaDemo, OpensOnGroupsWithTheBannerAndTheThreeSubTabs) {
    const Dump d = leer("grupos.json");
    for (const char* etiqueta : {"Grupos", "Playoffs", "Goleadores"})
        EXPECT_NE(d.findText(etiqueta), nullptr);
    // Left to right: Grupos, Playoffs, Top Scorers.
    EXPECT_LT(d.findText("Grupos")->x, d.findText("Playoffs")->x);
    EXPECT_LT(d.findText("Playoffs")->x, d.findText("Goleadores")->x);
    // The label of the chosen sub-tab is plain white, all four components 1.0. The test reads this
    // from the object's raw JSON, so the spacing and the decimals must match too.
    EXPECT_NE(d.findText("Grupos")->json.find("\"color\":[1.0,1.0,1.0,1.0]"), std::string::npos)
        << d.findText("Grupos")->json;
    EXPECT_EQ(d.findText("Playoffs")->json.find("\"color\":[1.0,1.0,1.0,1.0]"), std::string::npos);
    // The ids don't follow the order on screen: Grupos is "2" and Playoffs, to its right, is "1".
    // The chosen one takes no touches.
    EXPECT_FALSE(porId(d, "stage/scenes/Tabla/subtab", "2")->touchable);
    EXPECT_TRUE(porId(d, "stage/scenes/Tabla/subtab", "1")->touchable);
    EXPECT_TRUE(hayBanner(d));
    for (const char* g : {"Grupo A", "Grupo B", "Grupo C"}) EXPECT_NE(d.findText(g), nullptr) << g;
    // Three groups of four teams.
    EXPECT_EQ(filas(d).size(), 12u);
    EXPECT_NE(d.findText("Clasificado para la siguiente ronda"), nullptr);
    EXPECT_NE(d.findText("Clasificado como posible mejor tercero"), nullptr);
}

TEST_F(TablaDemo, PlayoffsHidesTheBannerAndStaysSelectedAfterAnotherTab) {
    const Dump p = leer("playoffs.json");
    EXPECT_FALSE(hayBanner(p));
    const DumpObject* cuadro = p.findImage("img_copaamerica.png");
    ASSERT_NE(cuadro, nullptr);
    EXPECT_NE(cuadro->json.find("\"source\":\"documents\""), std::string::npos);
    EXPECT_NEAR(cuadro->y, 194 + 64 + 2, 0.5);  // at the view's top, its title below the sub-tabs
    EXPECT_TRUE(filas(p).empty());                   // the groups view is hidden

    const Dump v = leer("vuelta.json");
    EXPECT_FALSE(hayBanner(v));
    EXPECT_NE(v.findImage("img_copaamerica.png"), nullptr);
    EXPECT_TRUE(filas(v).empty());
    EXPECT_FALSE(porId(v, "stage/scenes/Tabla/subtab", "1")->touchable);

    const Dump g = leer("goleadores.json");
    EXPECT_TRUE(hayBanner(g));
    EXPECT_NE(g.findText("JUGADOR"), nullptr);
    EXPECT_NE(g.findText("GOLES"), nullptr);
    EXPECT_FALSE(g.textsContaining("1. ").empty());
}

TEST_F(TablaDemo, ADragThatStartsOnARowScrollsAndOpensNothing) {
    const Dump antes = leer("grupos.json");
    const Dump d = leer("arrastre.json");
    EXPECT_TRUE(bajo(d, kDetalle).empty());
    ASSERT_NE(d.findText("Grupo A"), nullptr);
    // The finger moves 440 - 190 = 250 units. Asking for more than 150 proves the scroll without
    // fixing its exact length.
    EXPECT_LT(d.findText("Grupo A")->y, antes.findText("Grupo A")->y - 150);
}

TEST_F(TablaDemo, TheTeamDetailSlidesInFromTheRightWithoutStandings) {
    const Dump entrando = leer("entrando.json");
    const DumpObject* fondo = conImagen(entrando, kDetalle, "images/partido_fondo_resultado.png");
    ASSERT_NE(fondo, nullptr);
    EXPECT_GT(fondo->x, 0);  // still on its way after 300 of 600 ms

    const Dump d = leer("detalle.json");
    // The same background that was to the right of 0 in entrando.json has now come to rest at the
    // left edge.
    EXPECT_NEAR(conImagen(d, kDetalle, "images/partido_fondo_resultado.png")->x, 0, 0.01);
    const auto t = apptest::textosDelGrupo(d, kDetalle);
    EXPECT_NE(std::find(t.begin(), t.end(), "PERÚ"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "Copa América"), t.end());
    // A detail opened from the groups must not repeat the team's position, so no text may begin
    // with "Pos. ".
    EXPECT_TRUE(std::none_of(t.begin(), t.end(), [](const std::string& s) { return empieza(s, "Pos. "); }));
    // The larger crest of a heading without standing: the 110-unit picture at 0.8 x 1.3.
    const DumpObject* escudo = conImagen(d, kDetalle, "images/shields/peru.png");
    ASSERT_NE(escudo, nullptr);
    // 110 * 0.8 * 1.3 = 114.4 units.
    EXPECT_NEAR(escudo->width, 110 * 0.8 * 1.3, 0.5);
    // Perú's three group matches at this moment, the live one with its kick-off time.
    EXPECT_EQ(bajo(d, std::string(kDetalle) + "/detalle_equipo.lista/content/partido 3").empty(), false);
    EXPECT_TRUE(bajo(d, std::string(kDetalle) + "/detalle_equipo.lista/content/partido 4").empty());
    // The 41st minute at 22:10 UTC means a kick-off at 21:30 UTC, which is 16:30 in Bogotá.
    EXPECT_NE(std::find(t.begin(), t.end(), "16:30"), t.end());
    // Under the overlay the tab bar, the bar and the scene are inert.
    EXPECT_FALSE(porId(d, "stage/overlays/tabs", "1")->touchable);
    EXPECT_FALSE(porId(d, "stage/overlays/navbar", "menu")->touchable);
}

TEST_F(TablaDemo, ClosingMakesEverythingRespondWithTablaMarked) {
    const Dump d = leer("cerrado.json");
    EXPECT_TRUE(bajo(d, kDetalle).empty());
    // All three are expected live here, "2" included, although grupos.json has it inert while the
    // groups are on show.
    for (const char* id : {"1", "2", "3"})
        EXPECT_TRUE(porId(d, "stage/scenes/Tabla/subtab", id)->touchable) << id;
    for (const char* id : {"1", "3"}) EXPECT_TRUE(porId(d, "stage/overlays/tabs", id)->touchable) << id;
    // The tab of the section itself stays marked, and so inert, after the overlay goes.
    EXPECT_FALSE(porId(d, "stage/overlays/tabs", "2")->touchable);
    EXPECT_TRUE(porId(d, "stage/overlays/navbar", "menu")->touchable);
    EXPECT_TRUE(porId(d, "stage/overlays/navbar", "actualizar")->touchable);
    for (auto* o : bajo(d, std::string(kGrupos) + "/content/fila "))
        if (o->image && *o->image == "images/fondo_partido_xs.png") {
            EXPECT_TRUE(o->touchable) << o->id;
        }
    // And the sub-tabs do answer.
    EXPECT_NE(leer("otra_vez.json").findImage("img_copaamerica.png"), nullptr);
}

// Regenerate with GOLMUNDO_UPDATE_GOLDEN=1 (see golden/README.md).
TEST_F(TablaDemo, GoldenScreenshotsOfTheGroupsAndOfATeam) {
    for (const char* nombre : {"grupos.png", "detalle.png"}) {
        const std::string dorada = std::string(GOLMUNDO_STANDINGS_GOLDEN_DIR) + "/" + nombre;
        // Compares the picture taken in the shared run with the stored one; the last two arguments
        // set how much they may differ.
        const apptest::GoldenCheck g = apptest::checkGolden(app_->path(nombre), dorada, 24, 0.002);
        // In update mode the stored picture has just been written, so there is nothing to compare.
        // Going on with the loop lets one run renew both.
        if (g.updated) {
            std::cout << "golden image written to " << dorada << "\n";
            continue;
        }
        EXPECT_TRUE(g.failure.empty()) << nombre << ": " << g.failure;
    }
}

// The fixture tournament in English: tie-breaks, markers, columns, an empty group, no scorers, and
// a team spelt two ways.
class TablaFixture : public apptest::CorridaCompartida<TablaFixture> {
  protected:
    // No dates are passed, so the matches keep those in the files, and kAhoraFixture is chosen to
    // fall among them.
    static void SetUpTestSuite() {
        feed_ = startFeed(GOLMUNDO_STANDINGS_FEED_DIR);
        app_ = std::make_unique<AppRunner>();
        // Two drags of 700 units upwards bring the end of the list into view for fin.json. Two
        // downwards come before the tap on PERU, because the row has to be on screen to be tapped.
        // The name has no accent here, as the run is in English.
        correr(
            *app_, feed_->url(), kAhoraFixture, "en-US",
            "tap-text STANDINGS\nwait-idle\ndump $DIR/grupos.json\n"
            "drag 400 900 400 200 300\nwait-idle\ndrag 400 900 400 200 300\nwait-idle\ndump $DIR/fin.json\n"
            "tap-text \"Top Scorers\"\nwait-idle\ndump $DIR/goleadores.json\n"
            "tap-text Groups\nwait-idle\ndrag 400 300 400 900 300\nwait-idle\ndrag 400 300 400 900 300\n"
            "wait-idle\ntap-text PERU\nwait-idle\ndump $DIR/detalle.json\n");
    }
};

TEST_F(TablaFixture, EnglishHeadingsWithPAndPtsUntranslated) {
    const Dump d = leer("grupos.json");
    for (const char* h : {"Group A", "#    TEAM", "P", "Goals", "GD", "PTS"})
        EXPECT_NE(d.findText(h), nullptr) << h;
    // A Spanish heading left among the English ones would be found here.
    EXPECT_EQ(d.findText("Goles"), nullptr);
}

TEST_F(TablaFixture, TieBreakOrderMarkersAndComputedColumns) {
    const Dump d = leer("grupos.json");
    // The comparison takes the whole list at once, so a missing, repeated or misplaced team fails
    // it. The group without teams adds no row.
    const std::vector<std::string> orden = filas(d);
    // These are keys, not the names on show: the key stays "perú" while the English row reads
    // PERU.
    const std::vector<std::string> esperado{"perú",      "venezuela", "bolivia",  "brasil",
                                            "argentina", "colombia",  "paraguay", "catar",
                                            "uruguay",   "chile",     "japón",    "ecuador"};
    EXPECT_EQ(orden, esperado);
    const auto fila = [&](const std::string& clave) {
        return bajo(d, std::string(kGrupos) + "/content/fila " + clave);
    };
    // The marker is the rectangle in the row, and a row without one gives the empty string. The
    // return type is written out because the two returns, a name and a literal, would otherwise be
    // deduced as different types.
    const auto marcador = [&](const std::string& clave) -> std::string {
        for (auto* o : fila(clave))
            if (o->kind == "rect") return o->name;
        return "";
    };
    // The first two of each group with teams qualify, the third is marked as a possible best
    // third, and the fourth has no marker.
    for (const char* k : {"perú", "venezuela", "argentina", "colombia", "uruguay", "chile"})
        EXPECT_EQ(marcador(k), "marcador clasificado") << k;
    for (const char* k : {"bolivia", "paraguay", "japón"}) EXPECT_EQ(marcador(k), "marcador tercero") << k;
    for (const char* k : {"brasil", "catar", "ecuador"}) EXPECT_EQ(marcador(k), "") << k;

    std::vector<std::string> bolivia;
    for (auto* o : fila("bolivia"))
        if (o->text) bolivia.push_back(*o->text);
    // Position, team, matches played, goals for and against, difference and points: 2:5 gives -3.
    EXPECT_EQ(bolivia, (std::vector<std::string>{"3. ", "BOLIVIA", "3", "2:5", "-3", "3"}));
    std::vector<std::string> peru;
    for (auto* o : fila("perú"))
        if (o->text) peru.push_back(*o->text);
    EXPECT_EQ(peru, (std::vector<std::string>{"1. ", "PERU", "3", "5:2", "3", "6"}));
}

TEST_F(TablaFixture, AnEmptyGroupKeepsItsHeadingsAndTheNextFollows) {
    // Group D and the legend lie at the bottom, so this reads the dump taken after the two drags.
    const Dump d = leer("fin.json");
    const DumpObject* c = d.findText("Group C");
    const DumpObject* dd = d.findText("Group D");
    ASSERT_NE(c, nullptr);
    ASSERT_NE(dd, nullptr);
    // Group C: its two strips (50 + 40) and no rows; D's strip starts right below.
    EXPECT_NEAR(dd->centerY() - c->centerY(), 50 + 40, 0.5);
    // The legend: its first square 107 units below the last row's centre, the second 55 below that.
    const auto ecuador = bajo(d, std::string(kGrupos) + "/content/fila ecuador");
    // ecuador is the last row of the last group. The ASSERT must come first, because front() on an
    // empty vector is undefined.
    ASSERT_FALSE(ecuador.empty());
    const double centro_ultima = ecuador.front()->centerY();
    const DumpObject* primera = d.findText("Qualified for the next round");
    const DumpObject* segunda = d.findText("Qualified as possible best third");
    ASSERT_NE(primera, nullptr);
    ASSERT_NE(segunda, nullptr);
    EXPECT_NEAR(primera->centerY() - centro_ultima, 107, 1);
    EXPECT_NEAR(segunda->centerY() - primera->centerY(), 55, 1);
}

TEST_F(TablaFixture, AnEmptyScorerListShowsTheEmptyText) {
    const Dump d = leer("goleadores.json");
    EXPECT_NE(d.findText("There is not scorers in the cup."), nullptr);
    // No rank on screen means that no scorer row was drawn along with the empty text.
    EXPECT_TRUE(d.textsContaining("1. ").empty());
}

TEST_F(TablaFixture, TheTeamListsBothSpellingsInTheTournamentOnly) {
    const Dump d = leer("detalle.json");
    const std::string lista = std::string(kDetalle) + "/detalle_equipo.lista/content/partido ";
    // Collects the centre label of each match in list order, so the comparison below also checks
    // how many there are and how they are sorted.
    std::vector<std::string> centros;
    for (auto* o : bajo(d, lista))
        if (o->name == "detalle_equipo.centro") centros.push_back(*o->text);
    // PERú and PERÚ in turns (the first kicks off on the 14th in Bogotá); the Copa Oro match is not there,
    // nor the matches of other teams.
    EXPECT_EQ(centros, (std::vector<std::string>{"0 - 0", "1 - 3", "0 - 5", "2 - 2", "0 - 0", "11:00",
                                                 "To be defined"}));
    // The search goes byte by byte, so MEXICO wouldn't find MéXICO and both forms are looked for.
    const auto t = apptest::textosDelGrupo(d, kDetalle);
    EXPECT_TRUE(std::none_of(t.begin(), t.end(), [](const std::string& s) {
        return s.find("MEXICO") != std::string::npos || s.find("MéXICO") != std::string::npos;
    }));
    // The two spaces after the bar belong to the text; with one the search would fail.
    EXPECT_NE(std::find(t.begin(), t.end(), "Group Stage |  14 June 2019"), t.end())
        << testing::PrintToString(t);
    EXPECT_NE(std::find(t.begin(), t.end(), "Final |  27 June 2019"), t.end());
}

TEST_F(TablaFixture, TheTeamListOpensAtItsEndWhenTheLastMatchIsNext) {
    const Dump d = leer("detalle.json");
    // Seven records, the seventh still to come: b = n = 7, offset(7) = -(50 + 81) * 7 + (H - 110).
    // The list (top 355, H = 669) holds 7 * 110 + 110 = 880 units, so offset(7) = -358 lies past its
    // end (-211): it opens at its end instead.
    const DumpObject* primera = conImagen(
        d, std::string(kDetalle) + "/detalle_equipo.lista/content/partido 1", "images/fondo_header.png");
    ASSERT_NE(primera, nullptr);
    // 355 - 211 = 144, so the first match starts well above the list's top and is scrolled out of
    // it.
    EXPECT_NEAR(primera->y, 355 - 211, 0.5);
}

// Portuguese, on a narrow phone, with the tab bar built for four tabs.
TEST(TablaPortugues, HeadingsAndTheFourthTabOpensTheScorersScene) {
    const auto f = startFeed(feed::sampleDir(), "2019-06-18", kAhoraDemo);
    AppRunner app;
    apptest::sembrarIdioma(app, "pt");
    {
        std::ofstream ajustes(app.path("ajustes.txt"));
        ajustes << "cantidad_tabs = 4\n";
    }
    app.flag("--settings", app.path("ajustes.txt")).flag("--screen", "1080x1920");
    correr(app, f->url(), kAhoraDemo, "en-US",
           "tap-text CLASSIFICAÇÃO\nwait-idle\ndump $DIR/grupos.json\n"
           "drag 600 160 300 160 300\nwait-idle\ntap-text ARTILHEIROS\nwait-idle\ndump $DIR/goleadores.json\n"
           "drag 384 700 384 400 300\nwait-idle\ndump $DIR/desplazado.json\n");
    const Dump g = app.dump("grupos.json");
    for (const char* h : {"#       TIME", "P", "Gols", "SG", "PTS", "Artilheiros"})
        EXPECT_NE(g.findText(h), nullptr) << h;
    const DumpObject* tab = porId(g, "stage/overlays/tabs", "4");
    ASSERT_NE(tab, nullptr);
    EXPECT_NEAR(tab->width, 160, 0.5);

    const Dump d = app.dump("goleadores.json");
    ASSERT_NE(d.findText("JOGADOR"), nullptr);
    EXPECT_FALSE(porId(d, "stage/overlays/tabs", "4")->touchable);  // marked by the scene
    EXPECT_TRUE(porId(d, "stage/overlays/tabs", "2")->touchable);
    const DumpObject* primero = nullptr;
    for (auto* o : bajo(d, "stage/scenes/Goleadores/goleadores.lista/content/goleador 1"))
        if (o->text && empieza(*o->text, "1. ")) primero = o;
    ASSERT_NE(primero, nullptr);
    const Dump s = app.dump("desplazado.json");
    // The heading stays where it is while the list scrolls under it.
    EXPECT_NEAR(s.findText("JOGADOR")->y, d.findText("JOGADOR")->y, 0.01);
    for (auto* o : bajo(s, "stage/scenes/Goleadores/goleadores.lista/content/goleador 1"))
        if (o->text && empieza(*o->text, "1. ")) {
            EXPECT_LT(o->y, primero->y - 100);
        }
}

}  // namespace

namespace {

TEST(TablaAbrir, OpenLinesAndTheBackKeyReachAndLeaveATeam) {
    const auto f = startFeed(GOLMUNDO_STANDINGS_FEED_DIR);
    AppRunner app;
    // The open lines go straight to a scene or a team without any tap. The first team is closed
    // with its back button and the second with the back key, so atras.json shows what the key
    // alone did.
    correr(app, f->url(), kAhoraFixture, "es-CO",
           "open Tabla\nwait-idle\nopen DetalleEquipo perú\nwait-idle\ndump $DIR/detalle.json\n"
           "tap 45 45\nwait-idle\nopen DetalleEquipo chile\nwait-idle\nkey back\nwait-idle\ndump "
           "$DIR/atras.json\n"
           "open Goleadores\nwait-idle\ndump $DIR/goleadores.json\n");
    const Dump d = app.dump("detalle.json");
    // All seven matches are listed when the team is opened this way too, as when its row is
    // tapped.
    EXPECT_EQ(bajo(d, std::string(kDetalle) + "/detalle_equipo.lista/content/partido 7").empty(), false);
    // The back key closes the team overlay as its back button does, and no exit alert comes.
    const Dump atras = app.dump("atras.json");
    EXPECT_TRUE(bajo(atras, kDetalle).empty());
    EXPECT_TRUE(porId(atras, "stage/overlays/tabs", "1")->touchable);
    // Tabla is still the section on show, so its own tab stays marked.
    EXPECT_FALSE(porId(atras, "stage/overlays/tabs", "2")->touchable);
    // The wording comes from the app's translator in the language of this es-CO run, so a changed
    // translation doesn't have to be copied here.
    EXPECT_EQ(atras.findText(traductor::traducir("es", "¿Estás seguro que deseas salir de la aplicación?")),
              nullptr);
    const Dump g = app.dump("goleadores.json");
    // Goleadores opens as a scene of its own even though the bar has no tab for it.
    EXPECT_FALSE(bajo(g, "stage/scenes/Goleadores").empty());
    // Three tabs: none marked for the scorers, all three live.
    for (const char* id : {"1", "2", "3"}) EXPECT_TRUE(porId(g, "stage/overlays/tabs", id)->touchable) << id;
}

}  // namespace

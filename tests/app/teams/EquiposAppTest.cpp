// The teams scene, the squad-detail overlay and the standalone squad overlay driven through the
// whole app, on the small tournament of feed/ and on the demo tournament, served as stored, with
// the app's clock at 2019-06-20 19:30 UTC.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/AppRunner.h"
#include "tests/support/FeedLocal.h"
#include "tests/support/IdiomaGuardado.h"
#include "tests/support/ImageCompare.h"
#include "tools/feed/Server.h"

namespace {

namespace fs = std::filesystem;
using apptest::AppRunner;
using apptest::Dump;
using apptest::DumpObject;

// Passed as --now in every run, so what counts as finished or being played never depends on the
// day the tests run. With TZ at America/Bogota (UTC-5) the app's local time is 14:30, which puts a
// 14:00 kick-off half an hour under way.
constexpr const char* ahora = "2019-06-20T19:30:00Z";

// A tournament served as stored, with the knock-out picture built for the edge-case tournament.
feed::Options servido(const fs::path& datos) {
    // The bracket comes from feed::edgeDir() whatever datos is, so the demo tournament is served
    // with that same picture.
    return {.dataDir = datos, .bracket = feed::builtBracketFor(feed::edgeDir())};
}

// The server is a function-local static: it starts on the first call and is shared by the tests of
// this process. A start-up error therefore stays in error(), where SetUp looks for it before each
// test.
apptest::FeedLocal& feedPropio() {
    static apptest::FeedLocal f(servido(GOLMUNDO_TEAMS_FEED_DIR));
    return f;
}

bool contiene(const std::string& s, const std::string& parte) { return s.find(parte) != std::string::npos; }
// The standalone overlay lives under stage/overlays/plantilla, a path without "/detalleplantilla",
// so the two squad views can be told apart although they use some of the same object names.
bool enDetalle(const DumpObject& o) { return contiene(o.path, "/detalleplantilla"); }
bool enEscena(const DumpObject& o) { return o.layer == "scenes"; }

// The texts of one part of the screen, in drawing order.
template <class Filtro>
std::vector<std::string> textos(const Dump& d, Filtro filtro) {
    // Alpha is not looked at here, unlike in textoDetalle: a text that is in the tree but faded
    // out is still listed. Objects without a text are skipped before the filter runs.
    std::vector<std::string> r;
    for (const DumpObject& o : d.objects)
        if (o.kind == "text" && o.text && filtro(o)) r.push_back(*o.text);
    return r;
}

// The layer test keeps out any text of the same name drawn in an overlay above the list.
std::vector<std::string> nombresEquipos(const Dump& d) {
    return textos(d, [](const DumpObject& o) { return enEscena(o) && o.name == "equipo.nombre"; });
}

// Keeps overwriting r, so with several equal texts the last one drawn wins. Texts at alpha 0 are
// passed over. The result is null when nothing matches and otherwise points into d.objects, so the
// dump has to outlive it.
const DumpObject* textoDetalle(const Dump& d, const std::string& texto) {
    const DumpObject* r = nullptr;
    for (const DumpObject& o : d.objects)
        if (o.kind == "text" && o.text == texto && enDetalle(o) && o.alpha > 0) r = &o;
    return r;
}

// The roster of the visible squad view: headings and name lines in drawing order, with "#" before
// each heading, and "" for a row with empty lines.
std::vector<std::string> plantilla(const Dump& d) {
    // Only headings and notices go into the result, as "# Porteros" or "! La lista...". Player
    // rows are counted by filas and their texts looked up with textoDetalle.
    std::vector<std::string> r;
    for (const DumpObject& o : d.objects) {
        if (o.kind != "text" || !o.text || !contiene(o.path, "/detalleplantilla")) continue;
        // Narrows the search from the whole overlay to its roster part.
        if (!contiene(o.path, "detalleplantilla.plantilla")) continue;
        if (o.name == "plantilla.seccion") r.push_back("# " + *o.text);
        if (o.name == "plantilla.aviso") r.push_back("! " + *o.text);
    }
    return r;
}

// A row is recognised by its background picture and not by its texts, so a row without any name
// still counts. Chile's bare midfielder row is found this way.
std::vector<const DumpObject*> filas(const Dump& d) {
    std::vector<const DumpObject*> r;
    for (const DumpObject& o : d.objects)
        if (o.kind == "image" && o.image == "images/fondo_partido.png" &&
            contiene(o.path, "detalleplantilla.plantilla/") && contiene(o.path, "plantilla.fila"))
            r.push_back(&o);
    return r;
}

// The sub-tab button of that id (1 matches, 2 squad), by its picture.
const DumpObject* botonTab(const Dump& d, const std::string& id) {
    // Both sub-tabs use the same picture, so the id is what separates them. As in textoDetalle,
    // the last match wins and null means there is none.
    const DumpObject* r = nullptr;
    for (const DumpObject& o : d.objects)
        if (o.kind == "image" && o.id == id && o.image == "images/tab.png" && enDetalle(o)) r = &o;
    return r;
}

bool hayBanner(const Dump& d) {
    return std::any_of(d.objects.begin(), d.objects.end(),
                       [](const DumpObject& o) { return contiene(o.path, "ad-banner"); });
}

AppRunner& preparar(AppRunner& app, const std::string& url, const std::string& idioma) {
    // Portuguese has no locale of its own in this helper: the run gets en-US, as for English, and
    // the language saved beforehand makes the difference. It must be stored before the app starts.
    if (idioma == "pt") apptest::sembrarIdioma(app, "pt");
    // Kick-off hours are drawn in local time, so the zone is fixed to get the same texts on any
    // machine.
    app.env("TZ", "America/Bogota")
        .flag("--now", ahora)
        .flag("--feed", url)
        .flag("--locale", idioma == "es" ? "es-CO" : "en-US");
    return app;
}

// The tab label is the Spanish one. Runs in another language build their own opening lines from
// the label in their case.
const char* const abrirEquipos = "wait-idle 20000\ntap-text EQUIPOS\nwait-idle\n";

class EquiposApp : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so a feed that did not start is
    // reported once, with its own error, and not as a row of failed look-ups.
    void SetUp() override { ASSERT_TRUE(feedPropio().error().empty()) << feedPropio().error(); }
};

// One run through the whole road in Spanish: list, overlay, both sub-tabs, close, other squads.
TEST_F(EquiposApp, SpanishRoadThroughListOverlayAndSquads) {
    AppRunner app;
    preparar(app, feedPropio().url(), "es");
    const auto r =
        app.run(std::string(abrirEquipos) +
                "dump $DIR/lista.json\n"
                "tap-text Chile\nwait-idle\ndump $DIR/chile.json\n"
                "tap 384 393\nwait-idle\ndump $DIR/debajo.json\n"
                "tap-text Plantilla\nwait-idle\ndump $DIR/chile_plantilla.json\n"
                "key back\nwait-idle\ndump $DIR/cerrado.json\n"
                "tap-text Peru\nwait-idle\ndump $DIR/peru_partidos.json\ntap-text Plantilla\nwait-idle\n"
                "dump $DIR/peru.json\nshot $DIR/peru.png\nkey back\nwait-idle\n"
                "tap-text Estados-Unidos\nwait-idle\ntap-text Plantilla\nwait-idle\n"
                "dump $DIR/eeuu.json\nkey back\nwait-idle\n"
                "tap-text Japón\nwait-idle\ntap-text Plantilla\nwait-idle\n"
                "dump $DIR/japon.json\nkey back\nwait-idle\n"
                "quit\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    // The list: heading and names in the order of the squads document.
    const Dump lista = app.dump("lista.json");
    ASSERT_NE(lista.findText("Equipos"), nullptr);
    EXPECT_EQ(nombresEquipos(lista),
              (std::vector<std::string>{"Peru", "Estados-Unidos", "Brasil", "Japón", "Chile"}));
    EXPECT_TRUE(hayBanner(lista));

    // "ChIlE" in the squads finds "CHILE" and "Chile" of the fixtures, in list order.
    const Dump chile = app.dump("chile.json");
    ASSERT_NE(textoDetalle(chile, "CHILE"), nullptr);
    EXPECT_EQ(textos(chile, [](const DumpObject& o) { return o.name == "detalleplantilla.centro"; }),
              (std::vector<std::string>{"18:00", "Horario a definir"}));
    EXPECT_NE(textoDetalle(chile, "Copa América | Cuartos de Final"), nullptr);
    EXPECT_TRUE(hayBanner(chile));  // hidden by the tap, shown again by the overlay
    const DumpObject* partidos = textoDetalle(chile, "Partidos");
    ASSERT_NE(partidos, nullptr);
    ASSERT_NE(botonTab(chile, "1"), nullptr);
    EXPECT_FALSE(botonTab(chile, "1")->touchable);
    EXPECT_TRUE(botonTab(chile, "2")->touchable);
    EXPECT_NE(partidos->json.find("[0.5,0.83,0.98"), std::string::npos) << partidos->json;
    EXPECT_NE(textoDetalle(chile, "Plantilla")->json.find("[0.7,0.73,0.75"), std::string::npos);

    // A tap where a team row lies underneath opens nothing.
    const Dump debajo = app.dump("debajo.json");
    EXPECT_EQ(textos(debajo, [](const DumpObject& o) { return o.name == "detalleplantilla.titulo"; }),
              std::vector<std::string>{"CHILE"});
    EXPECT_NE(textoDetalle(debajo, "Partidos")->json.find("[0.5,0.83,0.98"), std::string::npos);

    // Defenders absent: heading only; midfielders empty: one bare row.
    const Dump cp = app.dump("chile_plantilla.json");
    EXPECT_EQ(plantilla(cp),
              (std::vector<std::string>{"# Porteros", "# Defensas", "# Centrocampistas", "# Delanteros"}));
    EXPECT_EQ(filas(cp).size(), 3u);
    EXPECT_TRUE(botonTab(cp, "1")->touchable);
    EXPECT_FALSE(botonTab(cp, "2")->touchable);
    EXPECT_NE(textoDetalle(cp, "Última convocatoria: 30 Mayo 2019"), nullptr);  // the month in Spanish

    // Closed: the list reacts again, its tab is the current one, the banner shows.
    const Dump cerrado = app.dump("cerrado.json");
    EXPECT_FALSE(std::any_of(cerrado.objects.begin(), cerrado.objects.end(), enDetalle));
    const auto tab = cerrado.findText("EQUIPOS");
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->touchable);
    EXPECT_TRUE(cerrado.findText("PARTIDOS")->touchable);
    EXPECT_TRUE(cerrado.findText("Peru")->touchable);
    EXPECT_TRUE(hayBanner(cerrado));

    // A finished match shows its result, one being played its kick-off time.
    const Dump peru_partidos = app.dump("peru_partidos.json");
    EXPECT_EQ(textos(peru_partidos, [](const DumpObject& o) { return o.name == "detalleplantilla.centro"; }),
              (std::vector<std::string>{"2 - 1", "14:00"}));

    // Three goalkeepers, in order, each on its name and club lines.
    const Dump peru = app.dump("peru.json");
    EXPECT_EQ(filas(peru).size(), 9u);
    for (const char* linea :
         {"Pedro Gallese ", "Veracruz", "Carlos Cáceda ", "Deportivo Municipal", "José Carvallo "})
        EXPECT_NE(textoDetalle(peru, linea), nullptr) << linea;
    EXPECT_LT(textoDetalle(peru, "Pedro Gallese ")->y, textoDetalle(peru, "Carlos Cáceda ")->y);
    EXPECT_LT(textoDetalle(peru, "Carlos Cáceda ")->y, textoDetalle(peru, "José Carvallo ")->y);

    // Joined by "," without a space: one row.
    const Dump eeuu = app.dump("eeuu.json");
    EXPECT_NE(textoDetalle(eeuu, "Sergiño Dest "), nullptr);
    EXPECT_NE(textoDetalle(eeuu, "Ajax,John Brooks "), nullptr);
    EXPECT_EQ(filas(eeuu).size(), 4u);

    // No goalkeepers: the notice alone.
    const Dump japon = app.dump("japon.json");
    EXPECT_EQ(plantilla(japon),
              (std::vector<std::string>{"! La lista de convocados aún no se encuentra disponible."}));
    EXPECT_TRUE(filas(japon).empty());

    // Regenerate with GOLMUNDO_UPDATE_GOLDEN=1 (see golden/README.md).
    const std::string dorada = std::string(GOLMUNDO_TEAMS_GOLDEN_DIR) + "/plantilla_peru.png";
    const apptest::GoldenCheck g = apptest::checkGolden(app.path("peru.png"), dorada, 24, 0.002);
    if (!g.updated) {
        EXPECT_TRUE(g.failure.empty()) << g.failure;
    }
}

// What one language must show. The tab, team and squad labels are also used to steer the script,
// so a wrong label stops the run before any comparison is made.
struct CasoIdioma {
    const char* idioma;
    const char* tab;
    const char* encabezado;
    // In list order. The first name is also the row that gets tapped, so it has to be a squad with
    // the sections listed below.
    std::vector<std::string> nombres;
    const char* partidos;
    const char* plantilla;
    // Written the way plantilla() returns them, with "# " before each heading.
    std::vector<std::string> secciones;
};

// EquiposApp already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class EquiposIdioma : public EquiposApp, public ::testing::WithParamInterface<CasoIdioma> {};

TEST_P(EquiposIdioma, NamesHeadingsAndSubTabs) {
    const CasoIdioma& c = GetParam();
    AppRunner app;
    preparar(app, feedPropio().url(), c.idioma);
    const auto r =
        app.run(std::string("wait-idle 20000\ntap-text ") + c.tab + "\nwait-idle\ndump $DIR/lista.json\n" +
                "tap-text " + c.nombres[0] + "\nwait-idle\ntap-text " + c.plantilla +
                "\nwait-idle\ndump $DIR/plantilla.json\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const Dump lista = app.dump("lista.json");
    EXPECT_NE(lista.findText(c.encabezado), nullptr);
    // The order stays that of the squads document in each language and only the names change:
    // Estados-Unidos becomes Usa in English but keeps its form in Portuguese, where Japón becomes
    // Japão.
    EXPECT_EQ(nombresEquipos(lista), c.nombres);
    const Dump p = app.dump("plantilla.json");
    EXPECT_NE(textoDetalle(p, c.partidos), nullptr);
    EXPECT_EQ(plantilla(p), c.secciones);
}

// Spanish is not repeated here because the long road above covers it. The language code becomes
// the end of the test name, where gtest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Idiomas, EquiposIdioma,
    ::testing::Values(CasoIdioma{"en",
                                 "TEAMS",
                                 "Teams",
                                 {"Peru", "Usa", "Brazil", "Japan", "Chile"},
                                 "Matches",
                                 "Squad",
                                 {"# Goalkeepers", "# Defenders", "# Midfielders", "# Forwards"}},
                      CasoIdioma{"pt",
                                 "EQUIPES",
                                 "Equipes",
                                 {"Peru", "Estados-Unidos", "Brasil", "Japão", "Chile"},
                                 "Jogos",
                                 "Jogadores",
                                 {"# Goleiros", "# Defensores", "# Meio-campistas", "# Atacantes"}}),
    [](const auto& info) { return std::string(info.param.idioma); });

// The demo tournament: the document's order, and a drag that starts on a row scrolls instead of opening.
TEST_F(EquiposApp, DemoTournamentDragScrollsAndOpensNothing) {
    // A second server that lives only as long as this test. SetUp has checked the shared feed
    // alone, so this one needs its own check.
    apptest::FeedLocal demo(servido(feed::sampleDir()));
    ASSERT_TRUE(demo.error().empty()) << demo.error();
    AppRunner app;
    preparar(app, demo.url(), "es");
    // The drag goes up by 200, from y 450 to y 250, starting on a row. The later tap on Catar
    // shows that rows still open normally once the list has been scrolled.
    const auto r =
        app.run(std::string(abrirEquipos) +
                "dump $DIR/antes.json\ndrag 384 450 384 250 300\nwait-idle\ndump $DIR/despues.json\n"
                "tap-text Catar\nwait-idle\ntap-text Plantilla\nwait-idle\ndump $DIR/catar.json\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const Dump antes = app.dump("antes.json");
    EXPECT_EQ(nombresEquipos(antes),
              (std::vector<std::string>{"Argentina", "Bolivia", "Brasil", "Catar", "Chile", "Colombia",
                                        "Ecuador", "Japón", "Paraguay", "Peru", "Uruguay", "Venezuela"}));
    const Dump despues = app.dump("despues.json");
    EXPECT_FALSE(std::any_of(despues.objects.begin(), despues.objects.end(), enDetalle));
    // A shift of more than 20 is enough, far less than the 200 dragged, so the check does not
    // depend on the exact distance scrolled.
    EXPECT_LT(despues.findText("Argentina")->y, antes.findText("Argentina")->y - 20);

    const Dump catar = app.dump("catar.json");
    EXPECT_EQ(plantilla(catar),
              (std::vector<std::string>{"! La lista de convocados aún no se encuentra disponible."}));
}

// The standalone roster, opened by the harness over the teams list: heading, roster, close.
TEST_F(EquiposApp, StandaloneSquadOverlayOpensAndClosesBackToTheTeams) {
    AppRunner app;
    preparar(app, feedPropio().url(), "es");
    // The number after Plantilla is the place in the squads list: 1 is Peru, 4 Japón and 5 Chile.
    // The two plain waits catch the overlay in the middle of its animations, where wait-idle would
    // let them finish. Peru is closed with a tap, the other two with the back key.
    const auto r = app.run(
        "wait-idle 20000\nopen Plantilla 1\nwait 100\ndump $DIR/creciendo.json\nwait-idle\n"
        "dump $DIR/plantilla.json\ntap 128 157\nwait-idle\ndump $DIR/inerte.json\n"
        "tap 45 62\nwait 250\ndump $DIR/cerrando.json\nwait-idle\ndump $DIR/cerrado.json\n"
        "open Plantilla 5\nwait-idle\ndump $DIR/chile.json\nkey back\nwait-idle\n"
        "open Plantilla 4\nwait-idle\ndump $DIR/japon.json\nkey back\nwait-idle\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const auto enPlantilla = [](const DumpObject& o) { return contiene(o.path, "stage/overlays/plantilla"); };

    // Growing from the centre of the screen.
    const Dump creciendo = app.dump("creciendo.json");
    // Points into creciendo and is used again for the closing animation, so that dump must stay
    // alive until then.
    const DumpObject* titulo = creciendo.findText("Jugadores");
    ASSERT_NE(titulo, nullptr);
    EXPECT_LT(titulo->width, 100);
    // 384 is the middle of a screen 768 wide. The title has to be near it while still small, which
    // a slide in from one side would not satisfy.
    EXPECT_NEAR(titulo->centerX(), 384, 60);

    const Dump p = app.dump("plantilla.json");
    EXPECT_NE(p.findText("Jugadores"), nullptr);
    EXPECT_NE(p.findImage("images/shields/peru.png"), nullptr);
    EXPECT_NE(p.findText("PERÚ"), nullptr);
    EXPECT_NE(p.findText("04 Junio 2019"), nullptr);
    // The section headings have the same object name in both squad views, so the path test is what
    // ties them to this one.
    EXPECT_EQ(textos(p, [&](const DumpObject& o) { return enPlantilla(o) && o.name == "plantilla.seccion"; }),
              (std::vector<std::string>{"Porteros", "Defensas", "Centrocampistas", "Delanteros"}));
    // Each player row carries one shirt, so counting the shirts counts the rows.
    EXPECT_EQ(p.allImage("images/shirts/peru.png").size(), 9u);
    EXPECT_LT(p.findText("Pedro Gallese ")->y, p.findText("Carlos Cáceda ")->y);
    // The teams list below stays inert: the tab strip under the overlay does not switch.
    const Dump inerte = app.dump("inerte.json");
    // The script has just tapped at 128,157, on the tab strip. The heading is still there, so the
    // tap neither closed the overlay nor reached the scene below.
    EXPECT_NE(inerte.findText("Jugadores"), nullptr);

    // Shrinking and fading towards the centre, then the teams list is live again.
    const Dump cerrando = app.dump("cerrando.json");
    ASSERT_NE(cerrando.findText("Jugadores"), nullptr);
    EXPECT_LT(cerrando.findText("Jugadores")->width, titulo->width * 10);
    const Dump cerrado = app.dump("cerrado.json");
    EXPECT_FALSE(std::any_of(cerrado.objects.begin(), cerrado.objects.end(), enPlantilla));
    // The script never tapped EQUIPOS, yet that tab is the current one after closing: opening the
    // overlay through the harness also brings up the teams list.
    EXPECT_FALSE(cerrado.findText("EQUIPOS")->touchable);
    EXPECT_TRUE(cerrado.findText("PARTIDOS")->touchable);
    EXPECT_TRUE(cerrado.findText("Peru")->touchable);
    EXPECT_TRUE(hayBanner(cerrado));

    // Absent defenders: heading only; empty midfielders: one row with only the shirt.
    const Dump chile = app.dump("chile.json");
    // Three shirts, matching the three rows that the squad-detail overlay shows for Chile.
    EXPECT_EQ(chile.allImage("images/shirts/chile.png").size(), 3u);
    const Dump japon = app.dump("japon.json");
    EXPECT_NE(japon.findText("La lista de convocados aún no se encuentra disponible."), nullptr);
    EXPECT_TRUE(japon.allImage("images/shirts/japon.png").empty());
}

TEST_F(EquiposApp, OpenPlantillaWithoutAValidPlaceFailsTheLine) {
    // 0 and 6 lie just outside the five squads, x is no number, "1 2" has one argument too many
    // and the last case has none.
    for (const char* args : {"0", "6", "x", "1 2", ""}) {
        AppRunner app;
        preparar(app, feedPropio().url(), "es");
        const auto r = app.run(std::string("wait-idle 20000\nopen Plantilla ") + args + "\n");
        // Exit code 3 is how a failed script line ends the run, so these scripts need no quit.
        EXPECT_EQ(r.exitCode, 3) << args;
        // Script lines are counted from 1 and the wait is the first, hence script:2. The upper
        // limit in the message is the number of squads in the feed.
        EXPECT_NE(
            r.errors.find("script:2: open Plantilla: Plantilla wants N, the squad's place in the squads "
                          "list (1 to 5)"),
            std::string::npos)
            << r.errors;
    }
}

TEST_F(EquiposApp, OpenDetallePlantillaNeedsTheTeamsListAndOneOfItsTeams) {
    // The first case has no teams list open. The second has one, but names are matched as stored,
    // and the squads document has ChIlE, so Chile is refused. The third leaves the name out.
    const struct {
        const char* guion;
        const char* error;
    } casos[] = {
        {"open DetallePlantilla ChIlE\n",
         "script:2: open DetallePlantilla: DetallePlantilla opens from the teams list"},
        {"open Equipos\nopen DetallePlantilla Chile\n",
         "script:3: open DetallePlantilla: the teams list has no team Chile"},
        {"open Equipos\nopen DetallePlantilla\n",
         "script:3: open DetallePlantilla: DetallePlantilla wants NAME"},
    };
    for (const auto& c : casos) {
        AppRunner app;
        preparar(app, feedPropio().url(), "es");
        const auto r = app.run(std::string("wait-idle 20000\n") + c.guion);
        EXPECT_EQ(r.exitCode, 3) << c.guion;
        EXPECT_NE(r.errors.find(c.error), std::string::npos) << r.errors;
    }
}

}  // namespace

// The competition screens drawn in-process on the engine core, with a fake backend for picture
// sizes: the relegation table at both lengths, crests of their own size, bracket pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/fileSqlite.h"
#include "core/limites.h"
#include "data/Lectores.h"
#include "data/Modelo.h"
#include "engine/core/List.h"
#include "engine/core/Widgets.h"
#include "screens/competitions/Competencias.h"
#include "screens/standings/DetalleEquipo.h"
#include "tests/engine/core/Fixture.h"
#include "tests/support/AlmacenTemporal.h"

namespace {

using nlohmann::json;

using enginetest::collect;

// Sets up the pictures, the store and an empty model that the competition screens need, and offers
// helpers to load a feed and to search what is drawn. The screens, the limits and the model are
// global, so each test has to start and end with them reset.
class CompetenciasEscena : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* f : {"images/fondo_partido_xs.png", "images/fondo_partido_xs_over.png", "images/tabla_fondo.png",
                              "images/tabla_fondo_over.png"})
            addImage(f, 768, 60);
        addImage("images/fondo_header.png", 768, 50);
        addImage("images/header_tabla.png", 768, 40);
        addImage("images/background.jpg", 768, 1024);
        addImage("images/navbar.png", 768, 125);
        for (const char* f : {"images/tab.png", "images/tab_over.png"}) addImage(f, 256, 85);
        addImage("images/tab_barra_over.png", 256, 6);
        addImage("images/partido_fondo_resultado.png", 768, 360);
        for (const char* f : {"images/btn_volver_white.png", "images/btn_volver_white_over.png"}) addImage(f, 90, 90);
        for (const char* lado : {"left", "center", "right"})
            for (const char* over : {"", "_over"})
                addImage(std::string("images/btn_tabs_tres_") + lado + over + ".png", 240, 64);
        // Only these crests exist for the screens. A team such as Atlantis has none and falls back
        // to noShield. The files are 150 wide, so the 42 and 50 expected further down are sizes
        // chosen by the screen.
        for (const char* t : {"peru", "chile", "noShield"}) addImage(std::string("images/shields/") + t + ".png", 150, 150);

        // The path is kept because TearDown() needs it to close the store again.
        documentos = apptest::abrirAlmacenEnEspanol("golmundo_competencias");
        limites::reiniciar();
        cargarData::reiniciarModelo();
    }
    void TearDown() override {
        // Undoes the setup from the top down: the team detail opens over the competition screen,
        // so it goes first, then the screen, then the model they read, and the engine last.
        DetalleEquipo::reiniciar();
        Competencias::reiniciar();
        cargarData::reiniciarModelo();
        apptest::cerrarAlmacen(documentos);
        EngineTest::TearDown();
    }

    // Loads a minimal feed: no fixtures, no scorers, and one standings row for Perú with 4 games,
    // 10 goals to 2 and 12 points. Each test adds just the lists it is about.
    static void cargar(json extra) {
        json doc = {{"fixtures", json::array()},
                    {"standingsCopaAmerica", json::array({json::array({{{"teamName", "Perú"}, {"playedGames", 4},
                                                                        {"goals", 10}, {"goalsAgainst", 2},
                                                                        {"points", 12}}})})},
                    {"topScorersCopaAmerica", json::array()}};
        // Assigning by key replaces a default list of the same name instead of adding to it.
        for (auto& [k, v] : extra.items()) doc[k] = v;
        cargarData::OpcionesCarga op;
        op.idioma = "es";
        op.recordatorios = false;
        // A constant zero offset keeps the machine's time zone out of the result.
        op.desfase = [](std::int64_t) { return std::int64_t{0}; };
        ASSERT_TRUE(cargarData::cargarPartidos(doc.dump(), op).ok);
    }

    // Walks the overlay layer, where these screens are drawn. The pointers don't own anything and
    // hold only until the tree changes, so the helpers collect afresh on each call.
    static std::vector<const engine::DisplayObject*> objetos() {
        std::vector<const engine::DisplayObject*> v;
        for (auto& c : engine::overlayLayer().children()) collect(*c, v);
        return v;
    }
    template <typename T>
    static T* buscar(const std::string& nombre) {
        // Both type and name must match, and the first such object wins; null means there is none.
        // The cast removes the const that collect() adds, because tests also scroll what they
        // find.
        for (auto* o : objetos())
            if (auto* s = dynamic_cast<const T*>(o); s && s->name == nombre) return const_cast<T*>(s);
        return nullptr;
    }
    static std::vector<std::string> textos() {
        std::vector<std::string> out;
        for (auto* o : objetos())
            if (o->kind() == engine::Kind::text) out.push_back(static_cast<const engine::Text*>(o)->text);
        return out;
    }
    // Compares whole texts, so part of a longer text doesn't count.
    static bool tiene(const std::string& s) {
        const auto t = textos();
        return std::find(t.begin(), t.end(), s) != t.end();
    }

    std::filesystem::path documentos;
};

// What one drawn row showed: its number text, and whether it carried the relegation marker.
struct Fila {
    std::string numero;
    bool marcada = false;
};

// The parameter is the number of teams in the relegation table.
class TablaDescenso : public CompetenciasEscena, public testing::WithParamInterface<std::size_t> {};

// Rows are numbered from the bottom up, while the marks go by position from the top. With 26 teams
// row 1 reads "26. " and row 26 reads "1. ", and rows 1, 2, 25 and 26 are marked; with 20 teams
// only rows 1 and 2 are.
TEST_P(TablaDescenso, CountsDownAndMarksRowsOneTwoAndBeyond24) {
    const std::size_t n = GetParam();
    json filas = json::array();
    for (std::size_t i = 1; i <= n; ++i)
        filas.push_back({{"teamName", "Equipo " + std::to_string(i)}, {"points", 100}, {"playedGames", 76}, {"quotient", "1.3"}});
    cargar({{"quotientColombia", filas}});
    ASSERT_TRUE(Competencias::crearTabla("TablaColombia", "Liga Colombiana", "img_colombia"));
    // Segment 3 is the relegation table, fed by quotientColombia.
    Competencias::elegirSegmento(3);
    auto* lista = buscar<engine::List>("competencia.liga");
    ASSERT_NE(lista, nullptr);
    lista->scrollTo(lista->contentHeight());  // every row built
    std::vector<Fila> vistas(n);
    for (std::size_t i = 1; i <= n; ++i) {
        // Rows count from 0 here, hence i - 1. The list hands out a weak pointer, and the lock
        // keeps the row alive while its objects are read.
        auto fila = lista->rowGroup(1, i - 1).lock();
        ASSERT_TRUE(fila) << "row " << i;
        std::vector<const engine::DisplayObject*> dentro;
        collect(*fila, dentro);
        for (auto* o : dentro) {
            // The number is told from the row's other texts by its ending: "26. " ends in a dot
            // and a space, while "Equipo 26" doesn't.
            if (o->kind() == engine::Kind::text && static_cast<const engine::Text*>(o)->text.ends_with(". "))
                vistas[i - 1].numero = static_cast<const engine::Text*>(o)->text;
            if (o->name == "marcador descenso") vistas[i - 1].marcada = true;
        }
    }
    for (std::size_t i = 1; i <= n; ++i) {
        EXPECT_EQ(vistas[i - 1].numero, std::to_string(n - i + 1) + ". ") << "row " << i;
        EXPECT_EQ(vistas[i - 1].marcada, i <= 2 || i > 24) << "row " << i;
    }
    // As whole texts are compared, the bare "TPTS" must be drawn on its own, apart from the legend
    // line that begins with it.
    for (const char* s : {"Desciende a la Primera B Nacional", "TPTS: Total de puntos", "C: Cociente", "TPTS"})
        EXPECT_TRUE(tiene(s)) << s;
}

// One size below the limit of 24 and one above it, so both outcomes of i > 24 are met. The suffix
// makes the test names end in 20Rows and 26Rows.
INSTANTIATE_TEST_SUITE_P(Filas, TablaDescenso, testing::Values(20, 26),
                         [](const auto& info) { return std::to_string(info.param) + "Rows"; });

// With no rows to show, the header strip must still be drawn. The reclassification leaves out its
// legend, while the relegation table keeps its own.
TEST_F(CompetenciasEscena, EmptyLeagueListsShowTheirStripsAndLegendAsTheyShould) {
    cargar({});
    ASSERT_TRUE(Competencias::crearTabla("TablaColombia", "Liga Colombiana", "img_colombia"));
    Competencias::elegirSegmento(1);
    EXPECT_TRUE(tiene("#    EQUIPO"));  // the reclassification's header strip alone
    EXPECT_FALSE(tiene("Clasificado para la siguiente ronda"));
    Competencias::elegirSegmento(3);
    EXPECT_TRUE(tiene("#    EQUIPO"));
    EXPECT_TRUE(tiene("TJJ: Total de juegos jugados"));
    EXPECT_EQ(Competencias::segmento(), 3);
}

// Chile has a crest of its own and is drawn at 42; Atlantis has none and gets the neutral one at
// 50.
TEST_F(CompetenciasEscena, TheKnockOutScorersDrawCrestsAt42AndTheNeutralOneAt50) {
    cargar({{"topScorersSudamericana", json::array({{{"player", "Uno"}, {"team", "Chile"}, {"goals", 3}},
                                                    {{"player", "Dos"}, {"team", "Atlantis"}, {"goals", 1}}})}});
    ASSERT_TRUE(Competencias::crearTabla("TablaSudamericana", "Copa Sudamericana", "img_copaamerica"));
    Competencias::mostrarTabla(2);
    std::vector<double> lados;
    for (auto* o : objetos()) {
        if (o->kind() != engine::Kind::image) continue;
        const auto* i = static_cast<const engine::Image*>(o);
        if (i->path.starts_with("images/shields/")) lados.push_back(i->width);
    }
    // The widths come in drawing order, so this also shows that the first scorer's crest is drawn
    // first.
    EXPECT_EQ(lados, (std::vector<double>{42, 50}));
    EXPECT_TRUE(tiene("1. Uno"));
    EXPECT_TRUE(tiene("Atlantis"));
}

TEST_F(CompetenciasEscena, TheBracketSitsTenBelowItsPageAndScrollsUpAndDownOnly) {
    // The bracket comes from the documents folder, not from the app's own pictures. It is
    // registered before the screen opens, and the screen is given its name without .png.
    addImage("img_copaamerica.png", 400, 1600, engine::Source::documents);
    cargar({});
    ASSERT_TRUE(Competencias::crearTabla("TablaCopaAmerica", "Copa América", "img_copaamerica"));
    // Lets the opening run its course, so the bounds below are read with the page at rest.
    advance(800);
    auto* cuadro = buscar<engine::ScrollView>("competencia.cuadro");
    ASSERT_NE(cuadro, nullptr);
    ASSERT_EQ(cuadro->content().numChildren(), 1u);
    const auto* imagen = static_cast<const engine::Image*>(cuadro->content().children().front().get());
    EXPECT_NEAR(imagen->contentBounds().y - cuadro->contentBounds().y, 10, 0.01);
    // The image is centred on the page, which is 768 wide: 768 / 2 = 384.
    EXPECT_NEAR(imagen->contentBounds().x + imagen->width / 2, 384, 0.01);
    EXPECT_TRUE(cuadro->options().horizontalScrollDisabled);
    EXPECT_FALSE(cuadro->options().verticalScrollDisabled);
}

TEST_F(CompetenciasEscena, ABracketNameOutsideTheDocumentsFolderDrawsNothing) {
    // The picture is registered under the very path that the name leads to, so the empty bracket
    // below comes from the name being refused and not from a missing file.
    addImage("../img_copaamerica.png", 400, 1600, engine::Source::documents);
    cargar({});
    ASSERT_TRUE(Competencias::crearTabla("TablaCopaColombia", "Copa Colombia", "../img_copaamerica"));
    auto* cuadro = buscar<engine::ScrollView>("competencia.cuadro");
    ASSERT_NE(cuadro, nullptr);
    EXPECT_EQ(cuadro->content().numChildren(), 0u);
    EXPECT_EQ(Competencias::seleccionado(), 1);
}

// The average is goals per game, 10 / 4 = 2.5, and must be shown with its decimal.
TEST_F(CompetenciasEscena, TheLeagueHandsItsTeamAStandingWithAnUnroundedAverage) {
    // The league's own table: the same row as the tournament's.
    cargar({{"standingsColombia", json::array({json::array({{{"teamName", "Perú"}, {"playedGames", 4},
                                                             {"goals", 10}, {"goalsAgainst", 2}, {"points", 12}}})})}});
    ASSERT_TRUE(Competencias::crearTabla("TablaColombia", "Liga Colombiana", "img_colombia"));
    // Only a team in the loaded standings opens. Upper and lower case don't matter: "perú" finds
    // the row of "Perú".
    EXPECT_FALSE(Competencias::abrirEquipo("chile"));
    ASSERT_TRUE(Competencias::abrirEquipo("perú"));
    EXPECT_TRUE(DetalleEquipo::abierto());
    for (const char* s : {"Pos. 1", "10 : 2", "2.5", "12"}) EXPECT_TRUE(tiene(s)) << s;
    // While it is open the frame is inert; closing it gives the first sub-tab back.
    EXPECT_FALSE(Competencias::abrirEquipo("perú"));
    // Opening and closing both take time on the engine clock. The detail counts as open until the
    // closing has run, and only then are the list and the back button enabled again.
    advance(700);
    DetalleEquipo::cerrarPlantilla();
    advance(600);
    EXPECT_FALSE(DetalleEquipo::abierto());
    EXPECT_EQ(Competencias::seleccionado(), 1);
    EXPECT_TRUE(buscar<engine::List>("competencia.liga")->enabled());
    EXPECT_TRUE(buscar<engine::Button>("TablaColombia.volver")->enabled());
}

// An unknown module name is refused, and so is a second screen while one is open; the refusal
// leaves the first in place.
TEST_F(CompetenciasEscena, OnlyOneScreenAtATimeAndOnlyMembersOpen) {
    cargar({});
    EXPECT_FALSE(Competencias::crearTabla("Tabla", "x", "y"));
    ASSERT_TRUE(Competencias::crearTabla("TablaChampions", "Champions League", "x"));
    EXPECT_FALSE(Competencias::crearTabla("TablaLibertadores", "Copa Libertadores", "x"));
    EXPECT_EQ(Competencias::moduloAbierto(), "TablaChampions");
    // Without data for this competition, the note about the draw is shown and the table's legend
    // isn't.
    EXPECT_TRUE(tiene("The draw wil be held on August 25."));
    EXPECT_FALSE(tiene("Clasificado para la siguiente ronda"));
    advance(800);
    Competencias::cerrarPlantilla();
    // Closing ends only after the clock has moved on; by then the overlay layer must be empty,
    // with nothing of the screen left behind.
    advance(600);
    EXPECT_FALSE(Competencias::abierto());
    EXPECT_TRUE(objetos().empty());
}

}  // namespace

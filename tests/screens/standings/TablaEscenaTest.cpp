// The standings scenes and the team overlay drawn in-process on the engine core, with a fake
// backend for picture sizes: the cases a feed server cannot stage.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/fileSqlite.h"
#include "core/limites.h"
#include "data/Lectores.h"
#include "data/Modelo.h"
#include "engine/core/List.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "screens/standings/DetalleEquipo.h"
#include "screens/standings/Goleadores.h"
#include "screens/standings/Tabla.h"
#include "tests/engine/core/Fixture.h"
#include "tests/support/AlmacenTemporal.h"

namespace {

using nlohmann::json;

using enginetest::collect;

// One standings row in the feed's JSON form. Only team and points vary; the rest is fixed at three
// games and goals 4:2. A group is an array of such rows, and the standings are an array of groups.
json fila(const std::string& equipo, int puntos) {
    return {{"teamName", equipo}, {"playedGames", 3},    {"goals", 4},
            {"goalsAgainst", 2},  {"goalDifference", 2}, {"points", puntos}};
}

// Each test loads a feed through cargar, opens a scene and then reads the display tree with the
// static helpers. The order matters: the model starts empty, and the scenes show what has been
// loaded by the time they open.
class TablaEscena : public enginetest::EngineTest {
  protected:
    // The playoff bracket picture is left out on purpose here, so that a test without it sees the
    // empty case and a test that wants it adds it before opening the scene.
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* f : {"images/fondo_partido_xs.png", "images/fondo_partido_xs_over.png"})
            addImage(f, 768, 60);
        addImage("images/fondo_header.png", 768, 50);
        addImage("images/header_tabla.png", 768, 40);
        addImage("images/fondo_partido.png", 768, 96);
        addImage("images/partido_fondo_resultado.png", 768, 360);
        addImage("images/background.jpg", 768, 1024);
        for (const char* f : {"images/btn_volver_white.png", "images/btn_volver_white_over.png"})
            addImage(f, 90, 90);
        // Three positions, each with a normal and a pressed picture, make six files.
        for (const char* lado : {"left", "center", "right"})
            for (const char* over : {"", "_over"})
                addImage(std::string("images/btn_tabs_tres_") + lado + over + ".png", 240, 64);
        for (const char* t : {"peru", "chile", "noShield"})
            addImage(std::string("images/shields/") + t + ".png", 150, 150);

        documentos = apptest::abrirAlmacenEnEspanol("golmundo_tabla_escena");
        // The limits and the model are shared between tests, so both are reset before the scenes
        // are registered.
        limites::reiniciar();
        cargarData::reiniciarModelo();
        Tabla::registrar();
        Goleadores::registrar();
    }
    // Undoes the set-up from the top down: the overlay, the scenes, the model, the store, and the
    // engine fixture last.
    void TearDown() override {
        DetalleEquipo::reiniciar();
        engine::scenes::removeScene(Tabla::nombre_escena);
        engine::scenes::removeScene(Goleadores::nombre_escena);
        cargarData::reiniciarModelo();
        apptest::cerrarAlmacen(documentos);
        EngineTest::TearDown();
    }

    // Wraps the two arguments in a feed body without fixtures and sends it through the real
    // loader, so the scenes get their data the way a normal load delivers it.
    static void cargar(const json& grupos, const json& goleadores) {
        const std::string cuerpo = json{
            {"fixtures", json::array()},
            {"standingsCopaAmerica", grupos},
            {"topScorersCopaAmerica",
             goleadores}}.dump();
        cargarData::OpcionesCarga op;
        op.idioma = "es";
        op.recordatorios = false;
        // A constant offset of zero keeps the load independent of the local time zone.
        op.desfase = [](std::int64_t) { return std::int64_t{0}; };
        ASSERT_TRUE(cargarData::cargarPartidos(cuerpo, op).ok);
    }

    // Flattens the tree into plain pointers that own nothing. They hold only as long as the
    // objects stay in the tree.
    static std::vector<const engine::DisplayObject*> objetos(const engine::Group& raiz) {
        std::vector<const engine::DisplayObject*> out;
        collect(raiz, out);
        return out;
    }
    // A scene without a view gives an empty list, so a text check on it fails as an ordinary
    // expectation.
    static std::vector<const engine::DisplayObject*> deEscena(const char* nombre) {
        if (auto v = engine::scenes::view(nombre).lock()) return objetos(*v);
        return {};
    }
    // Finds a scroll view by name, or returns null. A List is found as well, since it is a kind of
    // scroll view.
    static const engine::ScrollView* vista(const char* escena, const std::string& nombre) {
        for (auto* o : deEscena(escena))
            if (auto* s = dynamic_cast<const engine::ScrollView*>(o); s && s->name == nombre) return s;
        return nullptr;
    }
    static std::vector<std::string> textos(const std::vector<const engine::DisplayObject*>& v) {
        std::vector<std::string> out;
        // The kind is tested before the cast, so static_cast meets only text objects.
        for (auto* o : v)
            if (o->kind() == engine::Kind::text) out.push_back(static_cast<const engine::Text*>(o)->text);
        return out;
    }
    // Compares whole texts, so "Grupo A" is not found inside a longer one.
    static bool tiene(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }

    // The folder of the temporary store, kept from SetUp because TearDown needs it to close the
    // store.
    std::filesystem::path documentos;
};

TEST_F(TablaEscena, AMissingBracketPictureLeavesItsViewEmptyAndTheRestWorks) {
    cargar(json::array({json::array({fila("Perú", 6), fila("Chile", 3)})}), json::array());
    engine::scenes::gotoScene(Tabla::nombre_escena);
    const engine::ScrollView* playoffs = vista(Tabla::nombre_escena, "tabla.playoffs");
    ASSERT_NE(playoffs, nullptr);
    // The helpers hand out const pointers while content() needs a mutable object, hence the cast.
    EXPECT_EQ(const_cast<engine::ScrollView*>(playoffs)->content().numChildren(), 0u);
    // Goes to the bracket and back, to show that an empty view does not disturb the switch between
    // tables.
    Tabla::mostrarTabla(Tabla::id_playoffs);
    Tabla::mostrarTabla(Tabla::id_grupos);
    // The feed says "Perú" and the table shows team names in capitals.
    EXPECT_TRUE(tiene(textos(deEscena(Tabla::nombre_escena)), "PERÚ"));
    EXPECT_EQ(Tabla::seleccionado(), Tabla::id_grupos);
}

TEST_F(TablaEscena, TheBracketSitsAtItsNaturalSizeAtTheViewsTop) {
    // Comes from the documents folder, not from the bundled pictures, and is added before the
    // scene opens.
    addImage("img_copaamerica.png", 700, 1400, engine::Source::documents);
    cargar(json::array({json::array({fila("Perú", 6)})}), json::array());
    engine::scenes::gotoScene(Tabla::nombre_escena);
    auto* playoffs = const_cast<engine::ScrollView*>(vista(Tabla::nombre_escena, "tabla.playoffs"));
    ASSERT_NE(playoffs, nullptr);
    // Exactly one child is required before front() is read and cast below.
    ASSERT_EQ(playoffs->content().numChildren(), 1u);
    const auto* cuadro = static_cast<const engine::Image*>(playoffs->content().children().front().get());
    EXPECT_EQ(cuadro->width, 700);
    EXPECT_EQ(cuadro->height, 1400);
    EXPECT_NEAR(cuadro->contentBounds().y - playoffs->contentBounds().y, 0, 0.01);
    EXPECT_EQ(cuadro->xScale, 1);
    EXPECT_TRUE(playoffs->options().horizontalScrollDisabled);
}

// The list has one entry, with a team and goals, but its empty player name makes both scenes treat
// the list as having no scorers.
TEST_F(TablaEscena, AFirstScorerWithoutANameShowsTheEmptyTextInBothLists) {
    cargar(json::array({json::array({fila("Perú", 6)})}),
           json::array({{{"player", ""}, {"team", "Perú"}, {"goals", 3}}}));
    engine::scenes::gotoScene(Tabla::nombre_escena);
    EXPECT_TRUE(tiene(textos(deEscena(Tabla::nombre_escena)), "No hay goleadores en la copa."));
    engine::scenes::gotoScene(Goleadores::nombre_escena);
    EXPECT_TRUE(tiene(textos(deEscena(Goleadores::nombre_escena)), "No hay goleadores en la copa."));
}

TEST_F(TablaEscena, TwelveScorersGiveTwelveNumberedRowsAndTheBand) {
    json lista = json::array();
    for (int i = 0; i < 12; ++i) {
        std::string jugador = "J";
        jugador += std::to_string(i);  // in two steps: gcc 12 warns about "J" + ... (-Wrestrict)
        // Goals fall from 20 to 9, so the list arrives already in ranking order.
        lista.push_back({{"player", jugador}, {"team", "Perú"}, {"goals", 20 - i}});
    }
    cargar(json::array({json::array({fila("Perú", 6)})}), lista);
    engine::scenes::gotoScene(Goleadores::nombre_escena);
    const auto t = textos(deEscena(Goleadores::nombre_escena));
    // Rows count from one and players from zero, so the first reads "1. J0" and the twelfth "12.
    // J11".
    for (int i = 1; i <= 12; ++i)
        EXPECT_TRUE(tiene(t, std::to_string(i) + ". J" + std::to_string(i - 1))) << i;
    EXPECT_TRUE(tiene(t, "Perú"));  // the five-step team line
    const engine::ScrollView* l = vista(Goleadores::nombre_escena, "goleadores.lista");
    ASSERT_NE(l, nullptr);
    const double alto = l->viewSize().height;
    // The lowest scroll position is the view height less the content: 12 rows of 60 plus 100 make
    // 820. It is negative because the content moves up.
    EXPECT_NEAR(l->minContentPosition().y, -(12 * 60 + 100 - alto), 0.01);
}

TEST_F(TablaEscena, GroupsBeyondTheThirdRunOnThroughTheAlphabet) {
    json grupos = json::array();
    // One row per group is enough, since the heading letter comes from the group's position: the
    // fourth is D and the twelfth L.
    for (int g = 0; g < 12; ++g) grupos.push_back(json::array({fila("Perú", 6)}));
    cargar(grupos, json::array());
    engine::scenes::gotoScene(Tabla::nombre_escena);
    for (const char* g : {"Grupo A", "Grupo D"})
        EXPECT_TRUE(tiene(textos(deEscena(Tabla::nombre_escena)), g)) << g;
    // The last groups are drawn once the list comes near them.
    auto* lista = dynamic_cast<engine::List*>(
        const_cast<engine::ScrollView*>(vista(Tabla::nombre_escena, "tabla.grupos")));
    // Scrolling is a List operation, so the cast must succeed before the end is asked for.
    ASSERT_NE(lista, nullptr);
    lista->scrollTo(lista->contentHeight());
    EXPECT_TRUE(tiene(textos(deEscena(Tabla::nombre_escena)), "Grupo L"));
}

TEST_F(TablaEscena, AStandingShowsThePositionBoxAndTheRoundedAverage) {
    std::vector<PartidosEquipo::PartidoEquipo> partidos;
    // The figures are position 2, goals 5 and 3, an average of 5 / 3 and 7 points. The average,
    // 1.666..., must be shown rounded as 1.7.
    DetalleEquipo::crearDetalles("perú", partidos, {},
                                 PartidosEquipo::ArregloPosicion{2, 5, 3, 5.0 / 3, 7});
    std::vector<const engine::DisplayObject*> v;
    // The detail is an overlay and belongs to no scene view, so its objects are collected from the
    // overlay layer.
    for (auto& c : engine::overlayLayer().children()) collect(*c, v);
    const auto t = textos(v);
    for (const char* s : {"Pos. 2", "GF : GC", "5 : 3", "Prom. Goles", "1.7", "Puntos", "7", "PERÚ", ""})
        EXPECT_TRUE(tiene(t, s)) << s;
    // Removes the first overlay, so that the texts found next belong only to the second.
    DetalleEquipo::reiniciar();

    DetalleEquipo::crearDetalles(
        "perú", partidos, {},
        PartidosEquipo::ArregloPosicion{4, 0, 0, std::numeric_limits<double>::quiet_NaN(), 0});
    // The pointers collected earlier belonged to the overlay just removed and must not be read
    // again.
    v.clear();
    for (auto& c : engine::overlayLayer().children()) collect(*c, v);
    EXPECT_TRUE(tiene(textos(v), "-"));  // no match played: no number that is not finite
}

TEST_F(TablaEscena, ClosingWakesTheCallerOnce) {
    int llamadas = 0;
    // Only addListeners is counted; the other callback is present but does nothing.
    DetalleEquipo::crearDetalles("perú", {},
                                 {.removeListeners = [] {}, .addListeners = [&] { ++llamadas; }});
    advance(700);
    DetalleEquipo::cerrarPlantilla();
    DetalleEquipo::cerrarPlantilla();  // the back button is already off: one close only
    // The count is read after this wait, so a second wake-up within that time would show.
    advance(600);
    EXPECT_EQ(llamadas, 1);
    EXPECT_FALSE(DetalleEquipo::abierto());
}

}  // namespace

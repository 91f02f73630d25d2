// The matches scene drawn in-process on the engine core, with a fake backend for sizes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/fileSqlite.h"
#include "core/limites.h"
#include "data/Lectores.h"
#include "data/Modelo.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "screens/matches/Partidos.h"
#include "tests/engine/core/Fixture.h"
#include "tests/support/AlmacenTemporal.h"
#include "tests/support/ZonaHoraria.h"

namespace {

using nlohmann::json;

const std::string kGrupos = "Copa América | Fase de Grupos";
const std::string kCuartos = "Copa América | Cuartos de Final";

// Builds one match in the shape the loader reads. Each status except TIMED and TBD gets a 1-0
// result, so live and postponed matches have a score too.
json fixture(const std::string& date, const std::string& stage, const std::string& local,
             const std::string& visitante, const std::string& status) {
    json f = {{"homeTeamName", local},
              {"awayTeamName", visitante},
              {"date", date},
              {"status", status},
              {"stage", stage}};
    if (status != "TIMED" && status != "TBD") f["result"] = {{"goalsHomeTeam", 1}, {"goalsAwayTeam", 0}};
    return f;
}

using enginetest::collect;

// Each test loads a feed with cargar, opens the scene with abrir and reads the display objects
// back through objetos and the helpers built on it. cargar comes before abrir, unless the empty
// model is the very thing being tested.
class PartidosEscena : public enginetest::EngineTest {
  protected:
    // Now is 2024-06-20T12:00:00Z.
    void SetUp() override {
        // The engine is set up first, because the pictures and the scene are added to it. The
        // store has to be open before the parameter table is touched, and the limits and the model
        // are reset so that nothing carries over from an earlier test.
        EngineTest::SetUp();
        // With a zone of UTC the dates in the fixtures are also the local dates.
        zona.emplace("UTC0");
        for (const char* f : {"images/fondo_partido.png", "images/fondo_partido_over.png"})
            addImage(f, 768, 96);
        addImage("images/fondo_fecha.png", 768, 50);
        addImage("images/fondo_resultado.png", 150, 76);
        addImage("images/fondo_resultado_live.png", 150, 92);
        addImage("images/partido_message.png", 160, 90);
        addImage("images/star.png", 28, 28);
        addImage("images/leagues/conmebol.png", 120, 120);
        // Crests exist for these names alone. Any other team has to fall back to noShield, which
        // needs a picture of its own here.
        for (const char* t : {"peru", "chile", "brasil", "bolivia", "japon", "noShield"})
            addImage(std::string("images/shields/") + t + ".png", 150, 150);

        documentos = apptest::abrirAlmacenEnEspanol("golmundo_partidos_escena");
        fileSqlite::crearTablaParametros();
        fileSqlite::deleteTablaParametros();
        fileSqlite::insertDatosParametros(1, "insertPartidos", 1);
        limites::reiniciar();
        cargarData::reiniciarModelo();
        Partidos::registrar();
    }
    void TearDown() override {
        // The loop and the model are cleared while the store is still open; the zone goes after
        // the store and before the engine's own teardown.
        engine::loop::reset(utcStart);
        cargarData::reiniciarModelo();
        apptest::cerrarAlmacen(documentos);
        zona.reset();
        EngineTest::TearDown();
    }

    // Sends the matches through the real loader as one JSON body, with empty standings and scorers
    // because the loader's input has those parts too.
    void cargar(const json& fixtures) {
        const std::string cuerpo = json{
            {"fixtures", fixtures},
            {"standingsCopaAmerica", json::array()},
            {"topScorersCopaAmerica",
             json::array()}}.dump();
        cargarData::OpcionesCarga op;
        op.idioma = "es";
        // In seconds, while utcStart is in milliseconds. Noon is added here because the engine's
        // clock gets there only in abrir; this way loader and scene agree on the present moment.
        op.ahora_utc = utcStart / 1000 + 12 * 3600;
        op.recordatorios = false;
        // No offset at any instant, in step with the UTC zone from SetUp.
        op.desfase = [](std::int64_t) { return std::int64_t{0}; };
        ASSERT_TRUE(cargarData::cargarPartidos(cuerpo, op).ok);
    }

    // Moves the clock on by twelve hours before the scene is built, so that it is drawn at noon. A
    // second call in the same test would land at midnight and begin the next day, so tests that
    // reopen the scene call gotoScene themselves.
    void abrir() {
        advance(12 * 3600 * 1000);
        engine::scenes::gotoScene("Partidos");
    }

    // Lists the scene's objects in the order collect visits them. The pointers are borrowed and
    // last only as long as the objects do. Without a scene the list is empty, which tests use to
    // see that it is gone.
    std::vector<const engine::DisplayObject*> objetos() const {
        std::vector<const engine::DisplayObject*> out;
        if (auto v = engine::scenes::view("Partidos").lock()) collect(*v, out);
        return out;
    }
    std::vector<std::string> textos() const {
        std::vector<std::string> out;
        for (auto* o : objetos())
            if (o->kind() == engine::Kind::text) out.push_back(static_cast<const engine::Text*>(o)->text);
        return out;
    }
    // Repeated paths are kept, so a test can count how many rows use the same picture.
    std::vector<std::string> imagenes() const {
        std::vector<std::string> out;
        for (auto* o : objetos())
            if (o->kind() == engine::Kind::image) out.push_back(static_cast<const engine::Image*>(o)->path);
        return out;
    }
    // Gives the first scroll view, or null if there is none. The cast is needed because objetos
    // hands out const pointers.
    engine::ScrollView* lista() const {
        for (auto* o : objetos())
            if (auto* s = dynamic_cast<const engine::ScrollView*>(o))
                return const_cast<engine::ScrollView*>(s);
        return nullptr;
    }
    // Takes each button in the scene for a match row; a button added for another purpose would be
    // counted here as well.
    std::vector<engine::Button*> filas() const {
        std::vector<engine::Button*> out;
        for (auto* o : objetos())
            if (auto* b = dynamic_cast<const engine::Button*>(o))
                out.push_back(const_cast<engine::Button*>(b));
        return out;
    }
    // Compares the whole text and returns the first hit, or null. A test may keep the pointer
    // while the scene lives and watch the text change.
    const engine::Text* textoCon(const std::string& contenido) const {
        for (auto* o : objetos())
            if (o->kind() == engine::Kind::text && static_cast<const engine::Text*>(o)->text == contenido)
                return static_cast<const engine::Text*>(o);
        return nullptr;
    }
    // A missing entry gives v.size(), which is greater than any real index, so an entry expected
    // to come first fails the comparison when it is absent.
    static std::size_t indice(const std::vector<std::string>& v, const std::string& s) {
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i] == s) return i;
        return v.size();
    }

    std::filesystem::path documentos;
    std::optional<apptest::Zona> zona;
};

TEST_F(PartidosEscena, PendingStagesAreListedFirstAndTheMarksStayInTheModel) {
    cargar(json::array({
        fixture("2024-06-20T01:00:00Z", kGrupos, "Brasil", "Bolivia", "FINISHED"),
        fixture("2024-06-20T02:00:00Z", kCuartos, "Peru", "Chile", "LIVE"),
        // The latest match of the stage that day decides: postponed counts as finished.
        fixture("2024-06-20T03:00:00Z", kCuartos, "Japon", "Chile", "POSTPONED"),
        fixture("2024-06-20T04:00:00Z", kGrupos, "Chile", "Peru", "TIMED"),
    }));
    abrir();

    // Both stages fall on 20 June, so there is one day with two stages. The 04:00 match marks the
    // group stage TIMED. The 03:00 match marks the quarter-finals FINISHED, although the one an
    // hour earlier is still LIVE.
    auto& dias = cargarData::retornarPartidos().first;
    ASSERT_EQ(dias.size(), 1u);
    ASSERT_EQ(dias[0].fase.size(), 2u);
    EXPECT_EQ(dias[0].fase[0].stage, kGrupos);
    EXPECT_EQ(dias[0].fase[0].estado_partidos, "TIMED");
    EXPECT_EQ(dias[0].fase[1].stage, kCuartos);
    EXPECT_EQ(dias[0].fase[1].estado_partidos, "FINISHED");

    // Rows follow the stage order: both group matches, then both quarter-finals.
    const auto t = textos();
    // indice finds the first hit: PERU comes up first in the second group match, against Chile,
    // and JAPON plays only in the quarter-finals.
    EXPECT_LT(indice(t, "BRASIL"), indice(t, "PERU"));
    EXPECT_LT(indice(t, "PERU"), indice(t, "JAPON"));
    // A missing JAPON would still pass the comparison above, so its presence is checked
    // separately.
    EXPECT_NE(indice(t, "JAPON"), t.size());
    EXPECT_EQ(t.front(), "- HOY -");
}

// The finished stage comes first in the feed and has the earlier kick-off, so neither of these can
// put the group stage on top. The stage list in the model has to show the new order too, not just
// the drawn rows.
TEST_F(PartidosEscena, PendingStageFirstWhateverTheFeedOrder) {
    cargar(json::array({
        fixture("2024-06-21T01:00:00Z", kCuartos, "Brasil", "Bolivia", "FINISHED"),
        fixture("2024-06-21T02:00:00Z", kGrupos, "Peru", "Chile", "TIMED"),
    }));
    abrir();
    const auto t = textos();
    EXPECT_EQ(t.front(), "- MAÑANA -");
    EXPECT_LT(indice(t, "PERU"), indice(t, "BRASIL"));
    EXPECT_EQ(cargarData::retornarPartidos().first[0].fase[0].stage, kGrupos);
}

// The clock of a live row shows its minute at once, steps every second and stops with the scene.
TEST_F(PartidosEscena, LiveRowClockStartsAtOnceAndStopsWithTheScene) {
    cargar(json::array({fixture("2024-06-20T11:30:00Z", kGrupos, "Peru", "Chile", "LIVE")}));
    abrir();
    EXPECT_EQ(textoCon("--"), nullptr) << "no placeholder while the first step is due";
    // Kick-off was 1,800 s ago, and the one second added makes it 30:01. The pointer is kept, so
    // the checks below also show that the same text object is updated in place.
    const engine::Text* minuto = textoCon("30:01");
    ASSERT_NE(minuto, nullptr);
    // 999 ms without a change and then 1 ms with one pin the step to the full second.
    advance(999);
    EXPECT_EQ(minuto->text, "30:01");
    advance(1);
    // 1,801 s after kick-off; the first half counts one second ahead.
    EXPECT_EQ(minuto->text, "30:02");
    advance(60'000);
    EXPECT_EQ(minuto->text, "31:02");

    engine::scenes::removeScene("Partidos");
    EXPECT_TRUE(objetos().empty());
    // Five seconds give a forgotten clock time to fire and schedule itself again, so it would show
    // up as a pending deadline.
    advance(5'000);
    EXPECT_FALSE(engine::loop::nextDeadline().has_value()) << "a clock outlived its row";
}

TEST_F(PartidosEscena, ExtraTimeAndPenaltiesHaveTheLivePanelButNoClock) {
    cargar(json::array({
        fixture("2024-06-20T10:00:00Z", kGrupos, "Peru", "Chile", "EXTRATIME"),
        fixture("2024-06-20T10:00:00Z", kGrupos, "Brasil", "Bolivia", "PENALTIES"),
    }));
    abrir();
    const auto im = imagenes();
    EXPECT_EQ(std::count(im.begin(), im.end(), "images/fondo_resultado_live.png"), 2);
    EXPECT_EQ(textoCon("--"), nullptr);
    // No deadline at all means that opening these rows started no timer.
    EXPECT_FALSE(engine::loop::nextDeadline().has_value());
}

TEST_F(PartidosEscena, TheListOpensWithTodaysFirstRowBelowItsTop) {
    json f = json::array({
        fixture("2024-06-19T01:00:00Z", kGrupos, "Brasil", "Bolivia", "FINISHED"),
        fixture("2024-06-19T02:00:00Z", kGrupos, "Peru", "Chile", "FINISHED"),
        fixture("2024-06-20T01:00:00Z", kGrupos, "Japon", "Chile", "FINISHED"),
        fixture("2024-06-20T20:00:00Z", kGrupos, "Peru", "Brasil", "TIMED"),
    });
    // Nine more days give the list room to scroll: each adds 50 + 50 + 96 = 196, together 1,764.
    // In a short list the offset would be held back at the end and miss the position expected
    // below.
    for (int d = 21; d <= 29; ++d)
        f.push_back(
            fixture("2024-06-" + std::to_string(d) + "T20:00:00Z", kGrupos, "Chile", "Peru", "TIMED"));
    cargar(f);
    abrir();
    // Yesterday: heading 50, stage 50, two rows of 96; today: heading and stage, then the finished row.
    const double centro = 50 + 50 + 2 * 96 + 50 + 50 + 48;
    ASSERT_NE(lista(), nullptr);
    // The centre is at 440 and has to land 135 below the top edge, so the content moves up by 305.
    // The target is today's finished match at 01:00, not the next one to be played.
    EXPECT_DOUBLE_EQ(lista()->contentPosition().y, -(centro - 135));
}

TEST_F(PartidosEscena, WithEveryMatchPastTheListOpensAtItsTop) {
    // No row is dated today or later, so there is no target to scroll to. The match at 23:00 on
    // the 19th still belongs to yesterday.
    cargar(json::array({
        fixture("2024-06-01T01:00:00Z", kGrupos, "Brasil", "Bolivia", "FINISHED"),
        fixture("2024-06-19T23:00:00Z", kGrupos, "Peru", "Chile", "FINISHED"),
    }));
    abrir();
    ASSERT_NE(lista(), nullptr);
    EXPECT_DOUBLE_EQ(lista()->contentPosition().y, 0);
}

TEST_F(PartidosEscena, EmptyStates) {
    abrir();
    EXPECT_EQ(textos(), std::vector<std::string>{"No tienes favoritos seleccionados."});
    engine::scenes::removeScene("Partidos");

    // 1 June 2023 is 385 days before the present and so outside the window of 365. There is a
    // match in the feed now but no row to draw, which selects the other text.
    cargar(json::array({fixture("2023-06-01T01:00:00Z", kGrupos, "Brasil", "Bolivia", "FINISHED")}));
    engine::scenes::gotoScene("Partidos");
    EXPECT_EQ(textos(), std::vector<std::string>{"Ninguno de los favoritos que sigues juega hoy."});
}

TEST_F(PartidosEscena, ATeamWithoutACrestGetsTheNeutralOne) {
    // SetUp adds no picture for Atlántida, so that side falls back while Peru keeps its own crest.
    cargar(json::array({fixture("2024-06-20T20:00:00Z", kGrupos, "Atlántida", "Peru", "TIMED")}));
    abrir();
    const auto im = imagenes();
    EXPECT_NE(std::find(im.begin(), im.end(), "images/shields/noShield.png"), im.end());
    EXPECT_NE(std::find(im.begin(), im.end(), "images/shields/peru.png"), im.end());
}

// Crest names come from feed texts: one that climbs out of the crest folder loads nothing, even
// where the climb would land on a real picture.
TEST_F(PartidosEscena, ATeamNameThatLeavesTheCrestFolderGetsTheNeutralCrest) {
    cargar(json::array({fixture("2024-06-20T20:00:00Z", kGrupos, "../shields/peru", "Chile", "TIMED")}));
    abrir();
    const auto im = imagenes();
    EXPECT_NE(std::find(im.begin(), im.end(), "images/shields/noShield.png"), im.end());
    EXPECT_NE(std::find(im.begin(), im.end(), "images/shields/chile.png"), im.end());
    // Finding noShield is not enough: no path in the scene may still contain the climb.
    for (const std::string& i : im) EXPECT_EQ(i.find(".."), std::string::npos) << i;
}

TEST_F(PartidosEscena, TheTouchContractLocksTheListAndTheRows) {
    cargar(json::array({fixture("2024-06-20T20:00:00Z", kGrupos, "Chile", "Peru", "TIMED")}));
    abrir();
    ASSERT_EQ(filas().size(), 1u);
    EXPECT_EQ(filas()[0]->id, "1");
    // List and rows have to change together: with only the list locked, a row would still take a
    // tap.
    Partidos::removeListeners();
    EXPECT_TRUE(lista()->isLocked());
    EXPECT_FALSE(filas()[0]->enabled());
    Partidos::addListeners();
    EXPECT_FALSE(lista()->isLocked());
    EXPECT_TRUE(filas()[0]->enabled());
}

TEST_F(PartidosEscena, AVerticalDragOnARowScrollsInsteadOfOpening) {
    json f = json::array();
    // Ten days with one match each give the list room to move; filas()[3] is the match of the
    // 23rd.
    for (int d = 20; d <= 29; ++d)
        f.push_back(
            fixture("2024-06-" + std::to_string(d) + "T20:00:00Z", kGrupos, "Chile", "Peru", "TIMED"));
    cargar(f);
    abrir();
    const double antes = lista()->contentPosition().y;
    const engine::Bounds fila = filas()[3]->contentBounds();
    const double x = fila.x + fila.width / 2, y = fila.y + fila.height / 2;
    // The finger moves up by 120 from the middle of the row, so the content goes up with it and
    // its y gets smaller.
    drag(x, y, x, y - 120, 200, 12);
    advance(2000);
    EXPECT_LT(lista()->contentPosition().y, antes);
    // Disabled rows, the state removeListeners leaves behind, are taken as the sign that a row was
    // opened.
    for (auto* b : filas()) EXPECT_TRUE(b->enabled()) << "a row opened";
}

TEST_F(PartidosEscena, HidingDiscardsTheScene) {
    engine::scenes::registerScene("Tabla", [] { return engine::SceneHandlers{}; });
    cargar(json::array({fixture("2024-06-20T11:30:00Z", kGrupos, "Peru", "Chile", "LIVE")}));
    abrir();
    ASSERT_FALSE(objetos().empty());
    engine::scenes::gotoScene("Tabla");
    // Leaving the scene destroys its view, and going back builds it again. The clock has not been
    // advanced in between, so the new row starts at 30:01.
    EXPECT_FALSE(engine::scenes::view("Partidos"));
    EXPECT_EQ(engine::scenes::currentName(), "Tabla");
    engine::scenes::gotoScene("Partidos");
    EXPECT_NE(textoCon("30:01"), nullptr);
}

}  // namespace

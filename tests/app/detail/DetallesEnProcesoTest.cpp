// The match-detail overlay in this process, on the engine's virtual clock: what the display tree
// and the timers hold while it is open and after it closes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/fileSqlite.h"
#include "data/Lectores.h"
#include "data/Modelo.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/services/Ads.h"
#include "screens/matches/Detalles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Drives the match-detail overlay through its public functions and then reads back the engine's
// overlay layer, log and timer queue. SetUp builds the whole environment anew: virtual clock,
// media, a temporary SQLite store, and a model with one live and one finished match, whose
// positions go into vivo and terminado. The tests open one of these, move time on with avanzar,
// and look the objects up through overlays and reloj. TearDown undoes the setup, so that timers,
// model and database do not pass from one test to the next.
constexpr std::int64_t ahora_s = 1561059000;  // 2019-06-20T19:30:00Z

json partido(const char* local, const char* visitante, const char* fecha, const char* estado) {
    return {{"homeTeamName", local},
            {"awayTeamName", visitante},
            {"date", fecha},
            {"status", estado},
            {"stage", "Copa América | Fase de Grupos"},
            {"result", {{"goalsHomeTeam", 1}, {"goalsAwayTeam", 0}}}};
}

// Fonts and decoders opened by the tests are closed once, at the end of the program.
class Medios : public ::testing::Environment {
  public:
    void TearDown() override { engine::platform::shutDownMedia(); }
};
// Runs during static initialisation, so the environment is registered before the tests start.
// GoogleTest owns the object and deletes it; the pointer must not be deleted here.
const auto* const medios = ::testing::AddGlobalTestEnvironment(new Medios);

class DetalleEnProceso : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's folder.
        // Tests within one process reuse the path, which is why TearDown removes it.
        documentos = fs::temp_directory_path() / ("golmundo-detalle-" + std::to_string(::getpid()));
        fs::create_directories(documentos);
        engine::loop::reset(ahora_s * 1000);
        engine::platform::initMedia();
        engine::setResourceBackend(&engine::platform::resources());
        engine::setFolders(GOLMUNDO_RESOURCE_DIR, documentos.string());
        engine::ads::setEnabled(false);  // no interstitial: closing removes the overlay at once
        fileSqlite::setDirectorioDocumentos(documentos);
        fileSqlite::crearBD();
        fileSqlite::crearTablaIdioma();
        fileSqlite::insertDatosIdioma(1, "es");
        // The sink captures this, so TearDown has to replace it before the fixture goes away. Each
        // line is copied into a string, so it stays valid after the logging call returns.
        engine::setLogSink([this](std::string_view l) { log.emplace_back(l); });

        cargarData::reiniciarModelo();
        const json fixtures = json::array({partido("Chile", "Japón", "2019-06-20T19:00:00Z", "LIVE"),
                                           partido("Brasil", "Perú", "2019-06-20T14:00:00Z", "FINISHED")});
        cargarData::OpcionesCarga op;
        op.idioma = "es";
        op.ahora_utc = ahora_s;
        // Returns zero whatever the argument, so the load gets the same answer on any machine.
        op.desfase = [](std::int64_t) { return std::int64_t{0}; };
        const json doc{{"fixtures", fixtures},
                       {"standingsCopaAmerica", json::array()},
                       {"topScorersCopaAmerica", json::array()}};
        // A failed assertion here ends SetUp and GoogleTest skips the test body, so no test runs
        // with vivo and terminado left empty.
        ASSERT_TRUE(cargarData::cargarPartidos(doc.dump(), op).ok);
        const auto& partidos = cargarData::retornarPartidos().second;
        // Positions count from 1 and are looked up by state, so the tests don't depend on the
        // order the load gives the two matches. Whatever is not LIVE counts as terminado, which
        // fits just this pair of fixtures.
        for (std::size_t i = 0; i < partidos.size(); ++i)
            (partidos[i].estado == "LIVE" ? vivo : terminado) = std::to_string(i + 1);
    }
    void TearDown() override {
        Detalles::reiniciar();
        engine::setLogSink({});
        cargarData::reiniciarModelo();
        // The database is closed before its folder is deleted below.
        fileSqlite::cerrarBD();
        engine::loop::reset(1);
        fs::remove_all(documentos);
    }

    // The pointers belong to the layer's children, so they must not be used once the overlay has
    // closed.
    static std::vector<engine::DisplayObject*> overlays() {
        std::vector<engine::DisplayObject*> out;
        for (const auto& c : engine::overlayLayer().children())
            if (c->name == "detalles") out.push_back(c.get());
        return out;
    }
    // Wherever the header puts it inside the overlay.
    static engine::Text* buscarReloj(const engine::Group& g) {
        // Depth first: a child's name is tested before its own children are searched. The cast to
        // Text is unchecked and relies on that name being given to a Text.
        for (const auto& c : g.children()) {
            if (c->name == "detalles.reloj") return static_cast<engine::Text*>(c.get());
            if (auto* sub = dynamic_cast<const engine::Group*>(c.get()))
                if (engine::Text* t = buscarReloj(*sub)) return t;
        }
        return nullptr;
    }
    // Null means either that no overlay is open or that the open one has no clock, as with the
    // finished match.
    static engine::Text* reloj() {
        for (engine::DisplayObject* o : overlays())
            if (engine::Text* t = buscarReloj(*static_cast<engine::Group*>(o))) return t;
        return nullptr;
    }
    // advanceTo takes an absolute time, so the step is added to the current one.
    static void avanzar(engine::Millis ms) { engine::loop::advanceTo(engine::nowMs() + ms); }
    bool logTiene(const std::string& linea) const {
        for (const std::string& l : log)
            if (l == linea) return true;
        return false;
    }

    fs::path documentos;
    std::vector<std::string> log;
    std::string vivo, terminado;
};

TEST_F(DetalleEnProceso, TheClockRunsWhileOpenAndNothingOutlivesTheClose) {
    Detalles::crearDetalles(vivo);
    ASSERT_TRUE(Detalles::abierto());
    ASSERT_EQ(overlays().size(), 1u);
    engine::Text* texto = reloj();
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(texto->text, "--:--");
    avanzar(1000);
    // Kick-off was at 19:00 and the clock starts at 19:30, so one second later 1,801 s have
    // passed, or 30:01, and the extra second makes 30:02.
    EXPECT_EQ(texto->text, "30:02");  // 1,801 s after kick-off, the first half one second ahead
    avanzar(1000);
    EXPECT_EQ(texto->text, "30:03");

    Detalles::cerrarPlantilla();
    EXPECT_FALSE(Detalles::abierto());
    EXPECT_TRUE(overlays().empty());
    avanzar(5000);
    // A repeating timer would have scheduled itself again during those five seconds and would
    // still show a deadline.
    EXPECT_FALSE(engine::loop::nextDeadline()) << "a timer or transition of the overlay is still scheduled";
}

TEST_F(DetalleEnProceso, TheOverlaySlidesInWithABounce) {
    Detalles::crearDetalles(terminado);
    ASSERT_EQ(overlays().size(), 1u);
    engine::DisplayObject* grupo = overlays().front();
    EXPECT_EQ(grupo->x, engine::contentWidth) << "one content width to the right";
    // Where the curve says the group is, at a few moments of the 700 ms.
    for (engine::Millis t : {100, 254, 381, 500, 650}) {
        // avanzar adds nowMs back, so the clock lands exactly on t, counted from the opening at 0.
        avanzar(t - engine::nowMs());
        const double esperado =
            engine::contentWidth * (1 - engine::ease(engine::Easing::outBounce, t / 700.0));
        EXPECT_NEAR(grupo->x, esperado, 1) << t << " ms";
    }
    avanzar(700 - engine::nowMs());
    EXPECT_EQ(grupo->x, 0);
    // It went back out after first reaching its place: the bounce.
    EXPECT_LT(engine::contentWidth * (1 - engine::ease(engine::Easing::outBounce, 254 / 700.0)), 5);
    // On the usual bounce curve the easing is about 0.996 at 254 ms and 0.75 at 381 ms, so the
    // group goes from under half a percent of the width away to a quarter of it.
    EXPECT_GT(engine::contentWidth * (1 - engine::ease(engine::Easing::outBounce, 381 / 700.0)), 150);
}

TEST_F(DetalleEnProceso, APositionOutsideTheListOpensNothingAndGivesTheListBack) {
    // The list has two matches, so 0 and 3 lie just outside it; 2x starts with a valid position
    // but must be refused as a whole.
    for (const char* posicion : {"0", "3", "-1", "abc", "", "2x"}) {
        log.clear();
        Detalles::crearDetalles(posicion);
        EXPECT_FALSE(Detalles::abierto()) << posicion;
        EXPECT_TRUE(overlays().empty()) << posicion;
        EXPECT_TRUE(logTiene(std::string("Match not found at position ") + posicion)) << posicion;
    }
}

TEST_F(DetalleEnProceso, OpeningAgainReplacesTheOverlayAndItsClock) {
    Detalles::crearDetalles(vivo);
    Detalles::crearDetalles(terminado);
    EXPECT_EQ(overlays().size(), 1u);
    // The finished match has no clock, so finding one would mean the first overlay's contents had
    // stayed.
    EXPECT_EQ(reloj(), nullptr);
    Detalles::destroyInterface();
    avanzar(5000);
    EXPECT_FALSE(engine::loop::nextDeadline());
}

TEST_F(DetalleEnProceso, ClosingTwiceOrWithNothingOpenDoesNothing) {
    Detalles::destroyInterface();
    Detalles::cerrarPlantilla();
    EXPECT_FALSE(Detalles::abierto());
    Detalles::crearDetalles(terminado);
    Detalles::cerrarPlantilla();
    Detalles::cerrarPlantilla();
    Detalles::destroyInterface();
    EXPECT_TRUE(overlays().empty());
}

}  // namespace

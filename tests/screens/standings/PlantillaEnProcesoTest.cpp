// The standalone squad overlay in this process, on the engine's virtual clock: the banner draw
// on opening and the banner after closing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/fileSqlite.h"
#include "data/Lectores.h"
#include "data/Modelo.h"
#include "engine/core/Loop.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/services/Ads.h"
#include "screens/standings/Plantilla.h"

namespace {

namespace fs = std::filesystem;

// Shuts the media down once after all tests, whereas the fixture initialises it before each one.
class Medios : public ::testing::Environment {
  public:
    void TearDown() override { engine::platform::shutDownMedia(); }
};
// The variable exists so that registration happens during static initialisation, before the tests
// run. GoogleTest takes ownership of the object, so nothing here may delete it.
const auto* const medios = ::testing::AddGlobalTestEnvironment(new Medios);

// Builds what the overlay reads before it can open: a clock, resources, a stored language, one
// squad and a loaded banner. Time moves only when a test advances it.
class PlantillaEnProceso : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's directory.
        documentos = fs::temp_directory_path() / ("golmundo-plantilla-" + std::to_string(::getpid()));
        fs::create_directories(documentos);
        engine::loop::reset(1561059000000);
        engine::platform::initMedia();
        engine::setResourceBackend(&engine::platform::resources());
        engine::setFolders(GOLMUNDO_RESOURCE_DIR, documentos.string());
        fileSqlite::setDirectorioDocumentos(documentos);
        fileSqlite::crearBD();
        fileSqlite::crearTablaIdioma();
        fileSqlite::insertDatosIdioma(1, "es");
        cargarData::reiniciarModelo();
        ASSERT_TRUE(cargarData::cargarPlantillas(
                        R"j({"squads": [{"team": "Perú", "date": "04 June 2019", "porteros": "Gallese (Veracruz)"}]})j")
                        .ok);
        engine::ads::init("prueba", [](const engine::ads::AdEvent&) {});
        engine::ads::load(engine::ads::AdType::banner, "banner");
        // Loading finishes on the virtual clock, so the time has to be advanced before the banner
        // can count as loaded. Without that, the banner checks in the tests would say nothing
        // about the draw.
        avanzar(5000);
        ASSERT_TRUE(engine::ads::isLoaded(engine::ads::AdType::banner));
    }
    // The overlay is reset while the engine services still exist, and the injected draw is cleared
    // so that it cannot reach the next test. The database is closed before its directory goes.
    void TearDown() override {
        Plantilla::reiniciar();
        Plantilla::fijarAzar({});
        engine::ads::reset();
        cargarData::reiniciarModelo();
        fileSqlite::cerrarBD();
        engine::loop::reset(1);
        fs::remove_all(documentos);
    }
    static void avanzar(engine::Millis ms) { engine::loop::advanceTo(engine::nowMs() + ms); }
    // Looks only at direct children of the stage, by the name the banner carries there.
    static bool banner() {
        for (const auto& c : engine::stage().children())
            if (c->name == "ad-banner") return true;
        return false;
    }
    fs::path documentos;
};

TEST_F(PlantillaEnProceso, BannerOnlyWhenTheDrawGivesTwoAndAlwaysAfterTheClose) {
    for (int sorteo : {1, 2, 3}) {
        // The previous round ends with the banner showing, so it is hidden first; otherwise a draw
        // of 1 or 3 would find the old one.
        engine::ads::hide();
        ASSERT_FALSE(banner());
        // The draw ignores the range it is given and returns the round's number, which is captured
        // by value.
        Plantilla::fijarAzar([sorteo](int, int) { return sorteo; });
        ASSERT_TRUE(Plantilla::crearPlantilla(1));
        // Opening and closing take virtual time, so the state is read only after the clock has
        // moved past each.
        avanzar(700);
        EXPECT_EQ(banner(), sorteo == 2) << "draw " << sorteo;
        Plantilla::cerrarPlantilla();
        avanzar(600);
        EXPECT_FALSE(Plantilla::abierto());
        EXPECT_TRUE(banner()) << "after closing, draw " << sorteo;
    }
}

// Squads are counted from 1 and one is loaded, so 0 and 2 lie just outside the valid range on
// either side.
TEST_F(PlantillaEnProceso, NoSuchSquadDrawsNothing) {
    EXPECT_FALSE(Plantilla::crearPlantilla(0));
    EXPECT_FALSE(Plantilla::crearPlantilla(2));
    EXPECT_FALSE(Plantilla::abierto());
}

}  // namespace

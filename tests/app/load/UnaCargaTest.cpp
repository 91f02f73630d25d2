// The chain's own rules inside one process: one load at a time, and what the error alert's
// outcomes do, without a display.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/Configuracion.h"
#include "core/fileSqlite.h"
#include "data/Cadena.h"
#include "data/Cuadros.h"
#include "data/Modelo.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Widgets.h"
#include "engine/services/Http.h"
#include "shell/AvisosCarga.h"
#include "shell/spin.h"
#include "tests/app/load/FeedDePrueba.h"

namespace {

class UnaCarga : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(feed_.ok()) << feed_.error();
        dir_ = std::filesystem::temp_directory_path() / ("golmundo-carga-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::http::reset();
        engine::loop::reset(pruebaapp::kAntesUtc * 1000);
        engine::setFolders("", dir_.string());
        engine::setLogSink([this](std::string_view l) { log_.emplace_back(l); });
        Configuracion::reiniciar();
        Configuracion::asignar("feed_base", feed_.url());
        fileSqlite::setDirectorioDocumentos(dir_);
        fileSqlite::crearBD();
        fileSqlite::crearTablaParametros();
        fileSqlite::deleteTablaParametros();
        fileSqlite::insertDatosParametros(1, "insertPartidos", 0);
        fileSqlite::crearTablaNotificaciones();
        fileSqlite::insertDatosNotificaciones(1, 1);
        cargarData::reiniciarModelo();
        cargarData::reiniciarCadena();
        AvisosCarga::conectar();
    }
    void TearDown() override {
        cargarData::reiniciarCadena();
        engine::http::reset();
        engine::loop::reset();
        engine::setLogSink({});
        fileSqlite::cerrarBD();
        Configuracion::reiniciar();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    int veces(const std::string& linea) const {
        int n = 0;
        for (const auto& l : log_) n += l == linea;
        return n;
    }
    // Runs the loop until the condition holds (real time for the network).
    template <class F>
    bool esperar(F condicion) {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condicion()) {
            if (std::chrono::steady_clock::now() > limite) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            engine::http::pump();
            engine::loop::advanceTo(engine::nowMs() + 16);
        }
        return true;
    }
    static bool hayPartidos() { return !cargarData::retornarPartidos().second.empty(); }
    // The chain's three requests and the other competitions' pictures.
    static constexpr std::size_t kPeticionesCarga = 3 + std::size(cargarData::cuadros_competencias);

    pruebaapp::Feed feed_;
    std::filesystem::path dir_;
    std::vector<std::string> log_;
};

TEST_F(UnaCarga, UnaSegundaLlamadaMientrasCorreSeIgnora) {
    cargarData::obtenerDatos();
    ASSERT_TRUE(cargarData::cargando());
    cargarData::obtenerDatos();
    cargarData::obtenerDatos();
    EXPECT_EQ(engine::http::pendingCount(), kPeticionesCarga) << "one load's requests";
    EXPECT_EQ(veces("Carga en curso: obtenerDatos ignorado"), 2);
    EXPECT_TRUE(spin::visible());
}

TEST_F(UnaCarga, SinPulsarBotonLaAlertaNoHaceNada) {
    cargarData::insertPartidos({true, 0, "timeout", std::nullopt});  // as if a load had failed
    ASSERT_TRUE(engine::alertShowing());
    AvisosCarga::updateApp(0);
    AvisosCarga::updateApp(3);
    EXPECT_TRUE(engine::alertShowing());
    EXPECT_EQ(engine::http::pendingCount(), 0u);
    EXPECT_EQ(veces("Network error!"), 1);
}

TEST_F(UnaCarga, ReintentoEmpiezaDeNuevoYConservaElModelo) {
    cargarData::obtenerDatos();
    ASSERT_TRUE(esperar(hayPartidos));  // fixtures in
    const std::size_t partidos = cargarData::retornarPartidos().second.size();
    cargarData::insertPlantillas({true, 500, "HTTP 500", std::nullopt});
    ASSERT_TRUE(engine::alertShowing());
    fileSqlite::updateTablaParametros(1, 1);

    ASSERT_TRUE(engine::pressAlertButton(2));
    EXPECT_FALSE(engine::alertShowing());
    // What is on show stays until the new fixtures are in, and is then replaced, not added to.
    EXPECT_EQ(cargarData::retornarPartidos().second.size(), partidos);
    EXPECT_EQ(fileSqlite::consultarTablaParametros(1), 0);
    EXPECT_TRUE(cargarData::cargando());
    EXPECT_TRUE(spin::visible());
    // Whatever the failed load still had running was cancelled; only the retry's run.
    EXPECT_EQ(engine::http::pendingCount(), kPeticionesCarga);
    const auto cargados = [this] {
        int n = 0;
        for (const auto& l : log_) n += l.rfind("Partidos cargados: ", 0) == 0;
        return n;
    };
    ASSERT_TRUE(esperar([&] { return cargados() == 2; }));
    EXPECT_EQ(feed_.peticiones(feed::kFixturesPath), 2);
    EXPECT_EQ(cargarData::retornarPartidos().second.size(), partidos);
}

TEST_F(UnaCarga, OkDejaDeCargarYPermiteOtraCarga) {
    cargarData::obtenerDatos();
    cargarData::insertPartidos({false, 200, "", std::string("null")});
    EXPECT_EQ(veces("Datos nulos"), 1);
    ASSERT_TRUE(engine::pressAlertButton(1));
    EXPECT_FALSE(cargarData::cargando());
    EXPECT_FALSE(spin::visible());
    // The requests still in flight were cancelled: their answers never arrive.
    EXPECT_EQ(engine::http::pendingCount(), 0u);
    cargarData::obtenerDatos();
    EXPECT_EQ(veces("Carga en curso: obtenerDatos ignorado"), 0);
    EXPECT_EQ(engine::http::pendingCount(), kPeticionesCarga);
}

// The chain shows nothing itself: a failed step is an event, and the shell's alert is what the
// user sees of it. Without the shell no alert shows; the answers are the chain's own calls.
TEST_F(UnaCarga, ElFalloEsUnAvisoYLaCadenaNoMuestraNada) {
    cargarData::escucharCarga("shell", {});
    std::vector<cargarData::Aviso> avisos;
    cargarData::escucharCarga("prueba", [&](const cargarData::EventoCarga& e) { avisos.push_back(e.aviso); });
    cargarData::obtenerDatos();
    cargarData::insertPartidos({true, 0, "timeout", std::nullopt});
    EXPECT_FALSE(engine::alertShowing());
    EXPECT_TRUE(cargarData::cargando()) << "until the failure is answered";
    EXPECT_EQ(avisos, (std::vector<cargarData::Aviso>{cargarData::Aviso::empieza, cargarData::Aviso::fallo}));

    cargarData::reintentarCarga();
    EXPECT_EQ(avisos.back(), cargarData::Aviso::empieza);
    EXPECT_EQ(engine::http::pendingCount(), kPeticionesCarga) << "the retry's requests only";
    cargarData::insertPartidos({false, 200, "", std::string("null")});
    cargarData::abandonarCarga();  // nothing completed in this run and nothing is stored
    EXPECT_EQ(avisos.back(), cargarData::Aviso::sinDatos);
    EXPECT_FALSE(cargarData::cargando());
    EXPECT_EQ(engine::http::pendingCount(), 0u);
    EXPECT_FALSE(engine::alertShowing());
    cargarData::escucharCarga("prueba", {});
}

}  // namespace

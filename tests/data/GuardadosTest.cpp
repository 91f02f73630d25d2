// The stored copies of the last documents that parsed: written whole or not at all, read back
// with their download time, discarded once they no longer serve.
#include "data/Guardados.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Soporte.h"
#include "engine/core/Loop.h"

namespace {

using soporte::json;

class GuardadosTest : public soporte::ModeloTest {
  protected:
    void SetUp() override {
        soporte::ModeloTest::SetUp();
        carpeta = std::filesystem::temp_directory_path() /
                  ("golmundo_guardados_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(carpeta);
        std::filesystem::create_directories(carpeta);
        engine::setFolders("", carpeta.string());
    }
    void TearDown() override {
        std::filesystem::remove_all(carpeta);
        soporte::ModeloTest::TearDown();
    }
    std::filesystem::path ruta(Guardados::Documento d) const { return carpeta / Guardados::archivo(d); }
    std::string leerArchivo(const std::filesystem::path& p) const {
        std::ifstream f(p, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
    std::filesystem::path carpeta;
};

const std::string kPartidos = soporte::documento(json::array({soporte::fixture("2019-06-15T22:00:00Z")}));
const std::string kPlantillas = json{{"squads", json::array({{{"team", "Perú"}, {"porteros", "Gallese (Veracruz)"}}})}}.dump();

TEST_F(GuardadosTest, UnaCopiaSeLeeConLaHoraDeSuDescargaYNoDejaTemporales) {
    ASSERT_TRUE(Guardados::guardar(Guardados::Documento::partidos, kPartidos, 1561069800));
    ASSERT_TRUE(Guardados::guardar(Guardados::Documento::partidos, kPartidos, 1561070000));
    const auto copia = Guardados::leer(Guardados::Documento::partidos);
    ASSERT_TRUE(copia);
    EXPECT_EQ(copia->cuerpo, kPartidos);
    EXPECT_EQ(copia->descargado_utc, 1561070000);
    for (const auto& entrada : std::filesystem::directory_iterator(carpeta))
        EXPECT_EQ(entrada.path().filename(), Guardados::archivo(Guardados::Documento::partidos));
    EXPECT_FALSE(Guardados::leer(Guardados::Documento::plantillas)) << "nothing stored, nothing read";
}

TEST_F(GuardadosTest, ElTorneoGuardadoLlenaElModelo) {
    Guardados::guardar(Guardados::Documento::partidos, kPartidos, 1561069800);
    Guardados::guardar(Guardados::Documento::plantillas, kPlantillas, 1561069801);
    cargarData::OpcionesCarga op;
    op.idioma = "es";
    op.ahora_utc = 1560600000;  // ten hours before the kick-off
    const auto torneo = Guardados::cargarTorneo(op);
    ASSERT_TRUE(torneo);
    EXPECT_EQ(torneo->descargado_utc, 1561069800);
    EXPECT_EQ(partidos().size(), 1u);
    EXPECT_EQ(cargarData::retornarEquipos().size(), 1u);
    EXPECT_EQ(torneo->recordatorios.size(), 1u) << "the coming match gets its reminder";
}

// A copy cut in half (a disk that filled up under another program, a copy by hand) no longer
// parses: it goes, with one line saying why, and a start has nothing stored to show.
TEST_F(GuardadosTest, UnaCopiaQueYaNoSeLeeSeDescarta) {
    Guardados::guardar(Guardados::Documento::partidos, kPartidos, 1561069800);
    const std::string entero = leerArchivo(ruta(Guardados::Documento::partidos));
    std::ofstream(ruta(Guardados::Documento::partidos), std::ios::binary | std::ios::trunc)
        << entero.substr(0, entero.size() / 2);
    cargarData::OpcionesCarga op;
    op.idioma = "es";
    EXPECT_FALSE(Guardados::cargarTorneo(op));
    EXPECT_FALSE(std::filesystem::exists(ruta(Guardados::Documento::partidos)));
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.starts_with("Documento guardado descartado: "); }),
              1);
    EXPECT_TRUE(partidos().empty());

    std::ofstream(ruta(Guardados::Documento::plantillas)) << "{\"squads\": []}";  // not one of ours
    EXPECT_FALSE(Guardados::leer(Guardados::Documento::plantillas));
    EXPECT_FALSE(std::filesystem::exists(ruta(Guardados::Documento::plantillas)));
}

// A folder that refuses the write keeps the old copy whole.
TEST_F(GuardadosTest, UnaEscrituraFallidaDejaLaCopiaAnterior) {
    Guardados::guardar(Guardados::Documento::partidos, kPartidos, 1561069800);
    std::filesystem::create_directory(carpeta / (std::string(Guardados::archivo(Guardados::Documento::partidos)) + ".tmp"));
    EXPECT_FALSE(Guardados::guardar(Guardados::Documento::partidos, "{}", 1561070000));
    const auto copia = Guardados::leer(Guardados::Documento::partidos);
    ASSERT_TRUE(copia);
    EXPECT_EQ(copia->cuerpo, kPartidos);
}

}  // namespace

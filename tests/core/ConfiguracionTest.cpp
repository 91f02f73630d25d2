/*
 * Exercises the process-wide settings: their defaults, assignment by key, loading from a file and
 * the typed readers built on them. Because the settings are static state, the fixture resets them
 * before and after each test, so a value assigned in one case cannot leak into the next. Tests
 * change values through asignar or cargarArchivo and read them back through actual, torneo,
 * refrescoSegundos or anunciosPara.
 */
#include "core/Configuracion.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace {

class Ajustes : public ::testing::Test {
protected:
    void SetUp() override { Configuracion::reiniciar(); }
    // Resets again so that tests outside this fixture also start from the defaults. The directory
    // is removed only if archivo made one, as dir_ is otherwise empty.
    void TearDown() override {
        Configuracion::reiniciar();
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    fs::path archivo(const std::string& contenido) {
        // mkdtemp overwrites the six X characters in place, so it needs this writable string, and
        // dir_ is taken from it afterwards. Since dir_ holds one directory, call archivo once per
        // test.
        std::string plantilla = (fs::temp_directory_path() / "golmundo-ajustes-XXXXXX").string();
        EXPECT_NE(mkdtemp(plantilla.data()), nullptr);
        dir_ = plantilla;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(dir_ / "golmundo.conf") << contenido;
        return dir_ / "golmundo.conf";
    }
    fs::path dir_;
};

TEST_F(Ajustes, ValoresPorDefecto) {
    const auto& a = Configuracion::actual();
    EXPECT_EQ(a.feed_base, "http://127.0.0.1:8765");
    EXPECT_TRUE(std::regex_match(a.push_app_id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << a.push_app_id;
    EXPECT_TRUE(std::regex_match(a.push_sender, std::regex("[0-9]{13}"))) << a.push_sender;
    for (const auto* anuncios : {&a.anuncios_android, &a.anuncios_ios}) {
        EXPECT_FALSE(anuncios->app_id.empty());
        EXPECT_FALSE(anuncios->banner.empty());
        EXPECT_FALSE(anuncios->intersticial.empty());
    }
    EXPECT_NE(a.anuncios_android.banner, a.anuncios_ios.banner);
    EXPECT_NE(a.correo_soporte.find('@'), std::string::npos);
    EXPECT_NE(a.privacidad_es, a.privacidad_en);
    EXPECT_FALSE(a.pagina_social.empty());
    EXPECT_EQ(a.torneo, "Copa América");
}

// An empty error list means the file loaded. Assigning an empty torneo succeeds, yet the reader
// then gives the default, so blank acts as "not set".
TEST_F(Ajustes, ElTorneoSeguidoVieneDelArchivoYVacioEsElDeSiempre) {
    EXPECT_TRUE(Configuracion::cargarArchivo(archivo("torneo = World Cup\n")).empty());
    EXPECT_EQ(Configuracion::torneo(), "World Cup");
    EXPECT_TRUE(Configuracion::asignar("torneo", ""));
    EXPECT_EQ(Configuracion::torneo(), "Copa América");
}

// Each value contains its own key, so a key wired to the wrong field shows up below. A new key
// also has to raise the expected count of 16.
TEST_F(Ajustes, CadaClaveSePuedeAsignar) {
    for (std::string_view clave : Configuracion::claves()) {
        std::string valor = "valor-" + std::string(clave);
        EXPECT_TRUE(Configuracion::asignar(clave, valor)) << clave;
    }
    const auto& a = Configuracion::actual();
    EXPECT_EQ(a.feed_base, "valor-feed_base");
    EXPECT_EQ(a.anuncios_ios.intersticial, "valor-anuncios_ios_intersticial");
    EXPECT_EQ(a.anuncios_android.app_id, "valor-anuncios_android_app_id");
    EXPECT_EQ(a.privacidad_en, "valor-privacidad_en");
    EXPECT_EQ(a.cantidad_tabs, "valor-cantidad_tabs");
    EXPECT_EQ(Configuracion::claves().size(), 16u);
    EXPECT_FALSE(Configuracion::asignar("feed", "x"));
    Configuracion::reiniciar();
    EXPECT_EQ(Configuracion::actual().feed_base, "http://127.0.0.1:8765");
    EXPECT_EQ(Configuracion::actual().cantidad_tabs, "3");
}

// A refresh period that is not a whole number of seconds from 1 to an hour falls back to 30, so a
// typo never makes the app poll the feed without pause or never again.
TEST_F(Ajustes, ElRefrescoEsUnNumeroDeSegundosYSinoElDeSiempre) {
    EXPECT_EQ(Configuracion::refrescoSegundos(), 30);
    // Both ends of the range are accepted and their neighbours are not. "10s" and "1e3" show that
    // the whole text must be a number: reading just the leading digits would give 10 and 1.
    const std::pair<const char*, int> casos[] = {{"5", 5},    {"3600", 3600}, {"0", 30},  {"-4", 30},
                                                 {"3601", 30}, {"10s", 30},   {"", 30},  {"1e3", 30}};
    for (const auto& [texto, esperado] : casos) {
        Configuracion::asignar("refresco_s", texto);
        EXPECT_EQ(Configuracion::refrescoSegundos(), esperado) << texto;
    }
}

TEST_F(Ajustes, AnunciosPorPlataforma) {
    Configuracion::asignar("anuncios_ios_banner", "b-ios");
    Configuracion::asignar("anuncios_android_banner", "b-android");
    EXPECT_EQ(Configuracion::anunciosPara("ios").banner, "b-ios");
    EXPECT_EQ(Configuracion::anunciosPara("android").banner, "b-android");
    // A platform with no ads of its own gets the Android set.
    EXPECT_EQ(Configuracion::anunciosPara("linux").banner, "b-android");
}

TEST_F(Ajustes, ArchivoDeAjustes) {
    auto ruta = archivo(
        "# feed local\n"
        "\n"
        "  feed_base =  http://127.0.0.1:9000/?a=b  \n"
        "correo_soporte=ayuda@golmundo.example\r\n"
        "sin igual\n"
        "desconocida = 1\n"
        "push_sender = 1234567890123\n");
    auto errores = Configuracion::cargarArchivo(ruta);
    ASSERT_EQ(errores.size(), 2u);
    // Errors come in file order and carry the line number between colons. Comments and blank lines
    // count, which is why the first is 5.
    EXPECT_NE(errores[0].find(":5:"), std::string::npos) << errores[0];
    EXPECT_NE(errores[1].find(":6:"), std::string::npos) << errores[1];
    const auto& a = Configuracion::actual();
    EXPECT_EQ(a.feed_base, "http://127.0.0.1:9000/?a=b");
    EXPECT_EQ(a.correo_soporte, "ayuda@golmundo.example");
    EXPECT_EQ(a.push_sender, "1234567890123");
}

// A missing file gives one error and leaves the defaults untouched.
TEST_F(Ajustes, ArchivoQueFalta) {
    auto errores = Configuracion::cargarArchivo(fs::temp_directory_path() / "golmundo-no-existe.conf");
    EXPECT_EQ(errores.size(), 1u);
    EXPECT_EQ(Configuracion::actual().feed_base, "http://127.0.0.1:8765");
}

}  // namespace

/*
 * Checks the rules behind the settings screens: which language row is selected, when reminders
 * count as on, and how stored favourites become a filtered, translated and sorted list. Those
 * tests pass plain values in and need no database. The built-in favourites are also held against
 * the image manifest and the app version. The last fixture opens a real database in a temporary
 * directory, because seeding has to be judged by what survives closing and reopening.
 */
#include "screens/settings/ReglasAjustes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Variables.h"
#include "core/fileSqlite.h"
#include "engine/core/Log.h"
#include "images/Manifest.h"

namespace fs = std::filesystem;
using fileSqlite::Favorito;
using ReglasAjustes::EntradaFavorito;

namespace {

// The stored code is compared as it stands, without folding case or trimming, so "ES" and "es "
// select nothing, just like an absent value.
TEST(OpcionesIdioma, StoredCodeSelectsItsRowAndAnythingElseNone) {
    const struct {
        std::optional<std::string> guardado;
        std::optional<std::size_t> fila;
    } casos[] = {{"es", 0}, {"en", 1}, {"pt", 2}, {"fr", std::nullopt}, {"ES", std::nullopt},
                 {"", std::nullopt}, {"es ", std::nullopt}, {std::nullopt, std::nullopt}};
    for (const auto& c : casos)
        EXPECT_EQ(ReglasAjustes::opcionSeleccionada(c.guardado), c.fila) << c.guardado.value_or("(nada)");
}

TEST(OpcionesIdioma, LabelsAreFixedTextsInRowOrder) {
    const auto& o = ReglasAjustes::opcionesIdioma();
    ASSERT_EQ(o.size(), 3u);
    EXPECT_EQ(o[0].etiqueta, "Español");
    EXPECT_EQ(o[1].etiqueta, "English");
    EXPECT_EQ(o[2].etiqueta, "Portugues");
}

// Any number other than 1 counts as off, not only 0. The 99 merely stands for an absent value in
// the failure message.
TEST(Recordatorios, OnOnlyForAStoredOne) {
    EXPECT_TRUE(ReglasAjustes::recordatoriosEncendidos(1));
    for (std::optional<int> v : {std::optional<int>(0), std::optional<int>(2), std::optional<int>(-1),
                                 std::optional<int>()})
        EXPECT_FALSE(ReglasAjustes::recordatoriosEncendidos(v)) << v.value_or(99);
}

// The defaults fit a list built for version 35 with the favourite not followed, so a test names
// only the fields it is about.
Favorito fila(std::string nombre, std::string pais, int version = 35, int estado = 0) {
    return Favorito{std::move(nombre), std::move(pais), "Modulo", "img", version, estado};
}

std::vector<std::string> nombres(const std::vector<EntradaFavorito>& l) {
    std::vector<std::string> v;
    for (const auto& e : l) v.push_back(e.nombre);
    return v;
}

// The limit is inclusive: with 35 given, a row of version 35 stays and one of 36 goes.
TEST(ListaFavoritos, RowsNeedingANewerVersionAreLeftOut) {
    auto l = ReglasAjustes::listaFavoritos({fila("Nueva", "a", 36), fila("Actual", "a", 35), fila("Vieja", "a", 1)},
                                           "es", 35);
    EXPECT_EQ(nombres(l), (std::vector<std::string>{"Actual", "Vieja"}));
    EXPECT_TRUE(ReglasAjustes::listaFavoritos({fila("Nueva", "a", 36)}, "es", 35).empty());
    EXPECT_TRUE(ReglasAjustes::listaFavoritos({}, "es", 35).empty());
}

// Bytes are compared, not letters: L is 0x4C, c is 0x63, and the UTF-8 form of Á begins with 0xC3,
// so it comes after all ASCII letters. A locale-aware sort would put Ábaco first within Colombia.
TEST(ListaFavoritos, CountryFirstThenNameInByteOrder) {
    // "Argentina" before "Colombia" whatever the names; capitals before small letters before accents.
    auto l = ReglasAjustes::listaFavoritos({fila("Apertura", "Colombia"), fila("Zona", "Argentina"),
                                            fila("Ábaco", "Colombia"), fila("copa", "Colombia"),
                                            fila("Liga", "Colombia")},
                                           "es", 35);
    EXPECT_EQ(nombres(l), (std::vector<std::string>{"Zona", "Apertura", "Liga", "copa", "Ábaco"}));
}

// In Spanish "Pr" precedes "Pu"; in English "Po" precedes "Pr". The stored name must stay
// untranslated because updates in the database find their row by it.
TEST(ListaFavoritos, SortsByTheTranslatedNameAndKeepsTheStoredOneAsKey) {
    // "Puntos" becomes "Points" in English, which moves it before "Pr...".
    const std::vector<Favorito> filas{fila("Pr Copa", "x"), fila("Puntos Copa", "x", 35, 1)};
    auto es = ReglasAjustes::listaFavoritos(filas, "es", 35);
    EXPECT_EQ(nombres(es), (std::vector<std::string>{"Pr Copa", "Puntos Copa"}));
    auto en = ReglasAjustes::listaFavoritos(filas, "en", 35);
    ASSERT_EQ(en.size(), 2u);
    EXPECT_EQ(en[0].nombre, "Puntos Copa");
    EXPECT_EQ(en[0].titulo, "Points Copa");
    // The followed mark has to move with its row when the translation changes the order.
    EXPECT_TRUE(en[0].seguido);
    EXPECT_EQ(en[1].titulo, "Pr Copa");
    EXPECT_FALSE(en[1].seguido);
}

TEST(ListaFavoritos, OnlyAStoredOneIsFollowed) {
    auto l = ReglasAjustes::listaFavoritos({fila("a", "x", 35, 0), fila("b", "x", 35, 1), fila("c", "x", 35, 2)},
                                           "es", 35);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_FALSE(l[0].seguido);
    EXPECT_TRUE(l[1].seguido);
    EXPECT_FALSE(l[2].seguido);
}

// An empty manifest would make every icon look missing, hence the assertion first. The final size
// comparison shows that neither the version filter nor the listing drops a built-in row.
TEST(FavoritosIniciales, AreListedByThisBuildAndHaveTheirCountryIcon) {
    const auto imagenes = assets::expectedImages(GOLMUNDO_IMAGE_MANIFEST);
    ASSERT_FALSE(imagenes.empty());
    const auto& filas = ReglasAjustes::favoritosIniciales();
    bool torneo = false;
    for (const Favorito& f : filas) {
        EXPECT_LE(f.version, Variables::version_app) << f.nombre;
        EXPECT_TRUE(assets::isExpected(imagenes, ReglasAjustes::iconoFavorito(f.pais))) << f.nombre;
        torneo = torneo || f.nombre == "Copa América";
    }
    EXPECT_TRUE(torneo);
    EXPECT_EQ(ReglasAjustes::listaFavoritos(filas, "pt", Variables::version_app).size(), filas.size());
}

// Gives each test its own database directory and silences the engine log, which is process-wide
// and so is restored afterwards.
class Siembra : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and the
        // path is known only after the call.
        std::string plantilla = (fs::temp_directory_path() / "golmundo-ajustes-XXXXXX").string();
        ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
        dir_ = plantilla;
        engine::setLogSink([](std::string_view) {});
        fileSqlite::setDirectorioDocumentos(dir_);
        fileSqlite::crearBD();
        fileSqlite::crearTablaFavoritos();
    }
    void TearDown() override {
        // The database is closed before its directory is deleted, so no open file is left behind
        // under a removed path.
        fileSqlite::cerrarBD();
        engine::setLogSink({});
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(Siembra, ANewStartKeepsTheUsersChoices) {
    ReglasAjustes::sembrarFavoritos();
    const auto primera = fileSqlite::consultarTablaFavoritos();
    ASSERT_EQ(primera.size(), ReglasAjustes::favoritosIniciales().size());
    fileSqlite::updateTablaFavoritos(1, "Copa Libertadores");
    fileSqlite::updateTablaFavoritos(0, "Copa América");
    // Closing and reopening on the same directory imitates a new start: the second seeding meets
    // the rows already on disk.
    fileSqlite::cerrarBD();
    fileSqlite::crearBD();
    fileSqlite::crearTablaFavoritos();
    ReglasAjustes::sembrarFavoritos();
    const auto segunda = fileSqlite::consultarTablaFavoritos();
    // Equal sizes show that the second seeding added no duplicates; the loop then shows that it
    // did not overwrite the states either.
    ASSERT_EQ(segunda.size(), primera.size());
    for (const Favorito& f : segunda) {
        if (f.nombre == "Copa Libertadores") {
            EXPECT_EQ(f.estado, 1);
        }
        if (f.nombre == "Copa América") {
            EXPECT_EQ(f.estado, 0);
        }
    }
}

}  // namespace

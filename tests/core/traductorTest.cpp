/*
 * Tests the translation of Spanish and English interface texts into the chosen language. A text
 * first goes through the language's ordered rules, which replace a part wherever it occurs, and
 * rows then match a text as a whole; what neither knows comes back unchanged. The dictionary tests
 * guard the tables themselves, the parameterised cases pin single translations, and month names
 * inside dates have a function of their own. The last fixture uses a real store in a temporary
 * folder, because the current language is read from there.
 */
#include "core/traductor.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/fileSqlite.h"
#include "engine/core/Log.h"

#include "tests/support/NombresDeCasos.h"

namespace fs = std::filesystem;
using traductor::traducir;

namespace {

// Expected number of rules and rows for one language. Adding or removing an entry in a dictionary
// means changing its numbers here too.
struct Tamanos {
    const char* idioma;
    std::size_t reglas;
    std::size_t filas;
};

// The design's tables, and the rows the screens and the feed's notes also need: the offline
// stamp's (English 15 rows, Portuguese 9), the words and notes that were left in Spanish (English
// 1 rule and 10 rows, Portuguese 15 rules and 37 rows, one row rekeyed past a new rule).
TEST(Diccionario, TamanosDeLasTablas) {
    for (const Tamanos& t : {Tamanos{"en", 25, 121}, Tamanos{"es", 15, 29}, Tamanos{"pt", 22, 190}}) {
        auto d = traductor::diccionario(t.idioma);
        ASSERT_TRUE(d) << t.idioma;
        EXPECT_EQ(d->reglas.size(), t.reglas) << t.idioma;
        EXPECT_EQ(d->filas.size(), t.filas) << t.idioma;
    }
    // An unknown language gives a result that tests false, rather than some other language's
    // tables.
    EXPECT_FALSE(traductor::diccionario("fr"));
    EXPECT_FALSE(traductor::diccionario(""));
}

// A duplicated key, or a key that a rule of its language rewrites first,
// would be a row that can never be reached.
TEST(Diccionario, TodaFilaEsAlcanzable) {
    // Three checks per row: its key is new, no rule touches the key, and the public call really
    // returns the row's text. The last one also catches a fault in the lookup that the first two
    // cannot see.
    for (const char* idioma : {"en", "es", "pt"}) {
        auto d = traductor::diccionario(idioma);
        ASSERT_TRUE(d);
        std::set<std::string_view> vistas;
        // Holds views, not copies, so it must not outlive the dictionary d that owns or refers to
        // the texts; both end with the same pass of the loop.
        for (const auto& fila : d->filas) {
            EXPECT_TRUE(vistas.insert(fila.clave).second) << idioma << ": " << fila.clave;
            // Rules replace parts of a text, so a rule's key found anywhere inside the row's key
            // is a clash, not just an equal one.
            for (const auto& regla : d->reglas)
                EXPECT_EQ(fila.clave.find(regla.clave), std::string_view::npos)
                    << idioma << ": " << fila.clave << " / " << regla.clave;
            EXPECT_EQ(traducir(idioma, fila.clave), fila.texto) << idioma << ": " << fila.clave;
        }
    }
}

// One text, its language and the exact result. Where texto and esperado are equal, the case checks
// that the text is left alone.
struct Caso {
    const char* idioma;
    const char* texto;
    const char* esperado;
};

// Needs no set-up, since traducir gets the language as an argument and these cases never open the
// store.
class Traducir : public ::testing::TestWithParam<Caso> {};

TEST_P(Traducir, DaElTextoEsperado) {
    const Caso& c = GetParam();
    // The brackets in the message make leading and trailing spaces visible, which matters for keys
    // such as "Grupo " and "VIVO: ".
    EXPECT_EQ(traducir(c.idioma, c.texto), c.esperado) << c.idioma << ": [" << c.texto << "]";
}

// Pairs of near-equal texts mark the border between rules and rows. In Spanish "June 2016" becomes
// "Junio 2016" by a rule, but "May" is a whole-text row, so "May 2016" stays. Case and spacing
// count: "#    EQUIPO" with four spaces is translated to English and with three it is not, and the
// language code "EN" is not "en". Expected texts are compared exactly, including their unusual
// capitals, as in "SÁbado".
INSTANTIATE_TEST_SUITE_P(
    CasosLimite, Traducir,
    ::testing::Values(
        // Rules in order: an earlier rule consumes what a later one would see.
        Caso{"en", "Copa América | Fase de Grupos", "Copa América | Group Stage"},
        Caso{"en", "Cuartos de Final - Ida", "Quarterfinals - 1st Leg"},
        Caso{"en", "Fase 1 - Ida", "Stage 1 - 1st Leg"},
        Caso{"en", "Seminifinales - Vuelta", "Seminifinales - 2nd Leg"},
        Caso{"en", "Jornada 3", "Matchday 3"}, Caso{"pt", "Jornada 3", "Rodada 3"},
        Caso{"es", "Jornada 3", "Jornada 3"},
        // Exact keys match the whole text, spaces included.
        Caso{"en", "Grupo ", "Group "}, Caso{"en", "Grupo A", "Grupo A"}, Caso{"en", "Grupo", "Grupo"},
        Caso{"en", "VIVO: ", "LIVE: "}, Caso{"en", "VIVO", "LIVE"},
        Caso{"en", "#    EQUIPO", "#    TEAM"}, Caso{"pt", "#    EQUIPO", "#       TIME"},
        Caso{"en", "#   EQUIPO", "#   EQUIPO"},
        Caso{"es", "June", "Junio"}, Caso{"es", "June 2016", "Junio 2016"},
        Caso{"es", "May", "Mayo"}, Caso{"es", "May 2016", "May 2016"},
        Caso{"es", "Saturday", "SÁbado"}, Caso{"es", "Wednesday", "MiÉrcoles"},
        Caso{"es", "saturday", "saturday"},
        Caso{"pt", "Cuartos de Final - Vuelta", "Quartas de Final - Vuelta"},
        Caso{"pt", "Fecha 18", "Rodada 18"}, Caso{"pt", "Fecha 19", "Fecha 19"},
        Caso{"pt", "Fecha 1", "Rodada 1"},
        Caso{"en", "ARGENTINA", "ARGENTINA"}, Caso{"es", "ARGENTINA", "ARGENTINA"},
        Caso{"pt", "ARGENTINA", "ARGENTINA"},
        Caso{"fr", "Partidos", "Partidos"}, Caso{"fr", "Fase de Grupos", "Fase de Grupos"},
        Caso{"EN", "Partidos", "Partidos"}, Caso{"", "Partidos", "Partidos"},
        Caso{"en", "Golmundo", "Goalworld"}, Caso{"pt", "Golmundo", "Golmundao"},
        Caso{"es", "Golmundo", "Golmundo"},
        Caso{"es", "HT'", "ET'"}, Caso{"es", "half-time", "ET'"}, Caso{"pt", "HT'", "ET'"},
        Caso{"es", "Third place", "Tercer lugar"}, Caso{"pt", "Third place", "Terceiro lugar"},
        Caso{"en", "Tercer puesto", "Third place"},
        Caso{"en", "", ""},
        // Texts that other screens rely on word for word.
        Caso{"en", "Si", "Yes"}, Caso{"pt", "Si", "Sim"}, Caso{"en", "No", "No"}, Caso{"pt", "No", "Não"},
        Caso{"en", "¿Estás seguro que deseas salir de la aplicación?", "Are you sure you want to quit?"},
        Caso{"pt", "¿Estás seguro que deseas salir de la aplicación?",
             "Tem certeza de que deseja sair do aplicativo?"},
        Caso{"en", "live.png", "live_en.png"}, Caso{"en", "ended.png", "ended_en.png"},
        Caso{"pt", "live.png", "live.png"},
        Caso{"pt", "menu_btn_twitter_over", "menu_btn_twitter_over_po"},
        Caso{"en", "Lo sentimos la información no pudo ser cargada. Oprime el botón actualizar para "
                   "recargar la aplicación.",
             "Sorry! We couldn't download the data. Tap on the update button to reload the app."},
        Caso{"pt", "Tuesday", "TerÇa-Feira"}, Caso{"pt", "March", "MARÇO"},
        Caso{"pt", "June", "Junho"}, Caso{"pt", "July 2019", "Julho 2019"},
        Caso{"pt", "MATCHES", "RESULTADOS"}, Caso{"pt", "STANDINGS", "CLASSIFICAÇÃO"},
        Caso{"es", "TOP SCORERS", "GOLEADORES"}, Caso{"es", "Top Scorers", "Goleadores"},
        Caso{"pt", "Top Scorers", "Artilheiros"}, Caso{"en", "DG", "GD"}, Caso{"pt", "DG", "SG"},
        Caso{"pt", "P", "J"}, Caso{"en", "ESTADOS UNIDOS", "USA"}, Caso{"es", "UNITED STATES", "ESTADOS UNIDOS"},
        // Stage names, joined texts and the feed's notes in Portuguese and English.
        Caso{"pt", "Copa América | Octavos de Final", "Copa América | Oitavas de Final"},
        Caso{"pt", "Octavos de Final - Vuelta", "Oitavas de Final - Volta"},
        Caso{"pt", "World Cup | 16avos de Final", "World Cup | 16-avos de Final"},
        Caso{"pt", "Copa América | Semifinales", "Copa América | Semifinais"},
        Caso{"pt", "Copa América | Tercer puesto", "Copa América | Terceiro lugar"},
        Caso{"pt", "Reclasificación", "Reclassificação"}, Caso{"pt", "Goleadores", "Artilheiros"},
        Caso{"pt", "Edición 2018", "Edição 2018"}, Caso{"pt", "Eventos", "Lances"},
        Caso{"pt", "Penales: 4 - 3", "Pênaltis: 4 - 3"}, Caso{"en", "Penales: 4 - 3", "Penalties: 4 - 3"},
        Caso{"en", "Partido inaugural", "Opening match"}, Caso{"pt", "Partido inaugural", "Jogo de abertura"},
        Caso{"es", "Partido inaugural", "Partido inaugural"},
        Caso{"en", "En esta sección puedes seleccionar los favoritos que deseas seguir.",
             "Here you can select the favorites you want to follow."},
        Caso{"pt", "En esta sección puedes seleccionar los favoritos que deseas seguir.",
             "Aqui você pode selecionar os favoritos que deseja seguir."},
        Caso{"pt", "Aceptar", "Aceitar"}, Caso{"pt", "half-time", "intervalo"},
        Caso{"en", "half-time", "half-time"},
        Caso{"es", "You don't have any favorites selected to consult the standings.",
             "Ninguno de los favoritos que sígues tiene posiciones que consultar."}),
    // The language, then the text, e.g. en_JornadaSpace3.
    [](const ::testing::TestParamInfo<Caso>& info) {
        // Static, so one object sees the names of the whole suite; gtest asks for them one at a
        // time and rejects a repeated one. The language is part of the name because texts such as
        // "Jornada 3" are tested in several languages.
        static apptest::NombresDeCasos nombres;
        return nombres({info.param.idioma, info.param.texto});
    });

// Unlike traducir, which leaves "May 2016" as it is in Spanish, this replaces a month inside a
// longer date. Only the name changes: day, year, order and punctuation stay, so "June 4, 2019"
// gives "Junho 4, 2019" in Portuguese. English dates and unknown languages pass through.
TEST(TraducirMeses, CadaMesEnSuIdiomaComoPalabraEntera) {
    EXPECT_EQ(traductor::traducirMeses("pt", "25 November 2026"), "25 Novembro 2026");
    EXPECT_EQ(traductor::traducirMeses("pt", "30 May 2019"), "30 Maio 2019");
    EXPECT_EQ(traductor::traducirMeses("es", "30 May 2019"), "30 Mayo 2019");
    EXPECT_EQ(traductor::traducirMeses("en", "30 May 2019"), "30 May 2019");
    EXPECT_EQ(traductor::traducirMeses("pt", "June 4, 2019"), "Junho 4, 2019");
    // Only whole month names: a word that holds one, or another word, stays.
    EXPECT_EQ(traductor::traducirMeses("es", "Mayday Maybe"), "Mayday Maybe");
    EXPECT_EQ(traductor::traducirMeses("pt", "sin fecha"), "sin fecha");
    EXPECT_EQ(traductor::traducirMeses("fr", "25 November 2026"), "25 November 2026");
}

// Gives each test a store in a fresh folder, so no language row is carried over from another test.
// The tests open the store themselves, since some need it without a row or closed.
class Idioma : public ::testing::Test {
protected:
    void SetUp() override {
        std::string plantilla = (fs::temp_directory_path() / "golmundo-idioma-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so plantilla holds the real folder name
        // only after this call.
        ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
        dir_ = plantilla;
        // Must come before the tests call crearBD, which creates its file in this folder.
        fileSqlite::setDirectorioDocumentos(dir_);
        // Drops log lines: reading with the store closed, as SinFilaEsEspanol does, logs one that
        // is expected here.
        engine::setLogSink([](std::string_view) {});
    }
    void TearDown() override {
        // Close the store before its folder is removed, so that no connection stays open on a
        // deleted file and the next test can open its own.
        fileSqlite::cerrarBD();
        engine::setLogSink({});
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

// The second read follows an update with no reopening or notice in between, so a language cached
// by consultarIdioma would fail here.
TEST_F(Idioma, SeLeeDelAlmacenEnCadaLlamada) {
    fileSqlite::crearBD();
    fileSqlite::crearTablaIdioma();
    fileSqlite::insertDatosIdioma(1, "en");
    EXPECT_EQ(traductor::consultarIdioma(), "en");
    fileSqlite::updateTablaIdioma("pt", 1);
    EXPECT_EQ(traductor::consultarIdioma(), "pt");
    EXPECT_EQ(traducir(traductor::consultarIdioma(), "Partidos"), "Jogos");
}

// Both ways of having no answer lead to "es": first an open store whose table is empty, then no
// connection at all. Screens can therefore ask for the language before it has been seeded.
TEST_F(Idioma, SinFilaEsEspanol) {
    fileSqlite::crearBD();
    fileSqlite::crearTablaIdioma();
    EXPECT_EQ(traductor::consultarIdioma(), "es");
    fileSqlite::cerrarBD();
    EXPECT_EQ(traductor::consultarIdioma(), "es");
}

}  // namespace

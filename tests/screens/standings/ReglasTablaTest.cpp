/*
 * Checks the small rules that turn standings data into what a table shows: group letters,
 * qualification marks, goal columns, numbers and a scorer's team line. A second part looks up the
 * scene's texts in three languages, and the last test covers the setting that picks the followed
 * tournament. Most cases are calls with fixed expectations, two sets of them run as parameterised
 * suites. Only the last test writes shared configuration, and it puts it back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Configuracion.h"
#include "core/traductor.h"
#include "screens/standings/ReglasTabla.h"

namespace {

using namespace ReglasTabla;

// The index counts from zero. After Z at 25 the letters go on in pairs, as spreadsheet columns do,
// so 26 is AA and 27 is AB.
TEST(LetraGrupo, RunsThroughTheAlphabet) {
    EXPECT_EQ(letraGrupo(0), "A");
    EXPECT_EQ(letraGrupo(1), "B");
    EXPECT_EQ(letraGrupo(2), "C");
    EXPECT_EQ(letraGrupo(11), "L");  // a twelve-group tournament
    EXPECT_EQ(letraGrupo(25), "Z");
    EXPECT_EQ(letraGrupo(26), "AA");
    EXPECT_EQ(letraGrupo(27), "AB");
}

// Positions count from one. The checks on 4 and 9 hold the rows below third place to no mark.
TEST(MarcadorFila, TwoQualifyAndTheThirdMay) {
    EXPECT_EQ(marcadorFila(1), Marcador::Clasificado);
    EXPECT_EQ(marcadorFila(2), Marcador::Clasificado);
    EXPECT_EQ(marcadorFila(3), Marcador::Tercero);
    EXPECT_EQ(marcadorFila(4), Marcador::Ninguno);
    EXPECT_EQ(marcadorFila(9), Marcador::Ninguno);
}

// Goals are joined as the texts received, while the difference is worked out from numbers, first
// minus second: 2 - 5 gives -3. A fraction is kept, and a missing value gives a dash instead of a
// number.
TEST(Columnas, GoalsAsSentAndDifferenceComputed) {
    EXPECT_EQ(columnaGoles("5", "2"), "5:2");
    EXPECT_EQ(columnaGoles("10", "3"), "10:3");
    EXPECT_EQ(columnaDiferencia(2, 5), "-3");
    EXPECT_EQ(columnaDiferencia(3, 3), "0");
    EXPECT_EQ(columnaDiferencia(9, 5), "4");
    EXPECT_EQ(columnaDiferencia(2.5, 1), "1.5");
    EXPECT_EQ(columnaDiferencia(std::nullopt, 1), "-");
}

TEST(TextoNumero, WholeNumbersWithoutDecimals) {
    EXPECT_EQ(textoNumero(7), "7");
    // Negative zero must lose its sign; ordinary formatting would print it as -0.
    EXPECT_EQ(textoNumero(-0.0), "0");
    EXPECT_EQ(textoNumero(-12), "-12");
    EXPECT_EQ(textoNumero(0.5), "0.5");
}

// One case: the language code, the team as the data spells it, and the line expected on screen.
struct CasoLinea {
    const char* idioma;
    const char* equipo;
    const char* linea;
};

// Adds nothing to the base; it gives the parameterised suite its name and its case type.
class LineaGoleador : public testing::TestWithParam<CasoLinea> {};

TEST_P(LineaGoleador, FiveStepsOfTheScorersScene) {
    EXPECT_EQ(lineaEquipoGoleador(GetParam().idioma, GetParam().equipo), GetParam().linea);
}

// Spanish keeps the accents and English uses its own team names. The lower-case "chile" checks
// that the first letter is raised.
INSTANTIATE_TEST_SUITE_P(
    Casos, LineaGoleador,
    testing::Values(CasoLinea{"es", "Perú", "Perú"}, CasoLinea{"en", "Perú", "Peru"},
                    CasoLinea{"es", "Brasil", "Brasil"}, CasoLinea{"en", "Brasil", "Brazil"},
                    CasoLinea{"es", "Japón", "Japón"}, CasoLinea{"en", "Japón", "Japan"},
                    CasoLinea{"es", "chile", "Chile"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a case name and requires each
        // to be unique. Accented letters are dropped, so "Perú" becomes Per, and the language
        // prefix keeps es_Per apart from en_Per.
        std::string n = std::string(info.param.idioma) + "_";
        for (char c : std::string(info.param.equipo))
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) n += c;
        return n;
    });

}  // namespace

namespace {

// The key is matched as written, including the trailing blank of "Grupo " and the run of blanks in
// "#    EQUIPO". Keys are a mix of Spanish and English, so even the Spanish text can differ from
// its key.
struct CasoTexto {
    const char* clave;
    const char* es;
    const char* en;
    const char* pt;
};

// The standings scene's texts in the three languages.
class TextosTabla : public testing::TestWithParam<CasoTexto> {};

TEST_P(TextosTabla, ReadAsTheSceneShowsThem) {
    const CasoTexto& c = GetParam();
    EXPECT_EQ(traductor::traducir("es", c.clave), c.es);
    EXPECT_EQ(traductor::traducir("en", c.clave), c.en);
    EXPECT_EQ(traductor::traducir("pt", c.clave), c.pt);
}

// Case matters in the keys: "Goles" and "GOLES" are separate entries, as are "Top Scorers" and
// "TOP SCORERS", each with its own capitals in the translations.
INSTANTIATE_TEST_SUITE_P(
    Claves, TextosTabla,
    testing::Values(
        CasoTexto{"Playoffs", "Playoffs", "Playoffs", "Playoffs"}, CasoTexto{"Grupos", "Grupos", "Groups", "Grupos"},
        CasoTexto{"Top Scorers", "Goleadores", "Top Scorers", "Artilheiros"},
        CasoTexto{"Grupo ", "Grupo ", "Group ", "Grupo "},
        CasoTexto{"#    EQUIPO", "#    EQUIPO", "#    TEAM", "#       TIME"},
        CasoTexto{"Goles", "Goles", "Goals", "Gols"}, CasoTexto{"DG", "DG", "GD", "SG"},
        CasoTexto{"Clasificado para la siguiente ronda", "Clasificado para la siguiente ronda",
                  "Qualified for the next round", "Qualificado para a próxima rodada"},
        CasoTexto{"Clasificado como posible mejor tercero", "Clasificado como posible mejor tercero",
                  "Qualified as possible best third", "Classificado como possível melhor terço"},
        CasoTexto{"JUGADOR", "JUGADOR", "PLAYER", "JOGADOR"}, CasoTexto{"GOLES", "GOLES", "GOALS", "GOLS"},
        CasoTexto{"There is not scorers in the cup.", "No hay goleadores en la copa.",
                  "There is not scorers in the cup.", "Não há artilheiros da Copa."},
        CasoTexto{"GF : GC", "GF : GC", "GF : GA", "GP : GC"},
        CasoTexto{"Prom. Goles", "Prom. Goles", "Goals avg.", "Média de gols"},
        CasoTexto{"Puntos", "Puntos", "Points", "Pontos"},
        CasoTexto{"TOP SCORERS", "GOLEADORES", "TOP SCORERS", "ARTILHEIROS"}),
    [](const auto& info) {
        // Reduces the key to its plain letters, so "GF : GC" becomes GFGC. A new key must still
        // differ from the others after this: "Grupo" without its blank would clash with "Grupo ".
        std::string n;
        for (char ch : std::string(info.param.clave))
            if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) n += ch;
        return n;
    });

}  // namespace

namespace {

// The first expectation reads the default, so it needs a configuration that no earlier test has
// left changed.
TEST(TorneoSeguido, TheSettingNamesTheCompetitionATeamsMatchesComeFrom) {
    EXPECT_EQ(ReglasTabla::torneoSeguido(), "Copa América");
    Configuracion::asignar("torneo", "World Cup");
    EXPECT_EQ(ReglasTabla::torneoSeguido(), "World Cup");
    // Restores the default for whatever test runs next. A failed EXPECT does not end the test, so
    // this line is reached even then.
    Configuracion::reiniciar();
}

}  // namespace

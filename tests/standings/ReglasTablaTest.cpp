#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "screens/standings/ReglasTabla.h"

namespace {

using namespace ReglasTabla;

// The index starts at 0. After Z the letters double up as spreadsheet columns do, so 26 gives "AA"
// and 27 gives "AB".
TEST(LetraGrupo, RunsThroughTheAlphabet) {
    EXPECT_EQ(letraGrupo(0), "A");
    EXPECT_EQ(letraGrupo(1), "B");
    EXPECT_EQ(letraGrupo(2), "C");
    EXPECT_EQ(letraGrupo(11), "L");  // a twelve-group tournament
    EXPECT_EQ(letraGrupo(25), "Z");
    EXPECT_EQ(letraGrupo(26), "AA");
    EXPECT_EQ(letraGrupo(27), "AB");
}

// Positions start at 1, unlike the group index. From the fourth place on there is no mark.
TEST(MarcadorFila, TwoQualifyAndTheThirdMay) {
    EXPECT_EQ(marcadorFila(1), Marcador::Clasificado);
    EXPECT_EQ(marcadorFila(2), Marcador::Clasificado);
    EXPECT_EQ(marcadorFila(3), Marcador::Tercero);
    EXPECT_EQ(marcadorFila(4), Marcador::Ninguno);
    EXPECT_EQ(marcadorFila(9), Marcador::Ninguno);
}

// Goals are joined as the text received, while the difference is calculated from numbers: 2 - 5
// gives "-3". Fractions are kept, and a missing operand gives a dash instead of being taken as
// zero.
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
    // Negative zero must not print its sign.
    EXPECT_EQ(textoNumero(-0.0), "0");
    EXPECT_EQ(textoNumero(-12), "-12");
    EXPECT_EQ(textoNumero(0.5), "0.5");
}

struct CasoLinea {
    const char* idioma;
    const char* equipo;
    const char* linea;
};

class LineaGoleador : public testing::TestWithParam<CasoLinea> {};

// Spanish keeps the accent of "Perú" and English replaces the whole word. The lower-case "chile"
// shows that the first letter is raised as well.
TEST_P(LineaGoleador, FiveStepsOfTheScorersScene) {
    EXPECT_EQ(lineaEquipoGoleador(GetParam().idioma, GetParam().equipo), GetParam().linea);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LineaGoleador,
    testing::Values(CasoLinea{"es", "Perú", "Perú"}, CasoLinea{"en", "Perú", "Peru"},
                    CasoLinea{"es", "Brasil", "Brasil"}, CasoLinea{"en", "Brasil", "Brazil"},
                    CasoLinea{"es", "Japón", "Japón"}, CasoLinea{"es", "chile", "Chile"}),
    [](const auto& info) {
        // Test names may hold only ASCII letters, digits and underscores, and must not repeat. The
        // bytes of an accented letter are dropped, so "Perú" gives "es_Per", and the language in
        // front keeps it apart from "en_Per".
        std::string n = std::string(info.param.idioma) + "_";
        for (char c : std::string(info.param.equipo))
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) n += c;
        return n;
    });

}  // namespace

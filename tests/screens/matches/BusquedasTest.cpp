/*
 * Checks the lookups that turn a crest style, a club name or a competition text into a folder,
 * scale, stadium or key. The cases are literal inputs with their expected results, near misses
 * included. The stadium tests pair the lookup by name with access by row index, so that the whole
 * table can be walked. An unknown club or competition yields a fixed fallback text instead of an
 * error.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/traductor.h"
#include "screens/kit/Escudo.h"
#include "screens/matches/Competencia.h"
#include "screens/matches/Estadio.h"

namespace {

TEST(Escudo, FolderFollowsTheCrestStyle) {
    EXPECT_EQ(Escudo::getEscudo(), "shields/");
    EXPECT_EQ(Escudo::getEscudo(Escudo::Estilo::Shield), "shields/");
    EXPECT_EQ(Escudo::getEscudo(Escudo::Estilo::Shirt), "shirts/F");
}

// The limit belongs to the larger scale: 499.9 still gives 0.55 and 500 gives 0.6. Shirts stay at
// 0.45 at both 320 and 768. The calls without a style must match the Shield rows.
TEST(Escudo, ScaleDropsBelowFiveHundredUnits) {
    struct Caso {
        double ancho;
        Escudo::Estilo estilo;
        double escala;
    } casos[] = {
        {499, Escudo::Estilo::Shield, 0.55}, {499.9, Escudo::Estilo::Shield, 0.55},
        {500, Escudo::Estilo::Shield, 0.6},  {768, Escudo::Estilo::Shield, 0.6},
        {320, Escudo::Estilo::Shirt, 0.45},  {768, Escudo::Estilo::Shirt, 0.45},
    };
    for (const Caso& c : casos) {
        EXPECT_DOUBLE_EQ(Escudo::getSizeEscudo(c.ancho, c.estilo), c.escala) << c.ancho;
    }
    EXPECT_DOUBLE_EQ(Escudo::getSizeEscudo(499), 0.55);
    EXPECT_DOUBLE_EQ(Escudo::getSizeEscudo(500), 0.6);
}

// Stadiums may repeat: two clubs can share one, and a club can have a row for each spelling, as
// with MOSCÚ and MOSCOW.
TEST(Estadio, TellingRows) {
    struct Caso {
        const char* equipo;
        const char* estadio;
    } casos[] = {
        {"BOCA JUNIORS", "La Bombonera"},
        {"UNIóN", "15 de Abril"},
        {"ATLéTICO NACIONAL", "Atanasio Girardot"},
        {"INDEPENDIENTE MEDELLíN", "Atanasio Girardot"},
        {"MILLONARIOS", "Nemesio Camacho 'El Campín'"},
        {"INDEPENDIENTE SANTA FE", "Nemesio Camacho 'El Campín'"},
        {"BOYACá CHICó", "La Independencia"},
        {"PATRIOTAS BOYACá", "La Independencia"},
        {"CSKA MOSCÚ", "VEB Arena"},
        {"CSKA MOSCOW", "VEB Arena"},
        {"SPARTAK MOSCÚ", "Otkrytie Arena"},
        {"SPARTAK MOSCOW", "Otkrytie Arena"},
        {"BARCELONA", "Camp Nou, Barcelona"},
        {"TOTTENHAM HOTSPUR", "Wembley Stadium"},
        {"DEPORTES TOLIMA", "Manual Murillo Toro"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Estadio::getEstadio(c.equipo), c.estadio) << c.equipo;
}

// A miss returns the Spanish text "Sin información", not an empty value, so there is always
// something to print.
TEST(Estadio, OnlyTheExactSpellingFindsARow) {
    const char* sin_fila[] = {
        "Boca Juniors",  // mixed case
        "boca juniors",
        "BOCA JUNIORS ",     // trailing space
        "BAHíA",             // the key holds a capital accented letter
        "ATLÉTICO TUCUMÁN",  // the model keeps accented letters small
        "ARGENTINA",         // national teams have no row
        "COLOMBIA",
        "",
    };
    for (const char* equipo : sin_fila) EXPECT_EQ(Estadio::getEstadio(equipo), "Sin información") << equipo;
    // The case of accented letters differs from row to row: BAHÍA has a capital one, TUCUMáN a
    // small one. Converting the name to one case before the lookup would lose one of the two.
    EXPECT_EQ(Estadio::getEstadio("BAHÍA"), "Arena Fonte Nova");
    EXPECT_EQ(Estadio::getEstadio("ATLéTICO TUCUMáN"), "Monumental José Fierro");
}

// Walks rows 0 to 110 and looks each key up by name again, so a key that cannot find its own row
// fails. The set catches duplicates: one repeated key would leave 110 entries.
TEST(Estadio, EveryOneOfTheHundredElevenKeysHasItsOwnStadium) {
    ASSERT_EQ(Estadio::cantidadEstadios(), 111u);
    std::set<std::string> claves;
    for (std::size_t i = 0; i < Estadio::cantidadEstadios(); ++i) {
        const std::string_view equipo = Estadio::equipoEnFila(i);
        ASSERT_FALSE(equipo.empty()) << i;
        claves.emplace(equipo);
        const std::string_view estadio = Estadio::getEstadio(equipo);
        EXPECT_FALSE(estadio.empty()) << equipo;
        EXPECT_NE(estadio, "Sin información") << equipo;
    }
    EXPECT_EQ(claves.size(), 111u);
    EXPECT_EQ(Estadio::equipoEnFila(0), "ARGENTINOS JUNIORS");
    EXPECT_EQ(Estadio::equipoEnFila(110), "RED STAR BELGRADE");
    // An index past the last row gives an empty view, which is why the loop treats an empty key as
    // a failure.
    EXPECT_TRUE(Estadio::equipoEnFila(111).empty());
}

// PERú has no row, so the Spanish fallback reaches the translator and is turned into English. A
// stadium name passes through unchanged, so the caller need not tell the two apart.
TEST(Estadio, FallbackIsTranslatedByTheCaller) {
    EXPECT_EQ(traductor::traducir("en", Estadio::getEstadio("PERú")), "No information");
    EXPECT_EQ(traductor::traducir("en", Estadio::getEstadio("BOCA JUNIORS")), "La Bombonera");
}

// Texts that fit several rules fix the precedence: europa, mexico, argentina, espana, colombia,
// mundial, concacaf, conmebol. "CONCACAF Libertadores" is therefore concacaf, and "Champions Copa
// América" is europa. Moving a rule changes the key of such mixed texts. "Euro" does not match
// inside a longer word such as "Eurovision", whereas "Champions" does match inside "Championship".
TEST(Competencia, RulesApplyInOrder) {
    struct Caso {
        const char* texto;
        const char* clave;
    } casos[] = {
        {"Copa América Centenario | Fase de Grupos", "conmebol"},
        {"Copa América", "conmebol"},
        {"UEFA Champions League", "europa"},
        {"Champions Copa América", "europa"},
        {"Liga MX", "mexico"},
        {"Mexico Copa América", "mexico"},
        {"Superliga Argentina | Copa América", "argentina"},
        {"La Liga España", "espana"},
        {"Colombia | Copa América", "colombia"},
        {"Liga Águila", "colombia"},
        {"Copa Mundial Rusia 2018", "mundial"},
        {"CONCACAF Gold Cup", "concacaf"},
        {"Concachampions", "concacaf"},
        {"Copa Sudamericana", "conmebol"},
        {"Copa Libertadores", "conmebol"},
        {"Eliminatorias Sudamericas", "conmebol"},
        {"Sudamerica", "conmebol"},
        {"Champions MX Argentina", "europa"},
        {"MX Argentina", "mexico"},
        {"Argentina España", "argentina"},
        {"España Colombia", "espana"},
        {"Colombia Copa Mundial", "colombia"},
        {"Copa Mundial CONCACAF", "mundial"},
        {"CONCACAF Libertadores", "concacaf"},
        {"", "generico"},
        {"Premier League", "generico"},
        {"champions", "generico"},     // case-sensitive
        {"Copa America", "generico"},  // accent-sensitive
        {"Liga Aguila", "generico"},
        {"World Cup | Fase de Grupos", "mundial"},  // the imported World Cup
        {"FIFA World Cup", "mundial"},
        {"Euro | Octavos de Final", "eurocopa"},  // the imported European championship
        {"UEFA Euro 2024", "eurocopa"},
        {"EURO 2024", "eurocopa"},
        {"Eurocopa 2016", "eurocopa"},
        {"UEFA European Championship", "europa"},  // "Champions" lies in "Championship"
        {"UEFA Europa League", "generico"},
        {"Eurovision", "generico"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Competencia::getCompetencia(c.texto), c.clave) << c.texto;
}

}  // namespace

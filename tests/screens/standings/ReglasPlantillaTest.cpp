/*
 * Checks the squad rules as plain function calls: a comma list is split into players, an entry
 * into name and detail, and a squad record into four sections. Style numbers, shirt path, row
 * heights and the banner draw follow. What the rules need from outside is passed in as arguments:
 * a text set, a test for existing pictures, a source of random numbers. The section tests start
 * from completa() and blank or switch off single fields, because an empty field and an absent one
 * give different results.
 */
#include "screens/standings/ReglasPlantilla.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using cargarData::PlantillaEquipo;
using ReglasPlantilla::Jugador;
using ReglasPlantilla::Variante;

const Textos::Copia& copia() { return Textos::para(Textos::Modulo::Plantilla); }

// The name runs up to the first opening parenthesis and keeps its trailing blank. The detail runs
// from there to the next opening parenthesis with the closing ones dropped, so "(a)b) (c)" leaves
// "ab ".
TEST(Jugador, NameLineAndDetailLine) {
    struct Caso {
        const char* entrada;
        const char* nombre;
        const char* detalle;
    } casos[] = {
        {"Franco Armani (River Plate)", "Franco Armani ", "River Plate"},
        {"Dani Alves (PSG) (capitán)", "Dani Alves ", "PSG "},
        {"Delantero Uno", "Delantero Uno", ""},
        {"Raro (a)b) (c)", "Raro ", "ab "},
        {"(Solo club)", "", "Solo club"},
        {"", "", ""},
    };
    for (const Caso& c : casos) {
        const Jugador j = ReglasPlantilla::jugador(c.entrada);
        EXPECT_EQ(j.nombre, c.nombre) << c.entrada;
        EXPECT_EQ(j.detalle, c.detalle) << c.entrada;
    }
}

// Keeps only the names, so that one comparison covers count, order and spelling of a split.
std::vector<std::string> nombres(const std::vector<Jugador>& js) {
    std::vector<std::string> r;
    for (const Jugador& j : js) r.push_back(j.nombre);
    return r;
}

// A comma with no blank after it stays inside the name, and a trailing separator yields a last
// player with an empty name. The final argument tells an empty field from an absent one.
TEST(Jugadores, SplitOnlyAtCommaAndSpace) {
    using V = std::vector<std::string>;
    EXPECT_EQ(nombres(ReglasPlantilla::jugadores(copia(), "A (x), B (y), C (z)", true)), (V{"A ", "B ", "C "}));
    EXPECT_EQ(nombres(ReglasPlantilla::jugadores(copia(), "Vargas,Sánchez,Fernandes", true)),
              (V{"Vargas,Sánchez,Fernandes"}));
    EXPECT_EQ(nombres(ReglasPlantilla::jugadores(copia(), "Vargas,Sánchez, Fernandes", true)),
              (V{"Vargas,Sánchez", "Fernandes"}));
    EXPECT_EQ(nombres(ReglasPlantilla::jugadores(copia(), "A, ", true)), (V{"A", ""}));
    EXPECT_EQ(nombres(ReglasPlantilla::jugadores(copia(), "", true)), (V{""}));  // one bare row
    EXPECT_TRUE(ReglasPlantilla::jugadores(copia(), "", false).empty());       // heading only
}

// A squad with 1, 2, 1 and 3 players. The hay_ flags keep their defaults, which count as present;
// tests change their own copy.
PlantillaEquipo completa() {
    PlantillaEquipo p;
    p.equipo = "Chile";
    p.porteros = "Arias (Racing)";
    p.defensas = "Medel (Besiktas), Jara (Huachipato)";
    p.centrocampistas = "Vidal (Barcelona)";
    p.delanteros = "Vargas (Tigres), Sánchez (Manchester United), Fernandes (Bursaspor)";
    return p;
}

TEST(Secciones, FourInOrderWithTheirRows) {
    const auto s = ReglasPlantilla::secciones(copia(), completa());
    // Stops the test here on a wrong size, since the loop indexes four sections.
    ASSERT_EQ(s.size(), 4u);
    const char* claves[] = {"Porteros", "Defensas", "Centrocampistas", "Delanteros"};
    const std::size_t cuantos[] = {1, 2, 1, 3};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(s[k].clave, claves[k]);
        EXPECT_EQ(s[k].jugadores.size(), cuantos[k]) << claves[k];
    }
    EXPECT_EQ(s[3].jugadores[1].detalle, "Manchester United");
}

// Goalkeepers with empty text make the squad unavailable even when the other three lines are full,
// and then no section comes back at all. With goalkeepers alone, all four sections exist and three
// have no rows.
TEST(Secciones, OnlyTheGoalkeepersDecideAvailability) {
    PlantillaEquipo vacia = completa();
    vacia.porteros = "";
    PlantillaEquipo ausente = completa();
    ausente.porteros = "";
    ausente.hay_porteros = false;
    PlantillaEquipo solo_porteros;
    solo_porteros.porteros = "Arias (Racing)";
    solo_porteros.hay_defensas = solo_porteros.hay_centrocampistas = solo_porteros.hay_delanteros = false;

    EXPECT_FALSE(ReglasPlantilla::disponible(vacia));
    EXPECT_TRUE(ReglasPlantilla::secciones(copia(), vacia).empty());
    EXPECT_FALSE(ReglasPlantilla::disponible(ausente));
    EXPECT_TRUE(ReglasPlantilla::disponible(solo_porteros));
    const auto s = ReglasPlantilla::secciones(copia(), solo_porteros);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].jugadores.size(), 1u);
    for (std::size_t k = 1; k < 4; ++k) EXPECT_TRUE(s[k].jugadores.empty()) << s[k].clave;
}

TEST(Secciones, EmptyFieldIsOneBareRowAbsentFieldNone) {
    PlantillaEquipo p = completa();
    // Defenders are present but empty, midfielders are empty and flagged absent; only the flag
    // differs between the two.
    p.defensas = "";
    p.centrocampistas = "";
    p.hay_centrocampistas = false;
    const auto s = ReglasPlantilla::secciones(copia(), p);
    ASSERT_EQ(s.size(), 4u);
    ASSERT_EQ(s[1].jugadores.size(), 1u);
    EXPECT_EQ(s[1].jugadores[0].nombre, "");
    EXPECT_EQ(s[1].jugadores[0].detalle, "");
    EXPECT_TRUE(s[2].jugadores.empty());
}

TEST(Estilo, TheTwoVariants) {
    const auto& d = ReglasPlantilla::estilo(Variante::Detalle);
    const auto& s = ReglasPlantilla::estilo(Variante::Suelta);
    EXPECT_EQ(d.paso_fila, 96);
    EXPECT_EQ(s.paso_fila, 100);
    EXPECT_EQ(d.encabezado_tamano, 22);
    EXPECT_EQ(s.encabezado_tamano, 23);
    EXPECT_EQ(d.aviso_desfase, 88);
    EXPECT_EQ(s.aviso_desfase, 40);
    EXPECT_TRUE(d.camisa_al_borde);
    EXPECT_FALSE(s.camisa_al_borde);
}

TEST(RutaCamisa, VariantPathOrTheNeutralCrest) {
    const std::set<std::string> hay = {"images/shirts/Fperu.png", "images/shirts/peru.png",
                                       "images/shirts/estados-unidos.png"};
    // Stands in for the lookup of picture files. The expected paths show the name in lower case,
    // without accents, with a hyphen for the blank, and with an F in front for Detalle.
    const auto existe = [&](const std::string& r) { return hay.count(r) > 0; };
    EXPECT_EQ(ReglasPlantilla::rutaCamisa(Variante::Detalle, "Perú", existe), "images/shirts/Fperu.png");
    EXPECT_EQ(ReglasPlantilla::rutaCamisa(Variante::Suelta, "PERÚ", existe), "images/shirts/peru.png");
    EXPECT_EQ(ReglasPlantilla::rutaCamisa(Variante::Suelta, "Estados Unidos", existe),
              "images/shirts/estados-unidos.png");
    // No picture in the set matches this team, so the fallback crest is returned.
    EXPECT_EQ(ReglasPlantilla::rutaCamisa(Variante::Detalle, "Atlántida", existe), "images/shields/noShield.png");
}

// Every row but the last is as high as the picture, 96, and the last takes what remains of n times
// the pitch: 300 - 2 x 96 = 108.
TEST(AltoFila, RowsOnePictureApartHeadingsOnePitchPerRow) {
    struct Caso {
        std::size_t n;
        double paso;
        std::vector<double> alturas;
    } casos[] = {
        {3, 100, {96, 96, 108}},  // 3 x 100 in all: the next heading lands 300 below
        {1, 100, {100}},
        {2, 96, {96, 96}},
        {0, 100, {}},
    };
    for (const Caso& c : casos) {
        std::vector<double> alturas;
        double suma = 0;
        for (std::size_t r = 0; r < c.n; ++r) {
            alturas.push_back(ReglasPlantilla::altoFila(r, c.n, 96, c.paso));
            suma += alturas.back();
        }
        EXPECT_EQ(alturas, c.alturas) << c.n << " rows, pitch " << c.paso;
        // Exact comparison of doubles works because these are small whole numbers.
        EXPECT_EQ(suma, c.n * c.paso);
    }
}

TEST(BannerAlAbrir, OnlyADrawOfTwoShowsIt) {
    for (int sorteo : {1, 2, 3}) {
        // The range asked for is recorded too: a draw from 1 to 3 with one winning value gives
        // odds of one in three.
        int desde = 0, hasta = 0;
        const bool r = ReglasPlantilla::bannerAlAbrir([&](int a, int b) {
            desde = a;
            hasta = b;
            return sorteo;
        });
        EXPECT_EQ(r, sorteo == 2);
        EXPECT_EQ(desde, 1);
        EXPECT_EQ(hasta, 3);
    }
    // The fixed seed makes the run repeatable with a given standard library. Of 3000 draws about
    // 1000 should win; the standard deviation is near 26, so 90 leaves about three and a half of
    // them.
    std::mt19937 gen(7);
    int veces = 0;
    for (int i = 0; i < 3000; ++i)
        veces += ReglasPlantilla::bannerAlAbrir(
            [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); });
    EXPECT_NEAR(veces, 1000, 90);
}

}  // namespace

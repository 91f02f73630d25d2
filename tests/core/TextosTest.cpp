/*
 * Pins the text helpers, where each module has its own copy of the replacement functions and the
 * copies give different results for the same input. Table cases pick a copy through Textos::para,
 * confirm with tiene that it has the function, and then call it through llamar. The later tests
 * cover the shared helpers for splitting, prefixes, replacement and letter case, which work on
 * UTF-8 bytes unless a test says otherwise. The expected values record exact behaviour, uneven
 * results included, so they are not to be tidied.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Textos.h"

using Textos::Funcion;
using Textos::Modulo;

#include "tests/support/NombresDeCasos.h"

namespace {

struct Caso {
    Modulo modulo;
    Funcion funcion;
    const char* texto;
    const char* esperado;
};

// Turns the enum value of a case into the matching method call, so that one table can cover five
// functions with the same signature.
std::string llamar(const Textos::Copia& c, Funcion f, std::string_view texto) {
    switch (f) {
        case Funcion::replaceChars:
            return c.replaceChars(texto);
        case Funcion::replaceCharsUp:
            return c.replaceCharsUp(texto);
        case Funcion::replaceCharsImage:
            return c.replaceCharsImage(texto);
        case Funcion::firstToUpper:
            return c.firstToUpper(texto);
        case Funcion::titleCase:
            return c.titleCase(texto);
        default:
            // ADD_FAILURE marks the test as failed but does not leave the function, so a value
            // still has to be returned.
            ADD_FAILURE() << "not a text-to-text function";
            return {};
    }
}

class Copias : public ::testing::TestWithParam<Caso> {};

// The ASSERT stops the case before the call when the copy lacks the function, so a wrong table row
// is reported with the module's name.
TEST_P(Copias, DaElTextoEsperado) {
    const Caso& caso = GetParam();
    const Textos::Copia& copia = Textos::para(caso.modulo);
    ASSERT_TRUE(copia.tiene(caso.funcion)) << copia.nombre();
    EXPECT_EQ(llamar(copia, caso.funcion, caso.texto), caso.esperado)
        << copia.nombre() << ": [" << caso.texto << "]";
}

// Short labels for test names; they must differ between functions, because the same module and
// text can appear under two of them.
const char* nombreFuncion(Funcion f) {
    switch (f) {
        case Funcion::replaceChars:
            return "chars";
        case Funcion::replaceCharsUp:
            return "up";
        case Funcion::replaceCharsImage:
            return "image";
        case Funcion::firstToUpper:
            return "first";
        case Funcion::titleCase:
            return "title";
        default:
            return "other";
    }
}

// Module, function and text, e.g. Partidos_image_ESPANA.
std::string nombreCopia(const ::testing::TestParamInfo<Caso>& info) {
    // Static so that one object names the cases of both suites below and lasts from one call to
    // the next.
    static apptest::NombresDeCasos nombres;
    const Caso& c = info.param;
    return nombres({Textos::para(c.modulo).nombre(), nombreFuncion(c.funcion), c.texto});
}

constexpr auto kChars = Funcion::replaceChars;
constexpr auto kUp = Funcion::replaceCharsUp;
constexpr auto kImage = Funcion::replaceCharsImage;
constexpr auto kFirst = Funcion::firstToUpper;
constexpr auto kTitle = Funcion::titleCase;

// The order of steps shows in the results. Equipos turns "zpor" into "por" before it lower-cases,
// so capital ZPORTUGAL misses the rule and ends as zportugal, while Partidos gives portugal.
// Accented capitals survive unless a copy has a rule for them: PERÚ is peru in Equipos but perÚ in
// Tabla, since ASCII lower-casing does not touch Ú.
INSTANTIATE_TEST_SUITE_P(
    Escudos, Copias,
    ::testing::Values(
        // Copy A
        Caso{Modulo::Detalles, kImage, "COSTA RICA", "costa-rica"},
        Caso{Modulo::Detalles, kImage, "PERú", "peru"}, Caso{Modulo::Detalles, kImage, "Panamá", "panama"},
        Caso{Modulo::DetalleEquipo, kImage, "SÃO PAULO", "sÃo-paulo"},
        Caso{Modulo::TablaTipoCopa, kImage, "ESPAÑA", "espana"},
        Caso{Modulo::DetallePlantilla, kImage, "CÔTE D'IVOIRE", "cÔte-d-ivoire"},
        Caso{Modulo::TablaCopaAmerica, kImage, "ZPORTUGAL", "portugal"},
        // Copy B keeps the capital N that Ñ leaves.
        Caso{Modulo::Partidos, kImage, "ESPAÑA", "espaNa"},
        Caso{Modulo::Partidos, kImage, "ZPORTUGAL", "portugal"},
        Caso{Modulo::Partidos, kImage, "COSTA RICA", "costa-rica"},
        // Copies C and D lower-case only at the end.
        Caso{Modulo::Equipos, kImage, "ZPORTUGAL", "zportugal"},
        Caso{Modulo::Goleadores, kImage, "ZPORTUGAL", "zportugal"},
        Caso{Modulo::Equipos, kImage, "PERÚ", "peru"}, Caso{Modulo::Plantilla, kImage, "PERÚ", "peru"},
        Caso{Modulo::Tabla, kImage, "PERÚ", "perÚ"}, Caso{Modulo::Equipos, kImage, "MÉXICO", "mÉxico"},
        Caso{Modulo::Goleadores, kImage, "ESPAÑA", "espana"},
        Caso{Modulo::Equipos, kImage, "O'Higgins zpor", "o-higgins-por"}),
    nombreCopia);

// Each copy maps its own subset of letters, often in one direction only. In Equipos,
// replaceCharsUp lowers N and Ó but not A or C, so NACIÓN becomes nACIón. firstToUpper leaves
// ñandú alone, as its first letter is not ASCII, and accepts empty text. titleCase joins words
// with hyphens and treats é as a break, so MÉXICO becomes MéXico; in "3rd" the r is raised after
// the digit, but the b of "_2b" is not.
INSTANTIATE_TEST_SUITE_P(
    Nombres, Copias,
    ::testing::Values(
        Caso{Modulo::DetalleEquipo, kChars, "Ștefan Bodø Perú", "stefan Bodø PerÚ"},
        Caso{Modulo::DetallePlantilla, kChars, "BODØ", "BODø"},
        Caso{Modulo::Partidos, kChars, "Bodø Köln Perú zporto", "BODØ KÖLN PERÚ PORTO"},
        Caso{Modulo::Tabla, kChars, "españa", "ESPAÑA"}, Caso{Modulo::Detalles, kChars, "ș", "Ș"},
        Caso{Modulo::Equipos, kChars, "Bodø Perú", "BodØ PerÚ"},
        Caso{Modulo::Goleadores, kChars, "ESPAÑA", "ESPAnA"},
        Caso{Modulo::Plantilla, kChars, "ÁÉÚÂÕ Í", "áéúâõ Í"},
        Caso{Modulo::TablaChampions, kChars, "Ștefan Bodø", "STEFAN BODø"},
        Caso{Modulo::TablaSudamericana, kChars, "zporto", "ZPORTO"},
        Caso{Modulo::navbar, kUp, "Política Cómo", "PolÍtica CÓmo"},
        Caso{Modulo::Goleadores, kUp, "Política Fútbol", "Política FÚtbol"},
        Caso{Modulo::TablaLibertadores, kUp, "áéíóú", "ÁÉíóÚ"},
        Caso{Modulo::Equipos, kUp, "SÃO PAULO", "São PAULo"},
        Caso{Modulo::Equipos, kUp, "NACIÓN ÉXITO", "nACIón éXITo"},
        Caso{Modulo::Equipos, kUp, "BRASÔ", "BRASo"}, Caso{Modulo::Tabla, kFirst, "argentina", "Argentina"},
        Caso{Modulo::Goleadores, kFirst, "ñandú", "ñandú"},
        Caso{Modulo::TablaColombia, kFirst, "Argentina", "Argentina"},
        Caso{Modulo::TablaSudamericana, kFirst, "1a", "1a"}, Caso{Modulo::TablaChampions, kFirst, "", ""},
        Caso{Modulo::Equipos, kTitle, "COSTA RICA", "Costa-Rica"},
        Caso{Modulo::Equipos, kTitle, "NUEVA ZELANDA", "nueva-Zelanda"},
        Caso{Modulo::Equipos, kTitle, "SÃO PAULO", "São-Paulo"},
        Caso{Modulo::Equipos, kTitle, "PERÚ", "Peru"},
        Caso{Modulo::Equipos, kTitle, "O'HIGGINS", "o-Higgins"},
        Caso{Modulo::Equipos, kTitle, "MÉXICO", "MéXico"},
        Caso{Modulo::Equipos, kTitle, "equipo_2b 3rd", "Equipo_2b-3Rd"},
        Caso{Modulo::Equipos, kTitle, "", ""}),
    nombreCopia);

// Lookup by name and lookup by enum must reach the same object, hence the comparison of addresses.
// Names are case-sensitive, and an unknown one gives null.
TEST(Copia, CadaModuloPorSuNombre) {
    const char* nombres[] = {
        "DetalleEquipo",     "DetallePlantilla",  "Detalles",         "Equipos",
        "Goleadores",        "Partidos",          "Plantilla",        "Tabla",
        "TablaChampions",    "TablaColombia",     "TablaCopaAmerica", "TablaCopaColombia",
        "TablaLibertadores", "TablaSudamericana", "TablaTipoCopa",    "navbar"};
    for (const char* nombre : nombres) {
        const Textos::Copia* copia = Textos::para(nombre);
        ASSERT_NE(copia, nullptr) << nombre;
        EXPECT_EQ(copia->nombre(), nombre);
        EXPECT_EQ(&Textos::para(copia->modulo()), copia);
        // Equipos is the one module here with titleCase, so the two sides must agree for each name
        // in the list.
        EXPECT_EQ(copia->tiene(Funcion::titleCase), copia->modulo() == Modulo::Equipos) << nombre;
    }
    EXPECT_EQ(Textos::para("partidos"), nullptr);
    EXPECT_EQ(Textos::para("Idioma"), nullptr);
    EXPECT_FALSE(Textos::para(Modulo::navbar).tiene(Funcion::replaceChars));
    EXPECT_FALSE(Textos::para(Modulo::Partidos).tiene(Funcion::split));
    EXPECT_TRUE(Textos::para(Modulo::TablaTipoCopa).tiene(Funcion::starts));
    EXPECT_FALSE(Textos::para(Modulo::TablaTipoCopa).tiene(Funcion::replaceCharsUp));
}

// The same name comes out differently on different screens.
TEST(Copia, LasCopiasDifieren) {
    // Ñ becomes N before the image rule in Partidos, and that capital stays, while Detalles ends
    // in lower case. For replaceChars, Goleadores gives a small n and Partidos keeps Ñ.
    const std::string nombre = "ESPAÑA";
    EXPECT_EQ(Textos::para(Modulo::Partidos).replaceCharsImage(nombre), "espaNa");
    EXPECT_EQ(Textos::para(Modulo::Detalles).replaceCharsImage(nombre), "espana");
    EXPECT_EQ(Textos::para(Modulo::Goleadores).replaceChars(nombre), "ESPAnA");
    EXPECT_EQ(Textos::para(Modulo::Partidos).replaceChars(nombre), "ESPAÑA");
}

// piezas is the full expected list, empty pieces included.
struct CasoSplit {
    const char* texto;
    const char* separador;
    std::vector<std::string> piezas;
};

class Split : public ::testing::TestWithParam<CasoSplit> {};

TEST_P(Split, DaLasPiezas) {
    const CasoSplit& c = GetParam();
    EXPECT_EQ(Textos::split(c.texto, c.separador), c.piezas)
        << "[" << c.texto << "] / [" << c.separador << "]";
}

// Separators are matched from left to right without overlap, and n matches give n + 1 pieces.
// "aaa" cut at "aa" matches once at the start, leaving an empty piece and "a". Empty text
// therefore gives one empty piece, not an empty list, and an empty separator returns the text
// whole.
INSTANTIATE_TEST_SUITE_P(
    Casos, Split,
    ::testing::Values(CasoSplit{"a, b, c", ", ", {"a", "b", "c"}}, CasoSplit{"abc", ", ", {"abc"}},
                      CasoSplit{"a, ", ", ", {"a", ""}}, CasoSplit{", a", ", ", {"", "a"}},
                      CasoSplit{"", ", ", {""}}, CasoSplit{"a||b", "|", {"a", "", "b"}},
                      CasoSplit{"Copa América | Grupo A", " | ", {"Copa América", "Grupo A"}},
                      CasoSplit{"Messi (Argentina)", "(", {"Messi ", "Argentina)"}},
                      CasoSplit{"10' Messi' 20", "' ", {"10", "Messi", "20"}},
                      CasoSplit{"aaa", "aa", {"", "a"}}, CasoSplit{"abc", "", {"abc"}}),
    // The text, then the separator.
    [](const ::testing::TestParamInfo<CasoSplit>& info) {
        // This lambda has its own naming object, separate from the one in nombreCopia.
        static apptest::NombresDeCasos nombres;
        return nombres({info.param.texto, info.param.separador});
    });

// The three-argument form keeps what the list already held and adds the pieces after it; the
// two-argument form starts from an empty list.
TEST(Split, AnadeALaListaDada) {
    std::vector<std::string> lista{"x"};
    EXPECT_EQ(Textos::split("a-b", "-", lista), (std::vector<std::string>{"x", "a", "b"}));
    EXPECT_EQ(Textos::para(Modulo::Plantilla).split("1/2", "/"), (std::vector<std::string>{"1", "2"}));
}

// The comparison is case-sensitive and by bytes. Á takes two bytes in UTF-8 and neither is the
// letter A, so "Ábaco" does not start with "A". An empty prefix matches everything, even empty
// text.
TEST(Starts, ComparaLosPrimerosBytes) {
    struct {
        const char* texto;
        const char* prefijo;
        bool esperado;
    } casos[] = {{"Copa América | Final", "Copa", true},
                 {"Copa", "Copa América", false},
                 {"copa", "Copa", false},
                 {"abc", "", true},
                 {"", "", true},
                 {"", "a", false},
                 {"Ábaco", "Á", true},
                 {"Ábaco", "A", false}};
    for (const auto& c : casos) EXPECT_EQ(Textos::starts(c.texto, c.prefijo), c.esperado) << c.texto;
    EXPECT_TRUE(Textos::para(Modulo::Detalles).starts("- HOY -", "- "));
}

// Replacement is a single pass that resumes after the inserted text. "aaa" with a to aa ends at
// six letters instead of growing forever, and "aaaa" with aa to a gives "aa", not "a". An empty
// search string changes nothing. The last case replaces just the first byte of ñ, which shows that
// character boundaries are not considered.
TEST(Reemplazo, NoVuelveAMirarLoReemplazado) {
    struct {
        const char* texto;
        const char* buscar;
        const char* reemplazo;
        const char* esperado;
    } casos[] = {{"aaa", "a", "aa", "aaaaaa"}, {"aaaa", "aa", "a", "aa"}, {"abc", "", "x", "abc"},
                 {"abc", "d", "x", "abc"},     {"a-b-", "-", "", "ab"},   {"ñ", "\xc3", "x", "x\xb1"}};
    for (const auto& c : casos) {
        // reemplazarTodo edits its argument in place, so each case works on its own copy.
        std::string t = c.texto;
        Textos::reemplazarTodo(t, c.buscar, c.reemplazo);
        EXPECT_EQ(t, c.esperado) << c.texto;
    }
}

// Bytes outside ASCII pass through unchanged, so the ñ and á keep their case while the letters
// around them change.
TEST(Reemplazo, MayusculasYMinusculasSoloAscii) {
    EXPECT_EQ(Textos::mayusculasAscii("españa á z"), "ESPAñA á Z");
    EXPECT_EQ(Textos::minusculasAscii("ESPAÑA Á Z"), "espaÑa Á z");
}

TEST(Reemplazo, MayusculasUnicodeLetraPorLetra) {
    // The last letter is a single character for a pair. It maps to its title form, with a capital
    // first half, and not to the form with both halves capital.
    EXPECT_EQ(Textos::mayusculasUnicode("Japón perú ñandú ǆ"), "JAPÓN PERÚ ÑANDÚ ǅ");
    // An invalid UTF-8 byte is kept and the letters around it are still raised. The literal is
    // split because b is a hex digit and would otherwise be read as part of the \xff escape; the
    // length of 3 counts the bytes.
    EXPECT_EQ(Textos::mayusculasUnicode(std::string("a\xff"
                                                    "b",
                                                    3)),
              std::string("A\xff"
                          "B",
                          3));
}

}  // namespace

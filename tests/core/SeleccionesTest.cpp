// The national-teams table: names the importer looks up, dictionary rows, crests the build draws.
#include "core/Selecciones.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "core/Textos.h"
#include "core/traductor.h"

namespace {

using traductor::traducir;

TEST(Selecciones, FindsTeamsByCodeAndByTheNamesDataFilesUse) {
    ASSERT_TRUE(Selecciones::porCodigo("USA"));
    EXPECT_EQ(Selecciones::porCodigo("USA")->nombre, "Estados Unidos");
    for (const char* nombre : {"United States", "USA", "usa", "Estados Unidos"})
        EXPECT_EQ(Selecciones::porNombre(nombre), Selecciones::porCodigo("USA")) << nombre;
    EXPECT_EQ(Selecciones::porNombre("Bosnia & Herzegovina"), Selecciones::porCodigo("BIH"));
    EXPECT_EQ(Selecciones::porNombre("Curaçao"), Selecciones::porCodigo("CUW"));
    EXPECT_EQ(Selecciones::porNombre("Atlantis"), nullptr);
    EXPECT_EQ(Selecciones::clave(*Selecciones::porCodigo("GER")), "ALEMANIA");
    EXPECT_EQ(Selecciones::clave(*Selecciones::porCodigo("BEL")), "BÉLGICA");
}

TEST(Selecciones, CodesNamesAndCrestsAreUnique) {
    std::set<std::string_view> codigos;
    std::set<std::string> claves, escudos;
    const Textos::Copia& detalles = Textos::para(Textos::Modulo::Detalles);
    for (const auto& s : Selecciones::todas()) {
        EXPECT_TRUE(codigos.insert(s.codigo).second) << s.codigo;
        EXPECT_TRUE(claves.insert(Selecciones::clave(s)).second) << s.nombre;
        EXPECT_TRUE(escudos.insert(detalles.replaceCharsImage(Selecciones::clave(s))).second) << s.nombre;
    }
    EXPECT_GE(Selecciones::todas().size(), 65u);
}

// The build draws a crest and two shirts per row; the app finds them by its own crest rule.
TEST(Selecciones, EveryTeamHasItsCrestAndShirtsInTheManifest) {
    std::ifstream manifiesto(GOLMUNDO_IMAGE_MANIFEST);
    ASSERT_TRUE(manifiesto);
    std::set<std::string> lineas;
    for (std::string l; std::getline(manifiesto, l);) lineas.insert(l);
    const Textos::Copia& partidos = Textos::para(Textos::Modulo::Partidos);
    for (const auto& s : Selecciones::todas()) {
        // As the matches list stores and draws it: ASCII capitals of the feed's name.
        std::string archivo = partidos.replaceCharsImage(Textos::mayusculasAscii(s.nombre));
        EXPECT_TRUE(lineas.count("images/shields/" + archivo + ".png")) << s.nombre << " -> " << archivo;
        EXPECT_TRUE(lineas.count("images/shirts/F" + archivo + ".png")) << s.nombre;
        EXPECT_TRUE(lineas.count("images/shirts/" + archivo + ".png")) << s.nombre;
    }
}

struct Fila {
    const char* idioma;
    const char* texto;
    const char* esperado;
};

class FilasDeEquipos : public ::testing::TestWithParam<Fila> {};

// The teams that the dictionary does not have are translated by the table.
TEST_P(FilasDeEquipos, TraducenEquiposNuevos) {
    EXPECT_EQ(traducir(GetParam().idioma, GetParam().texto), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Selecciones, FilasDeEquipos,
    ::testing::Values(Fila{"en", "INGLATERRA", "ENGLAND"}, Fila{"en", "Costa de Marfil", "Ivory Coast"},
                      Fila{"pt", "BÉLGICA", "BÉLGICA"}, Fila{"pt", "SUIZA", "SUÍÇA"},
                      Fila{"pt", "Países Bajos", "Holanda"}, Fila{"es", "INGLATERRA", "INGLATERRA"},
                      Fila{"es", "GERMANY", "GERMANY"},
                      // The design's own rows still win, and a name both tables lack is kept.
                      Fila{"en", "ESTADOS UNIDOS", "USA"}, Fila{"pt", "ALEMANIA", "ALEMANHA"},
                      Fila{"en", "ARGENTINA", "ARGENTINA"}, Fila{"en", "ATLANTIS", "ATLANTIS"},
                      Fila{"fr", "INGLATERRA", "INGLATERRA"}),
    [](const auto& info) {
        std::string n = std::string(info.param.idioma) + "_" + info.param.texto;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

}  // namespace

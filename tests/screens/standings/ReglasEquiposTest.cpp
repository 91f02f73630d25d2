/*
 * Checks the naming and lookup rules for teams and squads, and the texts of the squad detail. Team
 * names arrive in capitals or as ordinary words, so the tests fix for each function whether case
 * counts, which accents survive and what is translated. Matches are gathered by a comparison that
 * ignores ASCII case, while squads are found by exact spelling. All inputs are built in the tests,
 * without feed or database.
 */
#include "screens/standings/ReglasEquipos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cargarData::Partido;
using cargarData::PlantillaEquipo;

// Small letters, accented ones included, must reach the same translation as capitals: both
// "Brasil" and "BRASIL" give "Brazil". Spaces and apostrophes become hyphens, so "d'Ivoire" turns
// into "D-Ivoire". Perú loses its accent while Japón keeps its own, so accents cannot be stripped
// or kept across the board.
TEST(NombreEquipo, CapitalsTranslatedThenWrittenAsWords) {
    struct Caso {
        const char* idioma;
        const char* equipo;
        const char* esperado;
    } casos[] = {
        {"es", "JAPÓN", "Japón"},
        {"es", "Japón", "Japón"},  // the squads document spells it in small letters
        {"es", "PERÚ", "Peru"},
        {"es", "Perú", "Peru"},
        {"es", "ESTADOS UNIDOS", "Estados-Unidos"},
        {"es", "Brasil", "Brasil"},
        {"en", "BRASIL", "Brazil"},
        {"en", "Brasil", "Brazil"},
        {"en", "Japón", "Japan"},
        {"pt", "Japón", "Japão"},
        {"es", "Costa d'Ivoire", "Costa-D-Ivoire"},
        {"es", "", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ReglasEquipos::nombreEquipo(c.idioma, c.equipo), c.esperado) << c.idioma << " " << c.equipo;
}

// Unlike the key in PartidosEquipo, this comparison does not fold Ú, and a trailing space makes
// names differ.
TEST(MismoEquipo, OnlyLettersAToZIgnoreCase) {
    EXPECT_TRUE(ReglasEquipos::mismoEquipo("Uruguay", "URUGUAY"));
    EXPECT_TRUE(ReglasEquipos::mismoEquipo("pErÚ", "PERÚ"));
    EXPECT_FALSE(ReglasEquipos::mismoEquipo("Perú", "PERÚ"));  // ú against Ú
    EXPECT_FALSE(ReglasEquipos::mismoEquipo("Chile", "Chile "));
}

// Leaves the goal values unset, since the tests that use it look only at teams and stage.
Partido partido(std::string local, std::string visitante, std::string fase, std::string estado) {
    Partido p;
    p.eq_local = std::move(local);
    p.eq_visitante = std::move(visitante);
    p.fase = std::move(fase);
    p.estado = std::move(estado);
    p.fecha = "2019-06-20";
    p.hora = "19:30:00";
    p.fecha_detalles = " 20 Junio 2019";
    return p;
}

// No competition filter applies, so the friendly is included. Names are compared whole: URUGUAYO
// begins with the team's name but is not a match.
TEST(PartidosDe, EveryStageInListOrderWhicheverSide) {
    const std::vector<Partido> lista = {
        partido("URUGUAY", "PERÚ", "Copa América | Cuartos de Final", "FINISHED"),
        partido("CHILE", "JAPÓN", "Copa América | Fase de Grupos", "TIMED"),
        partido("BRASIL", "URUGUAY", "Amistoso", "TBD"),
        partido("URUGUAYO", "CHILE", "Copa América | Final", "TIMED"),
    };
    const auto r = ReglasEquipos::partidosDe("Uruguay", lista);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].equipo_visitante, "PERÚ");
    EXPECT_EQ(r[1].fase, "Amistoso");
    EXPECT_TRUE(ReglasEquipos::partidosDe("Atlántida", lista).empty());
}

// Three near-equal entries separate the rules: "CHILE" is passed over, and of the two "Chile"
// entries the later one is returned. A spelling found nowhere gives null.
TEST(BuscarPlantilla, ExactSpellingAndTheLastOneCounts) {
    std::vector<PlantillaEquipo> lista(3);
    lista[0].equipo = "Chile";
    lista[0].fecha = "uno";
    lista[1].equipo = "CHILE";
    lista[2].equipo = "Chile";
    lista[2].fecha = "tres";
    const PlantillaEquipo* p = ReglasEquipos::buscarPlantilla("Chile", lista);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->fecha, "tres");
    EXPECT_EQ(ReglasEquipos::buscarPlantilla("chile", lista), nullptr);
}

TEST(DetallePlantillaTextos, TitleSidesAndCentre) {
    // Titles are translated and set in capitals with the accent kept, so Perú gives PERÚ here
    // although nombreEquipo writes Peru.
    EXPECT_EQ(ReglasEquipos::tituloDetalle("es", "Perú"), "PERÚ");
    EXPECT_EQ(ReglasEquipos::tituloDetalle("en", "Japón"), "JAPAN");
    EXPECT_EQ(ReglasEquipos::nombreLado("en", "BRASIL"), "BRAZIL");

    // Result and time are both filled in for every case, so the text shown depends on the state
    // alone.
    PartidosEquipo::PartidoEquipo p;
    p.resultado = "2 - 1";
    p.hora = "20:00";
    struct Caso {
        const char* idioma;
        const char* estado;
        const char* texto;
        // Normal text is 26 here, not the 28 that ReglasDetalleEquipo uses for the same choice;
        // the undefined time is 21 in both.
        int tamano;
    } casos[] = {
        {"es", "TBD", "Horario a definir", 21}, {"en", "TBD", "To be defined", 21},
        {"pt", "TBD", "A ser definido", 21},    {"es", "FINISHED", "2 - 1", 26},
        {"es", "LIVE", "20:00", 26},            {"es", "TIMED", "20:00", 26},
    };
    for (const Caso& c : casos) {
        p.estado = c.estado;
        const auto centro = ReglasEquipos::centroPartido(c.idioma, p);
        EXPECT_EQ(centro.texto, c.texto) << c.estado;
        EXPECT_EQ(centro.tamano, c.tamano) << c.estado;
    }
}

// The date arrives with an English month name. Only that word is translated, while day and year
// pass through with their leading zero, so "04 June 2019" becomes "04 Junio 2019".
TEST(DetallePlantillaTextos, SquadDateStripPerLanguage) {
    EXPECT_EQ(ReglasEquipos::textoConvocatoria("es", "04 June 2019"), "Última convocatoria: 04 Junio 2019");
    EXPECT_EQ(ReglasEquipos::textoConvocatoria("en", "04 June 2019"), "Last updated on: 04 June 2019");
    EXPECT_EQ(ReglasEquipos::textoConvocatoria("pt", "04 June 2019"), "Última convocação: 04 Junho 2019");
    // Every month in the language's own name, May too.
    EXPECT_EQ(ReglasEquipos::textoConvocatoria("pt", "25 November 2026"), "Última convocação: 25 Novembro 2026");
    EXPECT_EQ(ReglasEquipos::textoConvocatoria("es", "30 May 2019"), "Última convocatoria: 30 Mayo 2019");
    EXPECT_EQ(ReglasEquipos::textoConvocatoria("en", "30 May 2019"), "Last updated on: 30 May 2019");
}

}  // namespace

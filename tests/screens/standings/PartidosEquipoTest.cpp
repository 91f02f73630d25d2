/*
 * Checks how a match from the feed becomes a row of a team's match list, and which matches belong
 * to that list. A helper builds matches that differ in teams, stage and date. The conversion is
 * tested on one match first, then the key that makes two spellings of a team equal, and last the
 * selection that uses both over a mixed list.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/NodoFeed.h"
#include "screens/standings/PartidosEquipo.h"

namespace {

using cargarData::Partido;
using PartidosEquipo::partidosDeEquipo;

Partido partido(const std::string& local, const std::string& visitante, const std::string& fase,
                const std::string& fecha = "2019-06-15") {
    Partido p;
    p.eq_local = local;
    p.eq_visitante = visitante;
    p.fase = fase;
    p.fecha = fecha;
    p.hora = "19:30:00";
    p.estado = "FINISHED";
    p.fecha_detalles = " 15 Junio 2019";
    // One goal count is a JSON number and the other a JSON string, so the expected "2 - 1" covers
    // both forms a value can take.
    p.resul_local = cargarData::crearValor(nlohmann::json(2));
    p.resul_visit = cargarData::crearValor(nlohmann::json("1"));
    return p;
}

TEST(PartidosEquipo, FilledFromTheMatch) {
    const PartidosEquipo::PartidoEquipo r = PartidosEquipo::partidoEquipo(partido("PERú", "CHILE", "Copa América | Final"));
    EXPECT_EQ(r.fecha_partido, "2019-06-15");
    EXPECT_EQ(r.fecha_detalles, " 15 Junio 2019");
    EXPECT_EQ(r.equipo_local, "PERú");
    EXPECT_EQ(r.equipo_visitante, "CHILE");
    EXPECT_EQ(r.fase, "Copa América | Final");
    EXPECT_EQ(r.resultado, "2 - 1");
    EXPECT_EQ(r.estado, "FINISHED");
    EXPECT_EQ(r.hora, "19:30");
}

// A value never set and one made from JSON null both print as empty text, leaving the separator
// with its spaces.
TEST(PartidosEquipo, AbsentGoalsLeaveOnlyTheDash) {
    Partido p = partido("BRASIL", "PERú", "Copa América | Final");
    p.resul_local = {};
    p.resul_visit = cargarData::crearValor(nlohmann::json(nullptr));
    EXPECT_EQ(PartidosEquipo::partidoEquipo(p).resultado, " - ");
}

// Folding covers A to Z and Ú. Other accented capitals keep their bytes, so JAPÓN and JAPóN end up
// with different keys.
TEST(ClaveEquipo, CapitalUAcuteAndAsciiLetters) {
    EXPECT_EQ(PartidosEquipo::claveEquipo("PERÚ"), "perú");
    EXPECT_EQ(PartidosEquipo::claveEquipo("PERú"), "perú");
    EXPECT_EQ(PartidosEquipo::claveEquipo("JAPóN"), "japón");
    EXPECT_EQ(PartidosEquipo::claveEquipo("JAPÓN"), "japÓn");  // only the Ú is folded
}

// The team is passed already as a key, while the list holds raw names. The stage need not equal
// the competition: "Copa Oro" also finds "Copa Oro 2019 | Fase de Grupos".
TEST(PartidosDeEquipo, BothSpellingsOfTheTeamInTheCompetitionOnly) {
    const std::vector<Partido> lista{
        partido("PERÚ", "BRASIL", "Copa América | Fase de Grupos", "2019-06-15"),
        partido("CHILE", "URUGUAY", "Copa América | Fase de Grupos", "2019-06-16"),
        partido("BOLIVIA", "PERú", "Copa América | Fase de Grupos", "2019-06-18"),
        partido("PERú", "MéXICO", "Copa Oro 2019 | Fase de Grupos", "2019-06-19"),
        partido("PERU", "CHILE", "Copa América | Semifinales", "2019-06-20"),  // another team's key
        partido("CHILE", "PERú", "Copa América | Final", "2019-07-07"),
    };
    const auto r = partidosDeEquipo("perú", lista, "Copa América");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].fecha_partido, "2019-06-15");
    EXPECT_EQ(r[1].fecha_partido, "2019-06-18");
    EXPECT_EQ(r[2].fecha_partido, "2019-07-07");
    EXPECT_TRUE(partidosDeEquipo("atlántida", lista, "Copa América").empty());
    EXPECT_EQ(partidosDeEquipo("perú", lista, "Copa Oro").size(), 1u);
}

}  // namespace

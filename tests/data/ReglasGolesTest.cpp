// The goals a refresh brings to a match: each goal once, whether its event or its score comes
// first; none for a disallowed goal or for shoot-out kicks.
#include "data/ReglasGoles.h"

#include <gtest/gtest.h>

#include "Soporte.h"

namespace {

using soporte::json;

// A match parsed from one fixture, so its values are the model's own.
class GolesNuevos : public soporte::ModeloTest {
  protected:
    // Loads a document with this one match and returns a copy of it. The copy matters: the next
    // call loads again and replaces the model, while the caller still holds the earlier state. A
    // null argument leaves its key out of the fixture, which is not the same as an empty array or
    // object.
    cargarData::Partido partido(json result, json events, json penalties = nullptr,
                                const std::string& status = "LIVE") {
        json f = soporte::fixture("2019-06-15T22:00:00Z", soporte::kCopa, "Argentina", "Colombia", status);
        if (!result.is_null()) f["result"] = std::move(result);
        if (!events.is_null()) f["events"] = std::move(events);
        if (!penalties.is_null()) f["penalties"] = std::move(penalties);
        // An ASSERT needs a function that returns void, so a failed load is only recorded here;
        // at(0) then throws if no match came out of it.
        EXPECT_TRUE(cargar(soporte::documento(json::array({f}))).ok);
        return partidos().at(0);
    }
    static json marcador(int l, int v) { return {{"goalsHomeTeam", l}, {"goalsAwayTeam", v}}; }
};

// The same match before and after a refresh, with the goals the second state must add. A null
// field means that the key is missing from that document.
struct Caso {
    const char* nombre;
    json result_antes, events_antes, penalties_antes;
    json result_ahora, events_ahora, penalties_ahora;
    std::vector<std::string> esperados;  // "L Lautaro Martínez 112'" / "V  " per goal
};

// The separators are written even when player and minute are empty, so a goal known only from the
// score reads "L" and two spaces.
std::string describir(const ReglasGoles::Gol& g) {
    return std::string(g.local ? "L" : "V") + " " + g.jugador + " " + g.minuto;
}

// A goal may show up first in the score or first in the events, so the rows cover both orders and
// the step after: once the event has counted, the score catching up from 0-0 to 0-1 adds nothing.
// A score that goes down adds nothing either.
TEST_F(GolesNuevos, CadaGolNuevoUnaVez) {
    const json g71 = {{"goal", "V-71' Roger Martínez"}};
    const json g86 = {{"goal", "V-86' Duván Zapata"}};
    // The letter is the side that gains the goal, even when the scorer plays for the other one.
    // The (OG) and (P) marks are not part of the expected player name.
    const json og = {{"goal", "L-23' Davinson Sánchez (OG)"}};
    const json pen = {{"goal", "L-57' Lionel Messi (P)"}};
    const json cambio = {{"change", "L-61' Marcos Acuña,Nicolás Tagliafico"}};
    const json tanda = {{"home", "Messi/G"}, {"away", "Falcao/G,James/F"}};
    const Caso casos[] = {
        {"un gol con su evento", marcador(0, 0), json::array(), nullptr, marcador(0, 1), json::array({g71}),
         nullptr, {"V Roger Martínez 71'"}},
        {"el marcador sube sin evento", marcador(0, 0), json::array(), nullptr, marcador(1, 0), json::array(),
         nullptr, {"L  "}},
        {"el evento antes que el marcador", marcador(0, 0), json::array(), nullptr, marcador(0, 0),
         json::array({g71}), nullptr, {"V Roger Martínez 71'"}},
        {"el marcador alcanza al evento ya contado", marcador(0, 0), json::array({g71}), nullptr, marcador(0, 1),
         json::array({g71}), nullptr, {}},
        {"dos goles de una vez", marcador(0, 0), json::array({cambio}), nullptr, marcador(0, 2),
         json::array({cambio, g71, g86}), nullptr, {"V Roger Martínez 71'", "V Duván Zapata 86'"}},
        {"un gol anulado", marcador(0, 2), json::array(), nullptr, marcador(0, 1), json::array(), nullptr, {}},
        {"un autogol cuenta para el lado que suma", marcador(0, 0), json::array(), nullptr, marcador(1, 0),
         json::array({og}), nullptr, {"L Davinson Sánchez 23'"}},
        {"un penal en juego es un gol", marcador(0, 1), json::array({g71}), nullptr, marcador(1, 1),
         json::array({g71, pen}), nullptr, {"L Lionel Messi 57'"}},
        {"los tiros de la tanda no son goles", marcador(1, 1), json::array(), json::object(), marcador(1, 1),
         json::array(), tanda, {}},
        {"nada nuevo", marcador(1, 1), json::array({pen}), nullptr, marcador(1, 1), json::array({pen}), nullptr,
         {}},
        {"el partido empieza con goles", nullptr, nullptr, nullptr, marcador(0, 1), json::array({g71}), nullptr,
         {"V Roger Martínez 71'"}},
    };
    for (const Caso& c : casos) {
        const cargarData::Partido antes = partido(c.result_antes, c.events_antes, c.penalties_antes);
        // Only the row with kicks in its second state is loaded as PENALTIES; its score stays 1-1,
        // so no goal may come out of the kicks.
        const cargarData::Partido ahora = partido(c.result_ahora, c.events_ahora, c.penalties_ahora,
                                                  c.penalties_ahora.is_null() ? "LIVE" : "PENALTIES");
        std::vector<std::string> vistos;
        for (const auto& g : ReglasGoles::golesNuevos(antes, ahora)) vistos.push_back(describir(g));
        // Compares number, order and text of the goals at once; the row's name tells which case
        // failed.
        EXPECT_EQ(vistos, c.esperados) << c.nombre;
    }
}

TEST_F(GolesNuevos, LaAlertaNombraMarcadorGoleadorYMinutoEnElIdioma) {
    const cargarData::Partido p =
        partido({{"goalsHomeTeam", 1}, {"goalsAwayTeam", 0}}, json::array({{{"goal", "L-112' Lautaro Martínez"}}}));
    // The alert takes the teams and the score from the match, and the side, scorer and minute from
    // this goal.
    ReglasGoles::Gol g{true, "Lautaro Martínez", "112'"};
    EXPECT_EQ(ReglasGoles::textoAlerta("es", p, g), "¡Gol! ARGENTINA 1 - 0 COLOMBIA · Lautaro Martínez 112'");
    EXPECT_EQ(ReglasGoles::textoAlerta("en", p, g), "Goal! ARGENTINA 1 - 0 COLOMBIA · Lautaro Martínez 112'");
    EXPECT_EQ(ReglasGoles::textoAlerta("pt", p, g), "Gol! ARGENTINA 1 - 0 COLOMBIA · Lautaro Martínez 112'");
    // Without scorer and minute the dot that separates them goes too, so the text ends at the away
    // team.
    EXPECT_EQ(ReglasGoles::textoAlerta("es", p, {true, "", ""}), "¡Gol! ARGENTINA 1 - 0 COLOMBIA");
}

}  // namespace

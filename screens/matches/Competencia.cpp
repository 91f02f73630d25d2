/*
 * Maps a competition's display text to a short key by looking for known fragments in it,
 * case-sensitively.
 */
#include "screens/matches/Competencia.h"

#include <vector>

namespace Competencia {
namespace {

struct Regla {
    std::vector<std::string_view> textos;
    std::string_view clave;
};

// Checked in order: a stage of the tournament can also name an earlier competition.
const std::vector<Regla> reglas{
    {{"Champions"}, "europa"},
    {{"MX", "Mexico"}, "mexico"},
    {{"Argentina"}, "argentina"},
    {{"España"}, "espana"},
    {{"Colombia", "Liga Águila"}, "colombia"},
    {{"Copa Mundial"}, "mundial"},
    {{"CONCACAF", "Concachampions"}, "concacaf"},
    {{"Sudamerica", "Sudamericana", "Libertadores", "Sudamericas", "Copa América"}, "conmebol"},
};

}  // namespace

// The first rule with a match wins: "Copa Mundial Argentina" gives "argentina". The result views a
// literal, so it outlives texto.
std::string_view getCompetencia(std::string_view texto) {
    for (const Regla& regla : reglas) {
        for (std::string_view t : regla.textos) {
            if (texto.find(t) != std::string_view::npos) return regla.clave;
        }
    }
    // Text with no known fragment, the empty one included.
    return "generico";
}

}  // namespace Competencia

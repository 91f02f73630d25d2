#include "screens/matches/Competencia.h"

#include <vector>

namespace Competencia {
namespace {

struct Regla {
    std::vector<std::string_view> textos;
    std::string_view clave;
    std::vector<std::string_view> palabras = {};  // found only as a whole word
};

bool esLetra(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool tienePalabra(std::string_view texto, std::string_view palabra) {
    for (auto at = texto.find(palabra); at != std::string_view::npos; at = texto.find(palabra, at + 1)) {
        const auto fin = at + palabra.size();
        if ((at == 0 || !esLetra(texto[at - 1])) && (fin == texto.size() || !esLetra(texto[fin]))) return true;
    }
    return false;
}

// Checked in order: a stage of the tournament can also name an earlier competition.
const std::vector<Regla> reglas{
    {{"Champions"}, "europa"},
    {{"MX", "Mexico"}, "mexico"},
    {{"Argentina"}, "argentina"},
    {{"España"}, "espana"},
    {{"Colombia", "Liga Águila"}, "colombia"},
    {{"Copa Mundial", "World Cup"}, "mundial"},
    // "Euro" alone names the championship ("Euro 2024", "UEFA Euro"), not "Europa League".
    {{"Eurocopa"}, "eurocopa", {"Euro", "EURO"}},
    {{"CONCACAF", "Concachampions"}, "concacaf"},
    {{"Sudamerica", "Sudamericana", "Libertadores", "Sudamericas", "Copa América"}, "conmebol"},
};

}  // namespace

std::string_view getCompetencia(std::string_view texto) {
    for (const Regla& regla : reglas) {
        for (std::string_view t : regla.textos) {
            if (texto.find(t) != std::string_view::npos) return regla.clave;
        }
        for (std::string_view p : regla.palabras)
            if (tienePalabra(texto, p)) return regla.clave;
    }
    return "generico";
}

}  // namespace Competencia

/*
 * Keeps the fixed table that tells the seven screens apart, and the small rules that turn a row's
 * place or figures into what the pages show. The screen looks a member up by module name and keeps
 * the pointer, which stays valid because the table is static. The rules hold no state, and the
 * places they take count from 1.
 */
#include "screens/competitions/ReglasCompetencias.h"

#include <array>
#include <limits>

#include "core/Escenas.h"
#include "core/Textos.h"
#include "core/traductor.h"

namespace ReglasCompetencias {
namespace {

using namespace cargarData;

// The functions are stored rather than their data, so a page reads the model when it is built. A
// null one means the member has no such list and must not be called.
constexpr std::array<Miembro, 7> kMiembros{{
    {Escenas::tabla_copa_america, Clase::copa, retornarPosicionesCopaAmerica, retornarGoleadoresCopaAmerica,
     "Clasificado como posible mejor tercero", "Copa América"},
    {Escenas::tabla_champions, Clase::copa, retornarPosicionesChampions, retornarGoleadoresChampions,
     "Clasificado para la Europa League", "Champions League"},
    {Escenas::tabla_libertadores, Clase::copa, retornarPosicionesLibertadores, retornarGoleadoresLibertadores,
     "Clasificado para la Copa Sudamericana", "Copa Libertadores"},
    // The league's own lists: the tournament's would show its groups under the league's name.
    {Escenas::tabla_colombia, Clase::liga, retornarPosicionesColombia, retornarGoleadoresColombia, "",
     "Liga Águila"},
    {Escenas::tabla_sudamericana, Clase::eliminatoria, nullptr, retornarGoleadoresSudamericana, "", "",
     Cuadro::con_goleadores},
    {Escenas::tabla_copa_colombia, Clase::eliminatoria, nullptr, nullptr, "", "", Cuadro::solo},
    {Escenas::tabla_tipo_copa, Clase::eliminatoria, nullptr, nullptr, "", "", Cuadro::con_edicion},
}};

}  // namespace

std::span<const Miembro> miembros() { return kMiembros; }

const Miembro* miembro(std::string_view modulo) {
    for (const Miembro& m : kMiembros)
        if (modulo == m.modulo) return &m;
    return nullptr;
}

Marcador marcadorCopa(std::size_t lugar) {
    if (lugar == 1 || lugar == 2) return Marcador::clasificado;
    if (lugar == 3) return Marcador::segundo;
    return Marcador::ninguno;
}

Marcador marcadorLiga(std::size_t lugar) {
    return lugar >= 1 && lugar <= 8 ? Marcador::clasificado : Marcador::ninguno;
}

Marcador marcadorCuadrangular(std::size_t lugar) { return lugar == 1 ? Marcador::clasificado : Marcador::ninguno; }

Marcador marcadorDescenso(std::size_t fila) {
    return fila == 1 || fila == 2 || fila > 24 ? Marcador::descenso : Marcador::ninguno;
}

// Expects fila from 1 to filas: of 20 rows, 1 gives 20 and 20 gives 1. The arithmetic is unsigned,
// so a fila beyond filas + 1 would wrap to a huge number.
std::size_t numeroDescenso(std::size_t fila, std::size_t filas) { return filas - fila + 1; }

double promedio(const ValorFeed& goles_favor, const ValorFeed& partidos_jugados) {
    const auto goles = goles_favor.comoNumero();
    const auto jugados = partidos_jugados.comoNumero();
    // NaN keeps an average that cannot be computed apart from a real 0; 30 goals in 20 matches
    // give 1.5.
    if (!goles || !jugados || *jugados == 0) return std::numeric_limits<double>::quiet_NaN();
    return *goles / *jugados;
}

std::string titulo(std::string_view idioma, std::string_view nombre) {
    return traductor::traducir(idioma, Textos::para(Textos::Modulo::TablaCopaAmerica).replaceChars(nombre));
}

bool nombreImagenValido(std::string_view nombre) {
    // A leading dot or either kind of slash is refused, so "../a" and "a/b" fail while "a.b"
    // passes.
    if (nombre.empty() || nombre.front() == '.') return false;
    return nombre.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace ReglasCompetencias

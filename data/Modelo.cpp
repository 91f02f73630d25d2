/*
 * Keeps the one model in memory and hands out references to its lists. Readers replace a list by
 * assigning to the reference, and screens that ask later see the new content. The lists themselves
 * stay in place for the whole run, but assigning or clearing one ends the life of its elements, so
 * references to single rows must not be kept across a load.
 */
#include "data/Modelo.h"

namespace cargarData {
namespace {

// What the optional keys of the fixtures document fill; a load replaces all of it.
struct Competencias {
    std::vector<std::vector<FilaPosicion>> posiciones_champions;
    std::vector<Goleador> goleadores_champions;
    std::vector<std::vector<FilaPosicion>> posiciones_libertadores;
    std::vector<Goleador> goleadores_libertadores;
    std::vector<Goleador> goleadores_sudamericana;
    std::vector<std::vector<FilaPosicion>> posiciones_colombia;
    std::vector<Goleador> goleadores_colombia;
    std::vector<FilaReclasificacion> reclasificacion;
    std::vector<FilaCociente> cociente;
};

struct Estado {
    std::vector<DiaPartidos> dias;
    std::vector<Partido> partidos;
    std::vector<std::vector<FilaPosicion>> posiciones;
    std::vector<Goleador> goleadores;
    std::vector<PlantillaEquipo> equipos;
    std::vector<std::vector<FilaCuadrangular>> playoffs;
    Competencias competencias;
};

// Built empty on the first call, so it is ready even for code that runs during static
// initialisation.
Estado& estado() {
    static Estado e;
    return e;
}

}  // namespace

std::pair<std::vector<DiaPartidos>&, std::vector<Partido>&> retornarPartidos() {
    return {estado().dias, estado().partidos};
}

std::vector<std::vector<FilaPosicion>>& retornarPosiciones() { return estado().posiciones; }

std::vector<Goleador>& retornarGoleadores() { return estado().goleadores; }

std::vector<PlantillaEquipo>& retornarEquipos() { return estado().equipos; }

std::vector<std::vector<FilaCuadrangular>>& retornarPlayoffs() { return estado().playoffs; }

// The same lists as retornarPosiciones and retornarGoleadores, not copies: reordering through one
// name shows through the other.
std::vector<std::vector<FilaPosicion>>& retornarPosicionesCopaAmerica() { return estado().posiciones; }
std::vector<Goleador>& retornarGoleadoresCopaAmerica() { return estado().goleadores; }
std::vector<std::vector<FilaPosicion>>& retornarPosicionesChampions() {
    return estado().competencias.posiciones_champions;
}
std::vector<Goleador>& retornarGoleadoresChampions() { return estado().competencias.goleadores_champions; }
std::vector<std::vector<FilaPosicion>>& retornarPosicionesLibertadores() {
    return estado().competencias.posiciones_libertadores;
}
std::vector<Goleador>& retornarGoleadoresLibertadores() { return estado().competencias.goleadores_libertadores; }
std::vector<Goleador>& retornarGoleadoresSudamericana() { return estado().competencias.goleadores_sudamericana; }
std::vector<std::vector<FilaPosicion>>& retornarPosicionesColombia() {
    return estado().competencias.posiciones_colombia;
}
std::vector<Goleador>& retornarGoleadoresColombia() { return estado().competencias.goleadores_colombia; }
std::vector<FilaReclasificacion>& retornarReclasificacion() { return estado().competencias.reclasificacion; }
std::vector<FilaCociente>& retornarCociente() { return estado().competencias.cociente; }

// Standings, scorers, playoffs and the other competitions' tables are kept.
void resetArrays() {
    estado().dias.clear();
    estado().partidos.clear();
    estado().equipos.clear();
}

// Assigns over the existing state instead of making another, so references to the lists stay valid
// and now see them empty.
void reiniciarModelo() { estado() = Estado{}; }

}  // namespace cargarData

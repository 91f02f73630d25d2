#include "data/Estado.h"

namespace cargarData {

namespace detalle {
Estado& estado() {
    static Estado e;
    return e;
}
}  // namespace detalle

using detalle::estado;

std::pair<std::vector<DiaPartidos>&, std::vector<Partido>&> retornarPartidos() {
    return {estado().dias, estado().partidos};
}

std::vector<std::vector<FilaPosicion>>& retornarPosiciones() { return estado().posiciones; }

std::vector<Goleador>& retornarGoleadores() { return estado().goleadores; }

std::vector<PlantillaEquipo>& retornarEquipos() { return estado().equipos; }

std::vector<ValorFeed>& retornarPlayoffs() { return estado().playoffs; }

void resetArrays() {
    estado().dias.clear();
    estado().partidos.clear();
    estado().equipos.clear();
}

void reiniciarModelo() { estado() = detalle::Estado{}; }

}  // namespace cargarData

#pragma once
// The pages of the competition screens, each built once into its page group from the model of
// that moment. For the screens' frame only.
#include <functional>
#include <string>
#include <vector>

#include "core/Tema.h"
#include "engine/core/List.h"
#include "screens/kit/Contexto.h"
#include "screens/competitions/ReglasCompetencias.h"

namespace Competencias::paginas {

struct Contexto {
    const ReglasCompetencias::Miembro* miembro = nullptr;
    kit::Contexto pantalla;  // the language and the member's copy
    std::string imagen;      // the bracket's base name
    kit::Caja caja;          // the page's
};

using AlSoltar = std::function<void(const std::string& clave)>;

// A cup's group tables, lettered from A, with markers and legend; the draw text without rows.
engine::Handle<engine::List> grupos(engine::Group& pagina, const Contexto& c, AlSoltar alSoltar);
// The bracket picture, its top `arriba` below the view's.
engine::Handle<engine::ScrollView> cuadro(engine::Group& pagina, const Contexto& c, double arriba);

struct TamanosGoleadores {
    double jugador = Tema::fila::l, equipo = Tema::fila::m, goles = Tema::marcador::l, escudo = 36, escudo_neutro = 36;
};
engine::Handle<engine::List> goleadores(engine::Group& pagina, const Contexto& c, TamanosGoleadores tamanos);

// The league's selector segments, as numbered by the screen.
inline constexpr int segmento_reclasificacion = 1;
inline constexpr int segmento_general = 2;
inline constexpr int segmento_descenso = 3;

struct Selector {
    int elegido = segmento_general;
    std::function<void(int segmento)> elegir;
    std::vector<engine::Handle<engine::Button>> botones;  // filled as the list builds them
};
// The league's first page: the selector and the chosen table under it.
engine::Handle<engine::List> liga(engine::Group& pagina, const Contexto& c, Selector& selector, AlSoltar alSoltar);
// The league's playoff groups, A and B.
engine::Handle<engine::List> cuadrangulares(engine::Group& pagina, const Contexto& c);

}  // namespace Competencias::paginas

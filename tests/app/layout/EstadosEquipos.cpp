// The states of the teams section on the edge-case tournament: the teams list, the squad-detail
// overlay of Chile (six matches; a squad without defenders, with an empty midfield and a pair of
// forwards joined by "," alone), of Brasil (an entry with two parentheses), of Catar (no
// goalkeepers: the notice) and of Atlántida (no crest, no shirt), and the standalone roster.
// They run before the side menu's state, whose close cannot reach past a menu as wide as a
// narrow screen.
#include <string>

#include "tests/app/layout/Recorrido.h"

namespace {

using apptest::Dump;
using recorrido::Contexto;

std::string abrirEquipos(const Contexto&) { return "open Equipos\nwait 600\n"; }
std::string volverAPartidos(const Contexto&) { return "open Partidos\nwait 1000\n"; }

std::string detalle(const std::string& equipo) { return "open Equipos\nwait 600\nopen DetallePlantilla " + equipo + "\nwait 1200\n"; }
std::string plantilla(const std::string& equipo, const Contexto& c) {
    return detalle(equipo) + "tap-text " + c.traducir("Plantilla") + "\nwait 600\n";
}
// The back button, which slides the overlay out and wakes the teams list, then the matches tab.
std::string cerrarDetalle(const Contexto& c) { return "tap-id volver\nwait 1000\n" + volverAPartidos(c); }

// The overlay's title names the team (BRASIL reads BRAZIL in English).
auto tituloEs(std::string titulo) {
    return [titulo](const Dump& d, const Contexto& c) -> std::string {
        const std::string buscado = c.traducir(titulo);
        for (const auto& o : d.objects)
            if (o.name == "detalleplantilla.titulo" && o.text && *o.text == buscado) return {};
        return "no squad-detail overlay of " + buscado;
    };
}

// The roster of the squad view shows this text (translated).
auto enPlantilla(std::string titulo, std::string texto) {
    return [titulo, texto](const Dump& d, const Contexto& c) -> std::string {
        if (auto e = tituloEs(titulo)(d, c); !e.empty()) return e;
        const std::string buscado = c.traducir(texto);
        for (const auto& o : d.objects)
            if (o.onScreen && o.alpha > 0 && o.text && *o.text == buscado &&
                o.path.find("detalleplantilla.plantilla") != std::string::npos)
                return {};
        return "no \"" + buscado + "\" in the squad of " + titulo;
    };
}

}  // namespace

GOLMUNDO_ESTADO_RECORRIDO(equipos, {.nombre = "teams list", .orden = 70, .entrar = abrirEquipos,
                                    .salir = volverAPartidos, .comprobar = recorrido::conTexto("Equipos")});
GOLMUNDO_ESTADO_RECORRIDO(detalle_plantilla_partidos,
                          {.nombre = "squad detail: matches", .orden = 71,
                           .entrar = [](const Contexto&) { return detalle("Chile"); },
                           .salir = cerrarDetalle, .comprobar = tituloEs("CHILE")});
GOLMUNDO_ESTADO_RECORRIDO(detalle_plantilla_chile,
                          {.nombre = "squad detail: squad with absent and empty positions", .orden = 72,
                           .entrar = [](const Contexto& c) { return plantilla("Chile", c); },
                           .salir = cerrarDetalle, .comprobar = enPlantilla("CHILE", "Delanteros")});
GOLMUNDO_ESTADO_RECORRIDO(detalle_plantilla_brasil,
                          {.nombre = "squad detail: full squad", .orden = 73,
                           .entrar = [](const Contexto& c) { return plantilla("Brasil", c); },
                           .salir = cerrarDetalle, .comprobar = enPlantilla("BRASIL", "Porteros")});
GOLMUNDO_ESTADO_RECORRIDO(detalle_plantilla_catar,
                          {.nombre = "squad detail: squad not yet available", .orden = 74,
                           .entrar = [](const Contexto& c) { return plantilla("Catar", c); },
                           .salir = cerrarDetalle,
                           .comprobar = enPlantilla("CATAR", "La lista de convocados aún no se encuentra disponible.")});
GOLMUNDO_ESTADO_RECORRIDO(detalle_plantilla_atlantida,
                          {.nombre = "squad detail: no crest and no shirt", .orden = 75,
                           .entrar = [](const Contexto& c) { return plantilla("Atlántida", c); },
                           .salir = cerrarDetalle, .comprobar = enPlantilla("ATLÁNTIDA", "Porteros")});
// The standalone roster: its heading picture with crest, name and date over the roster.
GOLMUNDO_ESTADO_RECORRIDO(plantilla_brasil,
                          {.nombre = "standalone squad", .orden = 76,
                           .entrar = [](const Contexto&) { return std::string("open Plantilla 1\nwait 1200\n"); },
                           .salir = [](const Contexto& c) { return "tap-id volver\nwait 1000\n" + volverAPartidos(c); },
                           .comprobar = recorrido::conTexto("Jugadores")});
GOLMUNDO_ESTADO_RECORRIDO(plantilla_catar,
                          {.nombre = "standalone squad not yet available", .orden = 77,
                           .entrar = [](const Contexto&) { return std::string("open Plantilla 2\nwait 1200\n"); },
                           .salir = [](const Contexto& c) { return "tap-id volver\nwait 1000\n" + volverAPartidos(c); },
                           .comprobar = recorrido::conTexto("La lista de convocados aún no se encuentra disponible.")});

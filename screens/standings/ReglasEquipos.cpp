/*
 * Decides the texts of the teams scene and of the squad detail, and finds a team's matches and its
 * squad. The functions keep no state: each works from its arguments, the text helpers and the
 * translator. Matches are compared through mismoEquipo, which ignores A to Z case, whereas
 * buscarPlantilla wants the exact spelling, so a name that finds matches may still find no squad.
 */
#include "screens/standings/ReglasEquipos.h"

#include "core/Textos.h"
#include "core/traductor.h"

namespace ReglasEquipos {
namespace {

const Textos::Copia& equipos() { return Textos::para(Textos::Modulo::Equipos); }
const Textos::Copia& detalle() { return Textos::para(Textos::Modulo::DetallePlantilla); }

}  // namespace

std::string nombreEquipo(std::string_view idioma, std::string_view equipo) {
    // The capitals are the text handed to the translator, so they must be made before it;
    // titleCase works on the translated result.
    const std::string capitales = Textos::mayusculasUnicode(equipos().replaceChars(equipo));
    return equipos().titleCase(traductor::traducir(idioma, capitales));
}

bool mismoEquipo(std::string_view a, std::string_view b) {
    return Textos::minusculasAscii(a) == Textos::minusculasAscii(b);
}

std::vector<PartidosEquipo::PartidoEquipo> partidosDe(std::string_view equipo, std::span<const cargarData::Partido> partidos) {
    std::vector<PartidosEquipo::PartidoEquipo> r;
    for (const cargarData::Partido& p : partidos)
        if (mismoEquipo(p.eq_local, equipo) || mismoEquipo(p.eq_visitante, equipo))
            r.push_back(PartidosEquipo::partidoEquipo(p));
    return r;
}

// The pointer refers into the caller's list and is valid only as long as that list is unchanged.
const cargarData::PlantillaEquipo* buscarPlantilla(std::string_view equipo,
                                                   std::span<const cargarData::PlantillaEquipo> lista) {
    const cargarData::PlantillaEquipo* r = nullptr;
    for (const cargarData::PlantillaEquipo& p : lista)
        if (p.equipo == equipo) r = &p;
    return r;
}

std::string tituloDetalle(std::string_view idioma, std::string_view equipo) {
    return traductor::traducir(idioma, detalle().replaceChars(Textos::mayusculasAscii(equipo)));
}

std::string nombreLado(std::string_view idioma, std::string_view equipo) {
    return traductor::traducir(idioma, detalle().replaceChars(equipo));
}

// The two states are compared exactly, capitals included; anything else shows the kick-off. The
// notice gets the smaller size, 21 against 26.
TextoCentro centroPartido(std::string_view idioma, const PartidosEquipo::PartidoEquipo& partido) {
    if (partido.estado == "TBD") return {traductor::traducir(idioma, "Horario a definir"), 21};
    if (partido.estado == "FINISHED") return {partido.resultado, 26};
    return {partido.hora, 26};
}

std::string textoConvocatoria(std::string_view idioma, std::string_view fecha) {
    return traductor::traducir(idioma, "Última convocatoria: ") + traductor::traducirMeses(idioma, fecha);
}

}  // namespace ReglasEquipos

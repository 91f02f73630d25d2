/*
 * Turns the squads document into the model's list of squads. Elements that are not objects are
 * dropped and counted during decoding, and each one left hands its texts over to a record in a
 * local list. That list replaces the model's only after the last element is read, so a body that
 * cannot be decoded leaves the old squads in place.
 */
#include "data/Lectores.h"
#include "data/LectorDocumento.h"
#include "data/Modelo.h"
#include "engine/core/Log.h"

namespace cargarData {
namespace {

using detalle::tomarTexto;

// A key that is missing, null or anything but a text counts as absent.
bool hayTexto(const nlohmann::json& objeto, const char* clave) {
    const auto it = objeto.find(clave);
    return it != objeto.end() && it->is_string();
}

}  // namespace

ResultadoCarga cargarPlantillas(std::string_view cuerpo) {
    ResultadoCarga r;
    detalle::Omitidos omitidos;
    const detalle::Filtro filtro = [](const nlohmann::json& s) -> const char* {
        return s.is_object() ? nullptr : "plantilla, no es un objeto";
    };
    auto doc = detalle::decodificar(cuerpo, "squads", r.linea_log, filtro, &omitidos);
    if (!doc) return r;

    std::vector<PlantillaEquipo> equipos;
    nlohmann::json& squads = (*doc)["squads"];
    for (std::size_t i = 0; i < squads.size(); ++i) {
        nlohmann::json& s = squads[i];
        if (!s.is_object()) {
            omitidos.contar("plantilla, no es un objeto");
            continue;
        }
        PlantillaEquipo e;
        // These flags must be set before the texts are taken below, and they keep a difference the
        // texts lose: "porteros": "" gives true and "", while null gives false and "".
        e.hay_porteros = hayTexto(s, "porteros");
        e.hay_defensas = hayTexto(s, "defensores");
        e.hay_centrocampistas = hayTexto(s, "centrocampistas");
        e.hay_delanteros = hayTexto(s, "delanteros");
        e.equipo = tomarTexto(s, "team");
        e.fecha = tomarTexto(s, "date");
        e.porteros = tomarTexto(s, "porteros");
        e.defensas = tomarTexto(s, "defensores");
        e.centrocampistas = tomarTexto(s, "centrocampistas");
        e.delanteros = tomarTexto(s, "delanteros");
        equipos.push_back(std::move(e));
    }
    omitidos.registrar("Documento de plantillas");
    retornarEquipos() = std::move(equipos);
    r.ok = true;
    return r;
}

}  // namespace cargarData

/*
 * Turns the squads document into the model's team list, which is built apart so that a body that
 * fails to decode leaves the earlier list in place.
 */
#include "data/Documento.h"
#include "data/Estado.h"
#include "engine/core/Log.h"

namespace cargarData {
using detalle::tomarTexto;

ResultadoCarga cargarPlantillas(std::string_view cuerpo) {
    ResultadoCarga r;
    auto doc = detalle::decodificar(cuerpo, "squads", r.linea_log);
    if (!doc) return r;

    std::vector<PlantillaEquipo> equipos;
    nlohmann::json& squads = (*doc)["squads"];
    for (std::size_t i = 0; i < squads.size(); ++i) {
        nlohmann::json& s = squads[i];
        if (!s.is_object()) {
            engine::log("Plantilla " + std::to_string(i + 1) + " omitida: no es un objeto");
            continue;
        }
        equipos.push_back({tomarTexto(s, "team"), tomarTexto(s, "date"), tomarTexto(s, "porteros"),
                           tomarTexto(s, "defensores"), tomarTexto(s, "centrocampistas"),
                           tomarTexto(s, "delanteros")});
    }
    // Entries that were not objects have been skipped by now, so a squads array without one usable
    // entry still replaces the list, with an empty one, and reports ok.
    detalle::estado().equipos = std::move(equipos);
    r.ok = true;
    return r;
}

}  // namespace cargarData

#pragma once
// The last fixtures and squads documents that parsed, kept in the documents folder, so that a
// start without network can still show the tournament as it last was.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Lectores.h"

namespace Guardados {

enum class Documento { partidos, plantillas };

// The file's name in the documents folder.
const char* archivo(Documento documento);

// Keeps cuerpo as the stored copy, with the moment it was downloaded. Written beside the old
// copy and renamed over it, so a crash never leaves half a file; false (with a log line) when
// the folder refuses it, and the old copy stays.
bool guardar(Documento documento, std::string_view cuerpo, std::int64_t descargado_utc);

struct Copia {
    std::string cuerpo;
    std::int64_t descargado_utc = 0;
};
// The stored copy; none when there is none. A file that is not one of ours is discarded.
std::optional<Copia> leer(Documento documento);

// Removes the stored copy with one log line naming the reason.
void descartar(Documento documento, std::string_view motivo);

struct TorneoGuardado {
    std::int64_t descargado_utc = 0;  // of the fixtures
    std::vector<cargarData::Recordatorio> recordatorios;
};
// Builds the model from the stored copies: the fixtures are needed, the squads are taken when
// they parse. A copy that no longer parses is discarded. None when no fixtures could be used.
std::optional<TorneoGuardado> cargarTorneo(const cargarData::OpcionesCarga& opciones);

}  // namespace Guardados

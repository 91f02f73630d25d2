#pragma once
// The readers of the feed documents: each builds its part of the model from a document's body.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/HoraLocal.h"
#include "engine/services/Notifications.h"

namespace cargarData {

// A match-start reminder as the notification service takes it.
using Recordatorio = engine::notifications::Scheduled;

struct OpcionesCarga {
    std::string idioma;          // read when the load started
    bool recordatorios = true;   // the reminder setting is 1
    std::int64_t ahora_utc = 0;  // now, Unix seconds
    FuenteDesfase desfase;       // empty: the system's time-zone rules
};

struct ResultadoCarga {
    bool ok = false;
    std::string linea_log;  // when not ok: the line already written to the log
};

struct ResultadoPartidos : ResultadoCarga {
    // For the whole load: cancel all, then schedule these. Empty when not ok.
    std::vector<Recordatorio> recordatorios;
};

// The fixtures document: matches, days and stages, standings, scorers and the reminders to schedule.
// A body that cannot serve (absent, "null", not JSON, no fixtures array) leaves the model as it was.
ResultadoPartidos cargarPartidos(std::string_view cuerpo, const OpcionesCarga& opciones);

// The squads document, under the same rule.
ResultadoCarga cargarPlantillas(std::string_view cuerpo);

// The texts the fixtures reader builds from the dictionary (each day's heading, each match's date)
// again in opciones.idioma, when the model on show was built in another: a language chosen while a
// load ran, or before a reload that failed. Then also the reminders of its coming matches in that
// language, as a load gives them, for the caller to schedule instead of the ones it has; none when
// the model already speaks it.
std::optional<std::vector<Recordatorio>> traducirModelo(const OpcionesCarga& opciones);

}  // namespace cargarData

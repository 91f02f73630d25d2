/*
 * Keeps downloaded documents on disk and rebuilds the tournament from them. Each file is a header
 * line followed by the body exactly as received; guardar writes that form and leer accepts nothing
 * else. cargarTorneo feeds the stored bodies to the same parsing functions that report ok or a
 * reason, and a copy they reject is removed so that it is not tried again at the next start.
 */
#include "data/Guardados.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "data/Modelo.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"

namespace Guardados {
namespace {

// The first line of a stored file: this mark and the download's Unix time; the document follows.
constexpr std::string_view marca = "golmundo-guardado ";

// An empty path means there is nowhere to store: guardar then returns false and leer returns
// nothing, both without a log line.
std::filesystem::path ruta(Documento documento) {
    return engine::resolveImagePath(archivo(documento), engine::Source::documents);
}

}  // namespace

const char* archivo(Documento documento) {
    return documento == Documento::partidos ? "partidos_guardados.json" : "plantillas_guardadas.json";
}

bool guardar(Documento documento, std::string_view cuerpo, std::int64_t descargado_utc) {
    const std::filesystem::path final = ruta(documento);
    if (final.empty()) return false;
    std::filesystem::path temporal = final;
    // The temporary file sits in the same folder as the final one, so the rename does not have to
    // cross file systems.
    temporal += ".tmp";
    std::error_code ec;
    {
        // Binary mode keeps line ends as they came. The inner block ends the stream's life before
        // the rename.
        std::ofstream f(temporal, std::ios::binary | std::ios::trunc);
        f << marca << descargado_utc << '\n';
        f.write(cuerpo.data(), static_cast<std::streamsize>(cuerpo.size()));
        // Closing flushes what is still buffered, so a full disk may only show up now; the stream
        // is tested after this for that reason.
        f.close();
        if (!f) {
            std::filesystem::remove(temporal, ec);
            engine::log(std::string("No se pudo guardar ") + archivo(documento));
            return false;
        }
    }
    std::filesystem::rename(temporal, final, ec);
    if (ec) {
        // This call overwrites ec, which is no longer needed: the failure has already been
        // decided.
        std::filesystem::remove(temporal, ec);
        engine::log(std::string("No se pudo guardar ") + archivo(documento));
        return false;
    }
    return true;
}

std::optional<Copia> leer(Documento documento) {
    const std::filesystem::path r = ruta(documento);
    std::error_code ec;
    // A missing file is the normal first-start case and ends quietly, unlike a file with a bad
    // header, which is discarded with a reason.
    if (r.empty() || !std::filesystem::is_regular_file(r, ec)) return std::nullopt;
    std::ifstream f(r, std::ios::binary);
    std::string cabeza;
    if (!f || !std::getline(f, cabeza) || !cabeza.starts_with(marca)) {
        descartar(documento, "sin su primera línea");
        return std::nullopt;
    }
    Copia c;
    const std::string_view numero = std::string_view(cabeza).substr(marca.size());
    const auto [fin, error] = std::from_chars(numero.data(), numero.data() + numero.size(), c.descargado_utc);
    // The number must fill the rest of the line: "1700000000" passes, "1700000000x" does not.
    if (error != std::errc{} || fin != numero.data() + numero.size()) {
        descartar(documento, "sin la hora de su descarga");
        return std::nullopt;
    }
    // getline has already consumed the header's line end, so what remains in the stream is the
    // body, including any line breaks of its own.
    std::ostringstream resto;
    resto << f.rdbuf();
    c.cuerpo = std::move(resto).str();
    return c;
}

void descartar(Documento documento, std::string_view motivo) {
    std::error_code ec;
    std::filesystem::remove(ruta(documento), ec);
    // The line is written whether or not the removal succeeded.
    engine::log(std::string("Documento guardado descartado: ") + archivo(documento) + ": " + std::string(motivo));
}

std::optional<TorneoGuardado> cargarTorneo(const cargarData::OpcionesCarga& opciones) {
    std::optional<Copia> partidos = leer(Documento::partidos);
    if (!partidos) return std::nullopt;
    // The fixtures come first, and without them the squads are not even read.
    cargarData::ResultadoPartidos r = cargarData::cargarPartidos(partidos->cuerpo, opciones);
    if (!r.ok) {
        descartar(Documento::partidos, r.linea_log);
        return std::nullopt;
    }
    if (std::optional<Copia> plantillas = leer(Documento::plantillas)) {
        const cargarData::ResultadoCarga rp = cargarData::cargarPlantillas(plantillas->cuerpo);
        // Unusable squads cost only their own file; the fixtures already loaded still count as a
        // stored tournament.
        if (!rp.ok) descartar(Documento::plantillas, rp.linea_log);
    }
    engine::log("Torneo guardado cargado: " + std::to_string(cargarData::retornarPartidos().second.size()) +
                " partidos");
    return TorneoGuardado{partidos->descargado_utc, std::move(r.recordatorios)};
}

}  // namespace Guardados

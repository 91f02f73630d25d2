// Any body through the fixtures and squads steps, then the model is walked and its invariants
// checked: a body may be refused or thinned out, never crash or leave a model the screens trip on.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <string_view>

#include "data/Lectores.h"
#include "data/Modelo.h"
#include "engine/core/Log.h"

namespace {

// A trap rather than assert(), so the check also holds in builds with NDEBUG and the fuzzer
// records the input as a crash.
void exigir(bool condicion) {
    if (!condicion) __builtin_trap();
}

bool preparar() {
    engine::setLogSink([](std::string_view) {});
    // A half-hour zone with summer time exercises the offset at every match date.
    setenv("TZ", "America/St_Johns", 1);
    // Makes the C library take up the TZ value just set.
    tzset();
    return true;
}

// Reads the value in each of its forms. The sizes are returned and added up so the optimizer can't
// drop the reads; texto() may be empty, hence value_or.
std::size_t tocar(const cargarData::ValorFeed& v) {
    return v.comoTexto().size() + v.texto().value_or("").size() + (v.numero() ? 1 : 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
    // A function-local static, so the setup runs once, before the first input is loaded.
    static const bool listo = preparar();
    (void)listo;
    const std::string_view cuerpo(reinterpret_cast<const char*>(datos), tam);

    cargarData::OpcionesCarga op;
    op.idioma = "pt";
    // A fixed present, so a saved input replays the same way on another day.
    op.ahora_utc = 1465000000;
    const auto r = cargarData::cargarPartidos(cuerpo, op);
    // A refused body must leave a log line that says so.
    exigir(r.ok || !r.linea_log.empty());

    auto [dias, partidos] = cargarData::retornarPartidos();
    exigir(r.recordatorios.size() <= partidos.size());
    // Strictly increasing, so no date appears on two days.
    for (std::size_t i = 1; i < dias.size(); ++i) exigir(dias[i - 1].fecha < dias[i].fecha);
    std::set<std::pair<std::string, std::string>> fases;
    for (const auto& d : dias) {
        exigir(!d.fase.empty());
        for (const auto& f : d.fase) {
            exigir(f.fecha == d.fecha);
            // The insertion fails on a repeated pair, so a phase is listed once per date.
            exigir(fases.emplace(f.fecha, f.stage).second);
        }
    }
    std::size_t suma = 0;
    for (std::size_t i = 0; i < partidos.size(); ++i) {
        const auto& p = partidos[i];
        exigir(p.fecha.size() == 10 && p.hora.size() == 8);
        // Each match must belong to a phase listed for its own date, or it would have no heading
        // to stand under.
        exigir(fases.count({p.fecha, p.fase}) == 1);
        exigir(p.fase.find("Copa América") != std::string::npos);
        // Equal dates are allowed here, unlike for the days, since several matches can share one.
        if (i > 0) exigir(partidos[i - 1].fecha <= p.fecha);
        for (const auto* v :
             {&p.resul_local, &p.resul_visit, &p.estadio, &p.mensaje, &p.siguiente_ronda, &p.eventos,
              &p.posesion, &p.formacion_local, &p.formacion_visitante, &p.tv, &p.penalties})
            suma += tocar(*v);
    }
    for (const auto& grupo : cargarData::retornarPosiciones()) {
        for (const auto& f : grupo) {
            exigir(f.posicion >= 1);
            suma += tocar(f.goles_favor) + tocar(f.puntos) + tocar(f.diferencia_gol) + f.equipos.size();
        }
    }
    const auto& goleadores = cargarData::retornarGoleadores();
    for (std::size_t i = 1; i < goleadores.size(); ++i)
        exigir(goleadores[i - 1].cantidad_goles >= goleadores[i].cantidad_goles);

    // The same bytes go to the squads loader, on top of whatever model the fixtures step left.
    cargarData::cargarPlantillas(cuerpo);
    for (const auto& e : cargarData::retornarEquipos()) suma += e.porteros.size();

    // The model outlives the call, so it is emptied to keep each result dependent on one input
    // alone.
    cargarData::reiniciarModelo();
    return suma == SIZE_MAX ? 1 : 0;
}

// Reading the fixtures document: matches, days and stages, standings, scorers, reminders.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <unordered_map>

#include "core/Configuracion.h"
#include "core/Textos.h"
#include "core/traductor.h"
#include "data/HoraLocal.h"
#include "data/Lectores.h"
#include "data/LectorDocumento.h"
#include "data/Modelo.h"
#include "data/NodoFeed.h"
#include "engine/core/Log.h"

namespace cargarData {
namespace {

using nlohmann::json;

using detalle::tomar;
using detalle::tomarTexto;
using Textos::mayusculasAscii;

// At least two digits: 4 gives "04", and a longer number prints whole. The 16-byte buffer has room
// for any 32-bit int with its sign and terminator.
std::string dosDigitos(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

std::string cuatroDigitos(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

// The names repeat across a load; translate each once.
class Nombres {
  public:
    // Only a view of the language is kept, so the string passed in must outlive this object. Both
    // users pass op.idioma, which lasts for the whole call.
    explicit Nombres(std::string_view idioma) : idioma_(idioma) {}
    const std::string& dia(int dia_semana) { return buscar(dias_, dia_semana, nombreDiaSemana(dia_semana)); }
    // Months count from 1 and slots from 0: June, 6, is cached in slot 5, while nombreMes still
    // gets 6. Weekdays already start at 0 and need no shift.
    const std::string& mes(int mes) { return buscar(meses_, mes - 1, nombreMes(mes)); }

  private:
    template <std::size_t N>
    const std::string& buscar(std::array<std::optional<std::string>, N>& cache, int i,
                              std::string_view clave) {
        // The remainder keeps the slot inside the array for whatever index comes in, a negative
        // one included, since the cast makes it a large unsigned number first.
        auto& c = cache[static_cast<std::size_t>(i) % N];
        if (!c) c = traductor::traducir(idioma_, clave);
        return *c;
    }
    std::string_view idioma_;
    std::array<std::optional<std::string>, 7> dias_;
    std::array<std::optional<std::string>, 12> meses_;
};

// A load and a later translation both build the heading here, so a day reads the same whichever of
// them wrote it.
std::string encabezadoDia(Nombres& nombres, const MomentoLocal& local) {
    return nombres.dia(local.dia_semana) + " " + dosDigitos(local.dia) + ", " + nombres.mes(local.mes) + " " +
           cuatroDigitos(local.anio);
}

std::string fechaDetalles(Nombres& nombres, const MomentoLocal& local) {
    return " " + dosDigitos(local.dia) + " " + nombres.mes(local.mes) + " " + cuatroDigitos(local.anio);
}

// The calendar fields of a model date (YYYY-MM-DD); none when it is not one.
std::optional<MomentoLocal> diaDe(const std::string& fecha) {
    int anio = 0, mes = 0, dia = 0;
    // sscanf ignores whatever follows the last field, so the length check is what refuses a longer
    // text. "2019-06-20" gives 2019, 6 and 20.
    if (fecha.size() != 10 || std::sscanf(fecha.c_str(), "%4d-%2d-%2d", &anio, &mes, &dia) != 3) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{anio}, std::chrono::month{static_cast<unsigned>(mes)},
                                          std::chrono::day{static_cast<unsigned>(dia)}};
    // Three well-formed numbers can still name no real day: 2019-02-30 stops here, before the
    // weekday is worked out from it.
    if (!ymd.ok()) return std::nullopt;
    MomentoLocal m;
    m.anio = anio;
    m.mes = mes;
    m.dia = dia;
    // c_encoding counts from Sunday as 0, so 2019-06-20, a Thursday, gives 4.
    m.dia_semana = static_cast<int>(std::chrono::weekday{std::chrono::sys_days{ymd}}.c_encoding());
    return m;
}

// One minute before kick-off, for a match still to come, while the setting is on.
std::optional<Recordatorio> recordatorioDe(const Partido& p, const OpcionesCarga& op, const std::string& aviso) {
    if (!op.recordatorios || p.estado == "POSTPONED" || p.estado == "FINISHED" || op.ahora_utc > p.inicio_utc)
        return std::nullopt;
    return Recordatorio{p.inicio_utc - 60, aviso + "\n" + p.eq_local + " VS. " + p.eq_visitante, 1};
}

// The language the texts of the model on show were built in.
std::string& idiomaModelo() {
    // Empty until a load succeeds. cargarPartidos sets it only once the document has been decoded
    // and its lists built, so after a failed load it still names the language of the texts on
    // show, which is what traducirModelo compares against.
    static std::string idioma;
    return idioma;
}

// One fixture as the model's record, in local time; the reason when it cannot enter the model.
// dia_largo is the heading of its day ("Jueves 20, Junio 2019").
const char* leerPartido(json& f, const std::string& torneo, const OpcionesCarga& op, Nombres& nombres, Partido& p,
                        std::string& dia_largo) {
    // Every refusal comes before the first field is taken, so p and dia_largo are untouched
    // whenever a reason is returned. The checks on the object and its stage repeat those of the
    // filter in cargarPartidos; the date is checked only here.
    if (!f.is_object()) return "no es un objeto";
    const auto stage = f.find("stage");
    if (stage == f.end() || !stage->is_string()) return "stage no es un texto";
    if (stage->get_ref<const std::string&>().find(torneo) == std::string::npos) return "de otra competición";
    const auto date = f.find("date");
    const auto inicio =
        date != f.end() && date->is_string() ? leerFechaFeed(date->get_ref<const std::string&>()) : std::nullopt;
    if (!inicio) return "date inválida";

    const MomentoLocal local = aHoraLocal(*inicio, op.desfase);

    p.eq_local = mayusculasAscii(tomarTexto(f, "homeTeamName"));
    p.eq_visitante = mayusculasAscii(tomarTexto(f, "awayTeamName"));
    // Without a result object both scores keep their default value, and the match is still
    // accepted.
    if (const auto res = f.find("result"); res != f.end() && res->is_object()) {
        p.resul_local = tomar(*res, "goalsHomeTeam");
        p.resul_visit = tomar(*res, "goalsAwayTeam");
    }
    p.fecha = local.fecha;
    p.hora = local.hora;
    p.estado = tomarTexto(f, "status");
    p.estadio = tomar(f, "stadium");
    p.mensaje = tomar(f, "message");
    p.siguiente_ronda = tomar(f, "nextRound");
    p.eventos = tomar(f, "events");
    // The iterator found at the top is used one last time: the text is moved out of the document,
    // so stage must not be read after this.
    p.fase = detalle::textoDe(std::move(*stage));
    p.fecha_detalles = fechaDetalles(nombres, local);
    p.posesion = tomar(f, "posession");
    p.formacion_local = tomar(f, "localSquad");
    p.formacion_visitante = tomar(f, "visitorSquad");
    p.tv = tomar(f, "tv");
    p.penalties = tomar(f, "penalties");
    p.inicio_utc = *inicio;
    dia_largo = encabezadoDia(nombres, local);
    return nullptr;
}

// The match's day (new days in the order they come) and its stage in that day.
void anotarDia(const Partido& p, const std::string& dia_largo, std::vector<DiaPartidos>& dias,
               std::unordered_map<std::string, std::size_t>& dia_de_fecha) {
    // The map holds each date's index in dias. A new date gets the current size, which is just
    // where push_back puts it: dates 20, 21, 20 give 0, 1, 0. These indexes hold only while dias
    // is not reordered, so sorting has to wait until the last match is noted.
    auto [pos_dia, nuevo_dia] = dia_de_fecha.try_emplace(p.fecha, dias.size());
    if (nuevo_dia) dias.push_back({p.fecha, dia_largo, p.hora, {}});
    auto& fases = dias[pos_dia->second].fase;
    // A stage is entered once for each day, with the hour of the first match that brought it; the
    // same stage on another date gets its own entry there.
    if (std::none_of(fases.begin(), fases.end(), [&](const FaseDia& fd) { return fd.stage == p.fase; })) {
        fases.push_back({p.fase, p.fecha, p.hora, {}, {}});
    }
}

}  // namespace

std::optional<std::vector<Recordatorio>> traducirModelo(const OpcionesCarga& op) {
    if (op.idioma.empty() || op.idioma == idiomaModelo()) return std::nullopt;
    Nombres nombres(op.idioma);
    const std::string aviso = traductor::traducir(op.idioma, "El partido va a comenzar!");
    std::vector<Recordatorio> recordatorios;
    // The pair holds references, so these names stand for the model's own lists and the loops
    // below rewrite the texts in place.
    auto [dias, partidos] = retornarPartidos();
    for (DiaPartidos& d : dias)
        if (const auto local = diaDe(d.fecha)) d.fecha_formato = encabezadoDia(nombres, *local);
    // The day comes from the stored local date, not from the instant, so op.desfase plays no part
    // and a match cannot change day here.
    for (Partido& p : partidos) {
        if (const auto local = diaDe(p.fecha)) p.fecha_detalles = fechaDetalles(nombres, *local);
        if (auto r = recordatorioDe(p, op, aviso)) recordatorios.push_back(std::move(*r));
    }
    idiomaModelo() = op.idioma;
    return recordatorios;
}

ResultadoPartidos cargarPartidos(std::string_view cuerpo, const OpcionesCarga& op) {
    ResultadoPartidos r;
    detalle::Omitidos omitidos;
    const std::string torneo = Configuracion::torneo();
    // Fixtures that can never enter the model are dropped while the document is read.
    const detalle::Filtro filtro = [&torneo](const json& f) -> const char* {
        if (!f.is_object()) return "partido, no es un objeto";
        const auto stage = f.find("stage");
        if (stage == f.end() || !stage->is_string()) return "partido, stage no es un texto";
        if (stage->get_ref<const std::string&>().find(torneo) == std::string::npos)
            return "partido, de otra competición";
        return nullptr;
    };
    auto doc = detalle::decodificar(cuerpo, "fixtures", r.linea_log, filtro, &omitidos);
    if (!doc) return r;

    std::vector<DiaPartidos> dias;
    std::vector<Partido> partidos;
    std::unordered_map<std::string, std::size_t> dia_de_fecha;
    Nombres nombres(op.idioma);
    const std::string aviso = traductor::traducir(op.idioma, "El partido va a comenzar!");

    json& fixtures = (*doc)["fixtures"];
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
        Partido p;
        std::string dia_largo;
        // The prefix makes these reasons read exactly like the filter's, so both stages of reading
        // count under the same text.
        if (const char* motivo = leerPartido(fixtures[i], torneo, op, nombres, p, dia_largo)) {
            omitidos.contar(std::string("partido, ") + motivo);
            continue;
        }
        // The day and the reminder both read p, so they must come before it is moved into the
        // list.
        anotarDia(p, dia_largo, dias, dia_de_fecha);
        if (auto recordatorio = recordatorioDe(p, op, aviso)) r.recordatorios.push_back(std::move(*recordatorio));
        partidos.push_back(std::move(p));
    }

    // Within a date by the instant, so that an hour repeated by a clock change still sorts in time.
    std::stable_sort(partidos.begin(), partidos.end(), [](const Partido& a, const Partido& b) {
        // Dates are YYYY-MM-DD, so text order is calendar order. The sort is stable: matches
        // starting at the same instant keep the feed's order.
        if (a.fecha != b.fecha) return a.fecha < b.fecha;
        return a.inicio_utc < b.inicio_utc;
    });
    // Each date appears once, so there are no ties to keep in order. From here on the indexes in
    // dia_de_fecha no longer apply.
    std::sort(dias.begin(), dias.end(),
              [](const DiaPartidos& a, const DiaPartidos& b) { return a.fecha < b.fecha; });

    // The key is tested first because operator[] on a missing key would add a null to the
    // document. An absent key thus arrives as a null pointer, and a key holding null as a value
    // that is not a list.
    auto posiciones = detalle::construirPosiciones(
        doc->contains("standingsCopaAmerica") ? &(*doc)["standingsCopaAmerica"] : nullptr, omitidos);
    auto goleadores = detalle::construirGoleadores(
        doc->contains("topScorersCopaAmerica") ? &(*doc)["topScorersCopaAmerica"] : nullptr, omitidos);
    omitidos.registrar("Documento de partidos");

    // Everything above was built in local lists; the model changes only from here on. Standings
    // and scorers are replaced even when empty, so a document without those keys clears the
    // previous ones.
    idiomaModelo() = op.idioma;
    auto [dias_modelo, partidos_modelo] = retornarPartidos();
    dias_modelo = std::move(dias);
    partidos_modelo = std::move(partidos);
    retornarPosiciones() = std::move(posiciones);
    retornarGoleadores() = std::move(goleadores);
    detalle::cargarCompetencias(*doc);
    r.ok = true;
    return r;
}

}  // namespace cargarData

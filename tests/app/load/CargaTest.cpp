// The download chain seen from outside: the app run headless against the demo feed server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "tests/app/load/FeedDePrueba.h"
#include "tests/support/ZonaHoraria.h"

using namespace pruebaapp;
using apptest::AppRunner;
using apptest::Dump;
using apptest::RunResult;

namespace {

// Runs the app as a separate process against a local feed and judges it by what the run leaves
// behind: log lines, screen dumps, scheduled reminders, the database flag and the files in its
// documents directory. A test starts a Feed, gives its address to prepararApp, runs a script of
// waits, taps and dumps, and then reads the results. The feed has to outlive the run that asks it.
// Drawn lists are checked by compararLista against what listaEsperada works out from the same
// fixtures with the C library. This script serves the tests that need no taps.
const char* const kScriptCarga =
    "wait-idle 30000\n"
    "dump $DIR/lista.json\n"
    "notifications $DIR/avisos.json\n"
    "quit\n";

// The app's clock and zone are fixed here, so day headings and pending reminders do not depend on
// the machine. Tests that add options after a bare "--" do so after this call, which keeps the
// flags set here in front of it. The 90 seconds bound the whole run, and a test may set its own
// limit afterwards.
void prepararApp(AppRunner& app, const std::string& url, const std::string& tz = "UTC",
                 const std::string& ahora = kAntes) {
    app.flag("--feed", url).flag("--now", ahora).flag("--locale", "es-CO").env("TZ", tz).timeoutSeconds(90);
}

std::string documentos(const AppRunner& app) { return app.path("documents"); }

// Reads the load flag straight from the app's database once the run is over. A missing row gives
// nullopt, which equals neither 0 nor 1, so a comparison with either number also fails when the
// row was never written.
std::optional<int> bandera(const AppRunner& app) {
    BaseDatos db(documentos(app) + "/db.sqlite");
    auto v = db.valor("SELECT ESTADO FROM PARAMETROS WHERE idPARAM = 1");
    if (!v) return std::nullopt;
    return std::stoi(*v);
}

bool haySpinner(const Dump& d) {
    for (const auto& o : d.objects)
        if (o.path.find("/spin") != std::string::npos) return true;
    return false;
}

// The pointer leads into the dump's own objects, so the dump must be a named variable that
// outlives it; calling this on a temporary would leave it dangling. With repeated ids the first
// object in dump order wins, and an absent id gives nullptr, which callers assert on before
// reading touchable or a position.
const apptest::DumpObject* boton(const Dump& d, const std::string& id) {
    for (const auto& o : d.objects)
        if (o.id == id) return &o;
    return nullptr;
}

// TZ for the oracle's own use of the C library, restored afterwards.
using apptest::Zona;

// How the list must read in Spanish in a zone: local dates and times with the offset the zone's
// rules give at each kick-off.
struct DiaEsperado {
    // The date is kept as YYYY-MM-DD and, while empty, marks a day that has just been created; the
    // title is the heading as it is drawn.
    std::string fecha, titulo;
    std::vector<std::string> fases;
    std::vector<std::pair<std::int64_t, std::string>> horas;  // kick-off, "HH:MM"
};

// Groups the tournament's fixtures by local calendar day, independently of the app. In
// Europe/Moscow a kick-off at 22:00 UTC on 15 June 2019 becomes 01:00 on the 16th: the key is
// 2019-06-16, tm_wday 0 gives DOMINGO and tm_mon 5 gives JUNIO, so the heading reads "- DOMINGO
// 16, JUNIO 2019 -" and the hour "01:00".
std::vector<DiaEsperado> listaEsperada(const json& doc, const std::string& tz) {
    static const char* const dias[] = {"DOMINGO", "LUNES",   "MARTES", "MIÉRCOLES",
                                       "JUEVES",  "VIERNES", "SÁBADO"};
    static const char* const meses[] = {"ENERO",      "FEBRERO", "MARZO",     "ABRIL",
                                        "MAYO",       "JUNIO",   "JULIO",     "AGOSTO",
                                        "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    // Must stay in scope for the whole loop, because localtime_r below converts by the zone in
    // force in this process. The app gets the same zone through its own environment.
    Zona zona(tz);
    // Keys of the form YYYY-MM-DD sort as text in calendar order, so walking the map gives the
    // days from first to last whatever the order of the document.
    std::map<std::string, DiaEsperado> porFecha;
    for (const auto& f : doc["fixtures"]) {
        const std::string stage = f["stage"];
        if (stage.find("Copa América") == std::string::npos) continue;
        const std::time_t t = segundosUtc(f["date"]);
        std::tm tm{};
        localtime_r(&t, &tm);
        char fecha[16], dia[8], anio[8], hora[8];
        std::strftime(fecha, sizeof fecha, "%Y-%m-%d", &tm);
        std::strftime(dia, sizeof dia, "%d", &tm);
        std::strftime(anio, sizeof anio, "%Y", &tm);
        std::strftime(hora, sizeof hora, "%H:%M", &tm);
        // The lookup creates an empty day the first time a date appears; the heading is then
        // filled in once and later matches of that day only add their stage and hour.
        DiaEsperado& d = porFecha[fecha];
        if (d.fecha.empty()) {
            d.fecha = fecha;
            d.titulo = std::string("- ") + dias[tm.tm_wday] + " " + dia + ", " + meses[tm.tm_mon] + " " +
                       anio + " -";
        }
        // Stages keep the order in which the document first names them, without repeats, and the
        // drawn stages must follow that same order.
        if (std::find(d.fases.begin(), d.fases.end(), stage) == d.fases.end()) d.fases.push_back(stage);
        d.horas.emplace_back(t, hora);
    }
    std::vector<DiaEsperado> r;
    for (auto& [fecha, d] : porFecha) {
        // Pairs sort by the kick-off instant first, so the order is that of real time and not of
        // the HH:MM text. Matches that start together carry the same text, so their relative order
        // makes no difference.
        std::stable_sort(d.horas.begin(), d.horas.end());
        r.push_back(d);
    }
    return r;
}

// The drawn days against the oracle: headings, stages in order, and each row's kick-off time.
void compararLista(const std::vector<Dia>& dibujada, const std::vector<DiaEsperado>& esperada) {
    // Guards the indexing below. A failed ASSERT leaves only this function, so the calling test
    // goes on with its remaining checks.
    ASSERT_EQ(dibujada.size(), esperada.size());
    for (std::size_t i = 0; i < esperada.size(); ++i) {
        SCOPED_TRACE(esperada[i].titulo);
        EXPECT_EQ(dibujada[i].titulo, esperada[i].titulo);
        std::vector<std::string> fases;
        std::vector<std::string> horas;
        for (const auto& f : dibujada[i].fases) {
            fases.push_back(f.titulo);
            // The third text of a row is its kick-off time. A row with fewer texts gives an empty
            // string, which shows up as a mismatch in the hours and not as a read past the end.
            for (const auto& fila : f.filas) horas.push_back(fila.textos.size() > 2 ? fila.textos[2] : "");
        }
        EXPECT_EQ(fases, esperada[i].fases);
        std::vector<std::string> horas_esperadas;
        for (const auto& [t, h] : esperada[i].horas) horas_esperadas.push_back(h);
        // One stage per day in the sample, so drawing order is kick-off order.
        if (fases.size() == 1) {
            // Rows are drawn grouped by stage, so on a day with several stages reading them from
            // top to bottom need not follow the clock. There only the number of rows is compared,
            // just below.
            EXPECT_EQ(horas, horas_esperadas);
        }
        EXPECT_EQ(horas.size(), horas_esperadas.size());
    }
}

}  // namespace

// ---------------------------------------------------------------- a full load

TEST(CargaCompleta, ListaRecordatoriosImagenYBandera) {
    Feed feed;
    ASSERT_TRUE(feed.ok()) << feed.error();
    AppRunner app;
    prepararApp(app, feed.url());
    const RunResult r = app.run(kScriptCarga);
    ASSERT_EQ(r.exitCode, 0) << r.errors << r.log;

    EXPECT_TRUE(r.logHas("insertPartidos: 0"));
    EXPECT_TRUE(
        r.logHas("Partidos cargados: 26 en 16 días; posiciones: 3 grupos; goleadores: 0; recordatorios: 26"))
        << r.log;
    EXPECT_TRUE(r.logHas("Plantillas cargadas: 12")) << r.log;
    EXPECT_TRUE(r.logHas("Image download started"));
    EXPECT_TRUE(r.logHas("Carga completa"));
    EXPECT_FALSE(r.logHas("Network error!"));
    EXPECT_EQ(bandera(app), 1);
    // One request per resource for a load that goes well. These counts have to be taken before the
    // test fetches the picture itself further down, since that is one more request for the same
    // path.
    EXPECT_EQ(feed.peticiones(feed::kFixturesPath), 1);
    EXPECT_EQ(feed.peticiones(feed::kSquadsPath), 1);
    EXPECT_EQ(feed.peticiones(feed::kImagePath), 1);

    // The bracket as the server sent it, under its own name, nothing half-written beside it.
    httplib::Client cliente("127.0.0.1", feed.puerto());
    auto png = cliente.Get(feed::kImagePath);
    ASSERT_TRUE(png);
    EXPECT_EQ(leerArchivo(documentos(app) + "/img_copaamerica.png"), png->body);
    EXPECT_FALSE(std::filesystem::exists(documentos(app) + "/img_copaamerica.descarga.png"));

    EXPECT_EQ(leerAvisos(app.path("avisos.json")),
              avisosEsperados(feed.fixtures(), "El partido va a comenzar!"));

    const Dump d = app.dump("lista.json");
    const auto dias = leerLista(d);
    // 26 rows match the 26 fixtures the log reports as loaded and the 26 reminders, so a match
    // that was dropped or drawn twice shows here.
    EXPECT_EQ(contarFilas(dias), 26u);
    compararLista(dias, listaEsperada(feed.fixtures(), "UTC"));
    // The Copa Oro fixture is left out.
    EXPECT_TRUE(d.textsContaining("MÉXICO").empty());
    EXPECT_TRUE(d.textsContaining("Copa Oro").empty());
    EXPECT_FALSE(haySpinner(d));
}

// The three requests go out together; answers that come in early wait for their turn, so with
// slow fixtures the squads and the picture still take effect after them, in the chain's order.
TEST(CargaCompleta, RespuestasTempranasEsperanSuTurno) {
    feed::Options o;
    // Only the fixtures are held back, by 600 ms, so the squads and the picture can be answered
    // first. If the app acted on answers as they arrived, the log order checked below would be
    // reversed.
    o.faults.push_back({feed::FaultMode::Slow, feed::Resource::Fixtures});
    o.slowMs = 600;
    Feed feed(o);
    ASSERT_TRUE(feed.ok()) << feed.error();
    AppRunner app;
    prepararApp(app, feed.url());
    const RunResult r = app.run(kScriptCarga);
    ASSERT_EQ(r.exitCode, 0) << r.errors << r.log;
    const auto lineas = r.logLines();
    // Gives the index of the first log line that starts with the prefix, or -1 when there is none.
    auto donde = [&](const std::string& prefijo) {
        for (std::size_t i = 0; i < lineas.size(); ++i)
            if (lineas[i].rfind(prefijo, 0) == 0) return static_cast<long>(i);
        return -1L;
    };
    const long partidos = donde("Partidos cargados: "), plantillas = donde("Plantillas cargadas: "),
               completa = donde("Carga completa");
    // This check is what gives the two comparisons after it their meaning. A missing first line
    // would be -1 and pass as less than the others; once it is known to be 0 or more, a missing
    // later line is -1 and fails.
    ASSERT_GE(partidos, 0) << r.log;
    EXPECT_LT(partidos, plantillas) << r.log;
    EXPECT_LT(plantillas, completa) << r.log;
    EXPECT_EQ(bandera(app), 1);
    EXPECT_TRUE(std::filesystem::exists(documentos(app) + "/img_copaamerica.png"));
    EXPECT_FALSE(std::filesystem::exists(documentos(app) + "/img_copaamerica.descarga.png"));
}

TEST(CargaCompleta, TrasElTorneoSinRecordatoriosConGoleadores) {
    feed::Options o;
    // The feed and the app are both moved to 10 July, after the last kick-off. With every match in
    // the past there is nothing left to remind of, and the feed now yields 42 scorers where the
    // earlier date yielded none.
    o.now = "2019-07-10T12:00:00Z";
    Feed feed(o);
    ASSERT_TRUE(feed.ok()) << feed.error();
    AppRunner app;
    prepararApp(app, feed.url(), "UTC", "2019-07-10T12:00:00Z");
    const RunResult r = app.run(kScriptCarga);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_TRUE(
        r.logHas("Partidos cargados: 26 en 16 días; posiciones: 3 grupos; goleadores: 42; recordatorios: 0"))
        << r.log;
    EXPECT_TRUE(leerAvisos(app.path("avisos.json")).empty());
    EXPECT_EQ(bandera(app), 1);
    EXPECT_EQ(contarFilas(leerLista(app.dump("lista.json"))), 26u);
}

// ---------------------------------------------------------------- time zones

struct CasoZona {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* nombre;
    const char* tz;
    const char* local;
    const char* visitante;
    const char* dia;   // the heading the match is drawn under
    const char* hora;  // its kick-off time
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the type. It makes failures name the case and its zone.
void PrintTo(const CasoZona& c, std::ostream* os) { *os << c.nombre << " (" << c.tz << ")"; }

class ZonasHorarias : public ::testing::TestWithParam<CasoZona> {};

TEST_P(ZonasHorarias, DiaYHoraLocalesPorPartido) {
    const CasoZona& c = GetParam();
    Feed feed;
    ASSERT_TRUE(feed.ok()) << feed.error();
    AppRunner app;
    prepararApp(app, feed.url(), c.tz);
    const RunResult r = app.run(kScriptCarga);
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    const auto dias = leerLista(app.dump("lista.json"));
    std::string dia;
    // Besides the row, the call hands back the heading the row stands under. The row belongs to
    // the list, which therefore stays in a named variable.
    const Fila* fila = filaDe(dias, c.local, c.visitante, &dia);
    ASSERT_NE(fila, nullptr) << c.local << " - " << c.visitante;
    // These two literals do not come from listaEsperada, so a mistake in that function cannot hide
    // itself for this match. The comparison further down then covers the other days in the same
    // zone.
    EXPECT_EQ(dia, c.dia);
    EXPECT_EQ(fila->textos[2], c.hora);
    compararLista(dias, listaEsperada(feed.fixtures(), c.tz));
    // Whatever the zone, each reminder falls a minute before the real kick-off.
    EXPECT_EQ(leerAvisos(app.path("avisos.json")),
              avisosEsperados(feed.fixtures(), "El partido va a comenzar!"));
}

// The last zone moves its clocks forward on Sunday 23 June 2019 at 03:00 (UTC+1 to UTC+2).
INSTANTIATE_TEST_SUITE_P(
    Casos, ZonasHorarias,
    ::testing::Values(
        CasoZona{"UtcMenos5", "America/Bogota", "BRASIL", "BOLIVIA", "- VIERNES 14, JUNIO 2019 -", "19:30"},
        CasoZona{"UtcMas3", "Europe/Moscow", "ARGENTINA", "COLOMBIA", "- DOMINGO 16, JUNIO 2019 -", "01:00"},
        CasoZona{"UtcMas530", "Asia/Kolkata", "BRASIL", "BOLIVIA", "- SÁBADO 15, JUNIO 2019 -", "06:00"},
        CasoZona{"UtcMas530Medianoche", "Asia/Kolkata", "VENEZUELA", "PERÚ", "- DOMINGO 16, JUNIO 2019 -",
                 "00:30"},
        CasoZona{"CambioHorarioAntes", "XST-1XDT,M6.4.0/3,M10.5.0/3", "BRASIL", "BOLIVIA",
                 "- SÁBADO 15, JUNIO 2019 -", "01:30"},
        CasoZona{"CambioHorarioDespues", "XST-1XDT,M6.4.0/3,M10.5.0/3", "CATAR", "ARGENTINA",
                 "- DOMINGO 23, JUNIO 2019 -", "21:00"},
        CasoZona{"CambioHorarioCruzaMedianoche", "XST-1XDT,M6.4.0/3,M10.5.0/3", "CHILE", "URUGUAY",
                 "- MARTES 25, JUNIO 2019 -", "01:00"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---------------------------------------------------------------- faults of the feed

struct CasoFallo {
    feed::FaultMode modo;
    feed::Resource recurso;
};

// Used both in failure messages and in test names, so the words returned must stay free of spaces
// and punctuation.
std::string nombreRecurso(feed::Resource r) {
    switch (r) {
        case feed::Resource::Fixtures:
            return "Partidos";
        case feed::Resource::Squads:
            return "Plantillas";
        case feed::Resource::Image:
            return "Imagen";
        case feed::Resource::Competitions:
            return "Competencias";
    }
    return "";
}

// What the log says about each fault, by step.
std::string lineaEsperada(const CasoFallo& c) {
    switch (c.modo) {
        case feed::FaultMode::NullBody:
            return "Datos nulos";
        case feed::FaultMode::InvalidJson:
        case feed::FaultMode::Truncated:
            return "Datos inválidos: no es JSON";
        // Takes in the HTTP errors, the dropped connection, the slow answer and the endless body:
        // no usable answer arrived, and the log says the same for each. The cases above are those
        // where an answer came but its content would not do.
        default:
            return "Network error!";
    }
}

void PrintTo(const CasoFallo& c, std::ostream* os) {
    *os << feed::faultName(c.modo) << " at " << nombreRecurso(c.recurso);
}

class FallosDelFeed : public ::testing::TestWithParam<CasoFallo> {};

// Retry starts the chain again from the fixtures step (and fails again, the fault staying);
// OK then gives up: overlay off, error scene, only the update button live, flag still 0.
TEST_P(FallosDelFeed, AlertaReintentoYOk) {
    const CasoFallo& c = GetParam();
    feed::Options o;
    o.faults.push_back({c.modo, c.recurso});
    // Longer than the 1000 ms timeout and the 2500 ms deadline given to the app below, so a slow
    // answer counts as a failure and not as a late success.
    o.slowMs = 4000;
    Feed feed(o);
    ASSERT_TRUE(feed.ok()) << feed.error();
    AppRunner app;
    prepararApp(app, feed.url());
    app.flag("--").flag("--http-timeout-ms", "1000").flag("--http-deadline-ms", "2500");
    // Alert buttons are numbered from 1 in the order they are listed below: 1 is OK and 2 tries
    // again. The script goes through first failure, retry, second failure and OK, with a dump at
    // each stop.
    const RunResult r = app.run(
        "wait-idle 30000\n"
        "dump $DIR/alerta.json\n"
        "alert-button 2\n"
        "wait-idle 30000\n"
        "dump $DIR/otra.json\n"
        "alert-button 1\n"
        "wait-idle 5000\n"
        "dump $DIR/error.json\n"
        "notifications $DIR/avisos.json\n"
        "quit\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors << r.log;

    const std::vector<std::string> esperados{
        "Golmundo", "Necesitas conexión a internet para consultar la aplicación.", "OK", "Intentar de nuevo"};
    for (const char* nombre : {"alerta.json", "otra.json"}) {
        SCOPED_TRACE(nombre);
        const Dump d = app.dump(nombre);
        const auto textos = textosAlerta(d);
        for (const auto& t : esperados) EXPECT_TRUE(hayTexto(textos, t)) << t;
        // The loading overlay stays up behind the alert, because the load is not given up until OK
        // is pressed.
        EXPECT_TRUE(haySpinner(d));
    }
    const std::string linea = lineaEsperada(c);
    int veces = 0;
    // Each line equal to the expected text adds one; a line that merely begins with it does not
    // count. The first try and the retry must leave exactly two.
    for (const auto& l : r.logLines()) veces += l == linea;
    EXPECT_EQ(veces, 2) << linea << "\n" << r.log;
    // Each try asked for all three at once; only the steps before the faulty one took effect.
    const int hasta = c.recurso == feed::Resource::Fixtures ? 0 : 1;
    int partidos = 0, plantillas = 0;
    for (const auto& l : r.logLines()) {
        partidos += l.rfind("Partidos cargados: ", 0) == 0;
        plantillas += l.rfind("Plantillas cargadas: ", 0) == 0;
    }
    EXPECT_EQ(partidos, hasta >= 1 ? 2 : 0);
    EXPECT_EQ(plantillas, 0);
    // For these two modes the app gives up while the answer is still pending, so the feed's log
    // may not hold the request yet and a count would depend on timing.
    if (c.modo != feed::FaultMode::Slow && c.modo != feed::FaultMode::Trickle) {  // logged when sent
        EXPECT_EQ(feed.peticiones(feed::kFixturesPath), 2);
        EXPECT_EQ(feed.peticiones(feed::kSquadsPath), 2);
        EXPECT_EQ(feed.peticiones(feed::kImagePath), 2);
    }

    const Dump e = app.dump("error.json");
    EXPECT_TRUE(textosAlerta(e).empty());
    EXPECT_FALSE(haySpinner(e));
    EXPECT_FALSE(e.textsContaining("Lo sentimos la información no pudo ser cargada.").empty());
    const auto* actualizar = boton(e, "actualizar");
    const auto* menu = boton(e, "menu");
    ASSERT_NE(actualizar, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(actualizar->touchable);
    EXPECT_FALSE(menu->touchable);
    // The flag has to be present and 0; a database without the row would give nullopt and fail.
    EXPECT_EQ(bandera(app), 0);
    // The picture was requested in both tries and the feed had no fault for it, but its turn comes
    // after the step that failed. Neither the final file nor the partial download may be left.
    EXPECT_FALSE(std::filesystem::exists(documentos(app) + "/img_copaamerica.png"));
    EXPECT_FALSE(std::filesystem::exists(documentos(app) + "/img_copaamerica.descarga.png"));
    // A fixtures step that failed scheduled nothing; a later failure leaves what the fixtures set.
    EXPECT_EQ(leerAvisos(app.path("avisos.json")).size(), c.recurso == feed::Resource::Fixtures ? 0u : 26u);
}

// Seven modes for each of two resources make 14 cases, and the endless body makes 15. The picture
// is left out because its failures raise no alert and have a suite of their own.
std::vector<CasoFallo> todosLosFallos() {
    std::vector<CasoFallo> r;
    for (auto recurso : {feed::Resource::Fixtures, feed::Resource::Squads})
        for (auto modo : {feed::FaultMode::Http404, feed::FaultMode::Http500, feed::FaultMode::NullBody,
                          feed::FaultMode::InvalidJson, feed::FaultMode::Truncated, feed::FaultMode::Slow,
                          feed::FaultMode::Drop})
            r.push_back({modo, recurso});
    // A body that never ends fails at the deadline like any other failure.
    r.push_back({feed::FaultMode::Trickle, feed::Resource::Fixtures});
    return r;
}

// GoogleTest accepts only letters, digits and underscores in these names, so the hyphens of the
// mode are removed. The resource in front keeps the same mode apart for fixtures and squads.
INSTANTIATE_TEST_SUITE_P(Casos, FallosDelFeed, ::testing::ValuesIn(todosLosFallos()), [](const auto& info) {
    std::string modo(feed::faultName(info.param.modo));
    std::erase(modo, '-');
    return nombreRecurso(info.param.recurso) + "_" + modo;
});

// No screen shows the bracket picture: whatever goes wrong with it is logged and the list shows,
// with the picture of an earlier load (none here) left as it was.
namespace feed {
// Placed inside the enum's own namespace because GoogleTest looks for it there; at global scope it
// would not be found and failures would show a bare value.
void PrintTo(FaultMode m, std::ostream* os) { *os << faultName(m); }
}  // namespace feed

class FallosDeLaImagen : public ::testing::TestWithParam<feed::FaultMode> {};

TEST_P(FallosDeLaImagen, LaListaSeMuestraIgual) {
    feed::Options o;
    o.faults.push_back({GetParam(), feed::Resource::Image});
    // Four times the timeout the app gets below, so the slow picture fails too.
    o.slowMs = 4000;
    Feed feed(o);
    ASSERT_TRUE(feed.ok()) << feed.error();
    AppRunner app;
    prepararApp(app, feed.url());
    app.flag("--").flag("--http-timeout-ms", "1000");
    const RunResult r = app.run(kScriptCarga);
    ASSERT_EQ(r.exitCode, 0) << r.errors << r.log;
    int veces = 0;
    for (const auto& l : r.logLines()) veces += l == "Image download error!";
    // Exactly one line, whatever the mode: an empty or truncated picture is reported in the same
    // words as a network failure, and nothing asks for it again.
    EXPECT_EQ(veces, 1) << r.log;
    EXPECT_TRUE(r.logHas("Carga completa"));
    const Dump d = app.dump("lista.json");
    EXPECT_TRUE(textosAlerta(d).empty());
    EXPECT_FALSE(haySpinner(d));
    EXPECT_EQ(contarFilas(leerLista(d)), 26u);
    const auto* menu = boton(d, "menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->touchable);
    // The flag still reaches 1, so a load counts as complete without its picture.
    EXPECT_EQ(bandera(app), 1);
    EXPECT_FALSE(std::filesystem::exists(documentos(app) + "/img_copaamerica.png"));
    EXPECT_FALSE(std::filesystem::exists(documentos(app) + "/img_copaamerica.descarga.png"));
}

INSTANTIATE_TEST_SUITE_P(Casos, FallosDeLaImagen,
                         ::testing::Values(feed::FaultMode::Http404, feed::FaultMode::NullBody,
                                           feed::FaultMode::Truncated, feed::FaultMode::Slow,
                                           feed::FaultMode::Drop, feed::FaultMode::HugePicture),
                         [](const auto& info) {
                             std::string modo(feed::faultName(info.param));
                             std::erase(modo, '-');
                             return modo;
                         });

// A 100,000-letter team name is laid out in time linear in its length: the list shows.
TEST(FeedHostil, UnNombreLarguisimoNoDetieneLaLista) {
    feed::Options o;
    o.faults.push_back({feed::FaultMode::LongName, feed::Resource::Fixtures});
    Feed feed(o);
    ASSERT_TRUE(feed.ok()) << feed.error();
    AppRunner app;
    prepararApp(app, feed.url());
    // Has to follow prepararApp, which sets 90 seconds. This limit is what turns a stalled layout
    // into a failed run.
    app.timeoutSeconds(60);
    const RunResult r = app.run(kScriptCarga);
    ASSERT_EQ(r.exitCode, 0) << r.errors << r.log;
    const Dump d = app.dump("lista.json");
    EXPECT_TRUE(textosAlerta(d).empty());
    EXPECT_EQ(contarFilas(leerLista(d)), 26u);
    // The 34 letters, a full alphabet and eight more, must be found within a single text, so the
    // long name was really drawn and not replaced by something short.
    EXPECT_FALSE(d.textsContaining("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGH").empty());
}

// ---------------------------------------------------------------- recovering

// The squads fail once, after the fixtures step built the model; the retry loads everything
// again and leaves each match and each reminder once.
TEST(Reintento, TrasUnFalloCadaPartidoUnaVez) {
    Feed feed;
    ASSERT_TRUE(feed.ok()) << feed.error();
    // Sits between the app and the feed and fails the first request for the squads, letting later
    // ones through. The app must therefore be given its address and not the feed's.
    Intermediario medio(feed.puerto(), feed::kSquadsPath, 1);
    AppRunner app;
    prepararApp(app, medio.url());
    const RunResult r = app.run(
        "wait-idle 30000\n"
        "dump $DIR/alerta.json\n"
        "alert-button 2\n"
        "wait-idle 30000\n"
        "dump $DIR/lista.json\n"
        "notifications $DIR/avisos.json\n"
        "quit\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_TRUE(hayTexto(textosAlerta(app.dump("alerta.json")), "Intentar de nuevo"));
    // The fixtures are asked for again on the retry even though they had arrived well the first
    // time.
    EXPECT_EQ(feed.peticiones(feed::kFixturesPath), 2);
    const Dump d = app.dump("lista.json");
    EXPECT_TRUE(textosAlerta(d).empty());
    const auto dias = leerLista(d);
    // Had the retry added to the model built by the first try, there would be 52 rows.
    EXPECT_EQ(contarFilas(dias), 26u);
    compararLista(dias, listaEsperada(feed.fixtures(), "UTC"));
    EXPECT_EQ(leerAvisos(app.path("avisos.json")),
              avisosEsperados(feed.fixtures(), "El partido va a comenzar!"));
    EXPECT_EQ(bandera(app), 1);
}

// OK leads to the error scene; its update button starts a load that now succeeds.
TEST(Reintento, OkYLuegoActualizar) {
    Feed feed;
    ASSERT_TRUE(feed.ok()) << feed.error();
    // Two failures are spent on two separate runs: the first run's start uses one and the second
    // run's start the other. The tap on the update button is the third request and the first to
    // reach the feed.
    Intermediario medio(feed.puerto(), feed::kFixturesPath, 2);
    AppRunner app;
    prepararApp(app, medio.url());

    // Where the update button sits, from a first run that gives up on the error scene.
    RunResult r = app.run("wait-idle 30000\nalert-button 1\nwait-idle 5000\ndump $DIR/error.json\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const Dump e = app.dump("error.json");
    const auto* actualizar = boton(e, "actualizar");
    ASSERT_NE(actualizar, nullptr);
    ASSERT_FALSE(e.textsContaining("Lo sentimos").empty());

    // Repeats the steps of the first run up to the error scene, so the button is where that dump
    // found it, and then taps its centre.
    r = app.run("wait-idle 30000\nalert-button 1\nwait-idle 5000\ntap " +
                std::to_string(actualizar->centerX()) + " " + std::to_string(actualizar->centerY()) +
                "\nwait-idle 30000\ndump $DIR/lista.json\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(feed.peticiones(feed::kFixturesPath), 1);  // the two before reached only the middleman
    const Dump d = app.dump("lista.json");
    EXPECT_TRUE(d.textsContaining("Lo sentimos").empty());
    EXPECT_EQ(contarFilas(leerLista(d)), 26u);
    EXPECT_EQ(bandera(app), 1);
}

// A bad picture never replaces the last good one, and holds nothing up.
TEST(Reintento, UnaImagenMalaConservaLaAnterior) {
    // Declared outside the block so that its documents can still be copied after the first feed
    // has gone.
    AppRunner app;
    std::string buena;
    {
        Feed feed;
        ASSERT_TRUE(feed.ok()) << feed.error();
        prepararApp(app, feed.url());
        ASSERT_EQ(app.run(kScriptCarga).exitCode, 0);
        buena = leerArchivo(documentos(app) + "/img_copaamerica.png");
        // If the first load had left no picture, the comparison at the end would prove nothing.
        ASSERT_FALSE(buena.empty());
    }
    feed::Options o;
    o.faults.push_back({feed::FaultMode::Truncated, feed::Resource::Image});
    Feed feed(o);
    ASSERT_TRUE(feed.ok()) << feed.error();
    AppRunner segunda;
    // The good picture is put in place before the second app starts, so that app finds it as the
    // remains of an earlier load.
    std::filesystem::create_directories(documentos(segunda));
    std::filesystem::copy_file(documentos(app) + "/img_copaamerica.png",
                               documentos(segunda) + "/img_copaamerica.png");
    prepararApp(segunda, feed.url());
    const RunResult r = segunda.run("wait-idle 30000\ndump $DIR/lista.json\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_TRUE(r.logHas("Image download error!"));
    const Dump d = segunda.dump("lista.json");
    EXPECT_TRUE(textosAlerta(d).empty());
    EXPECT_EQ(contarFilas(leerLista(d)), 26u);
    EXPECT_EQ(leerArchivo(documentos(segunda) + "/img_copaamerica.png"), buena);
}

// A refresh that fails keeps what the user had: retry fails again, OK goes back to the list as it
// was, with the bar working, never to the error scene.
TEST(Actualizar, SinConexionVuelveALaListaComoEstaba) {
    std::string tocar;  // the update button, from a run that loads
    json documento;
    {
        Feed feed;
        ASSERT_TRUE(feed.ok()) << feed.error();
        // Kept as a copy because this feed ends with the block, while the list and reminders of
        // the second run are compared with it later.
        documento = feed.fixtures();
        AppRunner antes;
        prepararApp(antes, feed.url());
        ASSERT_EQ(antes.run("wait-idle 30000\ndump $DIR/antes.json\nquit\n").exitCode, 0);
        const Dump d = antes.dump("antes.json");
        const auto* actualizar = boton(d, "actualizar");
        ASSERT_NE(actualizar, nullptr);
        tocar = "tap " + std::to_string(actualizar->centerX()) + " " + std::to_string(actualizar->centerY()) +
                "\n";
    }
    feed::Options o;
    // The fixtures are served the first time and fail from then on: the start succeeds, while the
    // refresh and its retry both fail.
    o.faults.push_back({feed::FaultMode::Once, feed::Resource::Fixtures});
    Feed feed(o);
    ASSERT_TRUE(feed.ok()) << feed.error();
    AppRunner app;
    prepararApp(app, feed.url());
    const RunResult r = app.run("wait-idle 30000\n" + tocar +
                                "wait-idle 30000\n"
                                "dump $DIR/alerta.json\n"
                                "alert-button 2\n"
                                "wait-idle 30000\n"
                                "alert-button 1\n"
                                "wait-idle 5000\n"
                                "dump $DIR/despues.json\n"
                                "notifications $DIR/avisos.json\n"
                                "quit\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors << r.log;
    EXPECT_TRUE(hayTexto(textosAlerta(app.dump("alerta.json")), "Intentar de nuevo"));
    const Dump d = app.dump("despues.json");
    EXPECT_TRUE(textosAlerta(d).empty());
    EXPECT_FALSE(haySpinner(d));
    EXPECT_TRUE(d.textsContaining("Lo sentimos").empty());
    compararLista(leerLista(d), listaEsperada(documento, "UTC"));
    for (const char* id : {"menu", "actualizar"}) {
        const auto* b = boton(d, id);
        ASSERT_NE(b, nullptr) << id;
        EXPECT_TRUE(b->touchable) << id;
    }
    // Still 1 from the load at the start; the failed refresh does not take it back.
    EXPECT_EQ(bandera(app), 1);
    EXPECT_EQ(feed.peticiones(feed::kFixturesPath), 3);  // the start, the refresh and its retry
    EXPECT_EQ(leerAvisos(app.path("avisos.json")), avisosEsperados(documento, "El partido va a comenzar!"));
}

// A fixtures document that cannot serve cancels nothing: the reminders of the last good load stay.
TEST(Recordatorios, UnDocumentoInservibleNoLosBorra) {
    AppRunner app;
    {
        Feed feed;
        ASSERT_TRUE(feed.ok()) << feed.error();
        prepararApp(app, feed.url());
        ASSERT_EQ(app.run(kScriptCarga).exitCode, 0);
        // Makes sure there are reminders to lose; otherwise the comparison in the loop could hold
        // between two empty lists.
        ASSERT_EQ(leerAvisos(app.path("avisos.json")).size(), 26u);
    }
    for (auto modo : {feed::FaultMode::NullBody, feed::FaultMode::InvalidJson, feed::FaultMode::Truncated,
                      feed::FaultMode::Http500}) {
        SCOPED_TRACE(std::string(feed::faultName(modo)));
        feed::Options o;
        o.faults.push_back({modo, feed::Resource::Fixtures});
        Feed feed(o);
        ASSERT_TRUE(feed.ok()) << feed.error();
        // A fresh app for each mode, filled from the same good load, so one failed run cannot
        // affect the next. The copied documents are all it receives from that load, and they have
        // to be there before it starts.
        AppRunner otra;
        std::filesystem::create_directories(documentos(otra));
        std::filesystem::copy(documentos(app), documentos(otra), std::filesystem::copy_options::recursive);
        prepararApp(otra, feed.url());
        const RunResult r = otra.run(kScriptCarga);
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        // Shows that the fault took hold. A load that had succeeded would set the same reminders
        // again and the next check would pass for the wrong reason.
        EXPECT_FALSE(r.logHas("Carga completa"));
        EXPECT_EQ(leerAvisos(otra.path("avisos.json")), leerAvisos(app.path("avisos.json")));
    }
}

// The live refresh seen from outside: the app run headless against the demo feed whose clock
// runs in real time, so that Colombia's goal of the 71st minute against Argentina comes in while
// the app is open. Scripts wait with wait-real, so the app's clock keeps pace with the feed's.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/fileSqlite.h"
#include "tests/support/AppRunner.h"
#include "tests/support/FeedLocal.h"
#include "tools/feed/Server.h"

using apptest::AppRunner;
using apptest::Dump;
using apptest::DumpObject;

namespace {

using namespace std::chrono_literals;

// Six seconds before the goal's moment (1h28m30s after the 22:00 kick-off): the first load
// still sees 0 - 0, a refresh a few seconds later sees 0 - 1.
constexpr const char* kAntesDelGol = "2019-06-15T23:28:24Z";
constexpr const char* kTrasElGol = "2019-06-15T23:29:00Z";
constexpr const char* kAlerta = "¡Gol! ARGENTINA 0 - 1 COLOMBIA · Roger Martínez 71'";

feed::Options opcionesFeed(const char* ahora) {
    feed::Options o;
    o.today = "2019-06-15";
    o.now = ahora;
    o.runClock = true;
    return o;
}

void prepararApp(AppRunner& app, const std::string& url, const char* ahora = kAntesDelGol) {
    std::filesystem::create_directories(app.dir());
    std::ofstream(app.path("ajustes.txt")) << "refresco_s = 2\n";
    app.flag("--feed", url)
        .flag("--now", ahora)
        .flag("--locale", "es-CO")
        .flag("--settings", app.path("ajustes.txt"))
        .env("TZ", "America/Bogota")
        .timeoutSeconds(120);
}

// The reminders setting as an earlier run left it.
void sembrarNotificaciones(AppRunner& app, int estado) {
    std::filesystem::create_directories(app.path("documents"));
    fileSqlite::setDirectorioDocumentos(app.path("documents"));
    fileSqlite::crearBD();
    fileSqlite::crearTablaNotificaciones();
    fileSqlite::insertDatosNotificaciones(1, estado);
    fileSqlite::cerrarBD();
}

// The texts of the list row of Argentina - Colombia, and its place's row button.
struct Fila {
    std::vector<std::string> textos;
    std::optional<double> y;  // of the row's button, content units
    std::string id;
};

Fila filaArgentinaColombia(const Dump& d) {
    std::string camino;
    for (const DumpObject& o : d.objects)
        if (o.text == std::optional<std::string>("ARGENTINA") && o.path.find("/Partidos/") != std::string::npos) {
            for (const DumpObject& otro : d.objects)
                if (otro.path == o.path && otro.text == std::optional<std::string>("COLOMBIA")) camino = o.path;
        }
    Fila f;
    for (const DumpObject& o : d.objects) {
        if (camino.empty() || o.path != camino) continue;
        if (o.text) f.textos.push_back(*o.text);
        if (!o.id.empty() && !f.y) {
            f.y = o.y;
            f.id = o.id;
        }
    }
    return f;
}

bool tiene(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

const DumpObject* porNombre(const Dump& d, const std::string& nombre) {
    for (const DumpObject& o : d.objects)
        if (o.name == nombre) return &o;
    return nullptr;
}

bool hayAlerta(const Dump& d) {
    return std::any_of(d.objects.begin(), d.objects.end(), [](const DumpObject& o) { return o.layer == "alerts"; });
}

bool haySpinner(const Dump& d) {
    return std::any_of(d.objects.begin(), d.objects.end(),
                       [](const DumpObject& o) { return o.path.find("/spin") != std::string::npos; });
}

std::vector<std::string> textosDeLaFranja(const Dump& d) {
    std::vector<std::string> v;
    for (const DumpObject& o : d.objects)
        if (o.text && o.path.find("FranjaConexion") != std::string::npos) v.push_back(*o.text);
    return v;
}

// The goal alerts the run showed, as the headless run records them.
std::vector<std::string> alertasMostradas(const AppRunner& app, const std::string& archivo) {
    std::ifstream f(app.path(archivo));
    const nlohmann::json doc = nlohmann::json::parse(f, nullptr, false);
    std::vector<std::string> v;
    if (!doc.is_object() || !doc.contains("shown")) return v;
    for (const auto& n : doc["shown"]) v.push_back(n.value("alert", ""));
    return v;
}

// ---- A live match, its goal coming in

// One run for the whole suite: the list and the open detail before and after the goal.
class GolEnVivo : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        feed_ = apptest::iniciarFeed(opcionesFeed(kAntesDelGol)).release();
        app_ = new AppRunner();
        prepararApp(*app_, feed_->url());
        // The row's place is found in a first dump; the detail opens as the row's tap does.
        resultado_ = app_->run(
            "wait-idle 30000\n"
            "dump $DIR/lista_antes.json\n"
            "tap-text ARGENTINA\n"
            "wait-idle 5000\n"
            "dump $DIR/detalle_antes.json\n"
            "notifications $DIR/avisos_inicio.json\n"
            "wait-real 9000\n"
            "dump $DIR/detalle_despues.json\n"
            "notifications $DIR/avisos.json\n");
    }
    static void TearDownTestSuite() {
        delete app_;
        delete feed_;
    }
    static apptest::FeedLocal* feed_;
    static AppRunner* app_;
    static apptest::RunResult resultado_;
};
apptest::FeedLocal* GolEnVivo::feed_ = nullptr;
AppRunner* GolEnVivo::app_ = nullptr;
apptest::RunResult GolEnVivo::resultado_;

TEST_F(GolEnVivo, ElMarcadorCambiaEnLaListaYEnElDetalleSinToqueNiDesplazamiento) {
    ASSERT_EQ(resultado_.exitCode, 0) << resultado_.errors;
    const Dump antes = app_->dump("lista_antes.json");
    const Dump detalle_antes = app_->dump("detalle_antes.json");
    const Dump despues = app_->dump("detalle_despues.json");
    const Fila fila_antes = filaArgentinaColombia(antes);
    const Fila fila_despues = filaArgentinaColombia(despues);
    ASSERT_TRUE(tiene(fila_antes.textos, "0 - 0")) << "the first load sees no goal yet";
    EXPECT_TRUE(tiene(fila_despues.textos, "0 - 1"));
    EXPECT_FALSE(tiene(fila_despues.textos, "0 - 0"));
    ASSERT_TRUE(fila_antes.y && fila_despues.y);
    EXPECT_EQ(*fila_antes.y, *fila_despues.y) << "the list did not scroll";

    const DumpObject* marcador_antes = porNombre(detalle_antes, "detalles.marcador");
    const DumpObject* marcador = porNombre(despues, "detalles.marcador");
    ASSERT_TRUE(marcador_antes && marcador);
    EXPECT_EQ(marcador_antes->text, std::optional<std::string>("0-0"));
    EXPECT_EQ(marcador->text, std::optional<std::string>("0-1")) << "the open detail follows";
    EXPECT_FALSE(despues.textsContaining("Roger Martínez").empty()) << "the goal is among the events";
    EXPECT_FALSE(hayAlerta(despues));
    EXPECT_FALSE(haySpinner(despues));
    EXPECT_TRUE(textosDeLaFranja(despues).empty());
    // Every refresh after the goal found the document unchanged.
    EXPECT_GE(feed_->peticiones(feed::kFixturesPath), 3);
}

TEST_F(GolEnVivo, UnaAlertaPorElGolNuevoYNingunaAlEmpezar) {
    ASSERT_EQ(resultado_.exitCode, 0) << resultado_.errors;
    EXPECT_TRUE(alertasMostradas(*app_, "avisos_inicio.json").empty());
    EXPECT_EQ(alertasMostradas(*app_, "avisos.json"), std::vector<std::string>{kAlerta});
}

// With the reminders switched off no goal is announced either, and the score still moves.
TEST(GolEnVivoSinNotificaciones, NingunaAlerta) {
    auto feed = apptest::iniciarFeed(opcionesFeed(kAntesDelGol));
    AppRunner app;
    prepararApp(app, feed->url());
    sembrarNotificaciones(app, 0);
    const auto r = app.run(
        "wait-idle 30000\n"
        "dump $DIR/antes.json\n"
        "wait-real 9000\n"
        "dump $DIR/despues.json\n"
        "notifications $DIR/avisos.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_TRUE(tiene(filaArgentinaColombia(app.dump("antes.json")).textos, "0 - 0"));
    EXPECT_TRUE(tiene(filaArgentinaColombia(app.dump("despues.json")).textos, "0 - 1"));
    EXPECT_TRUE(alertasMostradas(app, "avisos.json").empty());
}

// In the background the app asks nothing, however long; back in front it asks once at once.
TEST(RefrescoEnPausa, NingunaPeticionEnPausaYUnaAlVolver) {
    auto feed = apptest::iniciarFeed(opcionesFeed(kAntesDelGol));
    AppRunner app;
    prepararApp(app, feed->url());
    const auto r = app.run("wait-idle 30000\npause\nwait 600000\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(feed->peticiones(feed::kFixturesPath), 1) << "the load's own request only";

    AppRunner otra;
    prepararApp(otra, feed->url());
    const auto r2 = otra.run("wait-idle 30000\npause\nwait 600000\nresume\nwait-idle 5000\nquit\n");
    ASSERT_EQ(r2.exitCode, 0) << r2.errors;
    EXPECT_EQ(feed->peticiones(feed::kFixturesPath), 1 + 2) << "the second run's load and one on resume";
}

// Venezuela - Perú ends 0 - 0 at 21:00 while the standings show: both get their point in place.
TEST(PosicionesEnVivo, LaTablaEnPantallaCambiaCuandoTerminaUnPartido) {
    auto feed = apptest::iniciarFeed(opcionesFeed("2019-06-15T20:59:55Z"));
    AppRunner app;
    prepararApp(app, feed->url(), "2019-06-15T20:59:55Z");
    const auto r = app.run("wait-idle 30000\ntap-id 2 tabs\nwait-idle 5000\ndump $DIR/antes.json\n"
                           "wait-real 9000\ndump $DIR/despues.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    // The figures of a team's row: the texts of the standings drawn on the line above its name.
    const auto fila = [](const Dump& d, const std::string& equipo) {
        std::vector<std::string> v;
        const DumpObject* nombre = nullptr;
        for (const DumpObject& o : d.objects)
            if (o.text == std::optional<std::string>(equipo) && o.path.find("tabla.grupos") != std::string::npos)
                nombre = &o;
        if (!nombre) return v;
        for (const DumpObject& o : d.objects)
            if (o.text && o.path.find("tabla.grupos") != std::string::npos && o.y < nombre->y &&
                o.y > nombre->y - 30 && o.x > nombre->x)
                v.push_back(*o.text);
        return v;
    };
    const auto antes = fila(app.dump("antes.json"), "VENEZUELA");
    const auto despues = fila(app.dump("despues.json"), "VENEZUELA");
    ASSERT_EQ(antes, (std::vector<std::string>{"0", "0:0", "0", "0"})) << "not played yet";
    EXPECT_EQ(despues, (std::vector<std::string>{"1", "0:0", "0", "1"}));
    EXPECT_FALSE(hayAlerta(app.dump("despues.json")));
}

// ---- The feed going away

// A feed on a port of its own that can stop and come back on it.
class FeedIntermitente {
  public:
    FeedIntermitente() {
        feed::Server sonda;
        feed::Options o = opcionesFeed(kAntesDelGol);
        o.port = 0;
        o.log = [](const std::string&) {};
        puerto_ = sonda.start(o).port;
        sonda.stop();
    }
    ~FeedIntermitente() { servidor_.stop(); }
    bool iniciar(const char* ahora) {
        feed::Options o = opcionesFeed(ahora);
        o.port = puerto_;
        o.log = [this](const std::string& l) {
            std::lock_guard<std::mutex> g(mutex_);
            lineas_.push_back(l);
        };
        return servidor_.start(o).ok();
    }
    void parar() { servidor_.stop(); }
    int peticiones(const std::string& ruta) const {
        std::lock_guard<std::mutex> g(mutex_);
        return static_cast<int>(std::count_if(lineas_.begin(), lineas_.end(), [&](const std::string& l) {
            return l.rfind("GET " + ruta, 0) == 0;
        }));
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(puerto_); }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lineas_;
    int puerto_ = 0;
    feed::Server servidor_;
};

bool esperar(const std::function<bool()>& hecho, std::chrono::seconds limite) {
    const auto fin = std::chrono::steady_clock::now() + limite;
    while (!hecho()) {
        if (std::chrono::steady_clock::now() > fin) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// Stopped once the load and a first refresh are through, back a few seconds later with the goal
// in: no alert meanwhile, the strip says the app is offline, and the score moves once it is back.
TEST(FeedDetenido, SinAlertaConLaFranjaYElMarcadorVuelveConElFeed) {
    FeedIntermitente feed;
    ASSERT_TRUE(feed.iniciar(kAntesDelGol));
    AppRunner app;
    prepararApp(app, feed.url());
    std::atomic<bool> detenido{false}, devuelto{false};
    std::thread mano([&] {
        if (!esperar([&] { return feed.peticiones(feed::kFixturesPath) >= 2; }, 60s)) return;
        feed.parar();
        detenido = true;
        std::this_thread::sleep_for(6s);
        devuelto = feed.iniciar(kTrasElGol);
    });
    const auto r = app.run(
        "wait-idle 30000\n"
        "dump $DIR/antes.json\n"
        "wait-real 5000\n"
        "dump $DIR/sin_feed.json\n"
        "wait-real 6000\n"
        "wait 200000\n"
        "dump $DIR/de_vuelta.json\n");
    mano.join();
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_TRUE(detenido && devuelto);

    const Dump sin_feed = app.dump("sin_feed.json");
    EXPECT_FALSE(hayAlerta(sin_feed)) << "a refresh never shows the error alert";
    EXPECT_FALSE(haySpinner(sin_feed));
    EXPECT_EQ(textosDeLaFranja(sin_feed), std::vector<std::string>{"Sin conexión"});
    EXPECT_TRUE(tiene(filaArgentinaColombia(sin_feed).textos, "0 - 0")) << "the list stays as it was";

    const Dump de_vuelta = app.dump("de_vuelta.json");
    EXPECT_TRUE(textosDeLaFranja(de_vuelta).empty()) << "the strip goes with the next success";
    EXPECT_TRUE(tiene(filaArgentinaColombia(de_vuelta).textos, "0 - 1"));
    EXPECT_FALSE(hayAlerta(de_vuelta));
}

// ---- A start without network

class ArranqueSinRed : public ::testing::Test {
  protected:
    // A first run that loads the tournament, so a copy of it is stored.
    void guardarTorneo() {
        auto feed = apptest::iniciarFeed(opcionesFeed(kAntesDelGol));
        prepararApp(app, feed->url());
        const auto r = app.run("wait-idle 30000\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        ASSERT_TRUE(std::filesystem::exists(app.path("documents/partidos_guardados.json")));
        url_muerta = feed->url();  // the feed is gone once this returns
    }
    apptest::RunResult sinFeed() {
        return app.run(
            "wait-idle 30000\n"
            "dump $DIR/alerta.json\n"
            "alert-button 1\n"
            "wait-idle 5000\n"
            "dump $DIR/despues.json\n");
    }
    AppRunner app;
    std::string url_muerta;
};

TEST_F(ArranqueSinRed, ElOkDeLaAlertaMuestraElTorneoGuardadoConSuFecha) {
    guardarTorneo();
    const auto r = sinFeed();
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_FALSE(app.dump("alerta.json").textsContaining("Intentar de nuevo").empty()) << "the chain's alert first";
    const Dump d = app.dump("despues.json");
    EXPECT_TRUE(tiene(filaArgentinaColombia(d).textos, "0 - 0"));
    // Downloaded at 23:28 UTC, 18:28 in Bogotá.
    EXPECT_EQ(textosDeLaFranja(d), std::vector<std::string>{"Sin conexión · datos del 15 jun 18:28"});
    EXPECT_TRUE(d.textsContaining("Lo sentimos").empty()) << "no error scene";
}

TEST_F(ArranqueSinRed, UnaCopiaCortadaSeDescartaYQuedaLaEscenaDeError) {
    guardarTorneo();
    const std::string ruta = app.path("documents/partidos_guardados.json");
    std::stringstream entero;
    entero << std::ifstream(ruta, std::ios::binary).rdbuf();
    std::ofstream(ruta, std::ios::binary | std::ios::trunc) << entero.str().substr(0, entero.str().size() / 2);
    const auto r = sinFeed();
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_FALSE(std::filesystem::exists(ruta));
    const std::vector<std::string> lineas = r.logLines();
    EXPECT_EQ(std::count_if(lineas.begin(), lineas.end(),
                            [](const std::string& l) {
                                return l.rfind("Documento guardado descartado: partidos_guardados.json", 0) == 0;
                            }),
              1);
    const Dump d = app.dump("despues.json");
    EXPECT_FALSE(d.textsContaining("Lo sentimos").empty()) << "nothing left to show: the error scene";
    EXPECT_TRUE(textosDeLaFranja(d).empty());
}

}  // namespace

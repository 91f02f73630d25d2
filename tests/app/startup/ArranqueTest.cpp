// The start-up sequence seen from outside: language of the first run, the exit alert over the
// splash, the settings rows across starts, remote notifications.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/traductor.h"
#include "tests/app/load/FeedDePrueba.h"

using namespace pruebaapp;
using apptest::AppRunner;
using apptest::Dump;
using apptest::RunResult;

namespace {

const char* const kPregunta = "¿Estás seguro que deseas salir de la aplicación?";

void prepararApp(AppRunner& app, const std::string& url, const std::string& locale,
                 const std::string& plataforma = "android") {
    app.flag("--feed", url)
        .flag("--now", kAntes)
        .flag("--locale", locale)
        .flag("--platform", plataforma)
        .env("TZ", "UTC")
        .timeoutSeconds(90);
}

std::string db(const AppRunner& app) { return app.path("documents") + "/db.sqlite"; }

std::optional<std::string> valor(const AppRunner& app, const std::string& sql) {
    BaseDatos base(db(app));
    return base.valor(sql);
}

bool haySplash(const Dump& d) { return d.findImage("images/splash_logo.png") != nullptr; }

// ---------------------------------------------------------------- language of the first run

struct CasoIdioma {
    const char* locale;
    const char* idioma;  // the IDIOMA row after the first run
    const char* si;
    const char* no;
    const char* mes;  // June in the day headings
};

void PrintTo(const CasoIdioma& c, std::ostream* os) { *os << c.locale; }

class IdiomaDelDispositivo : public ::testing::TestWithParam<CasoIdioma> {};

// The load finished, then the back key: the exit alert in the stored language over the list.
TEST_P(IdiomaDelDispositivo, PrimeraCorridaEligeEspanolOIngles) {
    const CasoIdioma& c = GetParam();
    Feed feed;
    ASSERT_TRUE(feed.ok()) << feed.error();
    AppRunner app;
    prepararApp(app, feed.url(), c.locale);
    const RunResult r = app.run("wait-idle 30000\nkey back\ndump $DIR/salida.json\nalert-button 2\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    EXPECT_EQ(valor(app, "SELECT IDIOMA FROM IDIOMA WHERE idIDIOMA = 1"), c.idioma);
    EXPECT_EQ(valor(app, "SELECT COUNT(*) FROM IDIOMA"), "1");
    const Dump d = app.dump("salida.json");
    const auto alerta = textosAlerta(d);
    EXPECT_EQ(alerta,
              (std::vector<std::string>{"Golmundo", traductor::traducir(c.idioma, kPregunta), c.si, c.no}));
    EXPECT_FALSE(d.textsContaining(std::string(", ") + c.mes + " 2019 -").empty()) << c.mes;
}

INSTANTIATE_TEST_SUITE_P(Casos, IdiomaDelDispositivo,
                         ::testing::Values(CasoIdioma{"es-CO", "es", "Si", "No", "JUNIO"},
                                           CasoIdioma{"es-ES", "es", "Si", "No", "JUNIO"},
                                           CasoIdioma{"pt-BR", "en", "Yes", "No", "JUNE"},
                                           CasoIdioma{"fr-FR", "en", "Yes", "No", "JUNE"},
                                           CasoIdioma{"en-US", "en", "Yes", "No", "JUNE"}),
                         [](const auto& info) {
                             std::string n = info.param.locale;
                             std::erase(n, '-');
                             return n;
                         });

// A language chosen later stays: the device decides the first run only.
TEST(IdiomaDelDispositivo, SegundaCorridaConservaElPortuguesElegido) {
    Feed feed;
    ASSERT_TRUE(feed.ok()) << feed.error();
    AppRunner app;
    prepararApp(app, feed.url(), "pt-BR");
    ASSERT_EQ(app.run("wait-idle 30000\nquit\n").exitCode, 0);
    {
        BaseDatos base(db(app));
        ASSERT_TRUE(base.ejecutar("UPDATE IDIOMA SET IDIOMA = 'pt' WHERE idIDIOMA = 1"));
    }
    const RunResult r = app.run("wait-idle 30000\nkey back\ndump $DIR/salida.json\nalert-button 2\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(valor(app, "SELECT IDIOMA FROM IDIOMA WHERE idIDIOMA = 1"), "pt");
    const Dump d = app.dump("salida.json");
    EXPECT_EQ(textosAlerta(d),
              (std::vector<std::string>{"Golmundo", traductor::traducir("pt", kPregunta), "Sim", "Não"}));
    EXPECT_FALSE(d.textsContaining(", JUNHO 2019 -").empty());
}

// ---------------------------------------------------------------- the back key

// Pressed 50 ms into the splash: the alert comes up over it, "No" lets the splash run on and the
// app reaches the list.
TEST(TeclaAtras, DuranteElSplashNoDejaSeguir) {
    Feed feed;
    ASSERT_TRUE(feed.ok()) << feed.error();
    AppRunner app;
    prepararApp(app, feed.url(), "es-CO");
    const RunResult r = app.run(
        "wait 50\n"
        "key back\n"
        "dump $DIR/alerta.json\n"
        "alert-button 2\n"
        "dump $DIR/splash.json\n"
        "wait-idle 30000\n"
        "dump $DIR/lista.json\n"
        "quit\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    const Dump a = app.dump("alerta.json");
    EXPECT_TRUE(haySplash(a));
    EXPECT_EQ(textosAlerta(a), (std::vector<std::string>{"Golmundo", kPregunta, "Si", "No"}));
    const Dump s = app.dump("splash.json");
    EXPECT_TRUE(textosAlerta(s).empty());
    EXPECT_TRUE(haySplash(s));
    const Dump l = app.dump("lista.json");
    EXPECT_FALSE(haySplash(l));
    EXPECT_NE(l.findImage("images/background.jpg"), nullptr);
    EXPECT_EQ(contarFilas(leerLista(l)), 26u);
    EXPECT_TRUE(r.logHas("insertPartidos: 0"));
}

// "Si" ends the app at once: nothing after it runs, the splash never hands over.
TEST(TeclaAtras, SiTerminaLaApp) {
    Feed feed;
    ASSERT_TRUE(feed.ok()) << feed.error();
    AppRunner app;
    prepararApp(app, feed.url(), "es-CO");
    const RunResult r =
        app.run("wait 50\nkey back\nalert-button 1\nwait 2000\ndump $DIR/despues.json\nquit\n");
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_FALSE(std::filesystem::exists(app.path("despues.json")));
    EXPECT_FALSE(r.logHas("insertPartidos: 0"));
    EXPECT_EQ(feed.peticiones(feed::kFixturesPath), 0);
}

// The alert also comes up over the loading overlay, and "No" leaves the load running.
TEST(TeclaAtras, SobreLaCargaNoDejaSeguir) {
    feed::Options o;
    o.faults.push_back({feed::FaultMode::Slow, feed::Resource::Squads});
    o.slowMs = 1500;
    Feed feed(o);
    ASSERT_TRUE(feed.ok()) << feed.error();
    AppRunner app;
    prepararApp(app, feed.url(), "es-CO");
    const RunResult r = app.run(
        "wait 1000\n"
        "key back\n"
        "dump $DIR/alerta.json\n"
        "alert-button 2\n"
        "wait-idle 30000\n"
        "dump $DIR/lista.json\n"
        "quit\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const Dump a = app.dump("alerta.json");
    EXPECT_EQ(textosAlerta(a), (std::vector<std::string>{"Golmundo", kPregunta, "Si", "No"}));
    bool spinner = false;
    for (const auto& o : a.objects) spinner = spinner || o.path.find("/spin") != std::string::npos;
    EXPECT_TRUE(spinner);
    EXPECT_EQ(contarFilas(leerLista(app.dump("lista.json"))), 26u);
}

// The back key on the exit alert dismisses it as its "No" does, over the splash and over the
// list; the app runs on and the next press asks again.
TEST(TeclaAtras, OtraVezDescartaLaAlertaComoSuNo) {
    Feed feed;
    ASSERT_TRUE(feed.ok()) << feed.error();
    AppRunner app;
    prepararApp(app, feed.url(), "es-CO");
    const RunResult r = app.run(
        "wait 50\nkey back\nkey back\ndump $DIR/splash.json\n"
        "wait-idle 30000\nkey back\ndump $DIR/alerta.json\nkey back\ndump $DIR/descartada.json\n"
        "key back\ndump $DIR/otra.json\nalert-button 2\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const std::vector<std::string> pregunta{"Golmundo", kPregunta, "Si", "No"};
    const Dump s = app.dump("splash.json");
    EXPECT_TRUE(textosAlerta(s).empty());
    EXPECT_TRUE(haySplash(s));
    EXPECT_EQ(textosAlerta(app.dump("alerta.json")), pregunta);
    const Dump d = app.dump("descartada.json");
    EXPECT_TRUE(textosAlerta(d).empty());
    EXPECT_EQ(contarFilas(leerLista(d)), 26u);
    EXPECT_EQ(textosAlerta(app.dump("otra.json")), pregunta);
}

// Every platform listens to the key (Escape on a desktop), over the splash and over the list.
TEST(TeclaAtras, OtrasPlataformasTambienPreguntan) {
    Feed feed;
    ASSERT_TRUE(feed.ok()) << feed.error();
    for (const char* plataforma : {"ios", "desktop"}) {
        SCOPED_TRACE(plataforma);
        AppRunner app;
        prepararApp(app, feed.url(), "es-CO", plataforma);
        const RunResult r = app.run(
            "wait 50\nkey back\ndump $DIR/splash.json\nalert-button 2\nwait-idle 30000\nkey back\ndump "
            "$DIR/lista.json\nalert-button 2\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        const std::vector<std::string> pregunta{"Golmundo", kPregunta, "Si", "No"};
        EXPECT_EQ(textosAlerta(app.dump("splash.json")), pregunta);
        EXPECT_EQ(textosAlerta(app.dump("lista.json")), pregunta);
    }
}

// ---------------------------------------------------------------- settings across starts

// The flag is 1 after a load, yet the next start writes 0 first; a start whose load fails leaves 0.
TEST(Parametros, CadaArranqueEmpiezaEnCero) {
    AppRunner app;
    {
        Feed feed;
        ASSERT_TRUE(feed.ok()) << feed.error();
        prepararApp(app, feed.url(), "es-CO");
        const RunResult r = app.run("wait-idle 30000\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        EXPECT_TRUE(r.logHas("insertPartidos: 0"));
        EXPECT_EQ(valor(app, "SELECT ESTADO FROM PARAMETROS WHERE idPARAM = 1"), "1");
    }
    // No server any more: the load fails.
    const RunResult r = app.run("wait-idle 30000\ndump $DIR/alerta.json\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_TRUE(r.logHas("insertPartidos: 0"));
    EXPECT_TRUE(r.logHas("Network error!"));
    EXPECT_TRUE(hayTexto(textosAlerta(app.dump("alerta.json")), "Intentar de nuevo"));
    EXPECT_EQ(valor(app, "SELECT ESTADO FROM PARAMETROS WHERE idPARAM = 1"), "0");
    EXPECT_EQ(valor(app, "SELECT DESCRIPCION FROM PARAMETROS WHERE idPARAM = 1"), "insertPartidos");
    EXPECT_EQ(valor(app, "SELECT COUNT(*) FROM PARAMETROS"), "1");
}

// The reminder setting survives starts; off, a load schedules nothing and clears what was there.
TEST(Notificaciones, ElAjusteSeConservaEntreArranques) {
    Feed feed;
    ASSERT_TRUE(feed.ok()) << feed.error();
    AppRunner app;
    prepararApp(app, feed.url(), "es-CO");
    const char* script = "wait-idle 30000\nnotifications $DIR/avisos.json\nquit\n";
    ASSERT_EQ(app.run(script).exitCode, 0);
    EXPECT_EQ(valor(app, "SELECT ESTADO FROM NOTIFICACIONES WHERE idNOT = 1"), "1");
    EXPECT_EQ(leerAvisos(app.path("avisos.json")).size(), 26u);
    {
        BaseDatos base(db(app));
        ASSERT_TRUE(base.ejecutar("UPDATE NOTIFICACIONES SET ESTADO = 0 WHERE idNOT = 1"));
    }
    for (int corrida = 2; corrida <= 3; ++corrida) {
        SCOPED_TRACE(corrida);
        const RunResult r = app.run(script);
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        EXPECT_EQ(valor(app, "SELECT ESTADO FROM NOTIFICACIONES WHERE idNOT = 1"), "0");
        EXPECT_EQ(valor(app, "SELECT COUNT(*) FROM NOTIFICACIONES"), "1");
        EXPECT_TRUE(leerAvisos(app.path("avisos.json")).empty());
        EXPECT_TRUE(r.logHas(
            "Partidos cargados: 26 en 16 días; posiciones: 3 grupos; goleadores: 0; recordatorios: 0"))
            << r.log;
    }
}

// The device services the start sets: idle timer off, status bar hidden for the splash and
// translucent once the shell is built, before the first load.
TEST(Arranque, BarraDeEstadoYPantallaActiva) {
    Feed feed;
    ASSERT_TRUE(feed.ok()) << feed.error();
    AppRunner app;
    prepararApp(app, feed.url(), "es-CO");
    const RunResult r = app.run("wait-idle 30000\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const auto lineas = r.logLines();
    auto donde = [&](const std::string& l) {
        return std::find(lineas.begin(), lineas.end(), l) - lineas.begin();
    };
    const auto fin = static_cast<std::ptrdiff_t>(lineas.size());
    ASSERT_LT(donde("Idle timer: off"), fin);
    ASSERT_LT(donde("Status bar: hidden"), fin);
    ASSERT_LT(donde("insertPartidos: 0"), fin);
    EXPECT_LT(donde("Idle timer: off"), donde("Status bar: hidden"));
    EXPECT_LT(donde("Status bar: hidden"), donde("Adverts started: golmundo-android"));
    // The last status-bar change before the flag is logged makes it translucent.
    std::string ultimo;
    for (std::ptrdiff_t i = donde("Status bar: hidden"); i < donde("insertPartidos: 0"); ++i)
        if (lineas[i].rfind("Status bar: ", 0) == 0) ultimo = lineas[i];
    EXPECT_EQ(ultimo, "Status bar: translucent");
}

// Only an iPhone asks for the kinds of notification, and before push registers.
TEST(Arranque, TiposDeNotificacionSoloEnIos) {
    Feed feed;
    ASSERT_TRUE(feed.ok()) << feed.error();
    for (const char* plataforma : {"ios", "android", "desktop"}) {
        AppRunner app;
        prepararApp(app, feed.url(), "es-CO", plataforma);
        const RunResult r = app.run("wait 200\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        const auto lineas = r.logLines();
        const auto tipos = std::find(lineas.begin(), lineas.end(), "Notification types: badge, sound, alert");
        if (std::string(plataforma) != "ios") {
            EXPECT_EQ(tipos, lineas.end()) << plataforma;
            continue;
        }
        const auto push = std::find_if(lineas.begin(), lineas.end(),
                                       [](const std::string& l) { return l.rfind("Push registered: ", 0) == 0; });
        ASSERT_NE(tipos, lineas.end()) << r.log;
        EXPECT_LT(tipos, push);
    }
}

// ---------------------------------------------------------------- remote notifications

// The reminders scheduled by one run reach the user in the next, even when its load fails.
TEST(Recordatorios, LosDeUnaCorridaAnteriorLlegan) {
    AppRunner app;
    {
        Feed feed;
        ASSERT_TRUE(feed.ok()) << feed.error();
        prepararApp(app, feed.url(), "es-CO", "ios");
        ASSERT_EQ(app.run("wait-idle 30000\nquit\n").exitCode, 0);
    }
    feed::Options o;
    o.faults.push_back({feed::FaultMode::Http500, feed::Resource::Fixtures});
    Feed caido(o);
    ASSERT_TRUE(caido.ok()) << caido.error();
    AppRunner segunda;
    segunda.flag("--documents", app.path("documents"))
        .flag("--feed", caido.url())
        .flag("--now", "2019-06-15T00:28:00Z")
        .flag("--locale", "es-CO")
        .flag("--platform", "ios")
        .env("TZ", "UTC")
        .timeoutSeconds(90);
    const RunResult r = segunda.run("wait-idle 30000\nwait 120000\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_TRUE(r.logHas("Notification: El partido va a comenzar! BRASIL VS. BOLIVIA")) << r.log;
}

TEST(NotificacionRemota, SoloEscribeUnaLinea) {
    struct Caso {
        const char* linea;
        const char* esperada;  // empty: nothing
    };
    const Caso casos[] = {
        {"push Oferta {\"discount\":\"10\",\"actionSelected\":\"ver\"}", "Notificacion 1"},
        {"push Oferta {\"discount\":\"10\"}", "Notificacion 1"},
        {"push Partido {\"actionSelected\":\"ver\"}", "Notificacion 2"},
        {"push Solo un texto", "Notificacion recibida"},
        {"push Otra cosa {\"equipo\":\"Chile\"}", ""},
    };
    Feed feed;
    ASSERT_TRUE(feed.ok()) << feed.error();
    AppRunner app;
    prepararApp(app, feed.url(), "es-CO");
    std::string script = "wait-idle 30000\ndump $DIR/antes.json\n";
    for (const auto& c : casos) script += std::string(c.linea) + "\n";
    script += "wait 100\ndump $DIR/despues.json\nquit\n";
    const RunResult r = app.run(script);
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    // The app's line after each delivery, up to the next one.
    std::vector<std::string> obtenidas;
    for (const auto& l : r.logLines()) {
        if (l.rfind("Remote notification: ", 0) == 0) {
            obtenidas.emplace_back();
        } else if (!obtenidas.empty() && l.rfind("Notificacion", 0) == 0) {
            EXPECT_TRUE(obtenidas.back().empty()) << "two lines for one notification";
            obtenidas.back() = l;
        }
    }
    ASSERT_EQ(obtenidas.size(), std::size(casos));
    for (std::size_t i = 0; i < obtenidas.size(); ++i)
        EXPECT_EQ(obtenidas[i], casos[i].esperada) << casos[i].linea;
    // Nothing else changes: the same screen before and after.
    EXPECT_EQ(app.dump("antes.json").objects.size(), app.dump("despues.json").objects.size());
    EXPECT_TRUE(textosAlerta(app.dump("despues.json")).empty());
}

}  // namespace

namespace {

// On a 9:16 phone the content is cut at the sides: the bar's edge buttons sit on the visible
// edges, not on the content's.
TEST(AreaVisible, LaBarraSeApoyaEnLosBordesVisibles) {
    Feed feed;
    ASSERT_TRUE(feed.ok()) << feed.error();
    struct Caso {
        const char* pantalla;
        double izquierda, derecha;  // visible edges in content units
    };
    for (const Caso& c : {Caso{"540x960", 96, 672}, Caso{"768x1024", 0, 768}, Caso{"1536x2048", 0, 768}}) {
        SCOPED_TRACE(c.pantalla);
        AppRunner app;
        prepararApp(app, feed.url(), "es-CO");
        app.flag("--screen", c.pantalla);
        ASSERT_EQ(app.run("wait-idle 30000\ndump $DIR/lista.json\nquit\n").exitCode, 0);
        const Dump d = app.dump("lista.json");
        const apptest::DumpObject* menu = nullptr;
        const apptest::DumpObject* actualizar = nullptr;
        for (const auto& o : d.objects) {
            if (o.id == "menu" && !menu) menu = &o;
            if (o.id == "actualizar" && !actualizar) actualizar = &o;
        }
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(actualizar, nullptr);
        EXPECT_NEAR(menu->x, c.izquierda, 0.5);
        EXPECT_LT(actualizar->x + actualizar->width, c.derecha + 0.5);
        EXPECT_GT(actualizar->x + actualizar->width, c.derecha - 60);
    }
}

}  // namespace

namespace {

// A settings file names the feed; a --feed flag wins over it; a line that makes no sense is logged.
TEST(Opciones, ArchivoDeAjustesYBanderas) {
    Feed feed;
    ASSERT_TRUE(feed.ok()) << feed.error();
    AppRunner app;
    std::ofstream(app.path("ajustes.txt"))
        << "# settings of a test\nfeed_base = " << feed.url() << "\nno_existe = 1\n";
    app.flag("--now", kAntes)
        .flag("--locale", "es-CO")
        .env("TZ", "UTC")
        .flag("--settings", app.path("ajustes.txt"));
    RunResult r = app.run("wait-idle 30000\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_TRUE(r.logHas("Carga completa")) << r.log;
    EXPECT_EQ(feed.peticiones(feed::kFixturesPath), 1);
    bool aviso = false;
    for (const auto& l : r.logLines()) aviso = aviso || l.find("no_existe") != std::string::npos;
    EXPECT_TRUE(aviso) << r.log;

    // Nothing listens on port 9 of this machine: the flag's address is the one asked.
    app.flag("--feed", "http://127.0.0.1:9").flag("--").flag("--http-timeout-ms", "500");
    r = app.run("wait-idle 30000\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_TRUE(r.logHas("Network error!"));
    EXPECT_EQ(feed.peticiones(feed::kFixturesPath), 1);
}

// A folder or file named on the command line that is not there, or not of its kind, ends the run
// at once with a reason, instead of running on without it. A script is a regular file of at most
// 1 MiB: a device or a FIFO could feed or hold the run forever.
TEST(Opciones, RutasQueNoSirvenTerminanConSuCodigo) {
    struct Caso {
        const char* bandera;
        const char* ruta;  // under the runner's directory, unless absolute
        int codigo;
        const char* motivo;
    };
    const Caso casos[] = {
        {"--resources", "no-existe", 2, "--resources"},
        {"--resources", "archivo.txt", 2, "--resources"},
        {"--settings", "no-existe.txt", 2, "--settings"},
        {"--settings", "carpeta", 2, "--settings"},
        {"--script", "carpeta", 2, "is a folder"},
        {"--script", "no-existe.txt", 2, "cannot read"},
        {"--script", "/dev/zero", 2, "not a regular file"},
        {"--script", "fifo", 2, "not a regular file"},
        {"--script", "grande.txt", 2, "larger than 1 MiB"},
        {"--script", "justo.txt", 8, ""},
    };
    // Lines a script runs, to exactly 1 MiB, then one byte more.
    const std::string fin = "\nquit 8\n";
    std::string justo;
    while (justo.size() + 7 + fin.size() <= (1u << 20)) justo += "# 1234\n";
    justo += std::string((1u << 20) - fin.size() - justo.size(), '#') + fin;
    ASSERT_EQ(justo.size(), 1u << 20);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.bandera) + " " + c.ruta);
        AppRunner app;
        std::filesystem::create_directories(app.path("carpeta"));
        std::ofstream(app.path("archivo.txt")) << "x\n";
        std::ofstream(app.path("justo.txt")) << justo;
        std::ofstream(app.path("grande.txt")) << "#" << justo;
        ASSERT_EQ(mkfifo(app.path("fifo").c_str(), 0600), 0);
        app.flag(c.bandera, c.ruta[0] == '/' ? std::string(c.ruta) : app.path(c.ruta)).timeoutSeconds(30);
        const RunResult r = app.run("quit 9\n");
        EXPECT_EQ(r.exitCode, c.codigo) << r.errors;
        EXPECT_NE(r.errors.find(c.motivo), std::string::npos) << r.errors;
    }
}

// The command line is a public interface: the app's flags are listed and refused as they always
// were, though the engine now leaves them to the app.
TEST(Opciones, LaAyudaYLosRechazosNoCambian) {
    const std::string ayuda =
        "Usage: golmundo [flags] [-- app arguments]\n"
        "  --headless            draw into an offscreen surface instead of a window\n"
        "  --screen WxH          screen size in pixels (default 768x1024)\n"
        "  --script FILE         run the automation script FILE on the virtual clock, then exit\n"
        "  --now ISO-8601-UTC    start the clock at this UTC time, e.g. 2019-06-14T20:00:00Z\n"
        "  --locale CODE         device language, e.g. es-CO\n"
        "  --platform NAME       android, ios or desktop (default desktop)\n"
        "  --documents DIR       documents directory (default: $XDG_DATA_HOME/golmundo)\n"
        "  --resources DIR       resource folder that holds images/\n"
        "  --feed URL            feed server base address\n"
        "  --settings FILE       app settings file\n"
        "  --help                show this list\n";
    {
        AppRunner app;
        app.flag("--help").timeoutSeconds(30);
        const RunResult r = app.run("quit 9\n");
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        EXPECT_EQ(r.log, ayuda);
    }
    struct Caso {
        std::vector<std::string> banderas;
        const char* error;
    };
    const Caso casos[] = {
        {{"--bogus"}, "golmundo: unknown flag --bogus (see --help)\n"},
        {{"suelto"}, "golmundo: unknown flag suelto (see --help)\n"},
        {{"--feed=http://127.0.0.1:9", "--http-timeout-ms", "5"}, "golmundo: unknown flag --http-timeout-ms (see --help)\n"},
        {{"--feed"}, "golmundo: --feed needs a value (see --help)\n"},
        {{"--settings"}, "golmundo: --settings needs a value (see --help)\n"},
        {{"--screen", "0x1"}, "golmundo: --screen wants WxH in pixels, each 1 to 8192, not 0x1 (see --help)\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banderas[0]);
        AppRunner app;
        for (const std::string& b : c.banderas) app.flag(b);
        app.timeoutSeconds(30);
        const RunResult r = app.run("quit 9\n");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.errors, c.error);
    }
}

// The error alert speaks the language the load started in.
TEST(AlertaDeError, EnElIdiomaDeLaCarga) {
    struct Caso {
        const char* locale;
        std::vector<std::string> textos;
    };
    const Caso casos[] = {
        {"es-CO",
         {"Golmundo", "Necesitas conexión a internet para consultar la aplicación.", "OK",
          "Intentar de nuevo"}},
        {"en-GB",
         {"Goalworld", "You need internet connection to see results in the app.", "OK", "Try again"}},
    };
    feed::Options o;
    o.faults.push_back({feed::FaultMode::Http500, feed::Resource::Fixtures});
    Feed feed(o);
    ASSERT_TRUE(feed.ok()) << feed.error();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.locale);
        AppRunner app;
        prepararApp(app, feed.url(), c.locale);
        ASSERT_EQ(app.run("wait-idle 30000\ndump $DIR/alerta.json\nquit\n").exitCode, 0);
        EXPECT_EQ(textosAlerta(app.dump("alerta.json")), c.textos);
    }
    // A Portuguese choice made in the app shows the Portuguese texts.
    AppRunner app;
    prepararApp(app, feed.url(), "es-CO");
    ASSERT_EQ(app.run("wait-idle 30000\nquit\n").exitCode, 0);
    {
        BaseDatos base(db(app));
        ASSERT_TRUE(base.ejecutar("UPDATE IDIOMA SET IDIOMA = 'pt' WHERE idIDIOMA = 1"));
    }
    ASSERT_EQ(app.run("wait-idle 30000\ndump $DIR/alerta.json\nquit\n").exitCode, 0);
    EXPECT_EQ(
        textosAlerta(app.dump("alerta.json")),
        (std::vector<std::string>{"Golmundao", "Você precisa de conexão à internet para usar o aplicativo.",
                                  "OK", "Recarregar"}));
}

}  // namespace

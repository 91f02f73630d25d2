// The language, notifications and favourites screens and the favourites hint, driven like a
// person would through the real app against the demo feed server.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/load/FeedDePrueba.h"
#include "tests/support/PruebaDeApp.h"
#include "tests/app/settings/Toques.h"
#include "tests/support/Volcados.h"

using apptest::AppRunner;
using apptest::Dump;
using apptest::DumpObject;
using apptest::responde;
using pruebaapp::BaseDatos;
using pruebaapp::Feed;

using namespace toques;

namespace {

class Ajustes : public apptest::PruebaDeApp {
  protected:
    void SetUp() override { ASSERT_TRUE(feed.ok()) << feed.error(); }

    AppRunner& app(const std::string& locale = "es-CO") {
        runner.flag("--feed", feed.url()).flag("--now", pruebaapp::kAntes).flag("--locale", locale);
        return runner;
    }
    std::string db() const { return runner.path("documents/db.sqlite"); }
    int fixtures() { return feed.peticiones(feed::kFixturesPath); }

    // The texts of an overlay group, in drawing order.
    static std::vector<std::string> textosDe(const Dump& d, const std::string& grupo) {
        return apptest::textosDelGrupo(d, "stage/overlays/" + grupo);
    }
    static bool hayGrupo(const Dump& d, const std::string& grupo) { return !textosDe(d, grupo).empty(); }
    // The frame shown by the check box or radio button with that id.
    static int cuadro(const Dump& d, const std::string& id) {
        for (const DumpObject& o : d.objects)
            if (o.kind == "sprite" && o.id == id) return o.frame;
        return 0;
    }
    static int pendientes(const std::string& archivo) {
        auto j = pruebaapp::json::parse(pruebaapp::leerArchivo(archivo), nullptr, false);
        if (!j.is_object() || !j["notifications"].is_array()) return -1;
        return static_cast<int>(j["notifications"].size());
    }

    Feed feed;
};

TEST_F(Ajustes, EnglishThenPortugueseThenCloseRedrawsEverythingInPortuguese) {
    app().flag("--platform", "android");
    run(std::string("wait-idle 20000\n") + kMenu + kEntradaIdioma + "dump $DIR/abierto.json\n" + kIngles + kPortugues +
        "dump $DIR/elegido.json\n" + kVolver + "dump $DIR/cerrado.json\nwait-idle 20000\n" +
        "dump $DIR/pt.json\n" + kMenu + kEntradaIdioma + kIngles + kVolver + "wait-idle 20000\n" + kMenu +
        kEntradaIdioma + "dump $DIR/en.json\nkey back\nwait-idle 20000\nkey back\nwait 100\ndump $DIR/salir.json\n");

    Dump abierto = dump("abierto.json");
    EXPECT_EQ(textosDe(abierto, "Idioma"), (std::vector<std::string>{"Idioma", "Español", "English", "Portugues"}));
    EXPECT_EQ(cuadro(abierto, "es"), 2);
    EXPECT_EQ(cuadro(abierto, "en"), 1);
    EXPECT_FALSE(responde(abierto, "menu", "images/btn_menu.png"));

    // The choice is stored at once and the radio group keeps one on; nothing else changes yet.
    Dump elegido = dump("elegido.json");
    EXPECT_EQ(cuadro(elegido, "pt"), 2);
    EXPECT_EQ(cuadro(elegido, "en"), 1);
    EXPECT_EQ(cuadro(elegido, "es"), 1);
    EXPECT_TRUE(elegido.findText("GOLMUNDO"));

    // The shell is rebuilt in Portuguese at once, inert, under the loading overlay.
    Dump cerrado = dump("cerrado.json");
    EXPECT_FALSE(hayGrupo(cerrado, "Idioma"));
    EXPECT_TRUE(cerrado.findText("GOLMUNDAO"));
    EXPECT_TRUE(cerrado.findText("RESULTADOS"));
    EXPECT_FALSE(responde(cerrado, "menu", "images/btn_menu.png"));
    EXPECT_FALSE(responde(cerrado, "actualizar", "images/navbar_btn_actualizar.png"));

    Dump pt = dump("pt.json");
    EXPECT_TRUE(pt.findText("GOLMUNDAO"));
    EXPECT_TRUE(pt.findText("CLASSIFICAÇÃO"));
    EXPECT_FALSE(pt.textsContaining("Primeira fase").empty());
    EXPECT_TRUE(pt.textsContaining("Fase de Grupos").empty());
    EXPECT_TRUE(responde(pt, "menu", "images/btn_menu.png"));

    Dump en = dump("en.json");
    EXPECT_EQ(textosDe(en, "Idioma"), (std::vector<std::string>{"Language", "Español", "English", "Portugues"}));
    EXPECT_EQ(cuadro(en, "en"), 2);
    // Four loads: the start and three closes, the last by the back key, which closes the screen
    // like its back button before a second press asks to quit.
    EXPECT_EQ(fixtures(), 4);

    // The exit alert keeps the language of the start for the whole run.
    Dump salir = dump("salir.json");
    EXPECT_TRUE(salir.findText("¿Estás seguro que deseas salir de la aplicación?"));
    EXPECT_TRUE(salir.findText("Si"));

    BaseDatos base(db());
    EXPECT_EQ(base.valor("SELECT IDIOMA FROM IDIOMA WHERE idIDIOMA = 1"), "en");
}

// A tap on a language's label chooses it as its radio button does, and stores it; a touch that
// begins on a label and ends off it chooses nothing.
TEST_F(Ajustes, ATapOnALanguagesLabelChoosesItAsItsRadioButtonDoes) {
    app().flag("--platform", "android");
    run(std::string("wait-idle 20000\n") + kMenu + kEntradaIdioma + "tap-text English\ndump $DIR/ingles.json\n" +
        "drag 80 365 80 600 300\ndump $DIR/fuera.json\ntap-text Portugues\ndump $DIR/portugues.json\n");
    const Dump ingles = dump("ingles.json");
    EXPECT_EQ(cuadro(ingles, "en"), 2);
    EXPECT_EQ(cuadro(ingles, "es"), 1);
    const Dump fuera = dump("fuera.json");
    EXPECT_EQ(cuadro(fuera, "en"), 2);
    EXPECT_EQ(cuadro(fuera, "pt"), 1);
    const Dump portugues = dump("portugues.json");
    EXPECT_EQ(cuadro(portugues, "pt"), 2);
    EXPECT_EQ(cuadro(portugues, "en"), 1);
    BaseDatos base(db());
    EXPECT_EQ(base.valor("SELECT IDIOMA FROM IDIOMA WHERE idIDIOMA = 1"), "pt");
}

TEST_F(Ajustes, ClosingWithoutAChangeStillClearsTheModelAndDownloadsAgain) {
    app();
    run(std::string("wait-idle 20000\n") + kMenu + kEntradaIdioma + kVolver +
        "dump $DIR/cerrado.json\nwait-idle 20000\ndump $DIR/fin.json\n");
    Dump cerrado = dump("cerrado.json");
    bool cargando = false;
    for (const DumpObject& o : cerrado.objects) cargando = cargando || o.path.find("/spin") != std::string::npos;
    EXPECT_TRUE(cargando);
    EXPECT_TRUE(cerrado.textsContaining("Fase de Grupos").empty());  // the list is gone with the model
    EXPECT_EQ(fixtures(), 2);
    Dump fin = dump("fin.json");
    EXPECT_FALSE(fin.textsContaining("Fase de Grupos").empty());
    EXPECT_TRUE(responde(fin, "menu", "images/btn_menu.png"));
}

TEST_F(Ajustes, RemindersOffEmptyTheScheduleAtOnceAndOnAgainScheduleThemOnce) {
    app("en-US");
    auto r = run(std::string("wait-idle 20000\nnotifications $DIR/antes.json\n") + kMenu + kEntradaNotificaciones +
                 "dump $DIR/abierto.json\n" + kCasillaNotificaciones + "notifications $DIR/apagado.json\n" +
                 kCasillaNotificaciones + "notifications $DIR/vuelta.json\n" + kVolver +
                 "wait-idle 20000\nnotifications $DIR/encendido.json\nopen Notificaciones\nwait 800\n" +
                 kCasillaNotificaciones + kVolver + "wait-idle 20000\nnotifications $DIR/recarga.json\n");
    const int todos = pendientes(runner.path("antes.json"));
    EXPECT_GT(todos, 0);
    Dump abierto = dump("abierto.json");
    EXPECT_EQ(textosDe(abierto, "Notificaciones"),
              (std::vector<std::string>{"Notifications", "At the start of the matches"}));
    EXPECT_EQ(cuadro(abierto, "recordatorios"), 2);
    // Off cancels before the close; on again schedules nothing until the reload, which schedules
    // each coming match once.
    EXPECT_EQ(pendientes(runner.path("apagado.json")), 0);
    EXPECT_EQ(pendientes(runner.path("vuelta.json")), 0);
    EXPECT_EQ(pendientes(runner.path("encendido.json")), todos);
    // Off and closed: the reload schedules none.
    EXPECT_EQ(pendientes(runner.path("recarga.json")), 0);
    int cargasSin = 0;
    for (const std::string& l : r.logLines())
        cargasSin += l.rfind("Partidos cargados: ", 0) == 0 && l.ends_with("recordatorios: 0");
    EXPECT_EQ(cargasSin, 1);
    EXPECT_EQ(fixtures(), 3);
    BaseDatos base(db());
    EXPECT_EQ(base.valor("SELECT ESTADO FROM NOTIFICACIONES WHERE idNOT = 1"), "0");
}

TEST_F(Ajustes, FavouritesListWhatThisBuildKnowsAndStoreEachPressByItsName) {
    // A database from an earlier run with rows of its own beside the seeded ones.
    std::filesystem::create_directories(runner.path("documents"));
    {
        sqlite3* crudo = nullptr;
        ASSERT_EQ(sqlite3_open(db().c_str(), &crudo), SQLITE_OK);
        sqlite3_close(crudo);
        BaseDatos base(db());
        ASSERT_TRUE(base.ejecutar(
            "CREATE TABLE FAVORITOS (NOMBRE TEXT PRIMARY KEY, PAIS TEXT NOT NULL, MODULO TEXT NOT NULL, "
            "IMAGEN TEXT NOT NULL, VERSION INTEGER NOT NULL, ESTADO INTEGER NOT NULL);"
            "INSERT INTO FAVORITOS VALUES ('Liga Futura', 'argentina', 'TablaFutura', 'img', 36, 0);"
            "INSERT INTO FAVORITOS VALUES ('Torneo d''Prueba', 'argentina', 'TablaTipoCopa', 'img', 35, 0);"
            "INSERT INTO FAVORITOS VALUES ('Copa Marte', 'marte', 'TablaTipoCopa', 'img', 1, 1);"));
    }
    app("en-US");
    run("wait-idle 20000\nopen Favoritos\nwait 900\ndump $DIR/favoritos.json\n");
    Dump d = dump("favoritos.json");
    const std::vector<std::string> esperados{"Favorites",         "Torneo d'Prueba",   "Copa Colombia",
                                             "Liga Colombiana",   "Copa América",      "Copa Libertadores",
                                             "Copa Sudamericana", "Champions League", "Copa Marte"};
    EXPECT_EQ(textosDe(d, "Favoritos"), esperados);
    EXPECT_EQ(cuadro(d, "Copa América"), 2);
    EXPECT_EQ(cuadro(d, "Copa Libertadores"), 1);
    EXPECT_EQ(cuadro(d, "Copa Marte"), 2);
    EXPECT_TRUE(d.findImage("images/leagues/argentina.png"));
    EXPECT_TRUE(d.findImage("images/leagues/generico.png"));  // no icon for "marte"
    EXPECT_FALSE(d.findImage("images/ads/banner.png"));
    const DumpObject* libertadores = nullptr;
    for (const DumpObject& o : d.objects)
        if (o.kind == "sprite" && o.id == "Copa Libertadores") libertadores = &o;
    ASSERT_TRUE(libertadores);
    EXPECT_EQ(libertadores->width, 73);

    // A second run: the seed left the user's rows alone; the presses are stored at once.
    const std::string tap = "tap " + std::to_string(int(libertadores->centerX())) + " " +
                            std::to_string(int(libertadores->centerY())) + "\n";
    run("wait-idle 20000\nopen Favoritos\nwait 900\n" + tap + "tap 708 173\n" + kVolver + "wait-idle 20000\n");
    BaseDatos base(db());
    EXPECT_EQ(base.valor("SELECT ESTADO FROM FAVORITOS WHERE NOMBRE = 'Copa Libertadores'"), "1");
    EXPECT_EQ(base.valor("SELECT ESTADO FROM FAVORITOS WHERE NOMBRE = 'Torneo d''Prueba'"), "1");
    EXPECT_EQ(base.valor("SELECT VERSION FROM FAVORITOS WHERE NOMBRE = 'Liga Futura'"), "36");
    EXPECT_EQ(base.filas("FAVORITOS"), 9);
    EXPECT_EQ(fixtures(), 3);  // two starts and one close
}

TEST_F(Ajustes, HintShowsOnceInTheStartLanguageAndIsGoneAfterARestart) {
    app();
    run(std::string("wait-idle 20000\n") + kMenu + kEntradaIdioma + kIngles + kVolver +
        "wait-idle 20000\nopen InstruccionesFavoritos\nwait 700\ndump $DIR/pista.json\n"
        "tap-text Aceptar\nwait 700\ndump $DIR/aceptada.json\n");
    Dump pista = dump("pista.json");
    EXPECT_EQ(textosDe(pista, "InstruccionesFavoritos"),
              (std::vector<std::string>{"En esta sección puedes seleccionar los favoritos que deseas seguir.",
                                        "Aceptar"}));
    EXPECT_TRUE(pista.findImage("images/navbar_btn_favoritos.png"));
    EXPECT_FALSE(responde(pista, "menu", "images/btn_menu.png"));
    Dump aceptada = dump("aceptada.json");
    EXPECT_FALSE(hayGrupo(aceptada, "InstruccionesFavoritos"));
    EXPECT_TRUE(responde(aceptada, "menu", "images/btn_menu.png"));
    EXPECT_FALSE(responde(aceptada, "1", "images/tab.png"));
    EXPECT_TRUE(responde(aceptada, "2", "images/tab.png"));
    {
        BaseDatos base(db());
        EXPECT_EQ(base.valor("SELECT INGRESO FROM INSTRUCCIONESFAVORITOS WHERE ID = 1"), "1");
    }

    auto r = run("wait-idle 20000\nopen InstruccionesFavoritos\nwait 700\ndump $DIR/otra.json\n");
    EXPECT_FALSE(hayGrupo(dump("otra.json"), "InstruccionesFavoritos"));
    EXPECT_TRUE(r.logHas("InstruccionesFavoritos: ya vistas"));
    EXPECT_TRUE(responde(dump("otra.json"), "menu", "images/btn_menu.png"));
}

// The back key dismisses the hint as its accept button does, and asks nothing else.
TEST_F(Ajustes, BackKeyDismissesTheHintAsAcceptDoes) {
    app();
    run("wait-idle 20000\nopen InstruccionesFavoritos\nwait 700\nkey back\nwait 700\ndump $DIR/atras.json\n");
    Dump atras = dump("atras.json");
    EXPECT_FALSE(hayGrupo(atras, "InstruccionesFavoritos"));
    EXPECT_FALSE(atras.findText("¿Estás seguro que deseas salir de la aplicación?"));
    EXPECT_TRUE(responde(atras, "menu", "images/btn_menu.png"));
    BaseDatos base(db());
    EXPECT_EQ(base.valor("SELECT INGRESO FROM INSTRUCCIONESFAVORITOS WHERE ID = 1"), "1");
}

}  // namespace

// The settings reload against a feed that fails on demand or answers late: a reload that fails
// goes back to the model on show, and a load that lands under an open settings screen stays under
// it, in the language chosen meanwhile.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/app/load/FeedDePrueba.h"
#include "tests/support/PruebaDeApp.h"
#include "tests/app/settings/Toques.h"
#include "tests/support/Volcados.h"

using apptest::Dump;
using apptest::DumpObject;
using pruebaapp::Feed;
using pruebaapp::IntermediarioConAviso;

using namespace toques;

namespace {

class RecargaDeAjustes : public apptest::PruebaDeApp {
  protected:
    void SetUp() override { ASSERT_TRUE(feed.ok()) << feed.error(); }
    void app(const std::string& url) {
        runner.flag("--feed", url).flag("--now", pruebaapp::kAntes).flag("--locale", "es-CO").env("TZ", "UTC");
    }
    // Where the dump has the front-most object of a path, in drawing order; -1 when none.
    static int ultimo(const Dump& d, const std::string& ruta) {
        int i = -1;
        for (std::size_t k = 0; k < d.objects.size(); ++k)
            if (d.objects[k].path.find(ruta) != std::string::npos) i = static_cast<int>(k);
        return i;
    }
    static int primero(const Dump& d, const std::string& ruta) {
        for (std::size_t k = 0; k < d.objects.size(); ++k)
            if (d.objects[k].path.find(ruta) != std::string::npos) return static_cast<int>(k);
        return -1;
    }

    Feed feed;
};

// English chosen, then the reload's downloads fail: after OK the lists of the start are there,
// their day headings in English, not an empty list that says no favourite is selected.
TEST_F(RecargaDeAjustes, AReloadThatFailsGoesBackToTheModelOnShowInTheNewLanguage) {
    IntermediarioConAviso medio(feed.puerto(), [](int n) { return n == 1; });
    app(medio.url());
    run(std::string("wait-idle 20000\ndump $DIR/antes.json\n") + kMenu + kEntradaIdioma + kIngles + kVolver +
        "wait-idle 20000\ndump $DIR/alerta.json\nalert-button 1\nwait-idle 20000\ndump $DIR/ok.json\n"
        "tap-id 3\nwait-idle 20000\ndump $DIR/equipos.json\n");

    const Dump antes = dump("antes.json");
    ASSERT_FALSE(antes.textsContaining("JUNIO").empty());
    EXPECT_EQ(apptest::textosAlerta(dump("alerta.json")),
              (std::vector<std::string>{"Goalworld", "You need internet connection to see results in the app.", "OK",
                                        "Try again"}));
    const Dump ok = dump("ok.json");
    EXPECT_FALSE(ok.findText("You have no favorites selected."));
    EXPECT_TRUE(ok.textsContaining("JUNIO").empty());
    EXPECT_EQ(ok.textsContaining("JUNE").size(), antes.textsContaining("JUNIO").size());
    for (const char* equipo : {"ARGENTINA", "BOLIVIA"}) EXPECT_TRUE(ok.findText(equipo)) << equipo;
    EXPECT_TRUE(ok.findText("MATCHES"));
    EXPECT_TRUE(apptest::responde(ok, "menu", "images/btn_menu.png"));

    const Dump equipos = dump("equipos.json");
    EXPECT_GT(apptest::textosDelGrupo(equipos, "stage/scenes/Equipos").size(), 10u);
}

// The start's load is answered late, after the language screen has been opened over the shell
// and English chosen: the load's effects go under the screen, which stays on top and the only
// thing a tap reaches, and what the load built speaks English.
TEST_F(RecargaDeAjustes, ALoadThatLandsUnderASettingsScreenStaysUnderIt) {
    IntermediarioConAviso medio(feed.puerto(), [](int n) {
        if (n == 1) std::this_thread::sleep_for(std::chrono::seconds(3));
        return true;
    });
    app(medio.url());
    run(std::string("wait 700\nopen Idioma\nwait 800\n") + kIngles +
        "wait-idle 20000\ndump $DIR/debajo.json\nnotifications $DIR/recordatorios.json\n");
    const Dump debajo = dump("debajo.json");
    ASSERT_FALSE(apptest::textosDelGrupo(debajo, "stage/overlays/Idioma").empty());
    const DumpObject* tab = nullptr;
    for (const DumpObject& o : debajo.objects)
        if (o.id == "2" && o.image == "images/tab.png") tab = &o;
    ASSERT_TRUE(tab) << "the load's tab strip";
    EXPECT_LT(ultimo(debajo, "/tabs"), primero(debajo, "stage/overlays/Idioma")) << "the strip is drawn over the screen";
    EXPECT_FALSE(debajo.textsContaining("JUNE").empty()) << "the list under the screen, in the language chosen";
    EXPECT_TRUE(debajo.textsContaining("JUNIO").empty());
    const auto recordatorios =
        pruebaapp::json::parse(pruebaapp::leerArchivo(runner.path("recordatorios.json")), nullptr, false);
    ASSERT_TRUE(recordatorios.is_object()) << "no reminder schedule";
    ASSERT_FALSE(recordatorios["notifications"].empty());
    for (const auto& n : recordatorios["notifications"])
        EXPECT_EQ(n["alert"].get<std::string>().rfind("The match is going to start!\n", 0), 0u) << n["alert"];

    // A tap where the strip's second tab lies changes nothing; the first row's radio, under where
    // the strip lies, is the screen's: it chooses Spanish again, and the screen stays.
    const std::string tap =
        "tap " + std::to_string(int(tab->centerX())) + " " + std::to_string(int(tab->centerY())) + "\n";
    run(std::string("wait 700\nopen Idioma\nwait 800\n") + kIngles + "wait-idle 20000\n" + tap + kEspanol +
        "wait 800\ndump $DIR/tocado.json\n" + kVolver + "wait-idle 20000\ndump $DIR/fin.json\n");
    const Dump tocado = dump("tocado.json");
    EXPECT_FALSE(apptest::textosDelGrupo(tocado, "stage/overlays/Idioma").empty());
    EXPECT_EQ(primero(tocado, "stage/scenes/Tabla"), -1) << "the tap reached a tab under the screen";
    EXPECT_EQ(primero(tocado, "stage/scenes/Equipos"), -1) << "the tap reached a tab under the screen";
    int espanol = 0;
    for (const DumpObject& o : tocado.objects)
        if (o.kind == "sprite" && o.id == "es") espanol = o.frame;
    EXPECT_EQ(espanol, 2) << "the screen's own radio did not get the tap";
    const Dump fin = dump("fin.json");
    EXPECT_TRUE(apptest::textosDelGrupo(fin, "stage/overlays/Idioma").empty());
    EXPECT_FALSE(fin.textsContaining("JUNIO").empty());
}

}  // namespace

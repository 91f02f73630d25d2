#include "Fixture.h"
#include "shell/Pila.h"

namespace shelltest {
namespace {

// The stack over a scene and fake layers that write down what they are asked, in order.
class PilaTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        Pila::reiniciar();
        EscenaFalsa& tabla = registrarEscena("Tabla");
        tabla.alQuitar = [this] { pasos.push_back("Tabla.quitar"); };
        tabla.alPoner = [this] { pasos.push_back("Tabla.poner"); };
        engine::scenes::gotoScene("Tabla");
        Pila::fijarTabs([this] { pasos.push_back("tabs.quitar"); },
                        [this](const std::string& s) { pasos.push_back("tabs.marcar " + s); });
        Pila::fijarBarra([this] { pasos.push_back("barra.quitar"); },
                         [this] { pasos.push_back("barra.poner"); });
    }
    void TearDown() override {
        Pila::reiniciar();  // the fake layers hold this test
        ShellTest::TearDown();
    }

    // An entry whose close is counted, over what the opener describes.
    Pila::Entrada entrada(const std::string& nombre, Pila::Abajo abajo = {},
                          Pila::Orden despertar = Pila::orden_contrato) {
        return {nombre, [this, nombre] { cierres.push_back(nombre); }, std::move(abajo),
                std::move(despertar)};
    }
    // A caller of its own, not the current scene.
    Pila::Abajo llamador(const std::string& nombre, Pila::Orden aquietar, std::string seccion = "") {
        return {[this, nombre] { pasos.push_back(nombre + ".quitar"); },
                [this, nombre] { pasos.push_back(nombre + ".poner"); }, std::move(seccion),
                std::move(aquietar)};
    }
    std::vector<std::string> tomar() { return std::exchange(pasos, {}); }

    std::vector<std::string> pasos;
    std::vector<std::string> cierres;
};

using Pasos = std::vector<std::string>;

struct Caso {
    const char* nombre;
    Pila::Orden aquietar;
    Pila::Orden despertar;
    const char* seccion;
    Pasos al_abrir;
    Pasos al_cerrar;
};

// Each order the overlays use, over the current scene: what the opening quiets and the going wakes.
TEST_F(PilaTest, OpeningQuietsAndGoingWakesWhatLiesBelowInTheEntrysOrder) {
    const Caso casos[] = {
        {"contract (hint, settings)",
         Pila::orden_contrato,
         Pila::orden_contrato,
         "Partidos",
         {"Tabla.quitar", "tabs.quitar", "barra.quitar"},
         {"Tabla.poner", "tabs.marcar Partidos", "barra.poner"}},
        {"row tap (details, squads)",
         Pila::orden_fila,
         Pila::orden_contrato,
         "",
         {"tabs.quitar", "barra.quitar", "Tabla.quitar"},
         {"Tabla.poner", "tabs.marcar Tabla", "barra.poner"}},
        {"side menu",
         Pila::orden_contrato,
         Pila::orden_menu,
         "",
         {"Tabla.quitar", "tabs.quitar", "barra.quitar"},
         {"barra.poner", "Tabla.poner", "tabs.marcar Tabla"}},
        {"settings screen",
         Pila::orden_contrato,
         Pila::nada,
         "",
         {"Tabla.quitar", "tabs.quitar", "barra.quitar"},
         {}},
    };
    for (const Caso& c : casos) {
        Pila::abrir(entrada("X", {.seccion = c.seccion, .aquietar = c.aquietar}, c.despertar));
        EXPECT_EQ(tomar(), c.al_abrir) << c.nombre;
        EXPECT_EQ(Pila::arriba(), "X") << c.nombre;
        Pila::cerrado("X");
        EXPECT_EQ(tomar(), c.al_cerrar) << c.nombre;
        EXPECT_EQ(Pila::arriba(), "") << c.nombre;
    }
}

// The team detail over a competition screen: the screen quiets and wakes itself, then the going
// wakes the tabs and the bar as the team detail always does.
TEST_F(PilaTest, AnOverlayOverAnotherQuietsOnlyItsCallerAndWakesWhatItsDesignSays) {
    Pila::abrir(entrada("TablaColombia", {.seccion = "Tabla", .aquietar = Pila::orden_fila}));
    tomar();
    Pila::abrir(entrada("DetalleEquipo", llamador("TablaColombia", Pila::solo_abajo, "Tabla")));
    EXPECT_EQ(tomar(), (Pasos{"TablaColombia.quitar"}));
    EXPECT_EQ(Pila::nombres(), (Pasos{"TablaColombia", "DetalleEquipo"}));

    EXPECT_TRUE(Pila::atras());
    EXPECT_EQ(cierres, (Pasos{"DetalleEquipo"}));  // only the top hears the key
    Pila::cerrado("DetalleEquipo");
    EXPECT_EQ(tomar(), (Pasos{"TablaColombia.poner", "tabs.marcar Tabla", "barra.poner"}));

    EXPECT_TRUE(Pila::atras());
    EXPECT_EQ(cierres, (Pasos{"DetalleEquipo", "TablaColombia"}));
    Pila::cerrado("TablaColombia");
    EXPECT_EQ(tomar(), (Pasos{"Tabla.poner", "tabs.marcar Tabla", "barra.poner"}));
    EXPECT_FALSE(Pila::atras());  // nothing open: the key is the app's
    EXPECT_EQ(cierres.size(), 2u);
}

TEST_F(PilaTest, TheBackKeyWaitsForTheCloseAndAClosingOverlayKeepsIt) {
    Pila::abrir(entrada("Detalles"));
    EXPECT_TRUE(Pila::atras());
    EXPECT_TRUE(Pila::atras());  // still closing (an interstitial showing): its close hears it again
    EXPECT_EQ(cierres, (Pasos{"Detalles", "Detalles"}));
    EXPECT_TRUE(Pila::abierto("Detalles"));
    Pila::cerrado("Detalles");
    EXPECT_FALSE(Pila::abierto("Detalles"));
    EXPECT_FALSE(Pila::atras());
}

// A settings screen's close runs the reload, which takes it off the stack while the key's call runs.
TEST_F(PilaTest, ACloseThatLeavesTheStackAtOnceIsSafe) {
    Pila::abrir({"Idioma", [] { Pila::cerrado("Idioma"); }, {}, Pila::nada});
    tomar();
    EXPECT_TRUE(Pila::atras());
    EXPECT_TRUE(pasos.empty());
    EXPECT_FALSE(Pila::abierto("Idioma"));
}

TEST_F(PilaTest, ReopeningReplacesTheEntryAndDroppingOneWakesNothing) {
    Pila::abrir(entrada("Detalles"));
    Pila::abrir(entrada("Detalles"));
    EXPECT_EQ(Pila::nombres(), (Pasos{"Detalles"}));
    tomar();

    // The side menu hands over to a settings screen: it goes, and the layers stay quiet.
    Pila::abrir(entrada("Menu"));
    tomar();
    Pila::soltar("Menu");
    EXPECT_TRUE(pasos.empty());
    EXPECT_EQ(Pila::nombres(), (Pasos{"Detalles"}));

    Pila::cerrado("Menu");  // no longer there: nothing
    Pila::soltar("Menu");
    EXPECT_TRUE(pasos.empty());
}

// The module below is found when it wakes: a scene that replaced the one below is the one woken.
TEST_F(PilaTest, TheCurrentSceneIsTheOneFoundAtEachStep) {
    EscenaFalsa& equipos = registrarEscena("Equipos");
    equipos.alPoner = [this] { pasos.push_back("Equipos.poner"); };
    Pila::abrir(entrada("Menu"));
    engine::scenes::gotoScene("Equipos");
    tomar();
    Pila::cerrado("Menu");
    EXPECT_EQ(tomar(), (Pasos{"Equipos.poner", "tabs.marcar Equipos", "barra.poner"}));

    engine::scenes::removeScene("Equipos");  // no scene at all: the other layers still wake
    Pila::abrir(entrada("Menu"));
    Pila::cerrado("Menu");
    EXPECT_EQ(tomar(), (Pasos{"tabs.quitar", "barra.quitar", "tabs.marcar ", "barra.poner"}));
}

TEST_F(PilaTest, WithoutLayersBuiltOnlyTheSceneIsQuieted) {
    Pila::reiniciar();
    Pila::abrir(entrada("Menu"));
    Pila::cerrado("Menu");
    EXPECT_EQ(tomar(), (Pasos{"Tabla.quitar", "Tabla.poner"}));
}

}  // namespace
}  // namespace shelltest

/*
 * Checks the strip of section tabs: its layout, its labels, which tab is marked, and what taps and
 * drags do. A strip is built inert, and removerListenerTab then marks the tab of the named scene
 * and makes the rest respond, so most touch tests need that call first, often through shellListo.
 * The fake scenes don't mark their own tab, which lets a test see the strip in the state between a
 * tap and the new scene's answer.
 */
#include "Fixture.h"
#include "core/Configuracion.h"

namespace shelltest {
namespace {

class Tabs : public ShellTest {
  protected:
    static engine::Text* etiqueta(const std::string& id) {
        auto t = textos(*boton(id));
        // Null unless the button holds exactly one text; azul and blanco then both answer false,
        // so a missing label fails either check.
        return t.size() == 1 ? t[0] : nullptr;
    }
    static engine::DisplayObject* indicador() {
        // The indicator is recognised by its picture, so renaming that file means changing this
        // path as well.
        return buscar<engine::Image>(
            [](const engine::Image& i) { return i.path == "images/tab_barra_over.png"; });
    }
    static bool azul(const engine::Text* t) {
        // The colours are compared without tolerance, so the label must carry exactly these float
        // values.
        return t && t->color.r == 0.5f && t->color.g == 0.83f && t->color.b == 0.98f;
    }
    static bool blanco(const engine::Text* t) {
        return t && t->color.r == 0.9f && t->color.g == 0.93f && t->color.b == 0.95f;
    }
};

TEST_F(Tabs, StripBelowTheBarWithThreeTabsOfAThirdEachAllInert) {
    // 720 of the 768 units are visible, which cuts 24 off each side. The strip starts at 24 and
    // three tabs of 720 / 3 = 240 begin at 24, 264 and 504.
    limites::setVisible(720, 1024);
    tabs::crearTabs();
    auto* strip = dynamic_cast<engine::ScrollView*>(nombrado("tabs"));
    ASSERT_TRUE(strip);
    EXPECT_DOUBLE_EQ(strip->y, 119);
    EXPECT_DOUBLE_EQ(strip->x, 24);
    EXPECT_DOUBLE_EQ(strip->viewSize().width, 720);
    EXPECT_DOUBLE_EQ(strip->viewSize().height, 75);
    // The value is the strip's lower edge, 119 + 75 = 194, not its own height of 75.
    EXPECT_DOUBLE_EQ(tabs::getHeight(), 194);
    for (int i = 1; i <= 3; ++i) {
        engine::Button* b = boton(std::to_string(i));
        ASSERT_TRUE(b) << i;
        engine::Bounds r = b->contentBounds();
        EXPECT_DOUBLE_EQ(r.width, 240) << i;
        EXPECT_DOUBLE_EQ(r.x, 24 + 240 * (i - 1)) << i;
        EXPECT_FALSE(responde(b)) << i;
        EXPECT_EQ(etiqueta(std::to_string(i))->boxWidth, 163);
        EXPECT_EQ(etiqueta(std::to_string(i))->fontSize, 18);
    }
    EXPECT_DOUBLE_EQ(indicador()->contentBounds().x, 24);
    EXPECT_DOUBLE_EQ(indicador()->contentBounds().width, 240);
    EXPECT_EQ(tabs::seleccionado(), 1);
}

TEST_F(Tabs, LabelsInTheLanguageOfBuildTime) {
    const struct {
        const char* idioma;
        const char* etiquetas[3];
    } casos[] = {{"es", {"PARTIDOS", "POSICIONES", "EQUIPOS"}},
                 {"en", {"MATCHES", "STANDINGS", "TEAMS"}},
                 {"pt", {"RESULTADOS", "CLASSIFICAÇÃO", "EQUIPES"}}};
    for (const auto& c : casos) {
        idioma(c.idioma);
        // Each build replaces the strip before it, so the rounds need no cleaning up.
        tabs::crearTabs();
        idioma("es");  // later changes wait for the next strip
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(etiqueta(std::to_string(i + 1))->text, c.etiquetas[i]) << c.idioma;
    }
}

TEST_F(Tabs, ABuildReplacesTheStripThatExists) {
    tabs::crearTabs();
    tabs::crearTabs();
    int tiras = 0;
    // Counted child by child, because nombrado stops at the first match and couldn't see a second
    // strip.
    for (auto& hijo : engine::overlayLayer().children()) tiras += hijo->name == "tabs";
    EXPECT_EQ(tiras, 1);
    tabs::destroyTabs();
    EXPECT_EQ(nombrado("tabs"), nullptr);
    tabs::removeListeners();  // nothing left to switch off
    tabs::removerListenerTab("Partidos");
}

TEST_F(Tabs, MarkingMakesTheScenesTabInertAndTheOthersLive) {
    tabs::crearTabs();
    const struct {
        const char* escena;
        int marcada;  // 0: none
    } casos[] = {{"Tabla", 2}, {"Equipos", 3}, {"Partidos", 1}, {"Goleadores", 0}, {"", 0}};
    // Kept across the cases, whose order matters: the indicator goes to 256, 512 and 0, and the
    // two names without a tab must then leave it at 0.
    double x_indicador = indicador()->contentBounds().x;
    for (const auto& c : casos) {
        tabs::removerListenerTab(c.escena);
        for (int i = 1; i <= 3; ++i) {
            const std::string id = std::to_string(i);
            // With no tab marked, i differs from 0 for each tab, so all three must respond and be
            // white.
            EXPECT_EQ(responde(boton(id)), i != c.marcada) << c.escena << " tab " << i;
            EXPECT_TRUE(i == c.marcada ? azul(etiqueta(id)) : blanco(etiqueta(id)))
                << c.escena << " tab " << i;
        }
        if (c.marcada) x_indicador = 256.0 * (c.marcada - 1);
        // A name of no tab leaves the indicator where it was.
        EXPECT_DOUBLE_EQ(indicador()->contentBounds().x, x_indicador) << c.escena;
    }
}

TEST_F(Tabs, ATapGoesToTheScene) {
    EscenaFalsa& tabla = registrarEscena("Tabla");
    shellListo("Partidos");
    tocar(*boton("2"));
    EXPECT_EQ(tabla.mostrada, 1);
    EXPECT_EQ(engine::scenes::currentName(), "Tabla");
    // The selection changes with the tap itself, before the new scene has marked anything.
    EXPECT_EQ(tabs::seleccionado(), 2);
    // Until the scene marks its own tab, the strip is inert.
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(responde(boton(std::to_string(i)))) << i;
}

TEST_F(Tabs, TheSelectedTabIsInert) {
    EscenaFalsa& partidos = registrarEscena("Partidos");
    shellListo("Partidos");
    tocar(*boton("1"));
    // The one showing comes from shellListo; the tap adds none.
    EXPECT_EQ(partidos.mostrada, 1);
    EXPECT_TRUE(responde(boton("2")));
}

TEST_F(Tabs, ASceneNotInTheBuildLeavesTheStripUsable) {
    // Just Partidos is registered, so both taps below ask for scenes that don't exist. The strip
    // must come back with tab 1 marked, or the user would be left with no tab to press.
    shellListo("Partidos");
    tocar(*boton("2"));
    EXPECT_EQ(lineas("scene not found: Tabla"), 1);
    EXPECT_EQ(engine::scenes::currentName(), "Partidos");
    EXPECT_EQ(tabs::seleccionado(), 1);
    EXPECT_FALSE(responde(boton("1")));
    EXPECT_TRUE(responde(boton("2")));
    EXPECT_TRUE(responde(boton("3")));
    // A second tap shows that the tabs really work again and don't merely report that they
    // respond.
    tocar(*boton("3"));
    EXPECT_EQ(lineas("scene not found: Equipos"), 1);
    EXPECT_TRUE(responde(boton("2")));
}

TEST_F(Tabs, ASidewaysDragScrollsTheStripInsteadOfSwitching) {
    EscenaFalsa& tabla = registrarEscena("Tabla");
    registrarEscena("Partidos");
    std::vector<tabs::Tab> cinco = tabs::tabsSecciones();
    cinco.push_back({"Goleadores", "Goleadores"});
    cinco.push_back({"Idioma", "Idioma"});
    // Five tabs of 160 make 800 units, 32 more than the visible 768, so the strip has somewhere to
    // scroll.
    tabs::crearTabs(cinco);
    tabs::removerListenerTab("Partidos");
    auto* strip = dynamic_cast<engine::ScrollView*>(nombrado("tabs"));
    ASSERT_TRUE(strip);
    engine::Bounds b = boton("2")->contentBounds();
    const double y = b.y + b.height / 2;

    arrastrar(b.x + 80, y, -10, 0);  // not beyond 10: still a tap
    EXPECT_EQ(tabla.mostrada, 1);
    // The tap left the strip inert. Without marking again, the drags below would open nothing for
    // that reason alone and prove nothing.
    tabs::removerListenerTab("Partidos");
    engine::scenes::gotoScene("Partidos");

    // Beyond 10 the strip has the touch: no scene opens, and the strip follows the finger
    // from there on.
    arrastrar(b.x + 80, y, -11, 0);
    avanzar(1000);
    EXPECT_EQ(tabla.mostrada, 1);
    EXPECT_FALSE(boton("2")->pressed());
    // The bounds date from before the scrolling, but the point still holds: tab 2 covers 160 to
    // 320 and shifts by about 32 at most, so x = 240 stays inside it.
    arrastrar(b.x + 80, y, -40, 0);
    avanzar(1000);
    EXPECT_EQ(tabla.mostrada, 1);
    EXPECT_LT(strip->contentPosition().x, -20);
}

TEST_F(Tabs, WidthOfATab) {
    // Three tabs share the visible width, 720 / 3 = 240. With more, the width is fixed by model:
    // 192 on the iPad, even where five of them exceed 640, and 160 for Android and desktop.
    const struct {
        std::size_t cantidad;
        double visible;
        const char* modelo;
        double ancho;
    } casos[] = {{3, 768, "iPhone", 256},  {3, 720, "iPad", 240},    {4, 768, "iPad", 192},
                 {4, 768, "Android", 160}, {6, 768, "desktop", 160}, {5, 640, "iPad", 192}};
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(tabs::anchoTab(c.cantidad, c.visible, c.modelo), c.ancho)
            << c.cantidad << " " << c.modelo;
}

TEST_F(Tabs, TheBuildSettingGivesThreeOrFourTabs) {
    // Numbers outside the range go to its nearer end, 2 to 3 and 9 to 4. Text that isn't a single
    // digit gives 3, which is why "44" doesn't end up as 4.
    const struct {
        const char* valor;
        std::size_t tabs;
    } casos[] = {{"3", 3}, {"4", 4}, {"2", 3}, {"9", 4}, {"x", 3}, {"", 3}, {"44", 3}};
    for (const auto& c : casos) {
        Configuracion::asignar("cantidad_tabs", c.valor);
        EXPECT_EQ(tabs::cantidadTabs(), c.tabs) << c.valor;
    }
    Configuracion::asignar("cantidad_tabs", "4");
    tabs::crearTabs();
    ASSERT_NE(boton("4"), nullptr);
    EXPECT_EQ(tabs::todasLasSecciones()[3].escena, "Goleadores");
    // The setting is read at each build, so after the reset the next strip is back to three tabs.
    Configuracion::reiniciar();
    tabs::crearTabs();
    EXPECT_EQ(boton("4"), nullptr);
}

TEST_F(Tabs, FixedWidthTabsScrollOnceTheyPassTheVisibleWidth) {
    // Four tabs take 640 and fit into 768, so nothing scrolls. Five take 800 and scroll to -32,
    // six take 960 and scroll to -192.
    const struct {
        std::size_t cantidad;
        double minimo;  // the strip's furthest scroll
    } casos[] = {{4, 0}, {5, 768.0 - 5 * 160}, {6, 768.0 - 6 * 160}};
    for (const auto& c : casos) {
        std::vector<tabs::Tab> lista = tabs::tabsSecciones();
        while (lista.size() < c.cantidad) lista.push_back({"Goleadores", "Goleadores"});
        tabs::crearTabs(lista);
        auto* strip = dynamic_cast<engine::ScrollView*>(nombrado("tabs"));
        ASSERT_TRUE(strip);
        const std::string ultima = std::to_string(c.cantidad);
        // The picture's bounds are used because the wider label box can stretch those of the
        // button. The fifth tab's picture starts at 160 * 4 = 640.
        EXPECT_DOUBLE_EQ(boton(ultima)->normalImage->contentBounds().x, 160.0 * (c.cantidad - 1))
            << c.cantidad;
        // The label box (163) is a little wider than a tab of 160.
        EXPECT_NEAR(strip->minContentPosition().x, c.minimo, 1.5) << c.cantidad;
    }
}

}  // namespace
}  // namespace shelltest

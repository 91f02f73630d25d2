#include "Fixture.h"
#include "shell/Pestanas.h"

namespace shelltest {
namespace {

class PestanasTira : public ShellTest {
  protected:
    // Two tabs of 360 from x 24 in a group of the overlay layer, their buttons taller than the strip.
    Pestanas::Tira crear(std::vector<int>* soltadas = nullptr) {
        contenedor = engine::newGroup(engine::overlayLayer());
        Pestanas::Opciones o{.pestanas = {{"Partidos", "tab.partidos"}, {"Plantilla", "tab.plantilla"}},
                             .izquierda = 24,
                             .ancho = 360,
                             .alto_boton = 85,
                             .ancho_etiqueta = 130,
                             .otra = Tema::color::tenue_tab};
        if (soltadas) o.alSoltar = [soltadas](int i) { soltadas->push_back(i); };
        return Pestanas::crear(*contenedor, o);
    }
    static bool elegida(const engine::Text& t) {
        const engine::Color c = Tema::color::tab_elegido;
        return t.color.r == c.r && t.color.g == c.g && t.color.b == c.b;
    }
    engine::Handle<engine::Group> contenedor;
};

TEST_F(PestanasTira, LabelsOnTheStripsMiddleAndTheIndicatorOnItsBottomUnderTheChosenTab) {
    Pestanas::Tira t = crear();
    ASSERT_EQ(t.botones.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(t.botones[i]->x, 24 + 360 * (static_cast<double>(i) + 0.5)) << i;
        EXPECT_DOUBLE_EQ(t.botones[i]->y, 42.5) << i;
        // Not the button's centre: the strip cuts the taller button, the label stays in what shows.
        EXPECT_DOUBLE_EQ(t.etiquetas[i]->y, 37.5) << i;
        EXPECT_DOUBLE_EQ(t.etiquetas[i]->x, t.botones[i]->x) << i;
        EXPECT_EQ(t.etiquetas[i]->parent(), contenedor.get()) << i;
        EXPECT_EQ(t.etiquetas[i]->boxWidth, 130) << i;
    }
    EXPECT_EQ(t.botones[1]->name, "tab.plantilla");
    EXPECT_DOUBLE_EQ(t.indicador->contentBounds().y + t.indicador->contentBounds().height, 75);
    EXPECT_DOUBLE_EQ(t.indicador->x, t.botones[0]->x);
    // Made with the first chosen and nothing live until the screen says so.
    EXPECT_TRUE(elegida(*t.etiquetas[0]));
    EXPECT_FALSE(elegida(*t.etiquetas[1]));
    for (const auto& b : t.botones) EXPECT_FALSE(responde(b.get()));
}

TEST_F(PestanasTira, ChoosingMakesThatTabInertAndTheOthersLiveUnlessTheyStayQuiet) {
    std::vector<int> soltadas;
    Pestanas::Tira t = crear(&soltadas);
    Pestanas::elegir(t, 2, false);
    EXPECT_FALSE(responde(t.botones[0].get()));
    EXPECT_FALSE(responde(t.botones[1].get()));
    EXPECT_TRUE(elegida(*t.etiquetas[1]));
    EXPECT_DOUBLE_EQ(t.indicador->x, t.botones[1]->x);

    Pestanas::elegir(t, 2);
    EXPECT_TRUE(responde(t.botones[0].get()));
    EXPECT_FALSE(responde(t.botones[1].get()));
    tocar(*t.botones[0]);
    EXPECT_EQ(soltadas, std::vector<int>{1});

    // A place of no tab: every tab live and none highlighted, the indicator where it was.
    Pestanas::elegir(t, 0);
    EXPECT_TRUE(responde(t.botones[1].get()));
    EXPECT_FALSE(elegida(*t.etiquetas[1]));
    EXPECT_DOUBLE_EQ(t.indicador->x, t.botones[1]->x);
}

}  // namespace
}  // namespace shelltest

/*
 * Tests how a screen's proportions decide which part of the 768 by 1024 content stays visible. The
 * parameterised suite derives a visible size from the screen, sets it and reads back the corners;
 * the plain tests check the centring and the unset state. The size set outlives a case, so it is
 * reset after each one.
 */
#include "core/limites.h"

#include <gtest/gtest.h>

#include "tests/support/NombresDeCasos.h"

namespace {

// Corners are in content units: 1080 by 1920 leaves a width of 1024 * 1080 / 1920 = 576, so x0 =
// (768 - 576) / 2 = 96 and x1 = 96 + 576 = 672.
struct Pantalla {
    const char* nombre;
    double ancho, alto;
    double visibleAncho, visibleAlto;
    double x0, y0, x1, y1;
};

class Limites : public ::testing::TestWithParam<Pantalla> {
protected:
    void TearDown() override { limites::reiniciar(); }
};

TEST_P(Limites, EsquinasDelAreaVisible) {
    const Pantalla& p = GetParam();
    engine::Size v = limites::visibleParaPantalla(p.ancho, p.alto);
    EXPECT_DOUBLE_EQ(v.width, p.visibleAncho) << p.nombre;
    EXPECT_DOUBLE_EQ(v.height, p.visibleAlto) << p.nombre;

    limites::setVisible(v.width, v.height);
    EXPECT_DOUBLE_EQ(limites::topLeft().x, p.x0) << p.nombre;
    EXPECT_DOUBLE_EQ(limites::topLeft().y, p.y0) << p.nombre;
    EXPECT_DOUBLE_EQ(limites::bottomRight().x, p.x1) << p.nombre;
    EXPECT_DOUBLE_EQ(limites::bottomRight().y, p.y1) << p.nombre;
}

INSTANTIATE_TEST_SUITE_P(
    Pantallas, Limites,
    ::testing::Values(
        // Narrower than 3:4: the sides are cut.
        Pantalla{"telefono 9:16", 1080, 1920, 576, 1024, 96, 0, 672, 1024},
        Pantalla{"tableta 3:4", 1536, 2048, 768, 1024, 0, 0, 768, 1024},
        // Wider: top and bottom are cut.
        Pantalla{"escritorio 16:9", 1920, 1080, 768, 432, 0, 296, 768, 728},
        Pantalla{"contenido exacto", 768, 1024, 768, 1024, 0, 0, 768, 1024},
        Pantalla{"sin tamano", 0, 0, 768, 1024, 0, 0, 768, 1024}),
    [](const ::testing::TestParamInfo<Pantalla>& info) {
        static apptest::NombresDeCasos nombres;
        return nombres({info.param.nombre});
    });

// What is cut is split evenly: (768 - 600) / 2 = 84 and (1024 - 1000) / 2 = 12; the far corner
// adds the visible size.
TEST(LimitesCalcular, CentraElAreaVisible) {
    limites::Esquinas e = limites::calcular(768, 1024, 600, 1000);
    EXPECT_DOUBLE_EQ(e.topLeft.x, 84);
    EXPECT_DOUBLE_EQ(e.topLeft.y, 12);
    EXPECT_DOUBLE_EQ(e.bottomRight.x, 684);
    EXPECT_DOUBLE_EQ(e.bottomRight.y, 1012);
}

TEST(LimitesCalcular, SinAjusteEsTodoElContenido) {
    limites::reiniciar();
    EXPECT_DOUBLE_EQ(limites::topLeft().x, 0);
    EXPECT_DOUBLE_EQ(limites::topLeft().y, 0);
    EXPECT_DOUBLE_EQ(limites::bottomRight().x, 768);
    EXPECT_DOUBLE_EQ(limites::bottomRight().y, 1024);
}

}  // namespace

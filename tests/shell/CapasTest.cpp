/*
 * Exercises the shell's layers together: which of scene, tabs and bar answers touches while an
 * overlay opens or closes, and how the loading overlay, the error scene and the adverts behave.
 * Each test brings the shell to the state it needs, calls Pila, spin, Error or publicidad, and
 * reads the outcome from the display tree, the scene counters and the log. Adverts load and
 * display over time, so the clock is moved in steps and the state checked between them.
 */
#include "Fixture.h"
#include "shell/Error.h"
#include "shell/Pila.h"
#include "shell/publicidad.h"

namespace shelltest {
namespace {

// The layer contract over the real tab strip and bar, the loading overlay, the error scene and the
// adverts.
class Capas : public ShellTest {};

// The hooks run inside the scene's own calls and record what else is live at that moment. On
// opening, tabs and bar still answer while the scene is being disabled, so the scene goes first.
// On closing they are still dead while the scene is being enabled, so it comes back first too.
TEST_F(Capas, DisablingGoesSceneTabsBarAndEnablingSceneTabBar) {
    EscenaFalsa& tabla = registrarEscena("Tabla");
    shellListo("Tabla");
    bool tabsVivas = false, barraViva = false;
    tabla.alQuitar = [&] {
        tabsVivas = responde(boton("1"));
        barraViva = responde(boton("menu"));
    };
    Pila::abrir({.nombre = "Menu"});
    EXPECT_EQ(tabla.removeListeners, 1);
    EXPECT_TRUE(tabsVivas);
    EXPECT_TRUE(barraViva);
    for (const char* id : {"1", "2", "3", "menu", "actualizar"}) EXPECT_FALSE(responde(boton(id))) << id;

    bool tabsInertes = false, barraInerte = false;
    tabla.alPoner = [&] {
        tabsInertes = !responde(boton("1"));
        barraInerte = !responde(boton("menu"));
    };
    Pila::cerrado("Menu");
    EXPECT_EQ(tabla.addListeners, 1);
    EXPECT_TRUE(tabsInertes);
    EXPECT_TRUE(barraInerte);
    EXPECT_TRUE(responde(boton("1")));
    // Tab 2 belongs to Tabla, the scene on show, so it stays off while the other two come back.
    EXPECT_FALSE(responde(boton("2")));
    EXPECT_TRUE(responde(boton("3")));
    EXPECT_TRUE(responde(boton("menu")));
}

// The error scene has no touch handlers to switch, yet the bar must still go off and on around the
// overlay. The second half repeats the opening after the scene has been removed.
TEST_F(Capas, ASceneWithoutListenerOperationsIsLeftAlone) {
    Error::registrar();
    navbar::crear();
    engine::scenes::gotoScene("Error");
    Pila::abrir({.nombre = "Menu"});
    Pila::cerrado("Menu");
    EXPECT_TRUE(responde(boton("menu")));
    engine::scenes::removeScene("Error");
    Pila::abrir({.nombre = "Menu"});  // no current scene at all
    EXPECT_FALSE(responde(boton("menu")));
}

TEST_F(Capas, OneLoadingOverlayInFrontOfTheShell) {
    shellListo();
    // Two calls in a row must leave a single overlay, because overlapping loads may each ask for
    // one.
    spin::crearSpin();
    spin::crearSpin();
    int cuantos = 0;
    for (auto& hijo : engine::overlayLayer().children()) cuantos += hijo->name == "spin";
    EXPECT_EQ(cuantos, 1);
    // Later children are drawn in front, so the last place means the overlay covers the bar and
    // the tabs.
    EXPECT_EQ(engine::overlayLayer().children().back()->name, "spin");
    auto* grupo = dynamic_cast<engine::Group*>(nombrado("spin"));
    ASSERT_TRUE(grupo);
    auto* negro = buscar<engine::RectShape>([](const engine::RectShape&) { return true; }, *grupo);
    ASSERT_TRUE(negro);
    EXPECT_DOUBLE_EQ(negro->contentBounds().width, 768);
    EXPECT_DOUBLE_EQ(negro->contentBounds().height, 1024);
    // The darkness is the fill's alpha times the object's alpha, so the check holds however the
    // 0.75 is shared between them.
    EXPECT_FLOAT_EQ(negro->fillColor.a * static_cast<float>(negro->alpha), 0.75f);
    auto* rueda = buscar<engine::Spinner>([](const engine::Spinner&) { return true; }, *grupo);
    ASSERT_TRUE(rueda);
    EXPECT_TRUE(rueda->running());
    engine::Bounds b = rueda->contentBounds();
    // Centred across the 768 width, and 100 above the middle of the 1024 height: 512 - 100 = 412.
    EXPECT_NEAR(b.x + b.width / 2, 384, 0.5);
    EXPECT_NEAR(b.y + b.height / 2, 412, 0.5);
    EXPECT_NEAR(b.width, 80, 0.5);

    // Nothing under it takes a tap while a load runs.
    tocar(*boton("2"));
    // Tabla is not registered here, so a tap that got through to tab 2 would have logged this
    // line.
    EXPECT_EQ(lineas("scene not found: Tabla"), 0);

    // Set to another value first, so that translucent below can only come from exitSpin.
    engine::device::setStatusBar(engine::device::StatusBar::hidden);
    spin::exitSpin();
    EXPECT_FALSE(spin::visible());
    EXPECT_EQ(nombrado("spin"), nullptr);
    EXPECT_EQ(engine::device::statusBar(), engine::device::StatusBar::translucent);
    spin::exitSpin();  // a second exit finds nothing to remove
    spin::crearSpin();
    EXPECT_TRUE(spin::visible());
}

TEST_F(Capas, ErrorSceneIsBuiltAfreshInTheLanguageOfEachVisit) {
    Error::registrar();
    registrarEscena("Partidos");
    const struct {
        const char* idioma;
        const char* texto;
    } visitas[] = {
        {"es",
         "Lo sentimos la información no pudo ser cargada. Oprime el botón actualizar para recargar la "
         "aplicación."},
        {"en", "Sorry! We couldn't download the data. Tap on the update button to reload the app."},
    };
    for (const auto& v : visitas) {
        // The language changes in the store before the visit, so the text shows whether the scene
        // was built with the new one.
        idioma(v.idioma);
        engine::scenes::gotoScene("Error");
        auto vista = engine::scenes::view("Error");
        ASSERT_TRUE(vista);
        auto t = textos(*vista);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0]->text, v.texto) << v.idioma;
        EXPECT_EQ(t[0]->fontSize, 25);
        EXPECT_EQ(t[0]->boxWidth, 480);
        EXPECT_EQ(t[0]->align, engine::Align::center);
        EXPECT_DOUBLE_EQ(t[0]->contentBounds().y, 165);
        EXPECT_DOUBLE_EQ(t[0]->contentBounds().x + t[0]->contentBounds().width / 2, 384);
        engine::scenes::gotoScene("Partidos");
        // The view must be gone after leaving, or the next visit would show the old language.
        EXPECT_FALSE(engine::scenes::view("Error")) << "kept after it was left";
    }
    // One line for each of the two visits.
    EXPECT_EQ(lineas("Error: show did"), 2);
}

// The clock is stopped twice: after 20 ms the service has started but no banner is loaded, and 400
// ms later it is. The interstitial is not part of this first load; cargarAds asks for it.
TEST_F(Capas, AdvertsLoadTheBannerOnceTheServiceIsReady) {
    engine::ads::setEnabled(true);
    publicidad::iniciarAds();
    avanzar(20);
    EXPECT_EQ(lineas("publicidad: init"), 1);
    EXPECT_FALSE(engine::ads::isLoaded(engine::ads::AdType::banner));
    avanzar(400);
    EXPECT_TRUE(engine::ads::isLoaded(engine::ads::AdType::banner));
    EXPECT_EQ(lineas("publicidad: loaded banner"), 1);
    EXPECT_FALSE(engine::ads::isLoaded(engine::ads::AdType::interstitial));

    publicidad::crearBanner();
    avanzar(20);
    // Looks on the stage, where adverts are placed, and searches afresh on each call because
    // cancelarAds removes the object. The cast in the last line gives both returns one type, as a
    // lambda with a deduced result requires.
    auto banner = [] {
        for (auto& hijo : engine::stage().children())
            if (hijo->name == "ad-banner") return hijo.get();
        return static_cast<engine::DisplayObject*>(nullptr);
    };
    ASSERT_TRUE(banner());
    EXPECT_DOUBLE_EQ(banner()->contentBounds().bottom(), limites::bottomRight().y);  // not Android
    publicidad::cancelarAds();
    EXPECT_EQ(banner(), nullptr);
}

TEST_F(Capas, LeavingTheDetailShowsALoadedInterstitialAndItsDisplayHidesTheBanner) {
    engine::ads::setEnabled(true);
    publicidad::iniciarAds();
    avanzar(400);
    publicidad::crearBanner();
    publicidad::cargarAds();
    avanzar(400);
    ASSERT_TRUE(engine::ads::isLoaded(engine::ads::AdType::interstitial));
    int cerrado = 0;
    // The callback stands for closing the detail. It has to wait for the display event, which
    // arrives only when the clock moves on.
    publicidad::crearAdsDetalles([&] { ++cerrado; });
    EXPECT_EQ(cerrado, 0);  // the overlay stays until the advert has displayed
    avanzar(20);
    EXPECT_EQ(lineas("publicidad: displayed interstitial"), 1);
    EXPECT_EQ(cerrado, 1);
    bool banner = false, intersticial = false;
    for (auto& hijo : engine::stage().children()) {
        banner |= hijo->name == "ad-banner";
        intersticial |= hijo->name == "ad-interstitial";
    }
    EXPECT_TRUE(intersticial);
    EXPECT_FALSE(banner);
}

// No cargarAds call is made, so only the banner is loaded. The callback must then run inside
// crearAdsDetalles itself, before any time passes, and the banner must go as well.
TEST_F(Capas, WithoutAnInterstitialTheDetailGoesAtOnce) {
    engine::ads::setEnabled(true);
    publicidad::iniciarAds();
    avanzar(400);
    publicidad::crearBanner();
    avanzar(20);
    int cerrado = 0;
    publicidad::crearAdsDetalles([&] { ++cerrado; });
    EXPECT_EQ(cerrado, 1);
    for (auto& hijo : engine::stage().children()) {
        EXPECT_NE(hijo->name, "ad-banner");
        EXPECT_NE(hijo->name, "ad-interstitial");
    }
}

TEST_F(Capas, AdvertErrorsAreOnlyLogged) {
    // With the service disabled both load requests fail; the detail must still close, exactly
    // once.
    engine::ads::setEnabled(false);
    publicidad::iniciarAds();
    avanzar(400);
    publicidad::cargarAds();
    avanzar(400);
    int fallos = 0;
    // rfind with position 0 tests only the start of the line, so this counts lines that begin with
    // the failure text and also carry an error part.
    for (auto& l : log)
        fallos += l.rfind("publicidad: failed ", 0) == 0 && l.find(" error: ") != std::string::npos;
    EXPECT_EQ(fallos, 2);  // banner and interstitial
    int cerrado = 0;
    publicidad::crearAdsDetalles([&] { ++cerrado; });
    avanzar(20);
    EXPECT_EQ(cerrado, 1);
    for (auto& hijo : engine::stage().children()) EXPECT_NE(hijo->name, "ad-interstitial");
}

}  // namespace
}  // namespace shelltest

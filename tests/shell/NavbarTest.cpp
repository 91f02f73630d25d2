#include "Fixture.h"
#include "core/Escenas.h"
#include "core/fileSqlite.h"

namespace shelltest {
namespace {

using engine::TouchPhase;

class Navbar : public ShellTest {
  protected:
    void abrirMenu() {
        tocar(*boton("menu"));
        // The slide is over about 620 ms after the tap, so 700 leaves it complete. A failed ASSERT
        // here ends just this helper, not the test that called it.
        avanzar(700);
        ASSERT_TRUE(navbar::menuAbierto());
    }
    // A spot of the menu's background below the entries: no entry, not the free area.
    static constexpr double fondoX = 260, fondoY = 800;
};

TEST_F(Navbar, TitleIsTheTranslatedProductNameInCapitals) {
    const struct {
        const char* idioma;
        const char* titulo;
    } casos[] = {{"es", "GOLMUNDO"}, {"en", "GOALWORLD"}, {"pt", "GOLMUNDAO"}};
    for (const auto& c : casos) {
        // The language has to be stored before crear, because the bar takes its texts while it is
        // being built.
        idioma(c.idioma);
        auto barra = navbar::crear();
        auto t = textos(*barra);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0]->text, c.titulo) << c.idioma;
        EXPECT_EQ(t[0]->fontSize, 21);
        navbar::destruirNavbar();
    }
}

TEST_F(Navbar, ButtonsSitAgainstTheVisibleArea) {
    // A screen wider than the content's shape cuts the top and the bottom off.
    const struct { double visibleW, visibleH; } casos[] = {{768, 1024}, {768, 900}, {640, 1024}};
    for (const auto& c : casos) {
        // The visible area is set before the bar is built, so the corners read below are the ones
        // it is laid out against.
        limites::setVisible(c.visibleW, c.visibleH);
        const engine::Point tl = limites::topLeft(), br = limites::bottomRight();
        auto barra = navbar::crear();
        engine::Bounds menu = boton("menu")->contentBounds();
        engine::Bounds act = boton("actualizar")->contentBounds();
        EXPECT_DOUBLE_EQ(menu.x, tl.x) << c.visibleW << "x" << c.visibleH;
        // The update button keeps 27 units from the right edge, while the menu button touches the
        // left one.
        EXPECT_DOUBLE_EQ(act.right(), br.x - 27) << c.visibleW << "x" << c.visibleH;
        EXPECT_DOUBLE_EQ(barra->contentBounds().y, tl.y);
        EXPECT_DOUBLE_EQ(barra->contentBounds().height, navbar::height());
        navbar::destruirNavbar();
    }
}

TEST_F(Navbar, UpdateAloneLeavesTheMenuButtonInert) {
    navbar::crear();
    navbar::removeListeners();
    EXPECT_FALSE(responde(boton("menu")));
    EXPECT_FALSE(responde(boton("actualizar")));
    navbar::addListenerUpdate();
    EXPECT_FALSE(responde(boton("menu")));
    EXPECT_TRUE(responde(boton("actualizar")));
    tocar(*boton("menu"));
    // Long enough for a slide to finish, so a menu that had started to open would be seen.
    avanzar(700);
    EXPECT_FALSE(navbar::menuAbierto());
}

TEST_F(Navbar, OpeningDisablesSceneThenTabsThenBarAndSlidesIn) {
    EscenaFalsa& partidos = registrarEscena("Partidos");
    shellListo();
    bool tabsVivasAlQuitarEscena = false, barraVivaAlQuitarEscena = false;
    // Runs inside the scene's removeListeners. Tab 2 and the update button still respond at that
    // moment, which shows that the scene is switched off first.
    partidos.alQuitar = [&] {
        tabsVivasAlQuitarEscena = responde(boton("2"));
        barraVivaAlQuitarEscena = responde(boton("actualizar"));
    };
    tocar(*boton("menu"));
    EXPECT_EQ(partidos.removeListeners, 1);
    EXPECT_TRUE(tabsVivasAlQuitarEscena);
    EXPECT_TRUE(barraVivaAlQuitarEscena);
    EXPECT_FALSE(responde(boton("2")));
    EXPECT_FALSE(responde(boton("3")));
    EXPECT_FALSE(responde(boton("menu")));
    EXPECT_FALSE(responde(boton("actualizar")));

    // The panel is looked up right after the release, before the clock moves on. Its width is that
    // of its two pictures, 520 + 248 = 768, so it starts near -768.
    auto* panel = nombrado("menu");
    auto* fondo = nombrado("menu fondo");
    ASSERT_TRUE(panel && fondo);
    EXPECT_LT(panel->x, -700);  // one panel width to the left
    // At 300 ms both panel and background must be halfway, which tells a slide from a jump. At 620
    // ms they must have arrived exactly.
    avanzar(300);
    EXPECT_GT(panel->x, -768);
    EXPECT_LT(panel->x, 0);
    EXPECT_GT(fondo->alpha, 0);
    EXPECT_LT(fondo->alpha, 1);
    avanzar(320);
    EXPECT_DOUBLE_EQ(panel->x, 0);
    EXPECT_DOUBLE_EQ(fondo->alpha, 1);
    // The entries in their order, the first 100 units down.
    const char* ids[] = {"twitter", "sugerencias", "notificaciones", "idioma", "privacidad"};
    // Each entry starts where the previous one ends. If an entry is 96 high like menu_btn.png, the
    // tops are 100, 196, 292 and 388, then 485 after the separator of 1.
    double arriba = 100;
    for (const char* id : ids) {
        engine::Bounds b = boton(id)->contentBounds();
        EXPECT_DOUBLE_EQ(b.y, arriba) << id;
        arriba = b.bottom() + (std::string(id) == "idioma" ? 1 : 0);  // the separator
    }
}

TEST_F(Navbar, TapOnTheFreeAreaClosesInOrderBarPanelSceneTab) {
    EscenaFalsa& tabla = registrarEscena("Tabla");
    registrarEscena("Partidos");
    shellListo("Tabla");
    abrirMenu();
    bool barraViva = false, panelFuera = false, tabsInertes = false;
    // Runs when the scene gets its listeners back. By then the bar must respond and the panel be
    // gone, while tabs 1 and 3 are still inert. Tab 2 proves nothing here, as it is the current
    // scene's own tab and stays inert anyway.
    tabla.alPoner = [&] {
        barraViva = responde(boton("menu"));
        panelFuera = !navbar::menuAbierto();
        tabsInertes = !responde(boton("1")) && !responde(boton("3"));
    };
    engine::DisplayObject* libre = nombrado("menu complemento");
    ASSERT_TRUE(libre);
    tocar(*libre);
    EXPECT_FALSE(responde(boton("twitter")));  // entries go inert at once
    // After 200 ms the menu still counts as open and the scene has nothing back; after 450 ms all
    // is handed over.
    avanzar(200);
    EXPECT_TRUE(navbar::menuAbierto());
    EXPECT_EQ(tabla.addListeners, 0);
    avanzar(250);
    EXPECT_FALSE(navbar::menuAbierto());
    EXPECT_EQ(nombrado("menu fondo"), nullptr);
    EXPECT_EQ(tabla.addListeners, 1);
    EXPECT_TRUE(barraViva);
    EXPECT_TRUE(panelFuera);
    EXPECT_TRUE(tabsInertes);
    // The current scene's tab stays marked and inert, the others respond.
    EXPECT_FALSE(responde(boton("2")));
    EXPECT_TRUE(responde(boton("1")));
    EXPECT_TRUE(responde(boton("3")));
    EXPECT_TRUE(responde(boton("menu")));
    EXPECT_TRUE(responde(boton("actualizar")));
}

TEST_F(Navbar, LeftwardSwipeOfMoreThanEightUnitsCloses) {
    const struct {
        double dx;
        bool cierra;
    } casos[] = {{-8, false}, {-9, true}, {-30, true}, {9, false}, {40, false}};
    for (const auto& c : casos) {
        // SetUp empties the map of scenes, so each round needs a new registration and a new
        // reference; the one from the round before is dead.
        EscenaFalsa& partidos = registrarEscena("Partidos");
        shellListo();
        abrirMenu();
        // The count is taken after opening, so the difference belongs to the swipe alone. A swipe
        // of -8 gives 0 and -9 gives 1; to the right even 40 gives 0.
        const int antes = partidos.addListeners;
        arrastrar(fondoX, fondoY, c.dx, 0);
        avanzar(450);
        EXPECT_EQ(!navbar::menuAbierto(), c.cierra) << c.dx;
        EXPECT_EQ(partidos.addListeners - antes, c.cierra ? 1 : 0) << c.dx;
        // While the menu stays open the bar must stay inert, so the two values go together.
        EXPECT_EQ(responde(boton("menu")), c.cierra) << c.dx;
        // Back to a fresh app for the next case.
        TearDown();
        SetUp();
    }
}

TEST_F(Navbar, AnEntryTouchThatDriftsBecomesASwipeOfThePanel) {
    registrarEscena("Partidos");
    shellListo();
    abrirMenu();
    engine::Bounds b = boton("twitter")->contentBounds();
    // The touch starts 200 units inside the entry, so 11 units either way stay within it. The
    // entry loses the touch through the drift, not because the finger left it.
    const double x = b.x + 200, y = b.y + b.height / 2;

    // 10 units is still a tap: the entry runs.
    arrastrar(x, y, 10, 0);
    EXPECT_EQ(lineas("Open URL: " + Configuracion::actual().pagina_social), 1);

    // 11 units to the right: the panel has the touch, the entry does nothing, the menu stays.
    arrastrar(x, y, 11, 0);
    avanzar(450);
    // The log isn't cleared between the drags, so the count staying at 1 means that no further
    // page was opened.
    EXPECT_EQ(lineas("Open URL: " + Configuracion::actual().pagina_social), 1);
    EXPECT_TRUE(navbar::menuAbierto());
    // The panel's takeover must also end the entry's pressed state, or it would keep looking held
    // down.
    EXPECT_FALSE(boton("twitter")->pressed());

    // 11 units to the left: a swipe that closes the menu, still without the entry.
    arrastrar(x, y, -11, 0);
    avanzar(450);
    EXPECT_EQ(lineas("Open URL: " + Configuracion::actual().pagina_social), 1);
    // The same test of eight units applies here, and 11 passes it although the panel took over
    // only at the last move. The distance therefore counts from where the finger went down.
    EXPECT_FALSE(navbar::menuAbierto());
}

TEST_F(Navbar, PrivacyDocumentFollowsTheLanguageOfTheBar) {
    const struct {
        const char* idioma;
        bool espanol;
    } casos[] = {{"es", true}, {"en", false}, {"pt", false}};
    for (const auto& c : casos) {
        idioma(c.idioma);
        shellListo();
        abrirMenu();
        log.clear();
        tocar(*boton("privacidad"));
        const auto& a = Configuracion::actual();
        // Spanish has its own document and the other two languages share the English one. The pair
        // of checks works only while the two configured addresses differ.
        EXPECT_EQ(lineas("Open URL: " + (c.espanol ? a.privacidad_es : a.privacidad_en)), 1) << c.idioma;
        EXPECT_EQ(lineas("Open URL: " + (c.espanol ? a.privacidad_en : a.privacidad_es)), 0) << c.idioma;
        TearDown();
        SetUp();
    }
}

TEST_F(Navbar, PrivacyUsesTheLanguageOfBuildTimeNotTheStoredOne) {
    idioma("es");
    shellListo();
    idioma("en");  // changed behind the bar's back; the settings reload would rebuild it
    // Only a language remembered by the bar leads to the Spanish page now, since the stored one is
    // already English.
    abrirMenu();
    tocar(*boton("privacidad"));
    EXPECT_EQ(lineas("Open URL: " + Configuracion::actual().privacidad_es), 1);
}

TEST_F(Navbar, SuggestionSubjectIsTheSameInEveryLanguage) {
    const std::string esperado =
        "Mail form: " +
        engine::device::mailtoAddress(Configuracion::actual().correo_soporte, "Suggestion Golmundo");
    for (const char* codigo : {"es", "en", "pt"}) {
        idioma(codigo);
        shellListo();
        abrirMenu();
        log.clear();
        tocar(*boton("sugerencias"));
        EXPECT_EQ(lineas(esperado), 1) << codigo;
        EXPECT_TRUE(navbar::menuAbierto());  // the mail form leaves the menu open
        TearDown();
        SetUp();
    }
}

TEST_F(Navbar, MenuLabelsAreTranslated) {
    idioma("pt");
    shellListo();
    abrirMenu();
    const struct {
        const char* id;
        const char* texto;
    } casos[] = {{"twitter", "Seguir!"},
                 {"sugerencias", "Sugestões"},
                 {"notificaciones", "Notificações"},
                 {"idioma", "Idioma"},
                 {"privacidad", "Política de privacidade"}};
    for (const auto& c : casos) {
        auto t = textos(*boton(c.id));
        // An entry holds exactly one text, its label, which makes t[0] safe to read below.
        ASSERT_EQ(t.size(), 1u) << c.id;
        EXPECT_EQ(t[0]->text, c.texto);
        EXPECT_EQ(t[0]->fontSize, 26);
    }
}

TEST_F(Navbar, SettingsEntriesCloseAtOnceAndHandTheLayersBack) {
    const struct {
        const char* id;
        const char* linea;
    } casos[] = {{"notificaciones", "Notificaciones: pantalla no disponible"},
                 {"idioma", "Idioma: pantalla no disponible"}};
    for (const auto& c : casos) {
        EscenaFalsa& partidos = registrarEscena("Partidos");
        shellListo();
        abrirMenu();
        tocar(*boton(c.id));
        EXPECT_EQ(lineas(c.linea), 1) << c.id;
        // Unlike a tap on the free area, where the menu counts as open until the slide ends, a
        // settings entry drops the panel in the same call. Just the background fades, and the
        // layers wait for it.
        EXPECT_FALSE(navbar::menuAbierto()) << c.id;  // the panel goes at once
        auto* fondo = nombrado("menu fondo");
        ASSERT_TRUE(fondo) << c.id;
        avanzar(200);
        EXPECT_GT(fondo->alpha, 0);
        EXPECT_LT(fondo->alpha, 1);
        EXPECT_FALSE(responde(boton("menu")));
        avanzar(250);
        // Searched by name again, because the object behind fondo is gone by now.
        EXPECT_EQ(nombrado("menu fondo"), nullptr) << c.id;
        EXPECT_EQ(partidos.addListeners, 1) << c.id;
        EXPECT_TRUE(responde(boton("menu"))) << c.id;
        // Tab 1 belongs to the current scene, so it stays inert even after the layers are back.
        EXPECT_FALSE(responde(boton("1"))) << c.id;
        EXPECT_TRUE(responde(boton("2"))) << c.id;
        TearDown();
        SetUp();
    }
}

TEST_F(Navbar, SettingsEntriesOpenTheirScreenOverInertLayers) {
    for (const char* id : {"notificaciones", "idioma"}) {
        EscenaFalsa& partidos = registrarEscena("Partidos");
        shellListo();
        std::vector<std::string> abiertas;
        for (const char* nombre : {Escenas::idioma, Escenas::notificaciones})
            Escenas::registrarApertura(nombre, [&abiertas, nombre](const std::vector<std::string>&) {
                abiertas.push_back(nombre);
                return std::string();
            });
        abrirMenu();
        tocar(*boton(id));
        EXPECT_EQ(abiertas, (std::vector<std::string>{id == std::string("idioma") ? Escenas::idioma
                                                                                 : Escenas::notificaciones}));
        EXPECT_FALSE(navbar::menuAbierto()) << id;
        avanzar(450);
        EXPECT_EQ(nombrado("menu fondo"), nullptr) << id;
        // The screen's close rebuilds the layers; until then they stay inert.
        EXPECT_EQ(partidos.addListeners, 0) << id;
        EXPECT_FALSE(responde(boton("menu"))) << id;
        EXPECT_FALSE(responde(boton("2"))) << id;
        Escenas::reiniciar();
        TearDown();
        SetUp();
    }
}

TEST_F(Navbar, ASwipeDuringATapCloseIsIgnored) {
    EscenaFalsa& partidos = registrarEscena("Partidos");
    shellListo();
    abrirMenu();
    tocar(*nombrado("menu complemento"));
    avanzar(100);
    // The finger goes down 100 ms into the closing slide. A second close would hand the layers
    // back twice and make addListeners 2.
    arrastrar(fondoX, fondoY, -40, 0);
    avanzar(400);
    EXPECT_FALSE(navbar::menuAbierto());
    EXPECT_EQ(partidos.addListeners, 1);
}

TEST_F(Navbar, UpdateReopensTheMatchesAndKeepsTheModelUntilNewOneArrives) {
    EscenaFalsa& partidos = registrarEscena("Partidos");
    registrarEscena("Error");
    shellListo();
    // Another scene has to be current, so that the return to the matches is visible. The one empty
    // team marks the old model: its size of 1 after the tap shows that it wasn't dropped.
    engine::scenes::gotoScene("Error");
    cargarData::retornarEquipos().push_back({});
    EXPECT_EQ(partidos.creada, 1);
    tocar(*boton("actualizar"));
    EXPECT_EQ(fileSqlite::consultarTablaParametros(1), 0);
    EXPECT_EQ(cargarData::retornarEquipos().size(), 1u);
    EXPECT_EQ(engine::scenes::currentName(), "Partidos");
    EXPECT_EQ(partidos.creada, 2);  // built afresh
    EXPECT_FALSE(engine::scenes::handlers("Error"));
    // The bar stays inert after the tap, so a second update can't be started from it.
    EXPECT_FALSE(responde(boton("menu")));
    EXPECT_FALSE(responde(boton("actualizar")));
}

TEST_F(Navbar, FavouritesAreNotInThisBuild) {
    EscenaFalsa& partidos = registrarEscena("Partidos");
    shellListo();
    navbar::abrirFavoritos();
    EXPECT_EQ(lineas("Favoritos: pantalla no disponible"), 1);
    // The screen quiets the layers as it opens through the stack: one that never opens leaves
    // them as they were.
    EXPECT_EQ(partidos.removeListeners, 0);
    EXPECT_EQ(partidos.addListeners, 0);
    EXPECT_TRUE(Pila::nombres().empty());
    EXPECT_TRUE(responde(boton("menu")));
    EXPECT_FALSE(responde(boton("1")));
    EXPECT_TRUE(responde(boton("2")));
}

TEST_F(Navbar, OnlyTheMenuRespondsWhileItIsOpen) {
    EscenaFalsa& partidos = registrarEscena("Partidos");
    shellListo();
    abrirMenu();
    // Even with the bar's buttons switched back on behind it, a tap where the update button
    // lies lands on the menu's free area and closes the menu instead of reloading.
    navbar::addListeners();
    // The button ends at 768 - 27 = 741 and is 80 wide, so its centre is near 701. That lies right
    // of the 520 units of the entries, on the free area.
    tocar(*boton("actualizar"));
    avanzar(450);
    EXPECT_FALSE(navbar::menuAbierto());
    // A reload would have set the parameter to 0 and built the scene a second time.
    EXPECT_EQ(fileSqlite::consultarTablaParametros(1), 1);
    EXPECT_EQ(partidos.creada, 1);
}

}  // namespace
}  // namespace shelltest

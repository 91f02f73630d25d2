/*
 * Drives the reload that follows a settings change and checks what is left of the shell
 * afterwards. Each test readies the shell, lays a fake settings screen over it, calls the reload
 * with that screen and its back button, then inspects the scenes, the bar and the tab strip. The
 * stored parameter flag links the steps: the reload writes 0, and the strip is built only if 0
 * reads back. Values that matter at the moment the matches scene opens are sampled inside its
 * create handler.
 */
#include "screens/settings/Recarga.h"

#include "tests/shell/Fixture.h"

namespace shelltest {
namespace {

// Inside the fixture and its tests this class hides the namespace of the same name, which is why
// the function under test is called with a leading ::.
class Recarga : public ShellTest {
  protected:
    // A settings screen as the side menu leaves it: drawn over inert layers.
    void pantallaAbierta() {
        pantalla = engine::newGroup(engine::overlayLayer());
        pantalla->name = "ajuste";
        engine::ButtonOptions o;
        o.defaultFile = "images/btn_menu.png";
        o.id = "volver";
        volver = engine::newButton(*pantalla, o);
        navbar::removeListeners();
        tabs::removeListeners();
    }
    engine::Handle<engine::Group> pantalla;
    engine::Handle<engine::Button> volver;
};

TEST_F(Recarga, RebuildsTheShellInTheStoredLanguageAndReopensTheMatchesOverTheModel) {
    int creada = 0;
    registrarEscena("Tabla");
    shellListo("Tabla");
    pantallaAbierta();
    cargarData::retornarEquipos().push_back({});
    idioma("en");

    // Starts empty, so a create handler that never ran cannot be mistaken for a stored 0.
    std::optional<int> flagAlAbrir;
    bool modeloGuardado = false, tabsAlAbrir = false, barraInerte = false;
    engine::scenes::registerScene("Partidos", [&] {
        engine::SceneHandlers h;
        // Later steps could change these values, so they are taken here and checked after the
        // reload returns. The size test for 1 relies on the model having been empty before the
        // single push above.
        h.create = [&](engine::Group&) {
            ++creada;
            flagAlAbrir = fileSqlite::consultarTablaParametros(1);
            modeloGuardado = cargarData::retornarEquipos().size() == 1;
            tabsAlAbrir = boton("1") != nullptr;
            barraInerte = !responde(boton("menu")) && !responde(boton("actualizar"));
        };
        return h;
    });

    ::Recarga::recargarAjustes(pantalla, volver);

    EXPECT_FALSE(pantalla);
    EXPECT_FALSE(engine::scenes::handlers("Tabla"));  // the scene the menu was opened over
    EXPECT_EQ(engine::scenes::currentName(), "Partidos");
    EXPECT_EQ(creada, 1);
    EXPECT_EQ(flagAlAbrir, 0);
    EXPECT_TRUE(modeloGuardado) << "the model on show stays until new fixtures parse";
    EXPECT_TRUE(tabsAlAbrir);
    EXPECT_TRUE(barraInerte);
    EXPECT_EQ(navbar::idioma(), "en");
    // The cast gives null for a missing object as well as for one of another type, so the
    // assertion has to come before the dereference.
    auto* barra = dynamic_cast<engine::Group*>(nombrado("navbar"));
    ASSERT_TRUE(barra);
    auto titulo = textos(*barra);
    ASSERT_EQ(titulo.size(), 1u);
    EXPECT_EQ(titulo[0]->text, "GOALWORLD");
    EXPECT_FALSE(responde(boton("1")));  // the tab strip starts inert; the matches scene enables it
}

TEST_F(Recarga, AFlagThatDoesNotReadBackAsZeroOpensTheMatchesWithoutATabStrip) {
    EscenaFalsa& partidos = registrarEscena("Partidos");
    shellListo();
    pantallaAbierta();
    // With no row to update, the flag reads back as nothing rather than 0. The menu bar and the
    // matches scene must still appear; only the strip is left out.
    fileSqlite::deleteTablaParametros();  // the write of 0 then finds no row

    ::Recarga::recargarAjustes(pantalla, volver);

    EXPECT_FALSE(pantalla);
    EXPECT_EQ(boton("1"), nullptr);
    EXPECT_TRUE(boton("menu"));
    EXPECT_EQ(engine::scenes::currentName(), "Partidos");
    EXPECT_EQ(partidos.creada, 2);  // built afresh
}

}  // namespace
}  // namespace shelltest

// Every kind of full-screen overlay of the built app through the overlay stack: opening quiets the
// tab strip and the bar, the back key closes the overlay on top and wakes what lay below, and
// only with nothing open does it ask to quit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/AppRunner.h"
#include "tests/support/FeedLocal.h"
#include "tests/support/PruebaDeApp.h"
#include "tests/support/Volcados.h"
#include "tools/feed/Server.h"

using apptest::Dump;
using apptest::DumpObject;

namespace {

constexpr const char* kDia = "2019-06-18";
constexpr const char* kAhora = "2019-06-18T22:10:00Z";

struct Overlay {
    const char* nombre;   // also the dumps' name
    const char* antes;    // the lines that reach the screen it opens over
    const char* abrir;    // the lines that open it
    const char* grupo;    // its group in the overlay layer
    const char* seccion;  // the section tab marked once it has gone ("1" matches, "2" standings, "3" teams)
    const char* escena;   // the scene below, live again once it has gone
};

// The order matters only in that each line reaches its screen from where the one before left.
const Overlay kOverlays[] = {
    {"menu", "", "open Menu\n", "stage/overlays/menu", "1", "Partidos"},
    {"pista", "", "open InstruccionesFavoritos\n", "stage/overlays/InstruccionesFavoritos", "1", "Partidos"},
    {"detalles", "", "open Detalles 1\n", "stage/overlays/detalles", "1", "Partidos"},
    {"notificaciones", "", "open Notificaciones\n", "stage/overlays/Notificaciones", "1", "Partidos"},
    {"equipo", "open Tabla\nwait-idle\n", "open DetalleEquipo perú\n", "stage/overlays/DetalleEquipo", "2",
     "Tabla"},
    {"liga", "", "open TablaColombia \"Liga Colombiana\" img_colombia\n", "stage/overlays/TablaColombia", "2",
     "Tabla"},
    {"plantilla_detalle", "open Equipos\nwait-idle\n", "open DetallePlantilla Chile\n",
     "stage/overlays/detalleplantilla", "3", "Equipos"},
    {"plantilla", "", "open Plantilla 2\n", "stage/overlays/plantilla", "3", "Equipos"},
    {"idioma", "", "open Idioma\n", "stage/overlays/Idioma", "1", "Partidos"},
    {"favoritos", "", "open Favoritos\n", "stage/overlays/Favoritos", "1", "Partidos"},
};

bool bajo(const DumpObject& o, const std::string& ruta) { return o.path.rfind(ruta, 0) == 0; }

bool muestra(const Dump& d, const std::string& ruta) {
    for (const DumpObject& o : d.objects)
        if (bajo(o, ruta) && o.onScreen) return true;
    return false;
}

// Whether the control with this id under that path takes touches; false when none is drawn.
bool vivo(const Dump& d, const std::string& ruta, const std::string& id) {
    for (const DumpObject& o : d.objects)
        if (bajo(o, ruta) && o.id == id && o.touchable) return true;
    return false;
}

bool algoVivo(const Dump& d, const std::string& ruta) {
    for (const DumpObject& o : d.objects)
        if (bajo(o, ruta) && o.onScreen && o.touchable) return true;
    return false;
}

class PilaApp : public apptest::PruebaDeApp {
  protected:
    void SetUp() override { ASSERT_TRUE(feed.error().empty()) << feed.error(); }
    apptest::FeedLocal feed{feed::Options{.today = kDia, .now = kAhora}};
};

TEST_F(PilaApp, EveryOverlayQuietsTheShellAndTheBackKeyClosesTheTopOneThenAsksToQuit) {
    std::string script = "wait-idle 20000\n";
    for (const Overlay& o : kOverlays) {
        script +=
            std::string(o.antes) + o.abrir + "wait-idle 20000\ndump $DIR/" + o.nombre + "_abierto.json\n";
        if (std::string(o.nombre) == "liga") {
            // A team of the league's table (the sample's) over the league screen: the key closes
            // the team alone.
            script +=
                "tap-id junior competencia.liga\nwait-idle\ndump $DIR/liga_equipo.json\n"
                "key back\nwait-idle\ndump $DIR/liga_vuelta.json\n";
        }
        script += std::string("key back\nwait-idle 20000\ndump $DIR/") + o.nombre + "_cerrado.json\n";
    }
    script += "key back\nwait 100\ndump $DIR/alerta.json\nalert-button 2\n";
    runner.env("GOLMUNDO_ADS", "off")
        .flag("--feed", feed.url())
        .flag("--now", kAhora)
        .flag("--locale", "es-CO");
    run(script);

    for (const Overlay& o : kOverlays) {
        SCOPED_TRACE(o.nombre);
        const Dump abierto = dump(std::string(o.nombre) + "_abierto.json");
        ASSERT_TRUE(muestra(abierto, o.grupo));
        EXPECT_FALSE(vivo(abierto, "stage/overlays/navbar", "menu"));
        EXPECT_FALSE(vivo(abierto, "stage/overlays/navbar", "actualizar"));
        for (const char* tab : {"1", "2", "3"})
            EXPECT_FALSE(vivo(abierto, "stage/overlays/tabs", tab)) << tab;

        const Dump cerrado = dump(std::string(o.nombre) + "_cerrado.json");
        EXPECT_FALSE(muestra(cerrado, o.grupo));
        EXPECT_TRUE(apptest::textosAlerta(cerrado).empty()) << "the key went to the overlay";
        EXPECT_TRUE(vivo(cerrado, "stage/overlays/navbar", "menu"));
        for (const char* tab : {"1", "2", "3"})
            EXPECT_EQ(vivo(cerrado, "stage/overlays/tabs", tab), std::string(tab) != o.seccion) << tab;
        EXPECT_TRUE(algoVivo(cerrado, std::string("stage/scenes/") + o.escena));
    }

    const Dump equipo = dump("liga_equipo.json");
    ASSERT_TRUE(muestra(equipo, "stage/overlays/DetalleEquipo"));
    EXPECT_FALSE(vivo(equipo, "stage/overlays/TablaColombia", "volver"));
    const Dump vuelta = dump("liga_vuelta.json");
    EXPECT_FALSE(muestra(vuelta, "stage/overlays/DetalleEquipo"));
    EXPECT_TRUE(muestra(vuelta, "stage/overlays/TablaColombia"));
    EXPECT_TRUE(vivo(vuelta, "stage/overlays/TablaColombia", "volver"));
    EXPECT_TRUE(apptest::textosAlerta(vuelta).empty());

    const std::vector<std::string> alerta = apptest::textosAlerta(dump("alerta.json"));
    ASSERT_FALSE(alerta.empty()) << "with nothing open the key asks to quit";
    EXPECT_EQ(alerta.front(), "Golmundo");
}

}  // namespace

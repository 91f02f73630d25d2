/*
 * Gives each shell test the same starting point and the tools to drive it. Set-up resets the
 * engine and the shell modules, whose state outlives a single test, and fills the store with a
 * language and a parameter. A test then registers fake scenes, usually calls shellListo, sends
 * touches and moves the clock by hand. It reads results from the overlay layer, the captured log
 * and the counters in EscenaFalsa.
 */
#pragma once
// The shell's modules on a fresh engine without SDL: a fake resource backend, a store in a
// temporary folder and a log that the test reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Configuracion.h"
#include "core/fileSqlite.h"
#include "core/limites.h"
#include "data/Modelo.h"
#include "engine/core/Display.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "engine/services/Ads.h"
#include "engine/services/Device.h"
#include "shell/Pila.h"
#include "shell/navbar.h"
#include "shell/spin.h"
#include "shell/tabs.h"

namespace shelltest {

// The pictures the shell names, at the sizes the asset build gives them; texts 10 units per byte.
class Imagenes : public engine::ResourceBackend {
  public:
    // Only the file name is looked up, whatever the folder. A name not listed counts as a missing
    // picture, so a new shell picture has to be added here with its size.
    std::optional<engine::Size> imageSize(const std::string& resolved) override {
        static const std::map<std::string, engine::Size> tamanos{
            {"navbar.png", {768, 125}},
            {"btn_menu.png", {100, 100}},
            {"btn_menu_over.png", {100, 100}},
            {"navbar_btn_actualizar.png", {80, 80}},
            {"navbar_btn_actualizar_over.png", {80, 80}},
            {"fondo_alpha.png", {768, 1024}},
            {"fondo_menu.png", {520, 1024}},
            {"menu_complemento.png", {248, 1024}},
            {"menu_btn.png", {520, 96}},
            {"menu_btn_over.png", {520, 96}},
            {"menu_icono_twitter.png", {56, 56}},
            {"menu_icono_sugerencias.png", {56, 56}},
            {"menu_icono_notificaciones.png", {56, 56}},
            {"menu_icono_idioma.png", {56, 56}},
            {"tab.png", {256, 75}},
            {"tab_over.png", {256, 75}},
            {"tab_barra_over.png", {256, 6}},
            {"spinner.png", {80, 80}},
            {"banner.png", {768, 80}},
            {"interstitial.png", {768, 1024}},
        };
        auto it = tamanos.find(std::filesystem::path(resolved).filename().string());
        if (it == tamanos.end()) return std::nullopt;
        return it->second;
    }
    // Width goes by bytes, not letters: "Perú" takes five bytes in UTF-8 and measures 50. The
    // height is one line of the font size, with no wrapping.
    engine::Size measureText(const engine::Text& t) override {
        return {10.0 * static_cast<double>(t.text.size()), t.fontSize};
    }
};

// What a section scene does with the layer contract, written down in the order it happens.
struct EscenaFalsa {
    int creada = 0;
    int mostrada = 0;
    int removeListeners = 0;
    int addListeners = 0;
    std::function<void()> alQuitar;  // runs inside removeListeners
    std::function<void()> alPoner;   // runs inside addListeners
};

// The engine holds pointers into this object while a test runs: the picture backend and the log
// sink. They are attached in SetUp and must be detached in TearDown.
class ShellTest : public ::testing::Test {
  protected:
    static constexpr std::int64_t utcStart = 1561075200000;  // 2019-06-21T00:00:00Z

    void SetUp() override {
        // The test's name is part of the folder, so tests do not share a store. Anything left by a
        // run that ended early is deleted before the folder is made again.
        docs = std::filesystem::temp_directory_path() /
               ("golmundo_shell_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(docs);
        std::filesystem::create_directories(docs);
        engine::setFolders("res", docs.string());
        engine::setResourceBackend(&imagenes);
        // A fixed starting time makes timers and dates come out the same on each run.
        engine::loop::reset(utcStart);
        engine::device::reset();
        engine::ads::reset();
        engine::device::opener().enabled = false;
        escenas.clear();
        log.clear();
        engine::setLogSink([this](std::string_view l) { log.emplace_back(l); });
        limites::reiniciar();
        Configuracion::reiniciar();
        Pila::reiniciar();
        navbar::reiniciar();
        tabs::reiniciar();
        spin::reiniciar();
        cargarData::reiniciarModelo();
        // The order is needed: the folder must be known before the database is created, and each
        // table before its row. Row 1 holds the language that idioma() changes later.
        fileSqlite::setDirectorioDocumentos(docs);
        fileSqlite::crearBD();
        fileSqlite::crearTablaIdioma();
        fileSqlite::insertDatosIdioma(1, "es");
        fileSqlite::crearTablaParametros();
        fileSqlite::insertDatosParametros(1, "insertPartidos", 1);
    }

    void TearDown() override {
        engine::ads::reset();
        engine::loop::reset(utcStart);
        // Detaches the sink, which captures this object, and then the backend, before both are
        // destroyed with the fixture.
        engine::setLogSink({});
        engine::setResourceBackend(nullptr);
        // The database is closed before its folder is deleted.
        fileSqlite::cerrarBD();
        std::filesystem::remove_all(docs);
    }

    // Updates the row that SetUp inserted; code that has already read the language is not told.
    static void idioma(const std::string& codigo) { fileSqlite::updateTablaIdioma(codigo, 1); }

    // A scene whose layer-contract calls are counted.
    EscenaFalsa& registrarEscena(const std::string& nombre) {
        // Creates the record on first use and returns the same one for a repeated name. References
        // into a std::map stay valid as others are added, so the handlers can keep the pointer.
        EscenaFalsa& e = escenas[nombre];
        EscenaFalsa* p = &e;
        engine::scenes::registerScene(nombre, [p] {
            engine::SceneHandlers h;
            h.create = [p](engine::Group&) { ++p->creada; };
            h.show = [p](engine::Group&, engine::Phase fase) {
                // The show handler is called for more than one phase; counting only this one gives
                // one count per visit.
                if (fase == engine::Phase::did) ++p->mostrada;
            };
            h.removeListeners = [p] {
                ++p->removeListeners;
                // The hook is looked up when the call happens, so a test can set it after
                // registering the scene. The counter has already gone up by then.
                if (p->alQuitar) p->alQuitar();
            };
            h.addListeners = [p] {
                ++p->addListeners;
                if (p->alPoner) p->alPoner();
            };
            return h;
        });
        return e;
    }

    // The shell as a finished load leaves it: bar enabled, strip with the scene's tab marked.
    void shellListo(const std::string& escena = "Partidos") {
        // A scene the test registered itself is kept, with its hooks and counters; otherwise a
        // plain one is made.
        if (!engine::scenes::isRegistered(escena)) registrarEscena(escena);
        navbar::crear();
        tabs::crearTabs();
        engine::scenes::gotoScene(escena);
        // Runs after the strip exists and the scene is on show, and turns off the tab of that
        // scene.
        tabs::removerListenerTab(escena);
        navbar::addListeners();
    }

    // Moves the clock in steps of at most 16 ms, about one frame, so that timers started on the
    // way can fire in turn. The last step is cut short: 50 ms goes 16, 32, 48, 50.
    static void avanzar(engine::Millis ms) {
        const engine::Millis fin = engine::nowMs() + ms;
        while (engine::nowMs() < fin) engine::loop::advanceTo(std::min(fin, engine::nowMs() + 16));
    }

    // Sends one touch event and lets no time pass, so the callers decide how long a gesture lasts.
    static void toque(engine::TouchPhase fase, double x, double y) {
        engine::TouchEvent e;
        e.phase = fase;
        e.pos = {x, y};
        engine::loop::dispatchTouch(e);
    }
    // The finger stays down for 50 ms, with the frames in between run as usual.
    static void tocar(double x, double y) {
        toque(engine::TouchPhase::began, x, y);
        avanzar(50);
        toque(engine::TouchPhase::ended, x, y);
    }
    // Taps the point at the object's centre, not the object itself, so whatever lies in front
    // there gets the touch.
    static void tocar(const engine::DisplayObject& o) {
        engine::Bounds b = o.contentBounds();
        tocar(b.x + b.width / 2, b.y + b.height / 2);
    }
    // Finger down, moved by (dx, dy) in a few steps, up where it went.
    static void arrastrar(double x, double y, double dx, double dy) {
        // Four moves, each a quarter of the way and 16 ms apart: with dx = 100 the finger passes
        // 25, 50, 75 and 100. It rests one more step and lifts at the last point, 80 ms after
        // touching down.
        toque(engine::TouchPhase::began, x, y);
        for (int i = 1; i <= 4; ++i) {
            avanzar(16);
            toque(engine::TouchPhase::moved, x + dx * i / 4, y + dy * i / 4);
        }
        avanzar(16);
        toque(engine::TouchPhase::ended, x + dx, y + dy);
    }

    // Objects of the overlay layer, searched depth first.
    template <class T = engine::DisplayObject>
    static T* buscar(const std::function<bool(const T&)>& cumple,
                     engine::Group& desde = engine::overlayLayer()) {
        // Each child is tested before its own children, and the first match wins. The starting
        // group itself is not tested, and null means nothing matched.
        for (auto& hijo : desde.children()) {
            if (auto* t = dynamic_cast<T*>(hijo.get()); t && cumple(*t)) return t;
            if (auto* g = dynamic_cast<engine::Group*>(hijo.get()))
                if (T* dentro = buscar<T>(cumple, *g)) return dentro;
        }
        return nullptr;
    }
    // Searches the overlay layer only, and returns null when no button there has this id.
    static engine::Button* boton(const std::string& id) {
        return buscar<engine::Button>([&](const engine::Button& b) { return b.id == id; });
    }
    static engine::DisplayObject* nombrado(const std::string& nombre) {
        return buscar<engine::DisplayObject>(
            [&](const engine::DisplayObject& o) { return o.name == nombre; });
    }
    static std::vector<engine::Text*> textos(engine::Group& desde) {
        std::vector<engine::Text*> v;
        // A std::function is used because the lambda has to call itself. Texts come out in tree
        // order, including those in nested groups.
        std::function<void(engine::Group&)> recorrer = [&](engine::Group& g) {
            for (auto& hijo : g.children()) {
                if (auto* t = dynamic_cast<engine::Text*>(hijo.get())) v.push_back(t);
                if (auto* h = dynamic_cast<engine::Group*>(hijo.get())) recorrer(*h);
            }
        };
        recorrer(desde);
        return v;
    }
    // A null object counts as not answering, so the result of boton() can be passed straight in.
    static bool responde(const engine::DisplayObject* o) { return o && engine::takesTouches(*o); }

    // Counts lines equal to the whole text; a line that merely contains it does not count.
    int lineas(const std::string& linea) const {
        int n = 0;
        for (auto& l : log) n += l == linea;
        return n;
    }

    std::filesystem::path docs;
    // Must live as long as the engine uses it as its backend, which is why it is a member and not
    // a local of SetUp.
    Imagenes imagenes;
    std::vector<std::string> log;
    std::map<std::string, EscenaFalsa> escenas;
};

}  // namespace shelltest

// The match-detail overlay driven through the whole app, on the edge-case tournament served as
// stored, with the app's clock at 2019-06-20 19:30 UTC in UTC.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/fileSqlite.h"
#include "core/traductor.h"
#include "screens/matches/Estadio.h"
#include "tests/support/AppRunner.h"
#include "tests/support/FeedLocal.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/Volcados.h"
#include "tools/feed/Server.h"

namespace {

namespace fs = std::filesystem;
using apptest::AppRunner;
using apptest::Dump;
using apptest::DumpObject;

// Half an hour after the 19:00 kick-off of ARGENTINA - URUGUAY, so that match is live in every run
// that keeps this clock.
constexpr const char* ahora_edge = "2019-06-20T19:30:00Z";
// Half of the 768 units the content is wide. The helpers and tests use it as the border between
// the sides: home left of it, away right.
constexpr double centro = 384;

// The feed of this test process, started on first use on a free port.
apptest::FeedLocal& feedEdge() {
    // A function-local static is built on the first call and then shared, so the tests on this
    // feed talk to one server at one address.
    static apptest::FeedLocal f({.dataDir = feed::edgeDir()});
    return f;
}

// The list scrolled to its top; every run starts the same way, so positions found in one run hold in
// the next.
const std::string inicio =
    "wait-idle 20000\nwait 500\n"
    "drag 384 320 384 1000 300\nwait 1500\ndrag 384 320 384 1000 300\nwait 1500\n"
    "drag 384 320 384 1000 300\nwait 1500\ndrag 384 320 384 1000 300\nwait 1500\n";

bool contiene(const std::string& s, const std::string& parte) { return s.find(parte) != std::string::npos; }

// Tests the path and not the name, so unnamed texts and pictures inside the overlay count too.
bool enDetalle(const DumpObject& o) { return contiene(o.path, "/detalles"); }

// The row of a match in the list: its place in the match list and its centre on screen.
struct Fila {
    // The number that follows "/partido " in the paths of the row's objects; it identifies the row
    // from one run to the next, while y changes with scrolling.
    int posicion = 0;
    double y = 0;
    bool visible = false;
};

// Reads the row number out of an object path: with "/lista/partido 12/texto" the last "/partido "
// is found, its 9 characters are skipped, the rest is cut at the next slash and 12 comes back.
// Paths outside a match row give nothing.
std::optional<int> posicionDeRuta(const std::string& ruta) {
    const auto i = ruta.rfind("/partido ");
    if (i == std::string::npos) return std::nullopt;
    std::string resto = ruta.substr(i + 9);
    resto = resto.substr(0, resto.find('/'));
    try {
        // std::stoi throws both on text without leading digits and on a number too large for an
        // int; either way the path names no usable row.
        return std::stoi(resto);
    } catch (...) {
        return std::nullopt;
    }
}

// Finds a row by both of its team names. The same team plays several matches and can be home in
// one and away in another, so a name counts only on its own side of the centre, and a row only
// when both names were found in it.
std::optional<Fila> filaPorEquipos(const Dump& d, const std::string& local, const std::string& visitante) {
    // Keyed by row number and ordered, so if two rows hold the same pairing, the one higher in the
    // list is returned.
    std::map<int, std::pair<const DumpObject*, const DumpObject*>> filas;
    for (const DumpObject& o : d.objects) {
        if (o.kind != "text" || !o.text) continue;
        const auto n = posicionDeRuta(o.path);
        if (!n) continue;
        if (*o.text == local && o.centerX() < centro) filas[*n].first = &o;
        if (*o.text == visitante && o.centerX() > centro) filas[*n].second = &o;
    }
    // The height is that of the home name, and the row passes for visible only if both names are
    // on screen.
    for (const auto& [n, par] : filas)
        if (par.first && par.second)
            return Fila{n, par.first->centerY(), par.first->onScreen && par.second->onScreen};
    return std::nullopt;
}

// Finds a row without knowing its texts, which makes it fit for any language. The height is that
// of the row's first text in the dump. An object outside the rows yields an empty optional, which
// is unequal to any number.
std::optional<Fila> filaPorPosicion(const Dump& d, int posicion) {
    for (const DumpObject& o : d.objects)
        if (o.kind == "text" && posicionDeRuta(o.path) == posicion)
            return Fila{posicion, o.centerY(), o.onScreen};
    return std::nullopt;
}

// Builds the drags that bring a row from height y up to about 560. One drag covers 500 units at
// most: for y = 1700 the missing 1140 become drags of 500, 500 and 140, each starting at 880. A
// row at 561 or higher up the screen gives an empty string.
std::string desplazarLista(double y) {
    std::string pasos;
    double falta = y - 560;
    while (falta > 1) {
        const double d = std::min(falta, 500.0);
        std::ostringstream s;
        // The drag is slow and followed by a long wait so that the list has come to rest before
        // the next step; the tap that follows later relies on the measured height.
        s << "drag 384 880 384 " << 880 - d << " 1500\nwait 2500\n";
        pasos += s.str();
        falta -= d;
    }
    return pasos;
}

// Tests work by replay. Each call of correr() runs the whole script again from a fresh start, so a
// longer script is an earlier one with steps added. abrir() first probes where the row lies, then
// returns the script that reaches it. After that come a dump and checks on its objects.
class Detalle : public ::testing::Test {
  protected:
    // Gives the flags common to all runs. A test that needs another clock or language calls flag()
    // again before its first run, because abrir() already runs the app to probe the list.
    void SetUp() override {
        ASSERT_TRUE(feedEdge().error().empty()) << feedEdge().error();
        app.flag("--feed", feedEdge().url())
            .flag("--now", ahora_edge)
            .flag("--locale", locale)
            .env("TZ", "UTC");
    }

    // Script lines that leave the overlay of that match open and settled; by the list's team texts.
    std::string abrir(const std::string& local, const std::string& visitante) {
        // The names are compared with the texts on screen, so they must be written as the Spanish
        // list shows them, in capitals and with accents.
        return abrirCon([&](const Dump& d) { return filaPorEquipos(d, local, visitante); });
    }
    // For runs in another language, where the Spanish names would not be found; the position comes
    // from a separate Spanish run.
    std::string abrirPosicion(int posicion) {
        return abrirCon([&](const Dump& d) { return filaPorPosicion(d, posicion); });
    }

    // Runs the app once to find the row, and a second time with scrolling if the row is not in
    // reach. The returned script repeats exactly the steps that were measured, then taps. On
    // failure it returns the script without the tap, so the caller goes on and its own checks fail
    // as well.
    template <class Buscar>
    std::string abrirCon(Buscar buscar) {
        app.run(inicio + "dump $DIR/sonda.json\n");
        std::optional<Fila> fila = buscar(app.dump("sonda.json"));
        if (!fila) {
            // ADD_FAILURE rather than an ASSERT, since gtest's fatal checks can only be used in
            // functions that return void.
            ADD_FAILURE() << "match not in the list";
            return inicio;
        }
        std::string pasos = inicio;
        // A row counts as within reach only between 250 and 880. One at 900 is scrolled even if it
        // is visible.
        if (!fila->visible || fila->y < 250 || fila->y > 880) {
            pasos += desplazarLista(fila->y);
            app.run(pasos + "dump $DIR/sonda.json\n");
            // The row is looked up again by its number, since only its height has changed. The
            // lower limit is 900 here, a little looser than before the scrolling.
            fila = filaPorPosicion(app.dump("sonda.json"), fila->posicion);
            if (!fila || !fila->visible || fila->y < 250 || fila->y > 900) {
                ADD_FAILURE() << "could not bring the match on screen";
                return pasos;
            }
        }
        std::ostringstream s;
        // The middle of the width at the height just measured; the wait lets the overlay open and
        // settle.
        s << "tap 384 " << fila->y << "\nwait 1500\n";
        // Kept on its own so that a test can close the overlay and then tap the same place again.
        toque_fila = s.str();
        return pasos + toque_fila;
    }

    // Appends a dump to the script, runs it and returns the dump. The exit code is checked without
    // stopping the test. A test that makes several runs passes different names to keep their dumps
    // apart.
    Dump correr(const std::string& script, const std::string& nombre = "d.json") {
        resultado = app.run(script + "dump $DIR/" + nombre + "\n");
        EXPECT_EQ(resultado.exitCode, 0) << resultado.errors;
        return app.dump(nombre);
    }

    // Read by SetUp(), so a change in a test body has no effect until it is passed on with flag().
    std::string locale = "es-CO";
    std::string toque_fila;  // the tap on the row that opened the overlay
    AppRunner app;
    // The outcome of the last correr(), so log checks have to come before the next run.
    apptest::RunResult resultado;
};

// All objects of the overlay, or those of one kind; an empty kind stands for all of them. The
// pointers lead into the dump, which has to stay alive as long as they are used.
std::vector<const DumpObject*> delDetalle(const Dump& d, const std::string& kind = "") {
    std::vector<const DumpObject*> out;
    for (const DumpObject& o : d.objects)
        if (enDetalle(o) && (kind.empty() || o.kind == kind)) out.push_back(&o);
    return out;
}

// Searches from the end, so among several objects of one name the last in the dump is returned,
// the one drawn on top. Returns null when there is none, which many tests use to show that a part
// is absent.
const DumpObject* porNombre(const Dump& d, const std::string& nombre) {
    for (auto it = d.objects.rbegin(); it != d.objects.rend(); ++it)
        if (it->name == nombre) return &*it;
    return nullptr;
}

// In dump order, for tests that need to know how often a name occurs.
std::vector<const DumpObject*> todosPorNombre(const Dump& d, const std::string& nombre) {
    std::vector<const DumpObject*> out;
    for (const DumpObject& o : d.objects)
        if (o.name == nombre) out.push_back(&o);
    return out;
}

// Looks only inside the overlay because the list lies underneath in the same dump and holds the
// same team names. The text has to match whole, spaces at the end included.
const DumpObject* textoDetalle(const Dump& d, const std::string& texto) {
    for (auto it = d.objects.rbegin(); it != d.objects.rend(); ++it)
        if (enDetalle(*it) && it->text && *it->text == texto) return &*it;
    return nullptr;
}

// The same text within the match panel only (the line-up panel holds player names too).
const DumpObject* textoPanel(const Dump& d, const std::string& texto) {
    for (auto it = d.objects.rbegin(); it != d.objects.rend(); ++it)
        if (contiene(it->path, "detalles.panelMatch") && it->text && *it->text == texto) return &*it;
    return nullptr;
}

// Counts how often exactly this picture path is shown in the overlay.
int imagenesDetalle(const Dump& d, const std::string& imagen) {
    int n = 0;
    for (const DumpObject& o : d.objects)
        if (enDetalle(o) && o.image && *o.image == imagen) ++n;
    return n;
}

// Returns one channel of an object's colour, 0 to 3 for red, green, blue and alpha. The dump may
// hold the colour as an array or as an object with the keys r, g, b and a, and both forms are
// read.
double color(const DumpObject& o, int i) {
    const auto j = nlohmann::json::parse(o.json);
    const auto& c = j.at("color");
    if (c.is_array()) return c.at(i).get<double>();
    static const char* claves[] = {"r", "g", "b", "a"};
    return c.at(claves[i]).get<double>();
}

// ---- The header and the match panel

TEST_F(Detalle, FinishedMatchShowsScoreFinalStageTimelineAndInformation) {
    const Dump d = correr(abrir("CHILE", "JAPÓN"));
    ASSERT_FALSE(delDetalle(d).empty()) << "the overlay did not open";

    const DumpObject* marcador = porNombre(d, "detalles.marcador");
    ASSERT_NE(marcador, nullptr);
    EXPECT_EQ(*marcador->text, "2 - 1");
    // A finished score is set larger than a live one, which has to fit inside the dial at 36.
    EXPECT_EQ(marcador->fontSize, 42);
    const DumpObject* final_ = textoDetalle(d, "Final");
    ASSERT_NE(final_, nullptr);
    EXPECT_NEAR(final_->y, marcador->y + marcador->height + 20, 1);
    EXPECT_EQ(*porNombre(d, "detalles.competencia")->text, "Copa América");
    EXPECT_EQ(*porNombre(d, "detalles.etapa")->text, "Fase de Grupos");
    EXPECT_NE(porNombre(d, "detalles.logo"), nullptr);

    const DumpObject* escudo_local = porNombre(d, "detalles.escudoLocal");
    const DumpObject* escudo_visitante = porNombre(d, "detalles.escudoVisitante");
    ASSERT_NE(escudo_local, nullptr);
    ASSERT_NE(escudo_visitante, nullptr);
    EXPECT_EQ(*escudo_local->image, "images/shields/chile.png");
    EXPECT_EQ(*escudo_visitante->image, "images/shields/japon.png");
    // 0.85 of 110 units, its centre one crest width plus 50 in from the edge, on the score's line.
    EXPECT_NEAR(escudo_local->width, 93.5, 0.5);
    EXPECT_NEAR(escudo_local->centerX(), 160, 0.5);
    // The mirror image of the home crest: 768 - 160 = 608.
    EXPECT_NEAR(escudo_visitante->centerX(), 608, 0.5);
    EXPECT_NEAR(escudo_local->centerY(), marcador->centerY(), 1);
    EXPECT_EQ(*porNombre(d, "detalles.nombreLocal")->text, "CHILE");
    EXPECT_EQ(*porNombre(d, "detalles.nombreVisitante")->text, "JAPÓN");
    // Dial and clock belong to live matches only.
    EXPECT_EQ(porNombre(d, "detalles.dial"), nullptr);
    EXPECT_EQ(textoDetalle(d, "Eventos"), nullptr)
        << "the fixed heading is for matches that have not started";

    // Possession and its bars: 768 * 55 / 100 - 40 and 768 * 45 / 100 - 40, from 40 units in.
    EXPECT_NE(textoDetalle(d, "55%"), nullptr);
    EXPECT_NE(textoDetalle(d, "45%"), nullptr);
    const DumpObject* barra_local = porNombre(d, "detalles.barraLocal");
    const DumpObject* barra_visitante = porNombre(d, "detalles.barraVisitante");
    ASSERT_NE(barra_local, nullptr);
    ASSERT_NE(barra_visitante, nullptr);
    EXPECT_NEAR(barra_local->x, 40, 0.5);
    EXPECT_NEAR(barra_local->width, 382.4, 0.5);
    // The home bar ends at 40 + 382.4 = 422.4, where the away bar starts without a gap; that one
    // ends at 422.4 + 305.6 = 728, again 40 units from the edge.
    EXPECT_NEAR(barra_visitante->x, 422.4, 0.5);
    EXPECT_NEAR(barra_visitante->width, 305.6, 0.5);

    // The timeline: home entries left of the centre line, away ones right of it.
    struct Entrada {
        const char* minuto;
        const char* jugador;
        bool local;
    } entradas[] = {
        {"23'", "Naomichi Ueda ", true},  // the suffix goes, the space before it stays   {"40'", "Gaku
                                          // Shibasaki", false}, {"45+2'", "Koji Miyoshi", false},
        {"46'", "Hiroki Abe", false},
        {"90+3'", "Arturo Vidal ", true},
    };
    for (const Entrada& e : entradas) {
        const DumpObject* minuto = textoDetalle(d, e.minuto);
        const DumpObject* jugador = textoDetalle(d, e.jugador);
        ASSERT_NE(minuto, nullptr) << e.minuto;
        ASSERT_NE(jugador, nullptr) << e.jugador;
        // The minute stands on the centre line whichever side the event belongs to.
        EXPECT_NEAR(minuto->centerX(), centro, 1) << e.minuto;
        if (e.local) {
            // The whole name has to stay out of the 35 units next to the centre line, so its inner
            // end is measured: the right end here, the left one for the away side.
            EXPECT_LT(jugador->x + jugador->width, centro - 35) << e.jugador;
        } else {
            EXPECT_GT(jugador->x, centro + 35) << e.jugador;
        }
    }
    // Five events of five kinds, so each picture appears exactly once.
    EXPECT_EQ(imagenesDetalle(d, "images/goles_contra.png"), 1);
    EXPECT_EQ(imagenesDetalle(d, "images/goles_penalty.png"), 1);
    EXPECT_EQ(imagenesDetalle(d, "images/goal.png"), 1);
    EXPECT_EQ(imagenesDetalle(d, "images/red_card.png"), 1);
    EXPECT_EQ(imagenesDetalle(d, "images/flechas_cambio.png"), 1);
    const DumpObject* sale = textoDetalle(d, "Takefusa Kubo");
    ASSERT_NE(sale, nullptr);
    // In a substitution the player who leaves stands below the one who comes on; y grows
    // downwards.
    EXPECT_GT(sale->centerY(), textoDetalle(d, "Hiroki Abe")->centerY());

    // One connector under every event but the last: four 2-unit lines of 65 on the centre line, each
    // stopping short of the next entry's minute (the substitution stands higher than a goal would).
    std::vector<const DumpObject*> conectores;
    // The connectors are recognised by shape: 2 units wide, at most 65 high and centred. Other
    // rectangles of the overlay, such as the possession bars, fail the test of width.
    for (const DumpObject* r : delDetalle(d, "rect"))
        if (std::abs(r->width - 2) < 0.01 && r->height > 0 && r->height < 65.01 &&
            std::abs(r->centerX() - centro) < 0.5)
            conectores.push_back(r);
    EXPECT_EQ(conectores.size(), 4u);
    for (const DumpObject& m : d.objects) {
        // A text ending in an apostrophe is a minute. Those without measured ink are passed over,
        // as there is nothing a line could cross.
        if (!enDetalle(m) || !m.text || m.text->empty() || m.text->back() != '\'' || !m.ink) continue;
        for (const DumpObject* r : conectores)
            EXPECT_FALSE(r->y < m.ink->bottom() && r->y + r->height > m.ink->y)
                << "a connector runs through " << *m.text;
    }

    EXPECT_NE(textoDetalle(d, "Canal de TV: DirecTV Sports"), nullptr);
    EXPECT_NE(textoDetalle(d, "Hora: 01:00:00"), nullptr);
    EXPECT_NE(textoDetalle(d, "Estadio: Arena Fonte Nova, Salvador"), nullptr);
    // Checks only that there is one date line, not which day it shows.
    EXPECT_EQ(d.textsContaining("Fecha: ").size(), 1u);
}

// One language the app can start in. A null guardado means that the device language alone decides;
// otherwise the test writes that code into the app's database before the first run.
struct Idioma {
    const char* nombre;
    const char* locale;    // device language of a first run
    const char* guardado;  // stored language, when the device cannot give it
    const char* autogol;
    // Whether the line with the TV channel is expected in this language.
    bool con_tv;
};

// gtest finds this by overload and prints the name in failure messages instead of the raw bytes of
// the struct.
void PrintTo(const Idioma& i, std::ostream* os) { *os << i.nombre; }

class DetalleIdioma : public Detalle, public ::testing::WithParamInterface<Idioma> {};

TEST_P(DetalleIdioma, GoalLabelsAndTheChannelLine) {
    const Idioma& idioma = GetParam();
    locale = idioma.locale;
    // SetUp() has already passed es-CO by now, so the flag is given again.
    app.flag("--locale", locale);
    // Creates the database as an earlier session would have left it. The folder has to exist and
    // be set before the database is opened, the table before its row, and the database is closed
    // again before the app runs.
    if (idioma.guardado) {
        fs::create_directories(app.path("documents"));
        fileSqlite::setDirectorioDocumentos(app.path("documents"));
        fileSqlite::crearBD();
        fileSqlite::crearTablaIdioma();
        fileSqlite::insertDatosIdioma(1, idioma.guardado);
        fileSqlite::cerrarBD();
    }
    // Positions are the same in every language: the list is sorted by kick-off.
    AppRunner sonda;
    // A runner of its own, always in Spanish, finds the row by its Spanish names. It also keeps
    // the probe away from the documents folder prepared above.
    sonda.flag("--feed", feedEdge().url())
        .flag("--now", ahora_edge)
        .flag("--locale", "es-CO")
        .env("TZ", "UTC");
    sonda.run(inicio + "dump $DIR/s.json\n");
    const auto fila = filaPorEquipos(sonda.dump("s.json"), "CHILE", "JAPÓN");
    // Has to be fatal, because the optional is dereferenced on the next line.
    ASSERT_TRUE(fila);

    const Dump d = correr(abrirPosicion(fila->posicion));
    // The marks (OG) and (P) are cut from the names while the space before them stays, so the
    // expected texts end in a space.
    const DumpObject* ueda = textoDetalle(d, "Naomichi Ueda ");
    const DumpObject* vidal = textoDetalle(d, "Arturo Vidal ");
    ASSERT_NE(ueda, nullptr) << "the scorer loses its (OG)";
    ASSERT_NE(vidal, nullptr) << "the scorer loses its (P)";
    const DumpObject* autogol = textoDetalle(d, idioma.autogol);
    // This label reads the same in all three languages; only the one for own goals differs.
    const DumpObject* penal = textoDetalle(d, "Penalty");
    ASSERT_NE(autogol, nullptr) << idioma.nombre;
    ASSERT_NE(penal, nullptr) << idioma.nombre;
    // Under its scorer, the inner edge 65 units from the centre line.
    EXPECT_NEAR(autogol->x + autogol->width, centro - 65, 1);
    EXPECT_NEAR(autogol->y, ueda->y + ueda->height, 1);
    EXPECT_NEAR(penal->x + penal->width, centro - 65, 1);
    // Searches the whole dump and not just the overlay, so for English and Portuguese the channel
    // may not appear anywhere.
    EXPECT_EQ(d.textsContaining("DirecTV Sports").size(), idioma.con_tv ? 1u : 0u) << idioma.nombre;
}

// The pt case runs on an en-US device, so Portuguese can only come from the stored language, and
// it has to win over the device's.
INSTANTIATE_TEST_SUITE_P(Idiomas, DetalleIdioma,
                         ::testing::Values(Idioma{"es", "es-CO", nullptr, "Autogol", true},
                                           Idioma{"en", "en-US", nullptr, "Own Goal", false},
                                           Idioma{"pt", "en-US", "pt", "Gol contra", false}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// One moment of a live match: the clock the app gets, the match to open and the ring expected
// around the dial.
struct Vivo {
    const char* nombre;
    const char* ahora;
    const char* local;
    const char* visitante;
    std::size_t vertices;  // 0: no ring
    bool media_vuelta;     // up to half a turn: the ring starts right of the dial's centre
};

void PrintTo(const Vivo& v, std::ostream* os) { *os << v.nombre << " at " << v.ahora; }

class DetalleVivo : public Detalle, public ::testing::WithParamInterface<Vivo> {};

TEST_P(DetalleVivo, DialClockAndRing) {
    const Vivo& v = GetParam();
    // Has to come before abrir(), whose probing run should already see the same minute.
    app.flag("--now", v.ahora);
    const std::string abierto = abrir(v.local, v.visitante);
    const Dump d = correr(abierto);
    const DumpObject* dial = porNombre(d, "detalles.dial");
    const DumpObject* reloj = porNombre(d, "detalles.reloj");
    const DumpObject* marcador = porNombre(d, "detalles.marcador");
    ASSERT_NE(dial, nullptr);
    ASSERT_NE(reloj, nullptr);
    ASSERT_NE(marcador, nullptr);
    EXPECT_EQ(marcador->fontSize, 36);
    // A live score is written without spaces, unlike the "2 - 1" of a finished match.
    EXPECT_EQ(marcador->text->find(' '), std::string::npos) << *marcador->text;
    EXPECT_NEAR(marcador->y, reloj->y + reloj->height, 1) << "the score sits in the dial under the clock";
    // The clock stands 25 units above the middle of the dial, which leaves the lower half to the
    // score.
    EXPECT_NEAR(reloj->centerY(), dial->centerY() - 25, 1);
    EXPECT_NE(*reloj->text, "--:--") << "the clock has stepped";
    // Both pointers lead into the same vector, so the differences are places in the dump; the
    // later object is drawn on top.
    EXPECT_GT(marcador - d.objects.data(), dial - d.objects.data()) << "the score is drawn over the dial";
    EXPECT_EQ(textoDetalle(d, "Final"), nullptr);

    const DumpObject* anillo = porNombre(d, "detalles.anillo");
    if (v.vertices == 0) {
        EXPECT_EQ(anillo, nullptr);
    } else {
        ASSERT_NE(anillo, nullptr);
        // The vertex count shows how far the ring has turned: one point every 5 degrees, both ends
        // included, once along the outer edge and once along the inner one.
        EXPECT_EQ(nlohmann::json::parse(anillo->json).at("vertices").get<std::size_t>(), v.vertices);
        EXPECT_NEAR(anillo->y, dial->y + 1, 0.5);
        if (v.media_vuelta) {
            // The ring starts at the top and turns clockwise. Up to half a turn nothing lies left
            // of the centre, so its left edge is a fixed place to measure.
            EXPECT_NEAR(anillo->x, dial->centerX() + 1, 0.5);
        } else {
            // Beyond half a turn the left edge moves outwards, so the right edge is compared with
            // the dial's instead.
            EXPECT_NEAR(anillo->x + anillo->width, dial->x + dial->width, 0.5);
        }
    }

    // The clock steps once a second.
    const Dump despues = correr(abierto + "wait 3000\n", "d2.json");
    // The second dump comes from a new run of the same script with three more seconds at the end,
    // so the clock has to have moved on from the first reading.
    const DumpObject* reloj2 = porNombre(despues, "detalles.reloj");
    ASSERT_NE(reloj2, nullptr);
    EXPECT_NE(*reloj2->text, *reloj->text);
}

// The ring turns 4 degrees a minute. Thirty minutes make 120 degrees, 24 steps with 25 points, so
// 50 on two edges. For 135 minutes it stops at 360 degrees: 72 steps, 73 points, 146 in all.
INSTANTIATE_TEST_SUITE_P(
    Minutos, DetalleVivo,
    ::testing::Values(
        // 60 seconds in: dial and clock, no ring.
        Vivo{"FirstMinute", "2019-06-20T19:01:00Z", "ARGENTINA", "URUGUAY", 0, true},
        // 30 minutes: 120 degrees, points at -90 to 30 every 5 degrees, outside and inside.
        Vivo{"ThirtyMinutes", "2019-06-20T19:30:00Z", "ARGENTINA", "URUGUAY", 50, true},
        // 135 minutes into extra time: the full circle, its right edge on the dial's.
        Vivo{"FullCircle", "2019-06-20T19:30:00Z", "BOLIVIA", "CHILE", 146, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Detalle, LiveMatchWithoutEventsSaysItIsUnderWay) {
    const Dump d = correr(abrir("JAPÓN", "PERÚ"));
    EXPECT_NE(textoDetalle(d, "El partido está en juego."), nullptr);
    EXPECT_NE(textoDetalle(d, "53%"), nullptr) << "without possession data the bars stand at 53 and 47";
    EXPECT_NE(textoDetalle(d, "47%"), nullptr);
    // The fixed heading belongs to matches that have not started, and this one is under way.
    EXPECT_EQ(textoDetalle(d, "Eventos"), nullptr);
}

TEST_F(Detalle, FinishedMatchWithoutDataStillGetsACompletePanel) {
    const std::string abierto = abrir("BRASIL", "CATAR");
    const Dump d = correr(abierto);
    EXPECT_NE(textoPanel(d, "El juego terminó 0 - 0."), nullptr);
    EXPECT_NE(textoPanel(d, "53%"), nullptr);
    EXPECT_NE(textoPanel(d, "47%"), nullptr);
    EXPECT_TRUE(d.textsContaining("Canal de TV").empty());
    // No stadium in the record: the home club's, or its fallback, translated.
    const std::string estadio = traductor::traducir("es", Estadio::getEstadio("BRASIL"));
    // The expected text is worked out with the app's own stadium table and translation, so the
    // check covers which stadium is chosen and not how it is spelled.
    EXPECT_NE(textoPanel(d, "Estadio: " + estadio), nullptr) << estadio;
    // 576 is the middle of the right half of the 768 units and hits the tab of the line-up. The
    // match panel's tab is tapped at 192, the middle of the left half.
    const Dump alineacion = correr(abierto + "tap 576 400\nwait 800\n", "b.json");
    EXPECT_NE(alineacion.findText("Las formaciones de los equipos aún no estan disponibles"), nullptr);
}

struct Programado {
    const char* local;
    const char* visitante;
    const char* hora;
    const char* fecha;  // in English, before translation
};

TEST_F(Detalle, ScheduledMatchesShowKickOffAndDay) {
    // One match today, one tomorrow and one further off, for which a date takes the place of the
    // day's name. The zone is UTC, so the hours shown are the stored ones.
    const Programado casos[] = {
        {"COLOMBIA", "CHILE", "23:30", "Hoy"},
        {"POR DEFINIR", "POR DEFINIR", "21:00", "Mañana"},
        {"PARAGUAY", "BOLIVIA", "22:00", "June 30"},
    };
    for (const Programado& c : casos) {
        // Names the home team in the messages of the checks below; without it a failure would not
        // tell which round of the loop it came from.
        SCOPED_TRACE(c.local);
        const Dump d = correr(abrir(c.local, c.visitante));
        const DumpObject* marcador = porNombre(d, "detalles.marcador");
        ASSERT_NE(marcador, nullptr);
        EXPECT_EQ(*marcador->text, "-- : --");
        const DumpObject* hora = porNombre(d, "detalles.hora");
        const DumpObject* fecha = porNombre(d, "detalles.fecha");
        ASSERT_NE(hora, nullptr);
        ASSERT_NE(fecha, nullptr);
        EXPECT_EQ(*hora->text, c.hora);
        EXPECT_EQ(*fecha->text, traductor::traducir("es", c.fecha));
        // Score, hour and day are stacked, each starting where the one above ends.
        EXPECT_NEAR(hora->y, marcador->y + marcador->height, 1);
        EXPECT_NEAR(fecha->y, hora->y + hora->height, 1);
        EXPECT_NE(textoDetalle(d, "Eventos"), nullptr);
        EXPECT_NE(textoDetalle(d, "El partido no ha empezado."), nullptr);
        // Possession has no section before the kick-off.
        EXPECT_EQ(textoDetalle(d, "Posesión"), nullptr);
        // The information section gives the same time with seconds: "23:30" in the header is
        // "Hora: 23:30:00" here.
        EXPECT_NE(textoDetalle(d, std::string("Hora: ") + c.hora + ":00"), nullptr);
    }
}

// A match whose header must show neither hour nor day, with the notice and the hour line expected
// further down.
struct SinEmpezar {
    const char* local;
    const char* visitante;
    const char* aviso;
    const char* hora;  // of the information section
};

TEST_F(Detalle, UndecidedAndPostponedMatchesShowNoTimeAndTheirNotice) {
    // The postponed match keeps its stored hour in the information section although its header
    // shows none; the undecided ones say "Por definir" there.
    const SinEmpezar casos[] = {
        {"BRASIL", "ARGENTINA", "El partido no ha empezado.", "Hora: Por definir"},
        {"CHILE", "PERÚ", "El partido no ha empezado.", "Hora: Por definir"},  // a result, yet undecided
        {"URUGUAY", "COLOMBIA", "El partido ha sido pospuesto.", "Hora: 20:00:00"},
    };
    for (const SinEmpezar& c : casos) {
        SCOPED_TRACE(c.local);
        const Dump d = correr(abrir(c.local, c.visitante));
        const DumpObject* marcador = porNombre(d, "detalles.marcador");
        ASSERT_NE(marcador, nullptr);
        EXPECT_EQ(*marcador->text, "-- : --");
        // The placeholder score is the same as for a scheduled match; the missing hour and day are
        // what tells the two apart in the header.
        EXPECT_EQ(porNombre(d, "detalles.hora"), nullptr);
        EXPECT_EQ(porNombre(d, "detalles.fecha"), nullptr);
        EXPECT_EQ(textoDetalle(d, "Final"), nullptr);
        EXPECT_NE(textoDetalle(d, "Eventos"), nullptr);
        EXPECT_NE(textoDetalle(d, c.aviso), nullptr);
        EXPECT_NE(textoDetalle(d, c.hora), nullptr);
    }
}

TEST_F(Detalle, ATeamWithoutCrestGetsTheFallback) {
    const Dump d = correr(abrir("ATLÁNTIDA", "PARAGUAY"));
    const DumpObject* escudo = porNombre(d, "detalles.escudoLocal");
    ASSERT_NE(escudo, nullptr);
    EXPECT_EQ(*escudo->image, "images/shields/noShield.png");
    // The fallback applies to one side only: the opponent keeps its own crest.
    EXPECT_EQ(*porNombre(d, "detalles.escudoVisitante")->image, "images/shields/paraguay.png");
    EXPECT_NE(textoDetalle(d, "El partido ha sido pospuesto."), nullptr);
}

TEST_F(Detalle, ShootOutOfFourAgainstFiveKicks) {
    const Dump d = correr(abrir("URUGUAY", "PERÚ"));
    ASSERT_NE(textoDetalle(d, "Penalties"), nullptr);
    std::vector<const DumpObject*> rondas;
    for (int n = 1; n <= 5; ++n) {
        const DumpObject* numero = textoDetalle(d, std::to_string(n));
        ASSERT_NE(numero, nullptr) << n;
        EXPECT_NEAR(numero->centerX(), centro, 1);
        rondas.push_back(numero);
    }
    // The longer side sets the number of rounds: four home and five away kicks make five, not six.
    EXPECT_EQ(textoDetalle(d, "6"), nullptr);
    // Suárez and Cáceres missed for Uruguay, Yotún for Perú.
    EXPECT_EQ(imagenesDetalle(d, "images/penal_contra.png"), 3);
    // Four and five kicks are nine pictures in all: 3 missed and 6 scored.
    EXPECT_EQ(imagenesDetalle(d, "images/penal_favor.png"), 6);
    const DumpObject* suarez = textoPanel(d, "Luis Suárez");
    const DumpObject* flores = textoPanel(d, "Edison Flores");
    ASSERT_NE(suarez, nullptr);
    ASSERT_NE(flores, nullptr);
    EXPECT_LT(suarez->x + suarez->width, centro);
    // A kick stands on the line of its round's number. The first home kicker is checked against
    // round 1, the last away one against round 5.
    EXPECT_NEAR(suarez->centerY(), rondas[0]->centerY(), 1);
    EXPECT_GT(flores->x, centro);
    EXPECT_NEAR(flores->centerY(), rondas[4]->centerY(), 1);
    // The fifth round has only the away kick.
    for (const DumpObject* o : delDetalle(d, "text"))
        if (contiene(o->path, "detalles.panelMatch") && std::abs(o->centerY() - rondas[4]->centerY()) < 2) {
            // The round's number is on this line too and is centred on 384, so its left end lies a
            // little left of the centre; the 20 units let it pass.
            EXPECT_GE(o->x, centro - 20) << *o->text;
        }
    EXPECT_NE(textoDetalle(d, "Match events"), nullptr);
    EXPECT_NE(textoDetalle(d, "56%"), nullptr);
    // A present but empty event list: neither notice nor timeline.
    EXPECT_EQ(porNombre(d, "detalles.aviso"), nullptr);
    EXPECT_EQ(porNombre(d, "detalles.gol"), nullptr);
    EXPECT_NE(textoDetalle(d, "Información"), nullptr);
}

// ---- Panels, adverts and closing

bool bannerVisible(const Dump& d) {
    const DumpObject* b = d.findImage("images/ads/banner.png");
    // Both conditions are needed: the banner may be missing from the dump or be there but out of
    // view, and either counts as hidden.
    return b && b->onScreen;
}

TEST_F(Detalle, SwitchingPanelsHidesAndShowsTheBanner) {
    const std::string abierto = abrir("CHILE", "JAPÓN");
    const Dump partido = correr(abierto, "a.json");
    EXPECT_TRUE(bannerVisible(partido));
    EXPECT_TRUE(porNombre(partido, "detalles.posesion")->onScreen);
    // The tab of the open panel is opaque and the other one stands at half strength.
    EXPECT_EQ(porNombre(partido, "detalles.icono.match")->alpha, 1);
    EXPECT_EQ(porNombre(partido, "detalles.icono.formacion")->alpha, 0.5);

    const std::string formacion = abierto + "tap 576 400\nwait 800\n";
    const Dump alineacion = correr(formacion, "b.json");
    EXPECT_FALSE(bannerVisible(alineacion));
    EXPECT_FALSE(porNombre(alineacion, "detalles.posesion")->onScreen) << "moved out of view, not destroyed";
    EXPECT_TRUE(alineacion.findText("Gabriel Arias")->onScreen);
    EXPECT_EQ(porNombre(alineacion, "detalles.icono.match")->alpha, 0.5);
    EXPECT_EQ(porNombre(alineacion, "detalles.icono.formacion")->alpha, 1);
    // The line-up view asks for another interstitial.
    int cargas = 0;
    // The comparison adds 1 for each matching line. The log is that of the run just made, which
    // started from the beginning, so it holds the advert loaded before the switch of panels as
    // well as the one after it.
    for (const std::string& l : resultado.logLines()) cargas += l == "publicidad: loaded interstitial";
    EXPECT_EQ(cargas, 2);

    const Dump vuelta = correr(formacion + "tap 192 400\nwait 800\n", "c.json");
    EXPECT_TRUE(bannerVisible(vuelta));
    EXPECT_TRUE(porNombre(vuelta, "detalles.posesion")->onScreen);
    EXPECT_FALSE(vuelta.findText("Gabriel Arias")->onScreen);
}

// After closing: the list, the tab bar except its own tab and the bar respond again.
void expectListaViva(const Dump& d) {
    EXPECT_TRUE(delDetalle(d).empty()) << "the overlay is gone";
    // The tabs are found by path, since their labels change with the language. Only their texts
    // are looked at, because the colour of the label is checked below.
    const DumpObject* partidos = nullptr;
    const DumpObject* tabla = nullptr;
    for (const DumpObject& o : d.objects) {
        if (!contiene(o.path, "tabs") || !o.text) continue;
        if (contiene(o.path, "tab 1")) partidos = &o;
        if (contiene(o.path, "tab 2")) tabla = &o;
    }
    // A fatal check in a helper leaves only the helper; the test that called it carries on.
    ASSERT_NE(partidos, nullptr);
    ASSERT_NE(tabla, nullptr);
    EXPECT_FALSE(partidos->touchable) << "the Partidos tab is marked and inert";
    EXPECT_TRUE(tabla->touchable);
    // A red channel of about 0.5 marks the selected tab.
    EXPECT_GT(color(*partidos, 0), 0.45) << "light blue label";
    EXPECT_LT(color(*partidos, 0), 0.55);
    int filas_vivas = 0, navbar_viva = 0;
    for (const DumpObject& o : d.objects) {
        // One touchable object in a visible row is enough to show that the list takes taps again.
        if (posicionDeRuta(o.path) && o.onScreen && o.touchable) ++filas_vivas;
        if (contiene(o.path, "navbar") && o.touchable) ++navbar_viva;
    }
    EXPECT_GT(filas_vivas, 0);
    EXPECT_GT(navbar_viva, 0);
}

TEST_F(Detalle, ClosingThroughALoadedInterstitial) {
    // The extra wait gives the interstitial time to load, since this test needs one ready when the
    // overlay closes.
    const std::string abierto = abrir("CHILE", "JAPÓN") + "wait 500\n";
    // The tap hits the overlay's own button at the top left; the dump that follows is taken while
    // the advert is still up.
    const std::string cerrado = abierto + "tap 45 75\nwait 300\n";
    const Dump anuncio = correr(cerrado, "a.json");
    EXPECT_TRUE(resultado.logHas("Ad interstitial shown"));
    EXPECT_NE(anuncio.findImage("images/ads/interstitial.png"), nullptr);
    EXPECT_TRUE(delDetalle(anuncio).empty()) << "the overlay is gone before the advert is dismissed";

    const std::string despedido = cerrado + "key back\nwait 500\n";
    // The key goes to the advert this time and dismisses it, which uncovers the list.
    const Dump lista = correr(despedido, "b.json");
    EXPECT_EQ(lista.findImage("images/ads/interstitial.png"), nullptr);
    expectListaViva(lista);
    EXPECT_TRUE(bannerVisible(lista));

    // And the list opens a match again.
    const Dump otra = correr(despedido + toque_fila, "c.json");
    // toque_fila carries the height the probe measured, so the list has to have a row at that
    // height again.
    EXPECT_FALSE(delDetalle(otra).empty());
}

TEST_F(Detalle, ClosingWithoutAnInterstitialReturnsAtOnce) {
    // Set before abrir(), so that the probing runs have no adverts either.
    app.env("GOLMUNDO_ADS", "off");
    // No wait after the tap: without an advert the list has to be back by the time of the dump.
    const std::string cerrado = abrir("CHILE", "JAPÓN") + "wait 500\ntap 45 75\n";
    const Dump lista = correr(cerrado, "a.json");
    EXPECT_FALSE(resultado.logHas("Ad interstitial shown"));
    expectListaViva(lista);
}

TEST_F(Detalle, AnInterstitialThatFailsToShowStillClosesTheDetail) {
    app.env("GOLMUNDO_ADS", "show-fails");
    const std::string cerrado = abrir("CHILE", "JAPÓN") + "wait 500\ntap 45 75\nwait 300\n";
    const Dump lista = correr(cerrado, "a.json");
    // Shows that an advert was ready and that closing went through the attempt to show it, not
    // through the path without adverts.
    EXPECT_TRUE(resultado.logHas("publicidad: loaded interstitial")) << resultado.log;
    EXPECT_TRUE(resultado.logHas("publicidad: failed interstitial error: the interstitial could not be shown"))
        << resultado.log;
    EXPECT_EQ(lista.findImage("images/ads/interstitial.png"), nullptr);
    expectListaViva(lista);
    EXPECT_TRUE(bannerVisible(lista));

    // And the list opens a match again.
    const Dump otra = correr(cerrado + toque_fila, "b.json");
    EXPECT_FALSE(delDetalle(otra).empty());
}

// The parameter is the platform the app is told it runs on.
class DetalleAtras : public Detalle, public ::testing::WithParamInterface<const char*> {};

// Back (Escape on a desktop) closes the detail; only with nothing open on top does it ask to quit.
TEST_P(DetalleAtras, ClosesTheDetailThenAsksToQuit) {
    // Without adverts the first press leads straight to the list, so the second one reaches the
    // app and not an interstitial.
    app.env("GOLMUNDO_ADS", "off").flag("--platform", GetParam());
    const std::string abierto = abrir("CHILE", "JAPÓN") + "wait 500\n";
    // One run with three dumps: after the first press, after the second, and after answering the
    // alert and tapping the row. They have to share a run because each step builds on the state
    // left by the one before.
    correr(abierto +
               "key back\nwait 300\ndump $DIR/cerrado.json\n"
               "key back\nwait 100\ndump $DIR/alerta.json\n"
               "alert-button 2\nwait 100\n" + toque_fila,
           "otra.json");
    const Dump cerrado = app.dump("cerrado.json");
    expectListaViva(cerrado);
    // The alert may come only with the second press.
    EXPECT_TRUE(apptest::textosAlerta(cerrado).empty()) << "closing the detail asks nothing";
    const std::vector<std::string> alerta = apptest::textosAlerta(app.dump("alerta.json"));
    ASSERT_FALSE(alerta.empty()) << "the second press asks to quit";
    EXPECT_EQ(alerta.front(), "Golmundo");
    // "No" leaves the app as it was: a row opens its match again.
    EXPECT_FALSE(delDetalle(app.dump("otra.json")).empty());
}

// The platform serves as the test's name as well, so it has to be made of characters gtest accepts
// there.
INSTANTIATE_TEST_SUITE_P(Plataformas, DetalleAtras, ::testing::Values("desktop", "android"),
                         [](const auto& info) { return std::string(info.param); });

// Accepts at least two digits, a colon and exactly two more digits: "30:05" and "105:07" pass,
// "--:--" and "01:00:00" do not.
bool esReloj(const std::string& t) {
    const auto dos = t.find(':');
    return dos != std::string::npos && dos >= 2 && t.size() - dos == 3 &&
           std::all_of(t.begin(), t.end(), [](char c) { return c == ':' || (c >= '0' && c <= '9'); });
}

// Turns minutes and seconds into seconds, so "30:05" gives 1805; the minutes may go past 59. The
// text must have passed esReloj() first, because std::stoi throws on the placeholder.
int segundosDe(const std::string& reloj) {
    const auto dos = reloj.find(':');
    return std::stoi(reloj.substr(0, dos)) * 60 + std::stoi(reloj.substr(dos + 1));
}

// A zone whose summer time (UTC-2) ends at 19:00 UTC on the match day, so the 19:00 UTC kick-off
// reads 17:00 local in the repeated hour: list and detail must still count from the same instant.
TEST_F(Detalle, ListAndDetailAgreeInTheRepeatedHourOfAClockChange) {
    // A POSIX zone rule: AAA is UTC-3, BBB is summer time at UTC-2. J171 is 20 June, counted
    // without leap days, and 17:00 at UTC-2 is 19:00 UTC, the very instant of the kick-off.
    app.env("TZ", "AAA3BBB2,J1/0,J171/17");
    const Dump d = correr(abrir("ARGENTINA", "URUGUAY"));
    // The list is still in the dump under the overlay, so both clocks can be read from the same
    // moment of the same run.
    const std::optional<Fila> fila = filaPorEquipos(d, "ARGENTINA", "URUGUAY");
    ASSERT_TRUE(fila);
    std::string en_lista;
    for (const DumpObject& o : d.objects)
        if (o.text && esReloj(*o.text) && posicionDeRuta(o.path) == fila->posicion) en_lista = *o.text;
    const DumpObject* en_detalle = porNombre(d, "detalles.reloj");
    ASSERT_FALSE(en_lista.empty());
    // Both readings have to exist and be clocks before they are turned into seconds.
    ASSERT_NE(en_detalle, nullptr);
    ASSERT_TRUE(esReloj(*en_detalle->text)) << *en_detalle->text;
    // From 19:30 UTC, half an hour in, the script's scrolling lets some seconds pass; the two
    // clocks started a frame or so apart.
    EXPECT_GE(segundosDe(*en_detalle->text), 30 * 60);
    EXPECT_LT(segundosDe(*en_detalle->text), 31 * 60);
    EXPECT_NEAR(segundosDe(en_lista), segundosDe(*en_detalle->text), 2)
        << "list " << en_lista << ", detail " << *en_detalle->text;
}

// ---- The line-up panel

TEST_F(Detalle, LineUpSwitchesBetweenTheTeams) {
    // Coordinates read from the first dump are used in the later runs, which works because each
    // run repeats the same steps up to that point.
    const std::string formacion = abrir("CHILE", "JAPÓN") + "tap 576 400\nwait 800\n";
    const Dump local = correr(formacion, "a.json");
    const DumpObject* esquema = nullptr;
    for (const DumpObject* o : todosPorNombre(local, "detalles.esquema")) esquema = o;
    ASSERT_NE(esquema, nullptr);
    EXPECT_EQ(*esquema->text, "4-3-3");
    // Transparent objects are left out of the dump, so exactly one scheme is found although both
    // line-ups exist.
    EXPECT_EQ(todosPorNombre(local, "detalles.esquema").size(), 1u) << "the away line-up is transparent";
    const DumpObject* portero = local.findText("Gabriel Arias");
    ASSERT_NE(portero, nullptr);
    EXPECT_NEAR(portero->centerX(), centro, 0.5);
    EXPECT_EQ(local.findText("Keisuke Osako"), nullptr);
    const DumpObject* boton_local = nullptr;
    const DumpObject* boton_visitante = nullptr;
    for (const DumpObject& o : local.objects) {
        if (o.image && *o.image == "images/tab_formacion.png") boton_local = &o;
        if (o.image && *o.image == "images/tab_formacion_visitante.png") boton_visitante = &o;
    }
    ASSERT_NE(boton_local, nullptr);
    ASSERT_NE(boton_visitante, nullptr);
    // The button of the team on show is inert and the other one takes the tap.
    EXPECT_FALSE(boton_local->touchable);
    EXPECT_TRUE(boton_visitante->touchable);
    const DumpObject* marca = porNombre(local, "detalles.marcadorEquipo");
    ASSERT_NE(marca, nullptr);
    EXPECT_NEAR(marca->centerX(), boton_local->centerX(), 0.5);
    // The blue channel tells the two names apart: full for the chosen team and clearly lower for
    // the other.
    EXPECT_EQ(color(*porNombre(local, "detalles.nombreFormacionLocal"), 2), 1);
    EXPECT_LT(color(*porNombre(local, "detalles.nombreFormacionVisitante"), 2), 0.9);
    // The goalkeeper's shirt and the outfield shirts of the team.
    EXPECT_EQ(local.allImage("images/shirts/Fportero.png").size(), 1u);
    // 4 + 3 + 3 makes ten outfield players, who wear the team's shirt; the goalkeeper has a
    // picture of his own.
    EXPECT_EQ(local.allImage("images/shirts/Fchile.png").size(), 10u);

    std::ostringstream toque;
    toque << "tap " << boton_visitante->centerX() << " " << boton_visitante->centerY() << "\nwait 300\n";
    const Dump visitante = correr(formacion + toque.str(), "b.json");
    const DumpObject* esquema_v = porNombre(visitante, "detalles.esquema");
    ASSERT_NE(esquema_v, nullptr);
    // 4 + 2 + 3 + 1 again makes ten, as the count of shirts below confirms.
    EXPECT_EQ(*esquema_v->text, "4-2-3-1");
    EXPECT_NE(visitante.findText("Keisuke Osako"), nullptr);
    EXPECT_EQ(visitante.findText("Gabriel Arias"), nullptr);
    EXPECT_EQ(visitante.allImage("images/shirts/Fjapon.png").size(), 10u);
    const DumpObject* marca_v = porNombre(visitante, "detalles.marcadorEquipo");
    ASSERT_NE(marca_v, nullptr);
    EXPECT_NEAR(marca_v->centerX(), boton_visitante->centerX(), 0.5);
    EXPECT_LT(color(*porNombre(visitante, "detalles.nombreFormacionLocal"), 2), 0.9);
    EXPECT_EQ(color(*porNombre(visitante, "detalles.nombreFormacionVisitante"), 2), 1);

    std::ostringstream vuelta;
    vuelta << "tap " << boton_local->centerX() << " " << boton_local->centerY() << "\nwait 300\n";
    // Home, away and home again in one run, which shows that the home line-up comes back after
    // being hidden.
    const Dump otra_vez = correr(formacion + toque.str() + vuelta.str(), "c.json");
    EXPECT_EQ(*porNombre(otra_vez, "detalles.esquema")->text, "4-3-3");
}

TEST_F(Detalle, MatchWithoutLineUpsShowsTheNotice) {
    const Dump d = correr(abrir("COLOMBIA", "CHILE") + "tap 576 400\nwait 800\n");
    EXPECT_NE(d.findText("Las formaciones de los equipos aún no estan disponibles"), nullptr);
    // With no line-up there is no pitch either, and so nothing to share.
    EXPECT_EQ(d.findImage("images/campo.png"), nullptr);
    EXPECT_EQ(porNombre(d, "detalles.compartir"), nullptr);
    EXPECT_EQ(textoDetalle(d, "Eventos"), nullptr) << "hidden with the line-up panel";
}

// The share button's centre on screen, after scrolling the line-up panel to its end.
std::string compartirPasos(AppRunner& app, const std::string& formacion, double& x, double& y) {
    // Two drags of 500 units each bring the end of the panel into view. The returned script holds
    // them too, so the measured place of the button stays valid for the steps added later.
    const std::string al_final =
        formacion + "drag 384 950 384 450 1500\nwait 2500\ndrag 384 950 384 450 1500\nwait 2500\n";
    app.run(al_final + "dump $DIR/boton.json\n");
    const Dump d = app.dump("boton.json");
    const DumpObject* boton = nullptr;
    // Takes the last picture in the button's group whose name does not contain "_over_".
    for (const DumpObject& o : d.objects)
        if (contiene(o.path, "detalles.compartir") && o.image && o.image->find("_over_") == std::string::npos)
            boton = &o;
    // An empty script tells the caller that the button was not reached; x and y then keep their
    // old values.
    if (!boton || !boton->onScreen) return {};
    x = boton->centerX();
    y = boton->centerY();
    return al_final;
}

TEST_F(Detalle, SharingWritesThePitchWithBothCrestsAndReturnsToIdleAfterTheAlert) {
    const std::string formacion = abrir("CHILE", "JAPÓN") + "tap 576 400\nwait 800\n";
    double x = 0, y = 0;
    const std::string al_final = compartirPasos(app, formacion, x, y);
    ASSERT_FALSE(al_final.empty()) << "share button not reached";
    const std::string archivo = app.path("documents/TavrelFormacion.jpg");
    // Removes any picture left from before, so the file examined below has to come from one of the
    // shares in this test.
    fs::remove(archivo);

    std::ostringstream toque;
    toque << "tap " << x << " " << y << "\nwait 300\n";
    const Dump alerta = correr(al_final + toque.str(), "a.json");
    // On the desktop the popup cannot be shown: the untranslated alert, naming "facebook".
    EXPECT_NE(alerta.findText("Cannot send facebook message."), nullptr);
    EXPECT_NE(alerta.findText("Please setup your facebook account or check your network connection."),
              nullptr);
    EXPECT_EQ(porNombre(alerta, "detalles.decoracion.vs"), nullptr) << "decorations hidden again";

    const Dump reposo = correr(al_final + toque.str() + "alert-button 1\nwait 300\n", "b.json");
    bool boton_vivo = false;
    for (const DumpObject& o : reposo.objects)
        if (contiene(o.path, "detalles.compartir") && o.touchable) boton_vivo = true;
    EXPECT_TRUE(boton_vivo) << "the share button responds again";
    EXPECT_EQ(reposo.findText("Cannot send facebook message."), nullptr);

    // A second share works the same way.
    correr(al_final + toque.str() + "alert-button 1\nwait 300\n" + toque.str(), "c.json");
    // Exactly one alert: the first was closed and the second share opened its own.
    EXPECT_EQ(app.dump("c.json").allText("Cannot send facebook message.").size(), 1u);

    std::string error;
    const auto foto = apptest::Picture::load(archivo, &error);
    ASSERT_TRUE(foto) << error;
    std::ifstream in(archivo, std::ios::binary);
    // FF D8 are the first two bytes of any JPEG file. The casts are needed because char may be
    // signed, and 0xFF would then compare as -1.
    char marca[3] = {};
    in.read(marca, 3);
    EXPECT_EQ(static_cast<unsigned char>(marca[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(marca[1]), 0xD8);

    // The picture is the pitch framed whole (680 x 1050 units): the scheme and the decorations lie
    // on it, the line of decorations ending 10 units inside its right edge (crests of 110 units at
    // 0.65), so they sit at fixed places from its bottom-right corner.
    const int w = foto->width(), h = foto->height();
    EXPECT_EQ(w, 680);
    EXPECT_EQ(h, 1050);
    // The pitch is 680 units wide and centred on 384, so it ends at 724.
    const double derecha = 384 + 340;  // the pitch's right edge
    // Turns a content x into a picture column, measured from the right edge: 300 lies 424 units
    // from 724, which gives column 680 - 424 = 256.
    const auto px = [&](double contenido) { return int(std::lround(w - (derecha - contenido))); };
    // The middle line of the decorations: 5 units of margin and half a crest of 110 up from the
    // bottom, 1050 - 60 = 990.
    const int y_deco = h - 5 - 55;
    // Each centre is worked out from the one to its right. The away crest is 71.5 wide: 724 - 10 -
    // 35.75 = 678.25. "VS." lies 65 further left at 613.25, the home crest at 548.25, in columns
    // 634, 569 and 504.
    const double centro_visitante = derecha - 10 - 110 * 0.65 / 2;
    const double centro_vs = centro_visitante - 10 - 55;
    const double centro_local = centro_vs - 10 - 55;
    const apptest::Rgb cesped = foto->mean(px(300), y_deco - 20, 40, 40);
    EXPECT_GT(cesped.g, cesped.r) << "plain pitch away from the decorations";
    // The block lies a little below the middle of the crest, between 8 and 22 pixels down.
    const apptest::Rgb chile = foto->mean(px(centro_local) - 15, y_deco + 8, 30, 14);
    const apptest::Rgb japon = foto->mean(px(centro_visitante) - 6, y_deco - 6, 12, 12);
    EXPECT_GT(chile.r, chile.g) << "the home crest over the pitch";
    EXPECT_GT(japon.r, japon.g) << "the away crest over the pitch";
    // Letters are thin and would hardly change the mean colour of the block, so bright pixels are
    // counted instead.
    EXPECT_GT(foto->brightPixels(px(centro_vs) - 20, y_deco - 12, 40, 24, 190), 15) << "VS.";
    // What the pitch's picture leaves empty is the background's navy, not black.
    for (const auto& [x, y] :
         {std::pair{0, 0}, std::pair{w - 4, 0}, std::pair{0, h - 4}, std::pair{w - 4, h - 4}}) {
        const apptest::Rgb esquina = foto->mean(x, y, 4, 4);
        // A black corner would have almost no blue, so even a low limit is enough to tell navy
        // from it.
        EXPECT_GT(esquina.b, 25) << "corner " << x << "," << y;
    }
}

// ---- Reference pictures

void compararConReferencia(const std::string& captura, const std::string& nombre) {
    // The folder is a macro set by the build, so the references are found whatever the working
    // directory is.
    const std::string referencia = std::string(GOLMUNDO_DETAIL_GOLDEN_DIR) + "/" + nombre;
    const apptest::GoldenCheck g = apptest::checkGolden(captura, referencia, 40, 0.003);
    // A reference just written has been compared with nothing, so the test is reported as skipped
    // and not as passed.
    if (g.updated) GTEST_SKIP() << "reference written: " << referencia;
    EXPECT_TRUE(g.failure.empty()) << g.failure;
}

TEST_F(Detalle, MatchPanelLooksAsItsReference) {
    // The picture is taken before the dump that correr() appends, so it shows the state that the
    // script has just reached.
    correr(abrir("CHILE", "JAPÓN") + "shot $DIR/partido.png\n");
    compararConReferencia(app.path("partido.png"), "partido_terminado.png");
}

TEST_F(Detalle, LineUpPanelLooksAsItsReference) {
    correr(abrir("CHILE", "JAPÓN") + "tap 576 400\nwait 800\nshot $DIR/formacion.png\n");
    compararConReferencia(app.path("formacion.png"), "formacion_terminado.png");
}

// ---- Values the feed should not send

// A tournament of two matches whose texts break the expected forms.
class DetalleRaro : public Detalle {
  protected:
    // Writes the folder on the first call and returns the same path afterwards. The process number
    // in the name keeps test processes that run side by side out of each other's files.
    static fs::path carpeta() {
        static const fs::path dir = [] {
            const fs::path d =
                fs::temp_directory_path() / ("golmundo-detalle-raro-" + std::to_string(::getpid()));
            fs::create_directories(d);
            // Starts from the edge-case document and replaces only its "fixtures", so everything
            // around the matches stays as the app is used to reading it.
            std::ifstream in(feed::edgeDir() / "fixtures_plazoleta.json");
            nlohmann::ordered_json doc = nlohmann::ordered_json::parse(in);
            // A well-formed finished match that ended 1 - 1. The tests then break single fields,
            // so whatever goes wrong can be traced to those.
            const auto partido = [](const char* local, const char* visitante, const char* fecha) {
                return nlohmann::ordered_json{{"homeTeamName", local},
                                              {"awayTeamName", visitante},
                                              {"result", {{"goalsHomeTeam", 1}, {"goalsAwayTeam", 1}}},
                                              {"date", fecha},
                                              {"status", "FINISHED"},
                                              {"stage", "Copa América | Fase de Grupos"}};
            };
            auto roto = partido("Brasil", "Perú", "2019-06-20T14:00:00Z");
            roto["posession"] = "60/40";
            roto["penalties"] = "3-2";
            // Bad entries of different kinds, with one well-formed goal at the end: it must be
            // shown although those before it were not read.
            roto["events"] = nlohmann::ordered_json::array({
                {{"goal", "L-23 Everton"}},
                {{"change", "V-50' Solo"}},
                {{"yellow", "L-60' Casemiro"}},
                nlohmann::ordered_json::object(),
                {{"goal", "V-70' Paolo Guerrero"}},
            });
            // A goalkeeper and three defenders with nothing after them: no midfield, no forwards,
            // and no squad for the visitors.
            roto["localSquad"] = "Alisson/Marquinhos,Thiago Silva,Éder Militão";
            auto seis = partido("Chile", "Japón", "2019-06-20T16:00:00Z");
            seis["events"] = nlohmann::ordered_json::array({{{"red", "L-30' Gary Medel"}}});
            // Groups are divided by slashes and players by commas: a goalkeeper, then 6, 3 and 1.
            // The total is the usual eleven, and only the row of six is out of the ordinary.
            seis["localSquad"] = "Claudio Bravo/A1,A2,A3,A4,A5,A6/B1,B2,B3/C1";
            seis["visitorSquad"] = "Keisuke Osako/D1,D2,D3,D4/E1,E2,E3/F1,F2,F3";
            doc["fixtures"] = nlohmann::ordered_json::array({roto, seis});
            // The stream is a temporary, so the file is written out and closed at the end of the
            // statement, before a server can read it.
            std::ofstream(d / "fixtures_plazoleta.json") << doc.dump();
            fs::copy_file(feed::edgeDir() / "squads_copaamerica.json", d / "squads_copaamerica.json",
                          fs::copy_options::overwrite_existing);
            std::ofstream(d / "tournament.json") << R"({"name": "broken texts", "clock": false})";
            return d;
        }();
        return dir;
    }
    // A folder of its own has no knock-out picture: the edge-case tournament's serves.
    static apptest::FeedLocal& feedRaro() {
        static apptest::FeedLocal f(
            {.dataDir = carpeta(), .bracket = feed::builtBracketFor(feed::edgeDir())});
        return f;
    }
    // Runs once after the last test of the suite, since its tests share the folder.
    static void TearDownTestSuite() { fs::remove_all(carpeta()); }

    // Replaces the base SetUp() completely: the same clock and language, but pointing at the feed
    // with the broken texts.
    void SetUp() override {
        ASSERT_TRUE(feedRaro().error().empty()) << feedRaro().error();
        app.flag("--feed", feedRaro().url())
            .flag("--now", ahora_edge)
            .flag("--locale", locale)
            .env("TZ", "UTC");
    }
};

TEST_F(DetalleRaro, UnreadableTextsAreSkippedLoggedAndTheRestShown) {
    const std::string abierto = abrir("BRASIL", "PERÚ");
    const Dump d = correr(abierto + "tap 576 400\nwait 800\n");
    // Each unreadable value has to leave a line in the log that names it or its team.
    for (const char* linea :
         {"Possession not read: 60/40", "Event without minute: L-23 Everton",
          "Substitution without two names: V-50' Solo", "Event \"yellow\" without a text",
          "Event not read: {}", "Penalty shoot-out not read: \"3-2\"", "Line-up without midfielders (BRASIL)",
          "Line-up without forwards (BRASIL)", "Line-up of the away team missing (PERú)"}) {
        EXPECT_TRUE(resultado.logHas(linea)) << linea;
    }
    // What could be read is there: the one good goal, the title without figures, the home line-up.
    EXPECT_NE(textoPanel(d, "Paolo Guerrero"), nullptr);
    EXPECT_NE(textoPanel(d, "70'"), nullptr);
    EXPECT_EQ(textoPanel(d, "Everton"), nullptr);
    EXPECT_NE(textoPanel(d, "Posesión"), nullptr);
    // The section keeps its title, but without figures there is nothing to draw the bars from.
    EXPECT_EQ(porNombre(d, "detalles.barraLocal"), nullptr);
    EXPECT_EQ(textoPanel(d, "Penalties"), nullptr);
    EXPECT_NE(d.findText("Alisson"), nullptr);
    EXPECT_NE(d.findText("Thiago Silva"), nullptr);
    for (const DumpObject& o : d.objects) {
        if (o.image && *o.image == "images/tab_formacion_visitante.png") {
            EXPECT_FALSE(o.touchable) << "nothing to switch to";
        }
    }
}

TEST_F(DetalleRaro, ARowWithoutPositionsIsLeftOut) {
    const Dump d = correr(abrir("CHILE", "JAPÓN") + "tap 576 400\nwait 800\n");
    EXPECT_TRUE(resultado.logHas("Line-up: no positions for 6 defenders (CHILE)"));
    EXPECT_NE(d.findText("Claudio Bravo"), nullptr);
    // The row of six is left out whole, while the goalkeeper and the other rows are still placed.
    EXPECT_EQ(d.findText("A1"), nullptr);
    EXPECT_NE(d.findText("B2"), nullptr);
    EXPECT_NE(d.findText("C1"), nullptr);
    // The scheme is counted from the squad as sent, so the row that is not drawn still appears in
    // it as 6.
    EXPECT_EQ(*porNombre(d, "detalles.esquema")->text, "6-3-1");
    EXPECT_NE(textoPanel(d, "Gary Medel"), nullptr);
}

}  // namespace

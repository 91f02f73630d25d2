// The matches list of the whole app, run headless on a script against the demo feed server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/AppRunner.h"
#include "tests/support/FeedLocal.h"
#include "tests/support/IdiomaGuardado.h"
#include "tests/support/ImageCompare.h"
#include "tools/feed/Server.h"

namespace {

using apptest::AppRunner;
using apptest::Dump;
using apptest::DumpObject;

constexpr double tope_lista = 195;

// The edge-case tournament moved so that its 2019-06-20 falls on 2025-06-20 (a Friday).
const std::string kHoyEdge = "2025-06-20T19:30:00Z";

std::unique_ptr<apptest::FeedLocal> startFeed(const std::filesystem::path& data, const std::string& today,
                                              const std::string& now) {
    return apptest::iniciarFeed({.dataDir = data, .today = today, .now = now});
}

// One drawn match: the objects of its row group.
struct Fila {
    std::string id;
    double centro = 0;  // y of the row's centre
    std::vector<const DumpObject*> objetos;

    std::vector<std::string> textos() const {
        std::vector<std::string> t;
        for (auto* o : objetos)
            if (o->text) t.push_back(*o->text);
        return t;
    }
    bool tiene(const std::string& texto) const {
        const auto t = textos();
        return std::find(t.begin(), t.end(), texto) != t.end();
    }
    const DumpObject* imagen(const std::string& nombre) const {
        for (auto* o : objetos)
            if (o->image && *o->image == nombre) return o;
        return nullptr;
    }
    const DumpObject* imagenQueEmpieza(const std::string& prefijo) const {
        for (auto* o : objetos)
            if (o->image && o->image->rfind(prefijo, 0) == 0) return o;
        return nullptr;
    }
};

// A day heading or a stage heading of the list.
struct Encabezado {
    std::string texto;
    double centro = 0;
    bool dia = false;
};

struct Lista {
    Dump dump;                // what the rows point into; moving keeps its objects in place
    std::vector<Fila> filas;  // top to bottom
    std::vector<Encabezado> encabezados;

    // Rows between the day heading with this text and the next day heading.
    std::vector<const Fila*> delDia(const std::string& encabezado) const {
        std::optional<double> desde, hasta;
        for (const auto& e : encabezados) {
            if (!e.dia) continue;
            if (desde && !hasta) hasta = e.centro;
            if (e.texto == encabezado) desde = e.centro;
        }
        std::vector<const Fila*> out;
        if (!desde) return out;
        for (const auto& f : filas)
            if (f.centro > *desde && (!hasta || f.centro < *hasta)) out.push_back(&f);
        return out;
    }
    std::vector<std::string> fasesDelDia(const std::string& encabezado) const {
        std::vector<std::string> out;
        bool dentro = false;
        for (const auto& e : encabezados) {
            if (e.dia) {
                dentro = e.texto == encabezado;
                continue;
            }
            if (dentro) out.push_back(e.texto);
        }
        return out;
    }
    bool hayDia(const std::string& encabezado) const {
        return std::any_of(encabezados.begin(), encabezados.end(),
                           [&](const Encabezado& e) { return e.dia && e.texto == encabezado; });
    }
    // The row of a match on a day, by its two names as shown.
    const Fila* partido(const std::string& dia, const std::string& local,
                        const std::string& visitante) const {
        for (const Fila* f : delDia(dia)) {
            const auto t = f->textos();
            auto a = std::find(t.begin(), t.end(), local);
            if (a != t.end() && std::find(a + 1, t.end(), visitante) != t.end()) return f;
        }
        return nullptr;
    }
};

const std::string kRuta = "stage/scenes/Partidos/content";

Lista leerLista(Dump d) {
    Lista l;
    l.dump = std::move(d);
    std::map<std::string, Fila> filas;
    for (const auto& o : l.dump.objects) {
        if (o.path == kRuta && o.kind == "text" && o.fontSize == 19) {
            const bool dia = o.text->rfind("- ", 0) == 0 && o.text->size() > 4 &&
                             o.text->compare(o.text->size() - 2, 2, " -") == 0;
            l.encabezados.push_back({*o.text, o.centerY(), dia});
        } else if (o.path.rfind(kRuta + "/partido ", 0) == 0) {
            Fila& f = filas[o.path];
            f.objetos.push_back(&o);
            if (o.image && *o.image == "images/fondo_partido.png") {
                f.id = o.id;
                f.centro = o.centerY();
            }
        }
    }
    for (auto& [ruta, f] : filas) l.filas.push_back(std::move(f));
    std::sort(l.filas.begin(), l.filas.end(),
              [](const Fila& a, const Fila& b) { return a.centro < b.centro; });
    std::sort(l.encabezados.begin(), l.encabezados.end(),
              [](const Encabezado& a, const Encabezado& b) { return a.centro < b.centro; });
    return l;
}

bool esReloj(const std::string& t) {
    const auto dos = t.find(':');
    if (dos == std::string::npos || dos < 2 || t.size() - dos != 3) return false;
    return std::all_of(t.begin(), t.end(), [](char c) { return c == ':' || (c >= '0' && c <= '9'); });
}

int segundosDe(const std::string& reloj) {
    const auto dos = reloj.find(':');
    return std::stoi(reloj.substr(0, dos)) * 60 + std::stoi(reloj.substr(dos + 1));
}

const char* const kEspera = "wait-idle 30000\nwait 1500\n";

class ListaPartidos : public ::testing::Test {
  protected:
    // Runs the app until the list is drawn and dumps it.
    Dump correr(AppRunner& app, const std::string& url, const std::string& ahora, const std::string& idioma,
                const std::string& extra = {}) {
        if (idioma == "pt") apptest::sembrarIdioma(app, "pt");
        app.env("TZ", "UTC0")
            .flag("--now", ahora)
            .flag("--feed", url)
            .flag("--locale", idioma == "es" ? "es-CO" : "en-US");
        const auto r = app.run(std::string(kEspera) + "dump $DIR/lista.json\n" + extra + "quit\n");
        EXPECT_EQ(r.exitCode, 0) << r.errors << "\n" << r.log;
        Dump d = app.dump("lista.json");
        EXPECT_TRUE(app.lastError().empty()) << app.lastError();
        return d;
    }
};

struct CasoIdioma {
    const char* idioma;
    const char* hoy;
    const char* manana;
    const char* pospuesto;
    const char* por_definir;
    const char* paraguay;
};

class EncabezadosPorIdioma : public ListaPartidos, public ::testing::WithParamInterface<CasoIdioma> {};

TEST_P(EncabezadosPorIdioma, TodayTomorrowPostponedAndUndecidedTimes) {
    const CasoIdioma& c = GetParam();
    const auto f = startFeed(feed::edgeDir(), "2019-06-20", kHoyEdge);
    AppRunner app;
    const Lista l = leerLista(correr(app, f->url(), kHoyEdge, c.idioma));
    const std::string hoy = std::string("- ") + c.hoy + " -", manana = std::string("- ") + c.manana + " -";
    ASSERT_TRUE(l.hayDia(hoy));
    ASSERT_TRUE(l.hayDia(manana));

    // Postponed with a result: the translated word; the score is not shown.
    const Fila* pospuesto = l.partido(hoy, "ATLÁNTIDA", c.paraguay);
    ASSERT_NE(pospuesto, nullptr);
    EXPECT_TRUE(pospuesto->tiene(c.pospuesto));
    EXPECT_FALSE(pospuesto->tiene("1 - 0"));

    // "TBD" wins even over a result.
    const Fila* tbd = l.partido(manana, "CHILE", c.idioma == std::string("es") ? "PERÚ" : "PERU");
    ASSERT_NE(tbd, nullptr);
    EXPECT_TRUE(tbd->tiene(c.por_definir));
    EXPECT_FALSE(tbd->tiene("2 - 1"));
}

INSTANTIATE_TEST_SUITE_P(
    TresIdiomas, EncabezadosPorIdioma,
    ::testing::Values(CasoIdioma{"es", "HOY", "MAÑANA", "Pospuesto", "Horario a definir", "PARAGUAY"},
                      CasoIdioma{"en", "TODAY", "TOMORROW", "Postponed", "To be defined", "PARAGUAY"},
                      CasoIdioma{"pt", "HOJE", "AMANHÃ", "Adiado", "A ser definido", "PARAGUAI"}),
    [](const auto& info) { return std::string(info.param.idioma); });

TEST_F(ListaPartidos, EdgeDayInSpanish) {
    const auto f = startFeed(feed::edgeDir(), "2019-06-20", kHoyEdge);
    AppRunner app;
    const Lista l = leerLista(correr(app, f->url(), kHoyEdge, "es"));

    // The quarter-finals still have a match to play; the group stage ends with a postponed match,
    // which counts as finished although a group match is live. The feed names the group stage first.
    const auto fases = l.fasesDelDia("- HOY -");
    ASSERT_EQ(fases.size(), 2u);
    EXPECT_NE(fases[0].find("Cuartos"), std::string::npos) << fases[0];
    EXPECT_NE(fases[1].find("Grupos"), std::string::npos) << fases[1];
    const auto hoy = l.delDia("- HOY -");
    ASSERT_FALSE(hoy.empty());

    // Opens on today's first row, drawn in the pending stage.
    EXPECT_TRUE(hoy.front()->tiene("ECUADOR")) << hoy.front()->textos().front();
    EXPECT_NEAR(hoy.front()->centro, tope_lista + 135, 0.5);

    // A live match with a message: the clock, not the message.
    const Fila* vivo = l.partido("- HOY -", "ARGENTINA", "URUGUAY");
    ASSERT_NE(vivo, nullptr);
    EXPECT_TRUE(vivo->imagen("images/fondo_resultado_live.png"));
    EXPECT_FALSE(vivo->tiene("Se juega con público reducido"));
    const auto t = vivo->textos();
    EXPECT_TRUE(std::any_of(t.begin(), t.end(), esReloj));
    // A finished match with a message shows both.
    const Fila* mensaje = l.partido("- JUEVES 19, JUNIO 2025 -", "CHILE", "JAPÓN");
    ASSERT_NE(mensaje, nullptr);
    EXPECT_TRUE(mensaje->tiene("2 - 1"));
    EXPECT_TRUE(mensaje->tiene("Partido suspendido 20 minutos por lluvia"));
    EXPECT_TRUE(mensaje->imagen("images/partido_message.png"));

    // Extra time and penalties: live panel, no clock.
    for (const char* local : {"BOLIVIA", "ECUADOR"}) {
        const Fila* fila =
            l.partido("- HOY -", local, local == std::string("BOLIVIA") ? "CHILE" : "VENEZUELA");
        ASSERT_NE(fila, nullptr) << local;
        EXPECT_TRUE(fila->imagen("images/fondo_resultado_live.png")) << local;
        const auto tx = fila->textos();
        EXPECT_FALSE(std::any_of(tx.begin(), tx.end(), esReloj)) << local;
    }

    // Postponed without a result shows its kick-off time.
    const Fila* sin_resultado = l.partido("- DOMINGO 22, JUNIO 2025 -", "URUGUAY", "COLOMBIA");
    ASSERT_NE(sin_resultado, nullptr);
    EXPECT_TRUE(sin_resultado->tiene("20:00"));

    // No picture for a team: the neutral crest, on its side of the row.
    const Fila* sin_escudo = l.partido("- HOY -", "ATLÁNTIDA", "PARAGUAY");
    ASSERT_NE(sin_escudo, nullptr);
    const DumpObject* neutral = sin_escudo->imagen("images/shields/noShield.png");
    ASSERT_NE(neutral, nullptr);
    EXPECT_LT(neutral->centerX(), 384);
    const DumpObject* paraguay = sin_escudo->imagen("images/shields/paraguay.png");
    ASSERT_NE(paraguay, nullptr);
    EXPECT_GT(paraguay->centerX(), 384);

    // The next-round star stands over the name of the team that goes through.
    const Fila* estrella = l.partido("- JUEVES 19, JUNIO 2025 -", "URUGUAY", "PERÚ");
    ASSERT_NE(estrella, nullptr);
    const DumpObject* star = estrella->imagen("images/star.png");
    ASSERT_NE(star, nullptr);
    EXPECT_GT(star->centerX(), 384);

    // 365 days back and 100 days ahead are both outside; one day inside each end is drawn.
    EXPECT_FALSE(l.hayDia("- JUEVES 20, JUNIO 2024 -"));
    EXPECT_TRUE(l.hayDia("- VIERNES 21, JUNIO 2024 -"));
    EXPECT_TRUE(l.hayDia("- SÁBADO 27, SEPTIEMBRE 2025 -"));
    EXPECT_FALSE(l.hayDia("- DOMINGO 28, SEPTIEMBRE 2025 -"));
}

TEST_F(ListaPartidos, WithEveryMatchPastTheListOpensAtItsTop) {
    const auto f = startFeed(feed::edgeDir(), "2019-06-20", kHoyEdge);
    AppRunner app;
    const Lista l = leerLista(correr(app, f->url(), "2026-01-10T12:00:00Z", "en"));
    const Dump& d = l.dump;
    ASSERT_FALSE(l.encabezados.empty());
    EXPECT_FALSE(l.hayDia("- TODAY -"));
    EXPECT_NEAR(l.encabezados.front().centro, tope_lista + 25, 0.5) << l.encabezados.front().texto;
    EXPECT_TRUE(std::none_of(d.objects.begin(), d.objects.end(), [](const DumpObject& o) {
        return o.path.rfind(kRuta, 0) == 0 && o.y < tope_lista - 0.5;
    })) << "the list is scrolled";
}

TEST_F(ListaPartidos, TheLiveClockAdvancesWithTheClock) {
    const auto f = startFeed(feed::edgeDir(), "2019-06-20", kHoyEdge);
    AppRunner app;
    correr(app, f->url(), kHoyEdge, "en", "wait 61000\ndump $DIR/despues.json\n");
    const Lista antes = leerLista(app.dump("lista.json"));
    const Lista despues = leerLista(app.dump("despues.json"));
    auto reloj = [](const Lista& l) -> std::string {
        const Fila* f = l.partido("- TODAY -", "ARGENTINA", "URUGUAY");
        if (!f) return "";
        for (const auto& t : f->textos())
            if (esReloj(t)) return t;
        return "";
    };
    const std::string a = reloj(antes), b = reloj(despues);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    // Kick-off 19:00, now about 19:30: the first half counts one second ahead.
    EXPECT_GE(segundosDe(a), 30 * 60 + 1);
    EXPECT_LT(segundosDe(a), 31 * 60);
    EXPECT_EQ(segundosDe(b) - segundosDe(a), 61) << a << " then " << b;
    // Kicked off 17:00: past the 90+3 minute, a live match only says so.
    const Fila* largo = despues.partido("- TODAY -", "JAPAN", "PERU");
    ASSERT_NE(largo, nullptr);
    EXPECT_TRUE(largo->tiene("Live"));
}

TEST_F(ListaPartidos, AVerticalDragScrollsTheListAndATapOpensTheMatch) {
    const auto f = startFeed(feed::edgeDir(), "2019-06-20", kHoyEdge);
    AppRunner app;
    // Down from the first of today's rows: the list follows instead of opening the row.
    correr(app, f->url(), kHoyEdge, "en", "drag 384 330 384 530 300\nwait 3000\ndump $DIR/arrastre.json\n");
    const Lista antes = leerLista(app.dump("lista.json"));
    const Lista tras = leerLista(app.dump("arrastre.json"));
    const auto hoy_antes = antes.delDia("- TODAY -"), hoy_tras = tras.delDia("- TODAY -");
    ASSERT_FALSE(hoy_antes.empty());
    ASSERT_FALSE(hoy_tras.empty());
    EXPECT_GT(hoy_tras.front()->centro, hoy_antes.front()->centro + 100) << "the drag did not scroll";
    for (const auto& fila : tras.filas) {
        const DumpObject* fondo = fila.imagen("images/fondo_partido.png");
        ASSERT_NE(fondo, nullptr);
        EXPECT_TRUE(fondo->touchable) << "a row opened";
    }

    // A tap on the row the list opens on: the detail comes in front and the rows take no touches.
    AppRunner otra;
    correr(otra, f->url(), kHoyEdge, "en", "tap 384 330\nwait 1500\ndump $DIR/abierto.json\n");
    const Lista l = leerLista(otra.dump("abierto.json"));
    ASSERT_FALSE(l.filas.empty());
    for (const auto& fila : l.filas) {
        const DumpObject* fondo = fila.imagen("images/fondo_partido.png");
        ASSERT_NE(fondo, nullptr);
        EXPECT_FALSE(fondo->touchable) << fila.id;
    }
    const auto& objetos = l.dump.objects;
    EXPECT_TRUE(std::any_of(objetos.begin(), objetos.end(), [](const DumpObject& o) {
        return o.layer == "overlays" && o.onScreen && o.text && *o.text == "ECUADOR";
    })) << "no detail of the tapped match";
}

struct CasoPantalla {
    const char* pantalla;
    double izquierda;  // left edge of the visible area
    double tamano, caja, escudo;
};

class TamanosPorPantalla : public ListaPartidos, public ::testing::WithParamInterface<CasoPantalla> {};

// Under 500 units of visible width names and crests get smaller; crests stand at the visible edges.
TEST_P(TamanosPorPantalla, NamesAndCrests) {
    const CasoPantalla& c = GetParam();
    const auto f = startFeed(feed::edgeDir(), "2019-06-20", kHoyEdge);
    AppRunner app;
    app.flag("--screen", c.pantalla);
    const Lista l = leerLista(correr(app, f->url(), kHoyEdge, "es"));
    const Fila* fila = l.partido("- HOY -", "ARGENTINA", "URUGUAY");
    ASSERT_NE(fila, nullptr);
    for (const char* nombre : {"ARGENTINA", "URUGUAY"}) {
        const auto it = std::find_if(fila->objetos.begin(), fila->objetos.end(),
                                     [&](const DumpObject* o) { return o->text && *o->text == nombre; });
        ASSERT_NE(it, fila->objetos.end()) << nombre;
        // The size the screen asks for, or smaller where the room between crest and score is less.
        EXPECT_LE((*it)->fontSize, c.tamano) << nombre;
        EXPECT_GE((*it)->fontSize, c.tamano - 2) << nombre;
        EXPECT_NEAR((*it)->width, c.caja, 0.01) << nombre;
        ASSERT_TRUE((*it)->ink) << nombre;
        EXPECT_GE((*it)->ink->x, (*it)->x - 0.5) << nombre;
        EXPECT_LE((*it)->ink->right(), (*it)->x + (*it)->width + 0.5) << nombre;
    }
    const DumpObject* local = fila->imagen("images/shields/argentina.png");
    const DumpObject* visitante = fila->imagen("images/shields/uruguay.png");
    ASSERT_NE(local, nullptr);
    ASSERT_NE(visitante, nullptr);
    EXPECT_NEAR(local->width, c.escudo, 0.01);
    EXPECT_NEAR(local->x, c.izquierda + 12, 0.01);
    EXPECT_NEAR(visitante->x + visitante->width, 768 - c.izquierda - 12, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Pantallas, TamanosPorPantalla,
                         ::testing::Values(CasoPantalla{"768x1024", 0, 16, 130, 66},
                                           // 540x1200 pixels show 460.8 of the 768 units: the box
                                           // is the 78.9 units between crest and score, less 2 each side.
                                           CasoPantalla{"540x1200", 153.6, 14, 78.9, 60.5}),
                         [](const auto& info) { return std::string(info.param.pantalla); });

TEST_F(ListaPartidos, EveryTeamOfTheSampleTournamentHasItsCrest) {
    const auto f = startFeed(feed::sampleDir(), "2019-06-18", "2026-06-18T22:10:00Z");
    AppRunner app;
    const Lista l = leerLista(correr(app, f->url(), "2026-06-18T22:10:00Z", "es"));
    ASSERT_GT(l.filas.size(), 20u);
    for (const Fila& fila : l.filas) {
        // The knock-out placeholder is the one name without a picture.
        const bool por_definir = fila.tiene("POR DEFINIR");
        int escudos = 0;
        for (auto* o : fila.objetos) {
            if (!o->image || o->image->rfind("images/shields/", 0) != 0) continue;
            ++escudos;
            if (!por_definir) {
                EXPECT_NE(*o->image, "images/shields/noShield.png") << fila.textos()[0];
            }
        }
        EXPECT_EQ(escudos, 2) << fila.id;
    }
}

// Regenerate with GOLMUNDO_UPDATE_GOLDEN=1 (see golden/README.md).
TEST_F(ListaPartidos, GoldenScreenshotOfTheDemoTournament) {
    const std::string ahora = "2026-06-20T19:30:00Z";
    const auto f = startFeed(feed::sampleDir(), "2019-06-28", ahora);
    AppRunner app;
    correr(app, f->url(), ahora, "es", "shot $DIR/lista.png\n");
    const std::string dorada = std::string(GOLMUNDO_MATCHES_GOLDEN_DIR) + "/lista_demo.png";
    const apptest::GoldenCheck g = apptest::checkGolden(app.path("lista.png"), dorada, 24, 0.002);
    if (g.updated) GTEST_SKIP() << "golden image written to " << dorada;
    EXPECT_TRUE(g.failure.empty()) << g.failure;
}

}  // namespace

// The walk itself: one app run per feed, screen size and language visits every registered state
// and dumps it; the checks then run on the dumps in this process.
#include "tests/app/layout/Recorrido.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <tuple>

#include "core/traductor.h"
#include "tests/support/FeedLocal.h"
#include "tests/support/IdiomaGuardado.h"
#include "tools/feed/Server.h"

namespace recorrido {
namespace {

std::vector<Estado>& tabla() {
    static std::vector<Estado> t;
    return t;
}

struct Pantalla {
    int ancho, alto;
};
constexpr Pantalla pantallas[] = {{768, 1024}, {1080, 1920}, {1080, 2340}, {540, 960}};
const char* const idiomas[] = {"es", "en", "pt"};

apptest::Box visibleDe(int ancho, int alto) {
    const double escala = std::max(ancho / 768.0, alto / 1024.0);
    const double w = ancho / escala, h = alto / escala;
    return {(768 - w) / 2, (1024 - h) / 2, w, h};
}

// ---- Geometry of the checks

std::optional<apptest::Box> cortar(const apptest::Box& a, const apptest::Box& b) {
    const double x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const double r = std::min(a.right(), b.right()), d = std::min(a.bottom(), b.bottom());
    if (r <= x || d <= y) return std::nullopt;
    return apptest::Box{x, y, r - x, d - y};
}

// What can be seen of a box: inside the visible area and the object's clip.
std::optional<apptest::Box> aLaVista(const apptest::Box& b, const apptest::DumpObject& o,
                                     const apptest::Box& visible) {
    auto v = cortar(b, visible);
    if (v && o.clip) v = cortar(*v, *o.clip);
    return v;
}

// Overlaps of less than this (content units, on either axis) are antialiasing fringes.
constexpr double roce = 0.5;

bool solapan(const apptest::Box& a, const apptest::Box& b) {
    auto c = cortar(a, b);
    return c && c->width > roce && c->height > roce;
}

// The scene or overlay an object belongs to: its layer and the first group under it.
std::string grupoDe(const apptest::DumpObject& o) {
    std::string p = o.path;
    if (p.rfind("stage/", 0) == 0) p = p.substr(6);
    auto a = p.find('/');
    if (a == std::string::npos) return p;
    auto b = p.find('/', a + 1);
    return p.substr(0, b);
}

std::string nombreDe(const apptest::DumpObject& o) {
    std::ostringstream s;
    if (o.text)
        s << "text \"" << *o.text << "\"";
    else if (o.image)
        s << o.kind << " " << *o.image;
    else
        s << o.kind;
    if (!o.name.empty()) s << " (" << o.name << ")";
    return s.str();
}

std::string caja(const apptest::Box& b) {
    std::ostringstream s;
    s.precision(1);
    s << std::fixed << "[" << b.x << ", " << b.y << ", " << b.width << ", " << b.height << "]";
    return s.str();
}

bool nombra(const apptest::DumpObject& o, const std::string& n) {
    return (o.text && *o.text == n) || (o.image && *o.image == n) || (!n.empty() && o.name == n);
}

bool permitido(const Estado& e, const apptest::DumpObject& a, const apptest::DumpObject& b) {
    for (const Excepcion& x : e.excepciones)
        if ((nombra(a, x.a) && nombra(b, x.b)) || (nombra(a, x.b) && nombra(b, x.a))) return true;
    return false;
}

// A picture or shape that puts paint on the screen (a fully transparent spacer does not). Polygons
// are left out: their box says nothing of where they paint (the dial's ring is a thin arc around
// the clock).
bool pinta(const apptest::DumpObject& o) {
    if (o.kind == "text" || o.kind == "polygon" || o.alpha <= 0) return false;
    if (o.kind == "image" || o.kind == "sprite") return true;
    const auto j = nlohmann::json::parse(o.json, nullptr, false);
    auto alfa = [&](const char* clave) {
        auto it = j.find(clave);
        return it != j.end() && it->is_array() && it->size() == 4 ? (*it)[3].get<double>() : 0.0;
    };
    return alfa("fill") > 0 || (j.contains("strokeWidth") && alfa("stroke") > 0);
}

struct Texto {
    const apptest::DumpObject* o;
    apptest::Box tinta;  // the part of its ink that can be seen
};

// Where the front-most picture that hides the whole screen lies in drawing order (an overlay's
// background): what is drawn before it, in other groups, cannot be seen.
std::size_t primeroALaVista(const apptest::Dump& d, const apptest::Box& vis) {
    for (std::size_t i = d.objects.size(); i-- > 0;) {
        const apptest::DumpObject& o = d.objects[i];
        if (o.kind == "image" && o.alpha >= 1 && !o.clip && o.x <= vis.x && o.y <= vis.y &&
            o.x + o.width >= vis.right() && o.y + o.height >= vis.bottom())
            return i;
    }
    return 0;
}

std::vector<std::string> revisar(const Estado& e, const apptest::Dump& d, const Contexto& c) {
    std::vector<std::string> fallos;
    const apptest::Box& vis = c.visible;
    const std::size_t primero = primeroALaVista(d, vis);
    const std::string tapa = d.objects.empty() ? "" : grupoDe(d.objects[primero]);
    std::vector<std::pair<std::size_t, Texto>> textos;  // with their place in drawing order
    for (std::size_t i = 0; i < d.objects.size(); ++i) {
        const apptest::DumpObject& o = d.objects[i];
        if (i < primero && grupoDe(o) != tapa) continue;
        if (o.kind != "text" || !o.onScreen || !o.ink || o.ink->width <= 0) continue;
        auto t = aLaVista(*o.ink, o, vis);
        if (!t) continue;
        textos.push_back({i, {&o, *t}});
        // Cut by the screen's edge: at the sides always; at the top or bottom only outside a scroll
        // view, whose content can be scrolled into view.
        const apptest::Box& k = *o.ink;
        const bool lados = k.x < vis.x - roce || k.right() > vis.right() + roce;
        const bool arribaAbajo = !o.clip && (k.y < vis.y - roce || k.bottom() > vis.bottom() + roce);
        if (lados || arribaAbajo)
            fallos.push_back(nombreDe(o) + " ink " + caja(k) + " is cut by the visible area " + caja(vis));
    }
    for (std::size_t i = 0; i < textos.size(); ++i)
        for (std::size_t j = i + 1; j < textos.size(); ++j) {
            const Texto& a = textos[i].second;
            const Texto& b = textos[j].second;
            if (grupoDe(*a.o) != grupoDe(*b.o) || !solapan(a.tinta, b.tinta) || permitido(e, *a.o, *b.o))
                continue;
            fallos.push_back(nombreDe(*a.o) + " ink " + caja(a.tinta) + " overlaps " + nombreDe(*b.o) +
                             " ink " + caja(b.tinta));
        }
    for (const auto& [lugar, t] : textos)
        for (std::size_t i = lugar + 1; i < d.objects.size(); ++i) {
            const apptest::DumpObject& p = d.objects[i];
            if (!p.onScreen || !pinta(p) || grupoDe(p) != grupoDe(*t.o)) continue;
            auto caja_p = aLaVista({p.x, p.y, p.width, p.height}, p, vis);
            if (!caja_p || !solapan(*caja_p, t.tinta) || permitido(e, p, *t.o)) continue;
            fallos.push_back(nombreDe(p) + " " + caja(*caja_p) + " is drawn over " + nombreDe(*t.o) +
                             " ink " + caja(t.tinta));
        }
    return fallos;
}

// ---- The runs

apptest::FeedLocal& servidor(Feed f) {
    static std::unique_ptr<apptest::FeedLocal> servidores[2];
    std::unique_ptr<apptest::FeedLocal>& s = servidores[static_cast<int>(f)];
    if (!s) {
        feed::Options o{.dataDir = feed::edgeDir(), .bracket = feed::builtBracketFor(feed::edgeDir())};
        if (f == Feed::fallo) o.faults = {feed::Fault{feed::FaultMode::Http500, feed::Resource::Fixtures}};
        s = std::make_unique<apptest::FeedLocal>(std::move(o));
    }
    return *s;
}

std::vector<const Estado*> ordenados(Feed f) {
    std::vector<const Estado*> v;
    for (const Estado& e : tabla())
        if (e.feed == f) v.push_back(&e);
    std::sort(v.begin(), v.end(),
              [](auto* a, auto* b) { return std::tie(a->orden, a->nombre) < std::tie(b->orden, b->nombre); });
    return v;
}

std::string archivoDe(std::size_t i) { return "estado" + std::to_string(i) + ".json"; }

struct Caso {
    Pantalla pantalla;
    const char* idioma;
    Feed feed;
};

std::string nombreCaso(const Caso& c) {
    return std::string(c.feed == Feed::torneo ? "Tournament" : "FailingFeed") + "_" +
           std::to_string(c.pantalla.ancho) + "x" + std::to_string(c.pantalla.alto) + "_" + c.idioma;
}

void PrintTo(const Caso& c, std::ostream* os) { *os << nombreCaso(c); }

class Recorrido : public ::testing::TestWithParam<Caso> {};

TEST_P(Recorrido, EveryStateFitsTheScreen) {
    const Caso& caso = GetParam();
    const auto lista = ordenados(caso.feed);
    if (lista.empty()) GTEST_SKIP() << "no state on this feed";
    const apptest::FeedLocal& s = servidor(caso.feed);
    ASSERT_TRUE(s.ok()) << s.error();

    Contexto c;
    c.idioma = caso.idioma;
    c.ancho = caso.pantalla.ancho;
    c.alto = caso.pantalla.alto;
    c.visible = visibleDe(c.ancho, c.alto);
    const std::string locale = c.idioma == std::string("es") ? "es-CO" : "en-US";

    apptest::AppRunner app;
    // Portuguese is only ever chosen by the user: the stored language says so.
    if (c.idioma == std::string("pt")) apptest::sembrarIdioma(app, "pt");
    app.flag("--feed", s.url())
        .flag("--now", "2019-06-20T19:30:00Z")
        .flag("--locale", locale)
        .flag("--platform", "android")
        .flag("--screen", std::to_string(c.ancho) + "x" + std::to_string(c.alto))
        .env("TZ", "UTC");
    std::string guion = "wait-idle 20000\nwait 500\n";
    for (std::size_t i = 0; i < lista.size(); ++i) {
        guion += "# " + lista[i]->nombre + "\n" + lista[i]->entrar(c) + "wait-idle 5000\ndump $DIR/" +
                 archivoDe(i) + "\n";
        if (lista[i]->salir) guion += lista[i]->salir(c) + "wait-idle 5000\n";
    }
    const apptest::RunResult r = app.run(guion);
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    const std::string donde = std::to_string(c.ancho) + "x" + std::to_string(c.alto) + " in " + c.idioma;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const Estado& e = *lista[i];
        const apptest::Dump d = app.dump(archivoDe(i));
        ASSERT_FALSE(d.objects.empty()) << e.nombre << " at " << donde << ": " << app.lastError();
        if (e.comprobar) {
            const std::string mal = e.comprobar(d, c);
            if (!mal.empty()) {
                ADD_FAILURE() << "state \"" << e.nombre << "\" at " << donde << ": " << mal;
                continue;
            }
        }
        for (const std::string& f : revisar(e, d, c))
            ADD_FAILURE() << "state \"" << e.nombre << "\" at " << donde << ": " << f;
    }
}

std::vector<Caso> casos() {
    std::vector<Caso> v;
    for (Feed f : {Feed::torneo, Feed::fallo})
        for (const Pantalla& p : pantallas)
            for (const char* i : idiomas) v.push_back({p, i, f});
    return v;
}

// The checks themselves, on a small made-up dump of one scene.
apptest::DumpObject objeto(std::string kind, apptest::Box caja, std::optional<std::string> texto = {}) {
    apptest::DumpObject o;
    o.kind = std::move(kind);
    o.x = caja.x;
    o.y = caja.y;
    o.width = caja.width;
    o.height = caja.height;
    o.onScreen = true;
    o.path = "stage/scenes/Prueba";
    o.text = std::move(texto);
    if (o.kind == "text") o.ink = caja;
    o.json = "{}";
    return o;
}

TEST(RevisarRecorrido, FlagsTextOverTextPictureOverTextAndTextsCutByTheSides) {
    Contexto c;
    c.visible = {96, 0, 576, 1024};
    apptest::Dump d;
    d.objects.push_back(objeto("image", {100, 100, 200, 200}));  // behind the texts: fine
    d.objects.push_back(objeto("text", {120, 120, 80, 20}, "uno"));
    d.objects.push_back(objeto("text", {190, 125, 80, 20}, "dos"));  // over "uno"
    d.objects.push_back(objeto("text", {300, 400, 80, 20}, "tres"));
    d.objects.push_back(objeto("image", {350, 390, 40, 40}));          // in front of "tres"
    d.objects.push_back(objeto("text", {60, 600, 80, 20}, "cuatro"));  // across the left side
    d.objects.push_back(objeto("text", {400, 700, 80, 20}, "cinco"));
    d.objects.back().path = "stage/overlays/otra";
    d.objects.push_back(objeto("text", {400, 705, 80, 20}, "seis"));  // another group: fine
    Estado e;
    const auto fallos = revisar(e, d, c);
    ASSERT_EQ(fallos.size(), 3u) << ::testing::PrintToString(fallos);
    EXPECT_NE(fallos[0].find("\"cuatro\""), std::string::npos);
    EXPECT_NE(fallos[1].find("\"uno\""), std::string::npos);
    EXPECT_NE(fallos[1].find("\"dos\""), std::string::npos);
    EXPECT_NE(fallos[2].find("is drawn over text \"tres\""), std::string::npos);

    e.excepciones.push_back({"uno", "dos", "a made-up reason"});
    EXPECT_EQ(revisar(e, d, c).size(), 2u) << "an exception names both objects";
}

INSTANTIATE_TEST_SUITE_P(Pantallas, Recorrido, ::testing::ValuesIn(casos()),
                         [](const auto& info) { return nombreCaso(info.param); });

}  // namespace

std::string Contexto::traducir(const std::string& texto) const { return traductor::traducir(idioma, texto); }

bool registrar(Estado estado) {
    tabla().push_back(std::move(estado));
    return true;
}

const std::vector<Estado>& estados() { return tabla(); }

std::function<std::string(const apptest::Dump&, const Contexto&)> conTexto(std::string texto) {
    return [texto](const apptest::Dump& d, const Contexto& c) -> std::string {
        const std::string buscado = c.traducir(texto);
        for (const auto& o : d.objects)
            if (o.onScreen && o.text && *o.text == buscado) return {};
        return "no text \"" + buscado + "\" on screen";
    };
}

}  // namespace recorrido

// The walk itself: one app run per feed, screen size and language visits every registered state
// and dumps it; the checks then run on the dumps in this process.
#include "tests/app/layout/Recorrido.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string_view>
#include <tuple>

#include "core/Selecciones.h"
#include "core/traductor.h"
#include "tests/support/FeedLocal.h"
#include "tests/support/IdiomaGuardado.h"
#include "tests/support/ImageCompare.h"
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
constexpr Pantalla pantallas[] = {{768, 1024}, {1080, 1920}, {1080, 2340}, {540, 960}, {720, 1280}, {1440, 3200}};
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

// ---- Words left in Spanish (or in English) in an English or Portuguese run

// Texts the design shows as they stand in every language.
const std::set<std::string_view> igualesEnTodo{
    "P",                                   // column heading of the group tables
    "The draw wil be held on August 25.",  // the cup screens' empty first group
};

// The Spanish texts the dictionary knows: the keys of the English and Portuguese tables and the
// texts their rules find, less the English ones (the Spanish table's keys and rules).
const std::set<std::string_view>& textosEspanoles() {
    static const std::set<std::string_view> espanoles = [] {
        std::set<std::string_view> ingleses, todos;
        const traductor::Diccionario es = *traductor::diccionario("es");
        for (const auto& p : es.reglas) ingleses.insert(p.clave);
        for (const auto& p : es.filas) ingleses.insert(p.clave);
        for (const char* idioma : {"en", "pt"}) {
            const traductor::Diccionario d = *traductor::diccionario(idioma);
            for (const auto& p : d.reglas)
                if (!ingleses.count(p.clave)) todos.insert(p.clave);
            for (const auto& p : d.filas)
                if (!ingleses.count(p.clave) && p.clave.rfind("menu_btn_", 0) != 0) todos.insert(p.clave);
        }
        return todos;
    }();
    return espanoles;
}

// The language has a word of its own for the text: a row, a rule that finds part of it, or the
// team's name in the national-teams table.
bool tieneTraduccion(const std::string& idioma, std::string_view texto) {
    if (Selecciones::porNombre(texto)) return true;
    // A team's own name in the run's language, in capitals ("CANADÁ" is Portuguese too).
    for (const Selecciones::Seleccion& s : Selecciones::todas())
        if (Selecciones::mayusculas(idioma == "pt" ? s.portugues : s.ingles) == texto) return true;
    const traductor::Diccionario d = *traductor::diccionario(idioma);
    for (const auto& p : d.filas)
        if (p.clave == texto) return true;
    for (const auto& p : d.reglas)
        if (texto.find(p.clave) != std::string_view::npos) return true;
    return false;
}

// A text and the parts a screen joins into one ("Copa América | Octavos de Final", "Goles: 3").
std::vector<std::string> partes(const std::string& texto) {
    std::vector<std::string> v{texto};
    for (std::string_view sep : {" | ", ": ", "\n"}) {
        std::size_t inicio = 0;
        for (auto at = texto.find(sep); at != std::string::npos; at = texto.find(sep, inicio)) {
            v.push_back(texto.substr(inicio, at - inicio));
            inicio = at + sep.size();
        }
        if (inicio > 0) v.push_back(texto.substr(inicio));
    }
    return v;
}

// Month names of a language other than the run's, in a date ("25 November 2026" in Portuguese):
// the word next to a number ("Río de Janeiro" names a city).
std::optional<std::string> mesAjeno(const std::string& idioma, const std::string& texto) {
    static constexpr std::string_view meses[] = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
    std::vector<std::string> palabras;  // words and numbers, in order
    std::string palabra;
    auto clase = [](char ch) {
        if ((ch & 0x80) || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) return 1;
        return ch >= '0' && ch <= '9' ? 2 : 0;
    };
    for (char ch : texto + " ") {
        if (clase(ch) != 0 && (palabra.empty() || clase(palabra.back()) == clase(ch))) {
            palabra += ch;
            continue;
        }
        if (!palabra.empty()) palabras.push_back(std::move(palabra));
        palabra.clear();
        if (clase(ch) != 0) palabra += ch;
    }
    auto numero = [&](std::size_t i) { return i < palabras.size() && clase(palabras[i][0]) == 2; };
    for (std::string_view mes : meses) {
        const std::string propio = traductor::traducir(idioma, mes);
        for (const char* otro : {"en", "es", "pt"}) {
            const std::string ajeno = traductor::traducir(otro, mes);
            if (ajeno == propio) continue;
            for (std::size_t i = 0; i < palabras.size(); ++i)
                if (palabras[i] == ajeno && (numero(i + 1) || (i > 0 && numero(i - 1))))
                    return ajeno + " (" + idioma + " says " + propio + ")";
        }
    }
    return std::nullopt;
}

std::vector<std::string> sinTraducir(const apptest::Dump& d, const std::string& idioma,
                                     const std::vector<Fijo>& fijos = {}) {
    std::vector<std::string> fallos;
    if (idioma != "en" && idioma != "pt") return fallos;
    auto fijo = [&](const std::string& t) {
        return std::any_of(fijos.begin(), fijos.end(), [&](const Fijo& f) { return f.texto == t; });
    };
    const std::string otro = idioma == "en" ? "pt" : "en";
    std::set<std::string> vistos;
    for (const apptest::DumpObject& o : d.objects) {
        if (o.kind != "text" || !o.onScreen || !o.text || igualesEnTodo.count(*o.text) || fijo(*o.text)) continue;
        if (!vistos.insert(*o.text).second) continue;
        for (const std::string& p : partes(*o.text)) {
            if (p.empty()) continue;
            const std::string propio = traductor::traducir(idioma, p);
            const std::string ajeno = traductor::traducir(otro, p);
            std::string mal;
            if (propio != p)
                mal = "\"" + p + "\" is not translated (" + idioma + ": \"" + propio + "\")";
            else if (textosEspanoles().count(p) && ajeno != p && !tieneTraduccion(idioma, p))
                mal = "\"" + p + "\" is Spanish and the " + idioma + " dictionary has no row for it (" + otro +
                      ": \"" + ajeno + "\")";
            if (!mal.empty()) {
                fallos.push_back("text \"" + *o.text + "\": " + mal);
                break;
            }
        }
        if (auto mes = mesAjeno(idioma, *o.text))
            fallos.push_back("text \"" + *o.text + "\" names the month " + *mes);
    }
    return fallos;
}

// ---- Words broken across lines and texts running into a picture below them

// A boxed text breaks a word wider than its box inside it ("SWITZERLAN" / "D").
std::vector<std::string> palabrasPartidas(const apptest::Dump& d) {
    std::vector<std::string> fallos;
    for (const apptest::DumpObject& o : d.objects) {
        if (o.kind != "text" || !o.onScreen || !o.text) continue;
        const auto j = nlohmann::json::parse(o.json, nullptr, false);
        const double caja_w = j.value("boxWidth", 0.0), palabra = j.value("widestWord", 0.0);
        if (caja_w > 0 && palabra > caja_w + roce) {
            std::ostringstream s;
            s.precision(1);
            s << std::fixed << nombreDe(o) << " breaks a word of " << palabra << " units inside it (box " << caja_w
              << ")";
            fallos.push_back(s.str());
        }
    }
    return fallos;
}

const apptest::AlphaMask* mascara(const std::string& archivo) {
    static std::map<std::string, std::optional<apptest::AlphaMask>> cache;
    auto it = cache.find(archivo);
    if (it == cache.end()) it = cache.emplace(archivo, apptest::AlphaMask::load(archivo)).first;
    return it->second ? &*it->second : nullptr;
}

// How much of the area (square content units) a picture paints: its pixels at least half opaque.
// A picture that cannot be read counts as painting all of its box.
double pintadoEn(const apptest::DumpObject& p, const apptest::Box& zona, const Contexto& c) {
    const auto j = nlohmann::json::parse(p.json, nullptr, false);
    const std::string carpeta = j.value("source", "") == "documents" ? c.documentos : GOLMUNDO_RESOURCE_DIR;
    const apptest::AlphaMask* m = mascara(carpeta + "/" + *p.image);
    if (!m || p.width <= 0 || p.height <= 0) return zona.width * zona.height;
    const double sx = m->width() / p.width, sy = m->height() / p.height;
    const int x0 = static_cast<int>(std::floor((zona.x - p.x) * sx));
    const int x1 = static_cast<int>(std::ceil((zona.right() - p.x) * sx));
    const int y0 = static_cast<int>(std::floor((zona.y - p.y) * sy));
    const int y1 = static_cast<int>(std::ceil((zona.bottom() - p.y) * sy));
    long pintados = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) pintados += m->at(x, y) >= 128;
    return static_cast<double>(pintados) / (sx * sy);
}

bool dentro(const apptest::Box& a, const apptest::Box& b) {
    return a.x >= b.x - roce && a.y >= b.y - roce && a.right() <= b.right() + roce && a.bottom() <= b.bottom() + roce;
}

// A text drawn after a picture of its own scene whose painted pixels lie under the text's ink: a
// name run into the crest beside it, a note out of its pill. A text that lies wholly on the
// picture is its label (a row's background, a button).
std::vector<std::string> sobreDibujos(const Estado& e, const apptest::Dump& d,
                                      const std::vector<std::pair<std::size_t, Texto>>& textos, const Contexto& c) {
    std::vector<std::string> fallos;
    auto esImagen = [&](const apptest::DumpObject& p, const Texto& t) {
        return p.kind == "image" && p.image && p.onScreen && pinta(p) && grupoDe(p) == grupoDe(*t.o);
    };
    for (const auto& [lugar, t] : textos) {
        // The latest picture that paints all under the text backs it (a plate under a note): what
        // lies under that picture is hidden.
        std::size_t desde = 0;
        const double area = t.tinta.width * t.tinta.height;
        for (std::size_t i = lugar; i-- > 0;) {
            const apptest::DumpObject& q = d.objects[i];
            if (!esImagen(q, t)) continue;
            auto caja_q = aLaVista({q.x, q.y, q.width, q.height}, q, c.visible);
            if (caja_q && dentro(t.tinta, *caja_q) && pintadoEn(q, t.tinta, c) >= 0.9 * area) {
                desde = i + 1;
                break;
            }
        }
        for (std::size_t i = desde; i < lugar; ++i) {
            const apptest::DumpObject& p = d.objects[i];
            if (!esImagen(p, t)) continue;
            auto caja_p = aLaVista({p.x, p.y, p.width, p.height}, p, c.visible);
            if (!caja_p || dentro(t.tinta, *caja_p) || permitido(e, p, *t.o)) continue;
            auto bajo = cortar(*caja_p, t.tinta);
            if (!bajo || pintadoEn(p, *bajo, c) <= roce * roce * 4) continue;
            fallos.push_back(nombreDe(*t.o) + " ink " + caja(t.tinta) + " runs into " + nombreDe(p) + " " +
                             caja(*caja_p) + " drawn before it");
        }
    }
    return fallos;
}

std::vector<std::string> revisar(const Estado& e, const apptest::Dump& d, const Contexto& c) {
    std::vector<std::string> fallos = sinTraducir(d, c.idioma, e.fijos);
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
    for (std::string& f : sobreDibujos(e, d, textos, c)) fallos.push_back(std::move(f));
    for (std::string& f : palabrasPartidas(d)) fallos.push_back(std::move(f));
    return fallos;
}

// ---- The runs

constexpr const char* ahora_mundial = "2026-06-24T20:00:00Z";

const char* ahoraDe(Feed f) { return f == Feed::mundial ? ahora_mundial : "2019-06-20T19:30:00Z"; }

apptest::FeedLocal& servidor(Feed f) {
    static std::unique_ptr<apptest::FeedLocal> servidores[5];
    std::unique_ptr<apptest::FeedLocal>& s = servidores[static_cast<int>(f)];
    if (!s) {
        const std::filesystem::path dir = f == Feed::muestra ? feed::sampleDir() : feed::edgeDir();
        feed::Options o{.dataDir = dir, .bracket = feed::builtBracketFor(dir)};
        if (f == Feed::fallo || f == Feed::guardado)
            o.faults = {feed::Fault{feed::FaultMode::Http500, feed::Resource::Fixtures}};
        if (f == Feed::mundial) o = {.now = ahora_mundial, .importSource = GOLMUNDO_OPEN_DATA "/worldcup-2026"};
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

const char* nombreFeed(Feed f) {
    switch (f) {
        case Feed::torneo:
            return "Tournament";
        case Feed::muestra:
            return "Sample";
        case Feed::fallo:
            return "FailingFeed";
        case Feed::guardado:
            return "StoredOffline";
        case Feed::mundial:
            return "WorldCup";
    }
    return "";
}

// The edge-case tournament as a complete load of an earlier run stored it, downloaded at
// 2019-06-20 19:00 UTC.
void guardarTorneo(const apptest::AppRunner& app) {
    const std::filesystem::path documentos = app.path("documents");
    std::filesystem::create_directories(documentos);
    const std::pair<const char*, const char*> copias[] = {{"fixtures_plazoleta.json", "partidos_guardados.json"},
                                                         {"squads_copaamerica.json", "plantillas_guardadas.json"}};
    for (const auto& [origen, destino] : copias) {
        std::ifstream in(feed::edgeDir() / origen, std::ios::binary);
        std::ofstream out(documentos / destino, std::ios::binary);
        out << "golmundo-guardado 1561057200\n" << in.rdbuf();
    }
}

std::string nombreCaso(const Caso& c) {
    return std::string(nombreFeed(c.feed)) + "_" +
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
    c.documentos = app.path("documents");
    // Portuguese is only ever chosen by the user: the stored language says so.
    if (c.idioma == std::string("pt")) apptest::sembrarIdioma(app, "pt");
    if (caso.feed == Feed::guardado) guardarTorneo(app);
    if (caso.feed == Feed::mundial) {
        std::ofstream(app.path("golmundo.conf")) << "torneo = World Cup\n";
        app.flag("--settings", app.path("golmundo.conf"));
    }
    app.flag("--feed", s.url())
        .flag("--now", ahoraDe(caso.feed))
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
    for (Feed f : {Feed::torneo, Feed::muestra, Feed::fallo, Feed::guardado, Feed::mundial})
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

// A text drawn after a picture: flagged where it covers the picture's painted pixels (a name into
// a crest), not where it covers only transparent ones, not when it lies wholly on the picture (a
// label on its plate), and not when a picture that paints all under it lies between them.
TEST(RevisarRecorrido, FlagsATextRunIntoThePaintedPixelsOfAPictureDrawnBeforeIt) {
    Contexto c;
    c.visible = {0, 0, 768, 1024};
    auto imagen = [](const char* nombre, apptest::Box b) {
        apptest::DumpObject o = objeto("image", b);
        o.image = nombre;
        o.json = R"({"source":"resources"})";
        return o;
    };
    apptest::Dump d;
    // The star (28 x 28, painted round its centre, clear in its corners), drawn at 56 x 56.
    d.objects.push_back(imagen("images/star.png", {100, 100, 56, 56}));
    d.objects.push_back(objeto("text", {140, 120, 60, 16}, "en la estrella"));
    d.objects.push_back(objeto("text", {60, 96, 48, 10}, "en su esquina"));
    d.objects.push_back(imagen("images/fondo_resultado.png", {300, 300, 150, 76}));
    d.objects.push_back(objeto("text", {320, 320, 100, 20}, "sobre la placa"));
    d.objects.push_back(objeto("text", {420, 330, 80, 20}, "fuera de la placa"));
    d.objects.push_back(imagen("images/fondo_resultado.png", {300, 500, 150, 60}));  // ends at 560
    d.objects.push_back(imagen("images/fondo_resultado.png", {310, 530, 150, 76}));
    d.objects.push_back(objeto("text", {320, 550, 100, 20}, "sobre otra placa"));
    const auto fallos = revisar(Estado{}, d, c);
    ASSERT_EQ(fallos.size(), 2u) << ::testing::PrintToString(fallos);
    EXPECT_NE(fallos[0].find("\"en la estrella\""), std::string::npos);
    EXPECT_NE(fallos[0].find("runs into image images/star.png"), std::string::npos);
    EXPECT_NE(fallos[1].find("\"fuera de la placa\""), std::string::npos);
}

// A boxed text whose widest word is wider than its box breaks that word across two lines.
TEST(RevisarRecorrido, FlagsAWordBrokenAcrossLines) {
    Contexto c;
    c.visible = {0, 0, 768, 1024};
    apptest::Dump d;
    d.objects.push_back(objeto("text", {10, 10, 114, 40}, "BOSNIA Y HERZEGOVINA"));
    d.objects.back().json = R"({"boxWidth":114,"widestWord":119})";
    d.objects.push_back(objeto("text", {10, 100, 114, 40}, "COSTA RICA"));
    d.objects.back().json = R"({"boxWidth":114,"widestWord":60})";
    d.objects.push_back(objeto("text", {10, 200, 200, 20}, "SWITZERLAND"));
    d.objects.back().json = R"({"boxWidth":0})";  // one line, no box
    const auto fallos = revisar(Estado{}, d, c);
    ASSERT_EQ(fallos.size(), 1u) << ::testing::PrintToString(fallos);
    EXPECT_NE(fallos[0].find("\"BOSNIA Y HERZEGOVINA\" breaks a word of 119.0 units inside it (box 114.0)"),
              std::string::npos);
}

TEST(RevisarRecorrido, FlagsSpanishTextsAndForeignMonthsInEnglishAndPortugueseRuns) {
    auto volcado = [](std::initializer_list<const char*> textos) {
        apptest::Dump d;
        double y = 0;
        for (const char* t : textos) d.objects.push_back(objeto("text", {0, y += 30, 100, 20}, t));
        return d;
    };
    const apptest::Dump mal = volcado({"Partidos", "Goleadores", "Copa América | Octavos de Final",
                                       "Última convocatoria: 25 November 2026"});
    const auto fallos = sinTraducir(mal, "pt");
    ASSERT_EQ(fallos.size(), 5u) << ::testing::PrintToString(fallos);  // the last text twice: label and month
    EXPECT_NE(fallos[0].find("\"Partidos\""), std::string::npos);
    EXPECT_NE(fallos[2].find("Octavos de Final"), std::string::npos);
    EXPECT_NE(fallos[4].find("November"), std::string::npos);
    EXPECT_EQ(sinTraducir(mal, "es").size(), 0u) << "Spanish is the app's own language";

    const apptest::Dump bien = volcado({"Jogos", "Idioma", "P", "BRASIL", "Copa América | Oitavas de Final",
                                        "Última convocação: 25 Novembro 2026", "The draw wil be held on August 25."});
    EXPECT_EQ(sinTraducir(bien, "pt"), std::vector<std::string>{});
    const auto ingles = sinTraducir(volcado({"Copa América | Round of 16", "25 Noviembre 2026", "Goles"}), "en");
    ASSERT_EQ(ingles.size(), 2u) << ::testing::PrintToString(ingles);
    EXPECT_NE(ingles[0].find("Noviembre"), std::string::npos);
    EXPECT_NE(ingles[1].find("\"Goles\""), std::string::npos);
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

std::function<std::string(const apptest::Dump&, const Contexto&)> conTextoEn(std::string grupo, std::string inicio) {
    return [grupo, inicio](const apptest::Dump& d, const Contexto& c) -> std::string {
        const std::string buscado = c.traducir(inicio);
        for (const auto& o : d.objects)
            if (o.onScreen && o.text && o.path.find(grupo) != std::string::npos && o.text->rfind(buscado, 0) == 0)
                return {};
        return "no text beginning \"" + buscado + "\" in " + grupo + " on screen";
    };
}

std::function<std::string(const apptest::Dump&, const Contexto&)> imagenEntera(std::string imagen) {
    return [imagen](const apptest::Dump& d, const Contexto& c) -> std::string {
        const apptest::DumpObject* o = d.findImage(imagen);
        if (!o || !o->onScreen) return "no " + imagen + " on screen";
        const apptest::Box& v = c.visible;
        if (o->x < v.x - roce || o->x + o->width > v.right() + roce)
            return imagen + " " + caja({o->x, o->y, o->width, o->height}) + " is cut by the sides " + caja(v);
        if (o->clip && o->y < o->clip->y - roce)
            return imagen + " begins " + std::to_string(o->clip->y - o->y) + " units above its view";
        return {};
    };
}

}  // namespace recorrido

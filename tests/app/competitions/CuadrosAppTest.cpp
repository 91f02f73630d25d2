// The Copa Sudamericana and Copa Colombia screens on the demo feed: each load fetches their bracket
// pictures into the documents folder, where their bracket pages find them; a picture the feed
// fails leaves the page of an earlier one, or an empty page, and neither the load nor the screen
// notices more than a log line.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/AppRunner.h"
#include "tests/support/FeedLocal.h"
#include "tests/support/Volcados.h"
#include "tools/feed/CompetitionBrackets.h"
#include "tools/feed/Server.h"

namespace {

namespace fs = std::filesystem;
using apptest::AppRunner;
using apptest::Dump;
using apptest::DumpObject;

const std::string kScript =
    "wait-idle 30000\nopen Tabla\nwait-idle\n"
    "open TablaSudamericana \"Copa Sudamericana\" img_sudamericana\nwait-idle\ndump $DIR/sudamericana.json\n"
    "tap-id volver\nwait-idle\nopen Tabla\nwait-idle\n"
    "open TablaCopaColombia \"Copa Colombia\" img_copacolombia\nwait-idle\ndump $DIR/copa_colombia.json\nquit\n";

std::string leer(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string pedir(const apptest::FeedLocal& feed, const std::string& archivo) {
    httplib::Client cliente("127.0.0.1", feed.puerto());
    auto r = cliente.Get(std::string(feed::kPicturesFolder) + archivo);
    return r && r->status == 200 ? r->body : std::string();
}

// The pictures drawn in the bracket view of a screen.
std::vector<const DumpObject*> cuadros(const Dump& d, const std::string& pantalla) {
    std::vector<const DumpObject*> v;
    for (const auto& o : d.objects)
        if (o.image && o.path.find("overlays/" + pantalla) != std::string::npos &&
            o.path.find("competencia.cuadro") != std::string::npos)
            v.push_back(&o);
    return v;
}

std::vector<std::string> descargasAMedias(const AppRunner& app) {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(app.path("documents")))
        if (e.path().filename().string().find(".descarga") != std::string::npos) v.push_back(e.path().filename());
    return v;
}

// A runner on the feed at the clock of the competition tests; its documents folder is made.
std::unique_ptr<AppRunner> runner(const apptest::FeedLocal& feed) {
    auto app = std::make_unique<AppRunner>();
    app->env("TZ", "America/Bogota").flag("--now", "2019-06-24T17:00:00Z").flag("--feed", feed.url());
    fs::create_directories(app->path("documents"));
    return app;
}

TEST(CuadrosCompetencias, EachBracketPageShowsThePictureTheLoadFetched) {
    const auto feed = apptest::iniciarFeed({});
    const auto app = runner(*feed);
    const apptest::RunResult r = app->run(kScript);
    ASSERT_EQ(r.exitCode, 0) << r.errors << "\n" << r.log;
    struct Caso {
        const char *pantalla, *volcado, *archivo, *titulo;
    };
    for (const Caso& c : {Caso{"TablaSudamericana", "sudamericana.json", "img_sudamericana.png", "COPA SUDAMERICANA"},
                          Caso{"TablaCopaColombia", "copa_colombia.json", "img_copacolombia.png", "COPA COLOMBIA"}}) {
        const std::string servido = pedir(*feed, c.archivo);
        ASSERT_FALSE(servido.empty()) << c.archivo;
        EXPECT_EQ(leer(app->path(std::string("documents/") + c.archivo)), servido) << c.archivo;
        const Dump d = app->dump(c.volcado);
        EXPECT_NE(d.findText(c.titulo), nullptr) << c.pantalla;
        const auto v = cuadros(d, c.pantalla);
        ASSERT_EQ(v.size(), 1u) << c.pantalla;
        EXPECT_EQ(*v[0]->image, c.archivo);
        EXPECT_TRUE(v[0]->onScreen) << c.pantalla;
        EXPECT_EQ(v[0]->width, 740) << "drawn at its natural size";
        EXPECT_NEAR(v[0]->centerX(), 384, 0.5) << c.pantalla;
        EXPECT_TRUE(apptest::textosAlerta(d).empty()) << c.pantalla;
    }
    EXPECT_TRUE(descargasAMedias(*app).empty());
    EXPECT_TRUE(r.logHas("Carga completa")) << r.log;
}

// The Copa Colombia picture of an earlier load is in the documents folder, the Sudamericana one is
// not: after a load whose feed fails both, the first page still shows the earlier picture and the
// second is empty; the load completes, with no error alert.
class CuadroFallido : public testing::TestWithParam<const char*> {};

TEST_P(CuadroFallido, LeavesTheEarlierPictureOrAnEmptyPageAndNoAlert) {
    feed::Options o;
    o.faults.push_back(*feed::parseFault(GetParam()));
    const auto feed = apptest::iniciarFeed(o);
    const auto app = runner(*feed);
    const fs::path anterior = fs::path(GOLMUNDO_COMPETITIONS_FEED_DIR) / "img_copaamerica.png";
    fs::copy_file(anterior, app->path("documents/img_copacolombia.png"));
    const apptest::RunResult r = app->run(kScript);
    ASSERT_EQ(r.exitCode, 0) << r.errors << "\n" << r.log;

    const Dump s = app->dump("sudamericana.json");
    EXPECT_NE(s.findText("COPA SUDAMERICANA"), nullptr) << "the screen is open";
    EXPECT_TRUE(cuadros(s, "TablaSudamericana").empty());
    EXPECT_FALSE(fs::exists(app->path("documents/img_sudamericana.png")));
    EXPECT_TRUE(apptest::textosAlerta(s).empty());

    const Dump c = app->dump("copa_colombia.json");
    const auto v = cuadros(c, "TablaCopaColombia");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0]->width, 400) << "the earlier picture";
    EXPECT_EQ(leer(app->path("documents/img_copacolombia.png")), leer(anterior));
    EXPECT_TRUE(apptest::textosAlerta(c).empty());

    EXPECT_TRUE(descargasAMedias(*app).empty());
    EXPECT_TRUE(r.logHas("Carga completa")) << r.log;
    EXPECT_TRUE(r.logHas("Sin cuadro nuevo de img_sudamericana.png")) << r.log;
    EXPECT_TRUE(fs::exists(app->path("documents/img_copaamerica.png"))) << "the tournament's picture is its own";
}

INSTANTIATE_TEST_SUITE_P(Fallos, CuadroFallido,
                         testing::Values("http-404:competitions", "truncated:competitions",
                                         "invalid-json:competitions"),
                         [](const auto& info) {
                             const std::string modo = std::string(info.param).substr(0, std::string(info.param).find(':'));
                             return modo == "http-404" ? "Missing" : modo == "truncated" ? "CutShort" : "NotAPicture";
                         });

}  // namespace

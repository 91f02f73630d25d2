// The settings store held by another connection for 1.5 s, at the start and in the middle of a
// session: the language and the reminders chosen meanwhile are on disk for the next start.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/app/load/FeedDePrueba.h"
#include "tests/support/PruebaDeApp.h"
#include "tests/app/settings/Toques.h"

using pruebaapp::BaseDatos;
using pruebaapp::Feed;

using namespace toques;

namespace {

// Another connection that takes the write lock and lets it go 1.5 s later, on a thread of its own.
class Cerrojo {
  public:
    explicit Cerrojo(std::string archivo) : archivo_(std::move(archivo)) {}
    ~Cerrojo() {
        if (hilo_.joinable()) hilo_.join();
        sqlite3_close(db_);
    }
    bool tomar() {
        if (sqlite3_open(archivo_.c_str(), &db_) != SQLITE_OK) return false;
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        tomado_ = true;
        hilo_ = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
            libre_ = true;
        });
        return true;
    }
    bool tomado() const { return tomado_; }
    // Until the lock is gone and a bit more, at most 10 s.
    void esperarLibre(std::chrono::milliseconds despues) const {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!libre_ && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(despues);
    }

  private:
    std::string archivo_;
    sqlite3* db_ = nullptr;
    std::atomic<bool> tomado_{false};
    std::atomic<bool> libre_{false};
    std::thread hilo_;
};

bool enElLog(const apptest::RunResult& r, const std::string& parte) {
    for (const std::string& l : r.logLines())
        if (l.find(parte) != std::string::npos) return true;
    return false;
}

class AjustesConElAlmacenOcupado : public apptest::PruebaDeApp {
  protected:
    void SetUp() override {
        ASSERT_TRUE(feed.ok()) << feed.error();
        // An earlier run's store, in Spanish with reminders on.
        runner.flag("--feed", feed.url()).flag("--now", pruebaapp::kAntes).flag("--locale", "es-CO");
        run("wait-idle 20000\n");
    }
    std::string db() const { return runner.path("documents/db.sqlite"); }

    // English and reminders off through the screens, then the reloads' end.
    apptest::RunResult elegirInglesSinRecordatorios(const std::string& url) {
        runner.flag("--feed", url);
        return run(std::string("wait-idle 20000\n") + kMenu + kEntradaIdioma + kIngles + kVolver +
                   "wait-idle 20000\n" + kMenu + kEntradaNotificaciones + kCasillaNotificaciones + kVolver +
                   "wait-idle 20000\n");
    }

    void esperarGuardado() {
        BaseDatos base(db());
        EXPECT_EQ(base.valor("SELECT IDIOMA FROM IDIOMA WHERE idIDIOMA = 1"), "en");
        EXPECT_EQ(base.valor("SELECT ESTADO FROM NOTIFICACIONES WHERE idNOT = 1"), "0");
        // The next start reads them: English texts, the switch off.
        run("wait-idle 20000\nopen Notificaciones\nwait 800\ndump $DIR/siguiente.json\n");
        apptest::Dump d = dump("siguiente.json");
        EXPECT_TRUE(d.findText("At the start of the matches"));
        int cuadro = 0;
        for (const apptest::DumpObject& o : d.objects)
            if (o.kind == "sprite" && o.id == "recordatorios") cuadro = o.frame;
        EXPECT_EQ(cuadro, 1) << "the reminders switch, off";
    }

    Feed feed;
};

// Held from before the start until after the first load has gone out: the start's writes wait.
TEST_F(AjustesConElAlmacenOcupado, FromBeforeTheStartTheChoicesOfTheSessionAreKept) {
    Cerrojo cerrojo(db());
    ASSERT_TRUE(cerrojo.tomar());
    pruebaapp::IntermediarioConAviso medio(feed.puerto(), [&](int n) {
        if (n == 1) cerrojo.esperarLibre(std::chrono::milliseconds(700));
        return true;
    });
    auto r = elegirInglesSinRecordatorios(medio.url());
    EXPECT_TRUE(enElLog(r, "está ocupada")) << r.log;
    esperarGuardado();
}

// Taken as the first load goes out; the session's last reload is answered once the lock has been
// gone a while, so the held writes must have gone through during the session.
TEST_F(AjustesConElAlmacenOcupado, InTheMiddleOfASessionTheChoicesAreKept) {
    Cerrojo cerrojo(db());
    pruebaapp::IntermediarioConAviso medio(feed.puerto(), [&](int n) {
        if (n == 1) {
            EXPECT_TRUE(cerrojo.tomar());
        }
        if (n == 3) cerrojo.esperarLibre(std::chrono::milliseconds(1500));
        return true;
    });
    auto r = elegirInglesSinRecordatorios(medio.url());
    EXPECT_TRUE(cerrojo.tomado());
    EXPECT_TRUE(enElLog(r, "cambios esperan")) << r.log;
    EXPECT_TRUE(enElLog(r, "que esperaban ya están")) << r.log;
    esperarGuardado();
}

}  // namespace

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/fileSqlite.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Runtime.h"
#include "tests/support/SinPrivilegiosDeArchivo.h"

namespace fs = std::filesystem;
using namespace fileSqlite;

namespace {

std::string leerBytes(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void escribirBytes(const fs::path& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary);
    f << bytes;
}

// The start-up's seeding, as on a first start.
void sembrar() {
    crearTablaNotificaciones();
    insertDatosNotificaciones(1, 1);
    crearTablaFavoritos();
    crearTablaInstruccionesFavoritos();
    insertDatosInstruccionesFavoritos(1, 0);
    crearTablaIdioma();
    insertDatosIdioma(1, "es");
    crearTablaParametros();
    deleteTablaParametros();
    insertDatosParametros(1, "insertPartidos", 0);
}

class Almacen : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string plantilla = (fs::temp_directory_path() / "golmundo-core-XXXXXX").string();
        ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
        dir_ = plantilla;
        setDirectorioDocumentos(dir_);
        engine::setLogSink([this](std::string_view l) { log_.emplace_back(l); });
    }
    void TearDown() override {
        cerrarBD();
        engine::setLogSink({});
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    void reabrir() {
        cerrarBD();
        crearBD();
    }

    fs::path dir_;
    std::vector<std::string> log_;
};

TEST_F(Almacen, CreaElArchivoEnElDirectorioDeDocumentos) {
    crearBD();
    sembrar();
    EXPECT_FALSE(enMemoria());
    EXPECT_TRUE(fs::is_regular_file(dir_ / "db.sqlite"));
    reabrir();
    EXPECT_EQ(consultarTablaIdioma(), "es");
    EXPECT_TRUE(log_.empty());
}

TEST_F(Almacen, LasSemillasNuncaSobrescriben) {
    crearBD();
    sembrar();
    updateTablaIdioma("pt", 1);
    updateTablaNotificaciones(0, 1);
    updateTablaInstruccionesFavoritos(1, 1);
    insertDatosFavoritos("Liga", "Colombia", "TablaColombia", "liga", 30, 1);

    reabrir();
    sembrar();
    EXPECT_EQ(consultarTablaIdioma(), "pt");
    insertDatosIdioma(1, "en");
    EXPECT_EQ(consultarTablaIdioma(), "pt");
    EXPECT_EQ(consultarTablaNotificaciones(), 0);
    EXPECT_EQ(consultarInstruccionesFavoritos(), 1);
    insertDatosFavoritos("Liga", "Brasil", "Otro", "otra", 1, 0);
    auto favoritos = consultarTablaFavoritos();
    ASSERT_EQ(favoritos.size(), 1u);
    EXPECT_EQ(favoritos[0].pais, "Colombia");
    EXPECT_EQ(favoritos[0].version, 30);
    EXPECT_TRUE(log_.empty());
}

TEST_F(Almacen, ParametrosSeVaciaEnCadaInicio) {
    crearBD();
    sembrar();
    updateTablaParametros(1, 1);
    EXPECT_EQ(consultarTablaParametros(1), 1);
    reabrir();
    sembrar();
    EXPECT_EQ(consultarTablaParametros(1), 0);

    deleteTablaParametros();
    EXPECT_EQ(consultarTablaParametros(1), std::nullopt);
    insertDatosParametros(1, "insertPartidos", 0);
    EXPECT_EQ(consultarTablaParametros(1), 0);
}

// A batch reaches the file as one transaction: nothing of it shows to another connection before
// it ends, all of it after; nested batches add no commit of their own.
TEST_F(Almacen, UnLoteLlegaAlArchivoDeUnaVez) {
    crearBD();
    sembrar();
    auto leerOtra = [&]() -> std::optional<int> {
        sqlite3* otra = nullptr;
        std::optional<int> v;
        if (sqlite3_open_v2((dir_ / "db.sqlite").c_str(), &otra, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(otra, "SELECT ESTADO FROM PARAMETROS WHERE idPARAM = 1", -1, &st,
                                   nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                v = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(otra);
        return v;
    };
    {
        Lote lote;
        deleteTablaParametros();
        {
            Lote dentro;
            insertDatosParametros(1, "insertPartidos", 0);
        }
        updateTablaParametros(1, 1);
        EXPECT_EQ(consultarTablaParametros(1), 1) << "the run reads its own writes at once";
        EXPECT_EQ(leerOtra(), 0) << "the file still holds what it held before the batch";
    }
    EXPECT_EQ(leerOtra(), 1);
    EXPECT_TRUE(log_.empty());
}

TEST_F(Almacen, LasActualizacionesTomanValorYClaveEnSuOrden) {
    crearBD();
    sembrar();
    insertDatosParametros(2, "otro", 0);
    updateTablaParametros(7, 2);
    EXPECT_EQ(consultarTablaParametros(2), 7);
    EXPECT_EQ(consultarTablaParametros(1), 0);

    insertDatosNotificaciones(2, 1);
    updateTablaNotificaciones(0, 1);
    EXPECT_EQ(consultarTablaNotificaciones(), 0);

    updateTablaIdioma("pt", 1);
    EXPECT_EQ(consultarTablaIdioma(), "pt");

    // Key first here: a swapped order would look for row 5 and change nothing.
    updateTablaInstruccionesFavoritos(1, 5);
    EXPECT_EQ(consultarInstruccionesFavoritos(), 5);

    insertDatosFavoritos("Copa", "Chile", "TablaTipoCopa", "copa", 20, 0);
    updateTablaFavoritos(1, "Copa");
    updateVersionFavoritos(34, "Copa");
    auto favoritos = consultarTablaFavoritos();
    ASSERT_EQ(favoritos.size(), 1u);
    EXPECT_EQ(favoritos[0].estado, 1);
    EXPECT_EQ(favoritos[0].version, 34);
    EXPECT_TRUE(log_.empty());
}

TEST_F(Almacen, ComillasYApostrofesVuelvenIguales) {
    crearBD();
    sembrar();
    const std::string nombre = "Copa d'Or \"2017\"'); DROP TABLE FAVORITOS; --";
    const std::string pais = "Côte d'Ivoire";
    insertDatosFavoritos(nombre, pais, "Tabla'", "img\"x", 35, 0);
    updateTablaFavoritos(1, nombre);
    auto favoritos = consultarFavoritosActivos();
    ASSERT_EQ(favoritos.size(), 1u);
    EXPECT_EQ(favoritos[0].nombre, nombre);
    EXPECT_EQ(favoritos[0].pais, pais);
    EXPECT_EQ(favoritos[0].modulo, "Tabla'");
    EXPECT_EQ(favoritos[0].imagen, "img\"x");
    EXPECT_EQ(favoritos[0].estado, 1);

    updateTablaIdioma("e's", 1);
    EXPECT_EQ(consultarTablaIdioma(), "e's");
    insertDatosParametros(9, "it's \"9\"", 3);
    EXPECT_EQ(consultarTablaParametros(9), 3);

    deleteDatosFavoritos(nombre);
    EXPECT_TRUE(consultarTablaFavoritos().empty());
    EXPECT_TRUE(log_.empty());
}

TEST_F(Almacen, FavoritosOrdenadosYActivosEnOrdenDeLaTabla) {
    crearBD();
    sembrar();
    EXPECT_TRUE(consultarTablaFavoritos().empty());
    EXPECT_TRUE(consultarFavoritosActivos().empty());

    insertDatosFavoritos("Zeta", "Argentina", "M", "i", 1, 1);
    insertDatosFavoritos("Beta", "Colombia", "M", "i", 1, 0);
    insertDatosFavoritos("Alfa", "Colombia", "M", "i", 1, 1);
    insertDatosFavoritos("Copa", "Brasil", "M", "i", 1, 1);

    std::vector<std::string> todos;
    for (const auto& f : consultarTablaFavoritos()) todos.push_back(f.nombre);
    EXPECT_EQ(todos, (std::vector<std::string>{"Zeta", "Copa", "Alfa", "Beta"}));

    std::vector<std::string> activos;
    for (const auto& f : consultarFavoritosActivos()) activos.push_back(f.nombre);
    EXPECT_EQ(activos, (std::vector<std::string>{"Zeta", "Alfa", "Copa"}));

    updateTablaFavoritos(1, "No existe");
    EXPECT_EQ(consultarFavoritosActivos().size(), 3u);
    EXPECT_TRUE(log_.empty());
}

TEST_F(Almacen, LecturasSinFilaDanAusente) {
    crearBD();
    crearTablaIdioma();
    crearTablaNotificaciones();
    crearTablaInstruccionesFavoritos();
    crearTablaParametros();
    EXPECT_EQ(consultarTablaIdioma(), std::nullopt);
    EXPECT_EQ(consultarTablaNotificaciones(), std::nullopt);
    EXPECT_EQ(consultarTablaParametros(1), std::nullopt);
    EXPECT_EQ(consultarInstruccionesFavoritos(), 0);
    EXPECT_TRUE(log_.empty());
}

// A statement on a table that was never created is logged, not thrown, and not held for later.
TEST_F(Almacen, UnaSentenciaQueFallaSeRegistraYNoCambiaNada) {
    crearBD();
    EXPECT_EQ(consultarTablaParametros(1), std::nullopt);  // the run's own table: nothing to log
    updateTablaNotificaciones(0, 1);
    EXPECT_EQ(log_.size(), 1u);
    crearTablaNotificaciones();
    insertDatosNotificaciones(1, 1);
    EXPECT_EQ(consultarTablaNotificaciones(), 1);
    reabrir();
    EXPECT_EQ(consultarTablaNotificaciones(), 1);
    EXPECT_EQ(log_.size(), 1u);
}

// The load-state flag is the run's own: a write that cannot reach the disk yet still counts, so a
// finished load is not started again for as long as the file is held.
TEST_F(Almacen, LaBanderaDeCargaValeAunqueNoLlegueAlDisco) {
    crearBD();
    sembrar();
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "db.sqlite").string().c_str(), &otra), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otra, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    updateTablaParametros(1, 1);
    EXPECT_EQ(consultarTablaParametros(1), 1);
    deleteTablaParametros();
    EXPECT_EQ(consultarTablaParametros(1), std::nullopt);
    sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otra);
}

// Another connection holds the file (BEGIN IMMEDIATE, or EXCLUSIVE, which keeps out readers
// too) for 1.5 s of real time, from before the start or from the middle of a session.
class AlmacenOcupado : public Almacen {
  protected:
    void SetUp() override {
        Almacen::SetUp();
        engine::loop::reset(1560254400000);
    }
    void TearDown() override {
        if (hilo_.joinable()) hilo_.join();
        sqlite3_close(otra_);
        Almacen::TearDown();
        engine::loop::reset();
    }

    // Takes the lock now and lets it go after ms of real time, on a thread of its own.
    void ocupar(const char* begin, int ms = 1500) {
        ASSERT_EQ(sqlite3_open((dir_ / "db.sqlite").string().c_str(), &otra_), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(otra_, begin, nullptr, nullptr, nullptr), SQLITE_OK);
        liberado_ = false;
        hilo_ = std::thread([this, ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            sqlite3_exec(otra_, "COMMIT", nullptr, nullptr, nullptr);
            liberado_ = true;
        });
    }
    void soltar() {
        hilo_.join();
        sqlite3_close(otra_);
        otra_ = nullptr;
    }

    // The event thread's clock runs beside real time until the lock is gone and a retry later.
    void dejarPasarElTiempo() {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!liberado_ && std::chrono::steady_clock::now() < limite) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            engine::loop::advanceTo(engine::nowMs() + 50);
        }
        engine::loop::advanceTo(engine::nowMs() + 1000);
    }

    // What another connection reads from the file now.
    std::optional<std::string> enElArchivo(const char* sql) {
        sqlite3* lectora = nullptr;
        std::optional<std::string> v;
        if (sqlite3_open_v2((dir_ / "db.sqlite").c_str(), &lectora, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(lectora, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                v = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        sqlite3_close(lectora);
        return v;
    }

    // The settings screens' writes, timed.
    std::chrono::milliseconds cambiarAjustes() {
        const auto antes = std::chrono::steady_clock::now();
        updateTablaIdioma("en", 1);
        updateTablaNotificaciones(0, 1);
        for (int i = 0; i < 10; ++i) updateTablaFavoritos(i % 2, "Liga");
        {
            Lote lote;
            deleteTablaParametros();
            insertDatosParametros(1, "insertPartidos", 0);
            updateTablaParametros(1, 1);
        }
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - antes);
    }

    void esperarAjustesEnElArchivo() {
        EXPECT_EQ(enElArchivo("SELECT IDIOMA FROM IDIOMA WHERE idIDIOMA = 1"), "en");
        EXPECT_EQ(enElArchivo("SELECT ESTADO FROM NOTIFICACIONES WHERE idNOT = 1"), "0");
        EXPECT_EQ(enElArchivo("SELECT ESTADO FROM FAVORITOS WHERE NOMBRE = 'Liga'"), "1");
        EXPECT_EQ(enElArchivo("SELECT ESTADO FROM PARAMETROS WHERE idPARAM = 1"), "1");
        reabrir();
        EXPECT_FALSE(enMemoria());
        EXPECT_EQ(consultarTablaIdioma(), "en");
        EXPECT_EQ(consultarTablaNotificaciones(), 0);
    }

    // An earlier run's file: Portuguese, one favourite.
    void baseAnterior() {
        crearBD();
        sembrar();
        updateTablaIdioma("pt", 1);
        insertDatosFavoritos("Liga", "Chile", "M", "i", 1, 0);
        cerrarBD();
    }

    sqlite3* otra_ = nullptr;
    std::thread hilo_;
    std::atomic<bool> liberado_{false};
};

TEST_F(AlmacenOcupado, DuranteLaSesionLasEscriturasEsperanSinDetenerNadaYLlegan) {
    baseAnterior();
    crearBD();
    sembrar();
    ocupar("BEGIN IMMEDIATE");
    // Fifteen writes held at once, where a single wait for the lock would take 250 ms.
    EXPECT_LT(cambiarAjustes().count(), 250);
    EXPECT_EQ(consultarTablaIdioma(), "en") << "the run reads what it wrote";
    EXPECT_EQ(consultarTablaNotificaciones(), 0);
    EXPECT_EQ(consultarTablaParametros(1), 1);
    EXPECT_EQ(enElArchivo("SELECT IDIOMA FROM IDIOMA WHERE idIDIOMA = 1"), "pt");
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("esperan"), std::string::npos) << log_[0];

    dejarPasarElTiempo();
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_NE(log_[1].find("ya están"), std::string::npos) << log_[1];
    EXPECT_TRUE(engine::isIdle()) << "the retry never holds the app busy";
    esperarAjustesEnElArchivo();
}

TEST_F(AlmacenOcupado, AlEmpezarSeUsaElArchivoYLoQueTieneSeLee) {
    baseAnterior();
    ocupar("BEGIN IMMEDIATE");
    crearBD();
    EXPECT_FALSE(enMemoria());
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("ocupada"), std::string::npos) << log_[0];
    sembrar();
    EXPECT_EQ(consultarTablaIdioma(), "pt");
    EXPECT_EQ(consultarTablaNotificaciones(), 1);
    EXPECT_LT(cambiarAjustes().count(), 250);
    EXPECT_EQ(consultarTablaIdioma(), "en");
    dejarPasarElTiempo();
    esperarAjustesEnElArchivo();
}

// A lock that keeps readers out too: what the file holds is unknown until it is free, so the
// reminders are not guessed on, and the start's seeds (insert-or-ignore) leave the file's rows be;
// what the session changes lands.
TEST_F(AlmacenOcupado, AlEmpezarSinPoderLeerNadaSePierde) {
    baseAnterior();
    ocupar("BEGIN EXCLUSIVE");
    crearBD();
    EXPECT_FALSE(enMemoria());
    sembrar();
    EXPECT_EQ(consultarTablaNotificaciones(), std::nullopt);
    insertDatosFavoritos("Liga", "Chile", "M", "i", 1, 0);
    EXPECT_LT(cambiarAjustes().count(), 250);
    dejarPasarElTiempo();
    esperarAjustesEnElArchivo();
    EXPECT_EQ(consultarTablaFavoritos().size(), 1u);
}

// The app's end tries once more, waiting out a short lock; a lock that outlasts it is logged.
TEST_F(AlmacenOcupado, AlTerminarSeIntentaUnaVezMas) {
    baseAnterior();
    crearBD();
    sembrar();
    ocupar("BEGIN IMMEDIATE", 100);
    cambiarAjustes();
    terminar();  // no timer has run: only the end's own try can have written them
    EXPECT_EQ(log_.size(), 2u);
    soltar();
    crearBD();
    EXPECT_EQ(consultarTablaIdioma(), "en");

    log_.clear();
    ocupar("BEGIN IMMEDIATE", 3000);
    updateTablaIdioma("es", 1);
    terminar();
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_NE(log_[1].find("no se guardaron"), std::string::npos) << log_[1];
}

// A file that opens but fails the quick check is set aside untouched under a dated name and a
// fresh store takes its place.
// The damaged or foreign file is kept, untouched, under a dated name; the fresh store keeps what
// the next start reads.
void esperarApartada(const fs::path& dir, const std::string& bytes, const std::vector<std::string>& log) {
    EXPECT_FALSE(enMemoria());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("dañada"), std::string::npos) << log[0];
    std::vector<fs::path> apartadas;
    for (const auto& f : fs::directory_iterator(dir))
        if (f.path().filename().string().rfind("db.sqlite.danada-", 0) == 0) apartadas.push_back(f.path());
    ASSERT_EQ(apartadas.size(), 1u);
    EXPECT_EQ(leerBytes(apartadas[0]), bytes);
    EXPECT_EQ(consultarTablaIdioma(), std::nullopt);
    sembrar();
    updateTablaIdioma("pt", 1);
    cerrarBD();
    crearBD();
    EXPECT_EQ(consultarTablaIdioma(), "pt");
    EXPECT_EQ(consultarTablaNotificaciones(), 1);
}

// A file that opens but fails the quick check.
TEST_F(Almacen, UnaBaseDanadaSeApartaYSeEmpiezaOtra) {
    crearBD();
    sembrar();
    for (int i = 0; i < 400; ++i)
        insertDatosFavoritos("Liga " + std::to_string(i) + std::string(200, 'x'), "Chile", "M", "i", 1, 1);
    cerrarBD();
    std::string bytes = leerBytes(dir_ / "db.sqlite");
    ASSERT_GT(bytes.size(), 4096u * 12);
    for (std::size_t i = 4096 * 10; i < 4096 * 10 + 64; ++i) bytes[i] = '\xff';
    escribirBytes(dir_ / "db.sqlite", bytes);
    crearBD();
    esperarApartada(dir_, bytes, log_);
}

// "file is not a database": random bytes, text, a block of one letter.
TEST_F(Almacen, UnArchivoQueNoEsUnaBaseSeApartaYSeEmpiezaOtra) {
    std::mt19937 azar(30);
    std::string aleatorio(8192, '\0');
    for (char& c : aleatorio) c = static_cast<char>(azar() & 0xff);
    std::string texto;
    for (int i = 0; i < 200; ++i) texto += "esto no es una base de datos\n";
    for (const std::string& bytes : {aleatorio, texto, std::string(4096, 'x')}) {
        SCOPED_TRACE(bytes.substr(0, 8));
        for (const auto& f : fs::directory_iterator(dir_)) fs::remove(f.path());
        log_.clear();
        escribirBytes(dir_ / "db.sqlite", bytes);
        crearBD();
        esperarApartada(dir_, bytes, log_);
        cerrarBD();
    }
}

TEST_F(Almacen, SinConexionNadaFalla) {
    cerrarBD();
    EXPECT_EQ(consultarTablaIdioma(), std::nullopt);
    insertDatosIdioma(1, "es");
    EXPECT_EQ(consultarInstruccionesFavoritos(), 0);
    EXPECT_EQ(log_.size(), 3u);
}

// Each way the file can be unusable: the run goes on in memory with one log line, and the
// file on disk keeps its bytes. What can be read is kept; only a file that cannot be read at
// all gives the defaults, and then its reminder setting is unknown rather than on.
class AlmacenInservible : public Almacen {
protected:
    // As root too (how CI runs), the permission bits must hold, or these cases would test nothing.
    void SetUp() override {
        sin_privilegios_.emplace();
        ASSERT_TRUE(sin_privilegios_->activo()) << "could not give up the file capabilities";
        Almacen::SetUp();
    }
    void TearDown() override {
        sin_privilegios_.reset();  // back before the folder is made writable again and removed
        Almacen::TearDown();
    }

    void esperarValoresPorDefecto(bool habia_archivo) {
        crearBD();
        EXPECT_TRUE(enMemoria());
        EXPECT_EQ(log_.size(), 1u) << (log_.empty() ? "" : log_[0]);
        log_.clear();
        sembrar();
        EXPECT_EQ(consultarTablaIdioma(), "es");
        if (habia_archivo) {
            EXPECT_EQ(consultarTablaNotificaciones(), std::nullopt);
            updateTablaNotificaciones(1, 1);
        }
        EXPECT_EQ(consultarTablaNotificaciones(), 1);
        comprobarMemoria();
    }

    // The file's language and reminders-off choice, worked on in memory.
    void esperarCopia() {
        crearBD();
        EXPECT_TRUE(enMemoria());
        ASSERT_EQ(log_.size(), 1u);
        EXPECT_NE(log_[0].find("no se guardarán"), std::string::npos) << log_[0];
        log_.clear();
        sembrar();
        EXPECT_EQ(consultarTablaIdioma(), "pt");
        EXPECT_EQ(consultarTablaNotificaciones(), 0);
        updateTablaIdioma("en", 1);
        EXPECT_EQ(consultarTablaIdioma(), "en");
        comprobarMemoria();
    }

    void comprobarMemoria() {
        EXPECT_EQ(consultarTablaParametros(1), 0);
        EXPECT_EQ(consultarInstruccionesFavoritos(), 0);
        insertDatosFavoritos("Liga", "Chile", "M", "i", 1, 1);
        EXPECT_EQ(consultarFavoritosActivos().size(), 1u);
        EXPECT_TRUE(log_.empty()) << log_[0];
        cerrarBD();
    }

    // A real database with a non-default language and reminders off, as an earlier run left it.
    std::string baseExistente() {
        crearBD();
        sembrar();
        updateTablaIdioma("pt", 1);
        updateTablaNotificaciones(0, 1);
        cerrarBD();
        return leerBytes(dir_ / "db.sqlite");
    }

    std::optional<apptest::SinPrivilegiosDeArchivo> sin_privilegios_;
};

// What the cases below rely on: without the capabilities a read-only file refuses writes, as root too.
TEST(SinPrivilegiosDeArchivo, UnArchivoDeSoloLecturaRechazaLaEscritura) {
    std::string plantilla = (fs::temp_directory_path() / "golmundo-permisos-XXXXXX").string();
    ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
    const fs::path archivo = fs::path(plantilla) / "f";
    escribirBytes(archivo, "antes");
    fs::permissions(archivo, fs::perms::owner_read);
    {
        apptest::SinPrivilegiosDeArchivo sin;
        ASSERT_TRUE(sin.activo());
        EXPECT_FALSE(std::ofstream(archivo, std::ios::app).is_open());
    }
    EXPECT_EQ(leerBytes(archivo), "antes");
    fs::remove_all(plantilla);
}

TEST_F(AlmacenInservible, DirectorioQueEsUnArchivo) {
    escribirBytes(dir_ / "docs", "un archivo, no un directorio");
    setDirectorioDocumentos(dir_ / "docs");
    esperarValoresPorDefecto(false);
    EXPECT_EQ(leerBytes(dir_ / "docs"), "un archivo, no un directorio");
}

TEST_F(AlmacenInservible, DirectorioInexistente) {
    setDirectorioDocumentos(dir_ / "no" / "existe");
    esperarValoresPorDefecto(false);
    EXPECT_FALSE(fs::exists(dir_ / "no"));
}

TEST_F(AlmacenInservible, SitioDelDiarioOcupado) {
    std::string antes = baseExistente();
    // The journal's place is taken: SQLite cannot tell whether the file is whole, so it cannot
    // be read either.
    fs::create_directory(dir_ / "db.sqlite-journal");
    esperarValoresPorDefecto(true);
    EXPECT_EQ(leerBytes(dir_ / "db.sqlite"), antes);
}

TEST_F(AlmacenInservible, BaseQueSoloSePuedeLeer) {
    std::string antes = baseExistente();
    // A write-format version above 2 makes the file readable but not writable.
    antes[18] = 3;
    escribirBytes(dir_ / "db.sqlite", antes);
    esperarCopia();
    EXPECT_EQ(leerBytes(dir_ / "db.sqlite"), antes);
}

// Reading works but no journal can be created beside the file: the state of
// an unwritable directory, which root cannot get around either.
TEST_F(AlmacenInservible, DiarioImposibleDeCrear) {
    std::string antes = baseExistente();
    fs::create_symlink(dir_ / "falta" / "diario", dir_ / "db.sqlite-journal");
    esperarCopia();
    EXPECT_EQ(leerBytes(dir_ / "db.sqlite"), antes);
}

TEST_F(AlmacenInservible, DirectorioSinPermisoDeEscritura) {
    std::string antes = baseExistente();
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    esperarCopia();
    EXPECT_EQ(leerBytes(dir_ / "db.sqlite"), antes);
}

TEST_F(AlmacenInservible, ArchivoDeSoloLectura) {
    std::string antes = baseExistente();
    fs::permissions(dir_ / "db.sqlite", fs::perms::owner_read);
    esperarCopia();
    EXPECT_EQ(leerBytes(dir_ / "db.sqlite"), antes);
}

TEST_F(AlmacenInservible, ReparadoElArchivoVuelveAUsarlo) {
    baseExistente();
    fs::create_directory(dir_ / "db.sqlite-journal");
    esperarValoresPorDefecto(true);
    fs::remove(dir_ / "db.sqlite-journal");
    log_.clear();
    crearBD();
    EXPECT_FALSE(enMemoria());
    EXPECT_EQ(consultarTablaIdioma(), "pt");
    EXPECT_TRUE(log_.empty());
}

}  // namespace

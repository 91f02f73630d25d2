#include "core/fileSqlite.h"

#include <sqlite3.h>

#include <ctime>
#include <initializer_list>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace fileSqlite {
namespace {

struct CerrarConexion {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizarSentencia {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Conexion = std::unique_ptr<sqlite3, CerrarConexion>;
using Sentencia = std::unique_ptr<sqlite3_stmt, FinalizarSentencia>;
using Valor = std::variant<int, std::string_view>;
using ValorGuardado = std::variant<int, std::string>;

// Long enough to wait out another connection's short write, short enough not to freeze a frame.
// Only the start and the end wait: during the session a busy file never holds up a frame.
constexpr int espera_ocupada_ms = 250;
// How often writes that met a busy file are tried again.
constexpr engine::Millis reintento_ms = 500;

// A write the run made that the file has not taken yet.
struct Pendiente {
    std::string sql;
    std::vector<ValorGuardado> valores;
};

struct Estado {
    std::filesystem::path directorio;
    // What the run reads and writes first: a copy of the file's tables taken at the start, so a
    // write the file cannot take yet still counts for the rest of the session.
    Conexion copia;
    // The file, when it can be written; its writes follow the copy's, in order.
    Conexion archivo;
    bool memoria = false;
    // The file was there but could not be read: its reminder setting is unknown until written.
    bool notificaciones_desconocidas = false;
    std::vector<Pendiente> pendientes;
    int lotes = 0;  // open batches: their writes go to the file when the outermost one ends
    engine::TimerId reintento = 0;
    bool en_espera = false;  // the held writes were logged
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
Estado& estado() {
    static Estado e;
    return e;
}

bool esOcupada(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// SQLite may overwrite its message buffer on the next call on the connection, so the text is
// copied out at once.
std::string mensaje(sqlite3* db) { return db ? sqlite3_errmsg(db) : "sin conexión"; }

void registrarFallo(std::string_view sql, const std::string& motivo) {
    engine::log("fileSqlite: " + motivo + " en: " + std::string(sql));
}

std::string_view textoDe(const Valor& v) { return std::get<std::string_view>(v); }
std::string_view textoDe(const ValorGuardado& v) { return std::get<std::string>(v); }

// Prepares sql on db and binds the values in order; null on failure (already logged).
template <typename Valores>
Sentencia preparar(sqlite3* db, std::string_view sql, const Valores& valores) {
    if (!db) {
        registrarFallo(sql, "base no abierta");
        return nullptr;
    }
    sqlite3_stmt* crudo = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &crudo, nullptr) != SQLITE_OK) {
        registrarFallo(sql, mensaje(db));
        sqlite3_finalize(crudo);
        return nullptr;
    }
    Sentencia st(crudo);
    int indice = 1;
    for (const auto& v : valores) {
        int rc;
        if (const int* entero = std::get_if<int>(&v)) {
            rc = sqlite3_bind_int(st.get(), indice, *entero);
        } else {
            const std::string_view texto = textoDe(v);
            rc = sqlite3_bind_text(st.get(), indice, texto.data(), static_cast<int>(texto.size()),
                                   SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) {
            registrarFallo(sql, mensaje(db));
            return nullptr;
        }
        ++indice;
    }
    return st;
}

void guardar();

// The copy takes the write at once; the file in turn, unless a batch is open.
void ejecutar(std::string_view sql, std::initializer_list<Valor> valores = {}) {
    Estado& e = estado();
    Sentencia st = preparar(e.copia.get(), sql, valores);
    if (!st) return;
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        registrarFallo(sql, mensaje(e.copia.get()));
        return;
    }
    if (!e.archivo) return;
    Pendiente p{std::string(sql), {}};
    for (const Valor& v : valores) {
        if (const int* entero = std::get_if<int>(&v))
            p.valores.emplace_back(*entero);
        else
            p.valores.emplace_back(std::string(std::get<std::string_view>(v)));
    }
    e.pendientes.push_back(std::move(p));
    if (e.lotes == 0) guardar();
}

void programarReintento() {
    Estado& e = estado();
    // Made anew at each failed try: an engine reset between test cases drops the old one.
    if (e.reintento) engine::cancelTimer(e.reintento);
    e.reintento = engine::timerAfter(reintento_ms, [](int) { guardar(); }, 0);
}

void esperarArchivo(std::string_view paso, const std::string& motivo) {
    Estado& e = estado();
    if (!e.en_espera) {
        e.en_espera = true;
        engine::log("fileSqlite: " + (e.directorio / "db.sqlite").string() + " no acepta escrituras ahora (" +
                    std::string(paso) + ": " + motivo + "), " + std::to_string(e.pendientes.size()) +
                    " cambios esperan y se guardarán en cuanto se pueda");
    }
    programarReintento();
}

// A failure of the file rather than of the statement: the writes wait for it to pass.
bool esDelArchivo(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_NOMEM:
            return true;
        default:
            return false;
    }
}

// Hands the held writes to the file as one transaction; a busy (or full, or failing) file keeps
// them all for the next try. A statement the file refuses for good is logged and left out.
void guardar() {
    Estado& e = estado();
    sqlite3* db = e.archivo.get();
    if (!db || e.pendientes.empty()) return;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return esperarArchivo("BEGIN", mensaje(db));
    for (const Pendiente& p : e.pendientes) {
        Sentencia st = preparar(db, p.sql, p.valores);
        int rc = st ? sqlite3_step(st.get()) : sqlite3_errcode(db);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) continue;
        if (esDelArchivo(rc)) {
            const std::string motivo = mensaje(db);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return esperarArchivo(p.sql, motivo);
        }
        if (st) registrarFallo(p.sql, mensaje(db));
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string motivo = mensaje(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return esperarArchivo("COMMIT", motivo);
    }
    if (e.en_espera)
        engine::log("fileSqlite: los " + std::to_string(e.pendientes.size()) + " cambios que esperaban ya están en " +
                    (e.directorio / "db.sqlite").string());
    e.pendientes.clear();
    e.en_espera = false;
    if (e.reintento) engine::cancelTimer(e.reintento);
    e.reintento = 0;
}

// Runs sql on the copy and hands each result row to leer; false when the statement failed.
template <typename Leer>
bool consultar(std::string_view sql, std::initializer_list<Valor> valores, Leer leer) {
    sqlite3* db = estado().copia.get();
    Sentencia st = preparar(db, sql, valores);
    if (!st) return false;
    for (;;) {
        int rc = sqlite3_step(st.get());
        if (rc == SQLITE_ROW) {
            leer(st.get());
        } else if (rc == SQLITE_DONE) {
            return true;
        } else {
            registrarFallo(sql, mensaje(db));
            return false;
        }
    }
}

// Keeps column 0 of the first row. No row and a failed statement both give nullopt; a NULL column
// reads as 0.
std::optional<int> consultarEntero(std::string_view sql, std::initializer_list<Valor> valores) {
    std::optional<int> resultado;
    consultar(sql, valores, [&](sqlite3_stmt* st) {
        if (!resultado) resultado = sqlite3_column_int(st, 0);
    });
    return resultado;
}

std::string columnaTexto(sqlite3_stmt* st, int columna) {
    // The text is fetched before its byte count, because fetching may convert the value and change
    // its length. NULL becomes an empty string.
    const unsigned char* texto = sqlite3_column_text(st, columna);
    if (!texto) return {};
    return std::string(reinterpret_cast<const char*>(texto),
                       static_cast<std::size_t>(sqlite3_column_bytes(st, columna)));
}

// Columns are read by position, so a SELECT passed here must list NOMBRE, PAIS, MODULO, IMAGEN,
// VERSION, ESTADO in that order. After a failure the list holds the rows read up to then.
std::vector<Favorito> consultarFavoritos(std::string_view sql, std::initializer_list<Valor> valores) {
    std::vector<Favorito> lista;
    consultar(sql, valores, [&](sqlite3_stmt* st) {
        lista.push_back(Favorito{columnaTexto(st, 0), columnaTexto(st, 1), columnaTexto(st, 2),
                                 columnaTexto(st, 3), sqlite3_column_int(st, 4), sqlite3_column_int(st, 5)});
    });
    return lista;
}

// IF NOT EXISTS leaves an existing table as it is, so a column added to one of these texts does
// not reach files that already have the table.
constexpr const char* sql_parametros =
    "CREATE TABLE IF NOT EXISTS PARAMETROS "
    "(idPARAM INTEGER PRIMARY KEY, DESCRIPCION TEXT, ESTADO INTEGER NOT NULL)";
constexpr const char* sql_notificaciones =
    "CREATE TABLE IF NOT EXISTS NOTIFICACIONES (idNOT INTEGER PRIMARY KEY, ESTADO INTEGER NOT NULL)";
constexpr const char* sql_idioma =
    "CREATE TABLE IF NOT EXISTS IDIOMA (idIDIOMA INTEGER PRIMARY KEY, IDIOMA TEXT NOT NULL)";
constexpr const char* sql_favoritos =
    "CREATE TABLE IF NOT EXISTS FAVORITOS "
    "(NOMBRE TEXT PRIMARY KEY, PAIS TEXT NOT NULL, MODULO TEXT NOT NULL, IMAGEN TEXT NOT NULL, "
    "VERSION INTEGER NOT NULL, ESTADO INTEGER NOT NULL)";
constexpr const char* sql_instrucciones =
    "CREATE TABLE IF NOT EXISTS INSTRUCCIONESFAVORITOS (ID INTEGER PRIMARY KEY, INGRESO INTEGER NOT NULL)";

// The tables the run's copy takes from the file, and how.
struct Copia {
    const char* tabla;
    // Runs before copiar. Its unqualified table name lands in main, the in-memory store, not in
    // the attached file.
    const char* crear;
    const char* copiar;
};
constexpr Copia kCopias[] = {
    {"PARAMETROS", sql_parametros,
     "INSERT OR IGNORE INTO main.PARAMETROS (idPARAM, DESCRIPCION, ESTADO) "
     "SELECT idPARAM, DESCRIPCION, ESTADO FROM origen.PARAMETROS"},
    {"NOTIFICACIONES", sql_notificaciones,
     "INSERT OR IGNORE INTO main.NOTIFICACIONES (idNOT, ESTADO) SELECT idNOT, ESTADO FROM "
     "origen.NOTIFICACIONES"},
    {"IDIOMA", sql_idioma,
     "INSERT OR IGNORE INTO main.IDIOMA (idIDIOMA, IDIOMA) SELECT idIDIOMA, IDIOMA FROM origen.IDIOMA"},
    {"FAVORITOS", sql_favoritos,
     "INSERT OR IGNORE INTO main.FAVORITOS (NOMBRE, PAIS, MODULO, IMAGEN, VERSION, ESTADO) "
     "SELECT NOMBRE, PAIS, MODULO, IMAGEN, VERSION, ESTADO FROM origen.FAVORITOS"},
    {"INSTRUCCIONESFAVORITOS", sql_instrucciones,
     "INSERT OR IGNORE INTO main.INSTRUCCIONESFAVORITOS (ID, INGRESO) "
     "SELECT ID, INGRESO FROM origen.INSTRUCCIONESFAVORITOS"},
};

// ocupada: another connection holds the file; it is kept, and the writes wait for it.
enum class Apertura { usable, ocupada, ilegible, soloLectura, danada };

struct ResultadoApertura {
    Conexion db;
    Apertura tipo = Apertura::ilegible;
    bool legible = true;  // what the file holds could be read
    std::string motivo;
};

// "file is not a database" is damage too: nothing in it can be read back.
bool esDano(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

// "ok" from SQLite's quick check; anything else names the damage.
std::optional<std::string> revisar(sqlite3* db) {
    // The argument 1 stops the check at the first problem. quick_check skips comparing indexes
    // with their tables, which makes it cheaper than integrity_check at each start.
    sqlite3_stmt* crudo = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &crudo, nullptr) != SQLITE_OK) {
        sqlite3_finalize(crudo);
        return mensaje(db);
    }
    Sentencia st(crudo);
    if (sqlite3_step(st.get()) != SQLITE_ROW) return mensaje(db);
    const unsigned char* texto = sqlite3_column_text(st.get(), 0);
    const std::string resultado = texto ? reinterpret_cast<const char*>(texto) : "";
    if (resultado == "ok") return std::nullopt;
    return resultado;
}

// Whether a write would go through: one is tried and rolled back. SQLITE_OK when it would, else
// why not in motivo.
int sondearEscritura(sqlite3* db, std::string& motivo) {
    // A write needs the journal beside the file.
    int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, "CREATE TABLE main.sonda_escritura_golmundo(x INTEGER)", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) motivo = mensaje(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        motivo = mensaje(db);
    }
    return rc;
}

// Opens the file and finds out what it is good for, without changing a byte of it.
ResultadoApertura abrirArchivo(const std::filesystem::path& ruta) {
    ResultadoApertura r;
    sqlite3* crudo = nullptr;
    int rc =
        sqlite3_open_v2(ruta.string().c_str(), &crudo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Conexion db(crudo);
    if (rc != SQLITE_OK) {
        r.motivo = mensaje(db.get());
        return r;
    }
    sqlite3_busy_timeout(db.get(), espera_ocupada_ms);
    rc = sqlite3_exec(db.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        r.motivo = mensaje(db.get());
        if (esDano(rc)) r.tipo = Apertura::danada;
        if (esOcupada(rc)) {
            r.tipo = Apertura::ocupada;
            r.legible = false;
            r.db = std::move(db);
        }
        return r;
    }
    if (auto dano = revisar(db.get())) {
        r.motivo = *dano;
        r.tipo = Apertura::danada;
        return r;
    }
    r.tipo = Apertura::soloLectura;
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        r.motivo = "archivo de solo lectura";
        return r;
    }
    rc = sondearEscritura(db.get(), r.motivo);
    if (rc != SQLITE_OK && !esOcupada(rc)) return r;
    r.tipo = rc == SQLITE_OK ? Apertura::usable : Apertura::ocupada;
    r.db = std::move(db);
    return r;
}

Conexion abrirMemoria() {
    sqlite3* crudo = nullptr;
    int rc = sqlite3_open_v2(":memory:", &crudo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Conexion db(crudo);
    if (rc != SQLITE_OK) return nullptr;
    // The run's own table, read before the start writes it (quietly absent, not an error).
    sqlite3_exec(db.get(), sql_parametros, nullptr, nullptr, nullptr);
    return db;
}

bool tieneTabla(sqlite3* db, const char* tabla) {
    sqlite3_stmt* crudo = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM origen.sqlite_master WHERE type = 'table' AND name = ?", -1, &crudo,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(crudo);
        return false;
    }
    Sentencia st(crudo);
    sqlite3_bind_text(st.get(), 1, tabla, -1, SQLITE_STATIC);
    return sqlite3_step(st.get()) == SQLITE_ROW;
}

// An in-memory store holding what the file has of our tables; the file is only read.
Conexion copiarEnMemoria(const std::filesystem::path& ruta) {
    Conexion db = abrirMemoria();
    if (!db) return nullptr;
    sqlite3_busy_timeout(db.get(), espera_ocupada_ms);
    const std::string nombre = ruta.string();
    sqlite3_stmt* crudo = nullptr;
    if (sqlite3_prepare_v2(db.get(), "ATTACH DATABASE ? AS origen", -1, &crudo, nullptr) != SQLITE_OK) {
        sqlite3_finalize(crudo);
        return nullptr;
    }
    Sentencia adjuntar(crudo);
    sqlite3_bind_text(adjuntar.get(), 1, nombre.data(), static_cast<int>(nombre.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(adjuntar.get()) != SQLITE_DONE) return nullptr;
    adjuntar.reset();
    for (const Copia& c : kCopias) {
        // A table the file lacks is left to its own crearTabla, as it would be in the file.
        if (!tieneTabla(db.get(), c.tabla)) continue;
        sqlite3_exec(db.get(), c.crear, nullptr, nullptr, nullptr);
        sqlite3_exec(db.get(), c.copiar, nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db.get(), "DETACH DATABASE origen", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db.get(), 0);
    return db;
}

// UTC, from milliseconds cut to whole seconds: 0 gives 19700101-000000. Names built on it sort by
// time.
std::string marcaDeTiempo() {
    const std::time_t t = static_cast<std::time_t>(engine::utcNowMs() / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// A damaged file is kept, untouched, under a dated name beside the fresh one.
ResultadoApertura apartarYEmpezar(const std::filesystem::path& ruta, const std::string& dano) {
    std::filesystem::path apartada = ruta;
    apartada += ".danada-" + marcaDeTiempo();
    std::error_code ec;
    for (int i = 2; std::filesystem::exists(apartada, ec); ++i) {
        apartada = ruta;
        apartada += ".danada-" + marcaDeTiempo() + "-" + std::to_string(i);
    }
    std::filesystem::rename(ruta, apartada, ec);
    if (ec) {
        engine::log("fileSqlite: " + ruta.string() + " está dañada (" + dano + ") y no se pudo apartar (" +
                    ec.message() + "), esta sesión usa una base en memoria");
        return {};
    }
    ResultadoApertura nueva = abrirArchivo(ruta);
    engine::log("fileSqlite: " + ruta.string() + " estaba dañada (" + dano + "), se apartó como " +
                apartada.filename().string() + " y se empieza una base nueva" +
                (nueva.db ? "" : ", en memoria: " + nueva.motivo));
    return nueva;
}

void reiniciarEstado() {
    Estado& e = estado();
    if (e.reintento) engine::cancelTimer(e.reintento);
    e.reintento = 0;
    e.archivo.reset();
    e.copia.reset();
    e.memoria = false;
    e.notificaciones_desconocidas = false;
    e.pendientes.clear();
    e.lotes = 0;
    e.en_espera = false;
}

}  // namespace

void setDirectorioDocumentos(std::filesystem::path directorio) {
    estado().directorio = std::move(directorio);
}

const std::filesystem::path& directorioDocumentos() { return estado().directorio; }

void crearBD() {
    Estado& e = estado();
    reiniciarEstado();
    const std::filesystem::path ruta = e.directorio / "db.sqlite";
    ResultadoApertura r = abrirArchivo(ruta);
    const Apertura tipo = r.tipo;
    if (tipo == Apertura::danada) r = apartarYEmpezar(ruta, r.motivo);
    switch (r.tipo) {
        case Apertura::usable:
        case Apertura::ocupada:
            e.archivo = std::move(r.db);
            // A file that could not be read at all is written to as it is; the run starts from nothing.
            e.copia = r.legible ? copiarEnMemoria(ruta) : abrirMemoria();
            e.notificaciones_desconocidas = !r.legible;
            if (!e.copia) {
                e.archivo.reset();
                break;
            }
            // From here on a busy file never makes a frame wait: the writes are held instead.
            sqlite3_busy_timeout(e.archivo.get(), 0);
            if (r.tipo == Apertura::ocupada)
                engine::log("fileSqlite: " + ruta.string() + " está ocupada (" + r.motivo +
                            "), los cambios de esta sesión se guardarán en cuanto se libere");
            break;
        case Apertura::soloLectura:
            e.copia = copiarEnMemoria(ruta);
            e.memoria = true;
            if (e.copia) {
                engine::log("fileSqlite: " + ruta.string() + " solo se puede leer (" + r.motivo +
                            "), los cambios de esta sesión no se guardarán");
            }
            break;
        case Apertura::ilegible:
        case Apertura::danada:
            break;
    }
    if (!e.copia) {
        std::error_code ec;
        e.notificaciones_desconocidas = std::filesystem::is_regular_file(ruta, ec);
        e.copia = abrirMemoria();
        e.memoria = true;
        if (tipo != Apertura::danada)
            engine::log("fileSqlite: no se pudo usar " + ruta.string() + " (" + r.motivo +
                        "), esta sesión usa una base en memoria");
    }
}

void cerrarBD() { reiniciarEstado(); }

void terminar() {
    Estado& e = estado();
    if (e.archivo && !e.pendientes.empty()) {
        sqlite3_busy_timeout(e.archivo.get(), espera_ocupada_ms);
        guardar();
        if (!e.pendientes.empty())
            engine::log("fileSqlite: " + (e.directorio / "db.sqlite").string() + " siguió ocupada: " +
                        std::to_string(e.pendientes.size()) + " cambios de esta sesión no se guardaron");
    }
    reiniciarEstado();
}

bool enMemoria() { return estado().memoria; }

Lote::Lote() {
    if (!estado().copia) return;
    ++estado().lotes;
    propio_ = true;
}

Lote::~Lote() {
    if (!propio_) return;
    Estado& e = estado();
    if (e.lotes > 0 && --e.lotes == 0) guardar();
}

void crearTablaParametros() { ejecutar(sql_parametros); }

void insertDatosParametros(int id, std::string_view descripcion, int estado) {
    ejecutar("INSERT OR IGNORE INTO PARAMETROS (idPARAM, DESCRIPCION, ESTADO) VALUES (?, ?, ?)",
             {id, descripcion, estado});
}

void updateTablaParametros(int estado, int id) {
    ejecutar("UPDATE PARAMETROS SET ESTADO = ? WHERE idPARAM = ?", {estado, id});
}

void deleteTablaParametros() { ejecutar("DELETE FROM PARAMETROS"); }

std::optional<int> consultarTablaParametros(int id) {
    return consultarEntero("SELECT ESTADO FROM PARAMETROS WHERE idPARAM = ?", {id});
}

void crearTablaNotificaciones() { ejecutar(sql_notificaciones); }

// An existing row wins, so inserting a default again does not undo a stored choice.
void insertDatosNotificaciones(int id, int estado) {
    ejecutar("INSERT OR IGNORE INTO NOTIFICACIONES (idNOT, ESTADO) VALUES (?, ?)", {id, estado});
}

void updateTablaNotificaciones(int estado, int id) {
    ejecutar("UPDATE NOTIFICACIONES SET ESTADO = ? WHERE idNOT = ?", {estado, id});
    // Row 1 is the one the query reads; once it has been written, its value no longer depends on
    // the unread file.
    if (id == 1) fileSqlite::estado().notificaciones_desconocidas = false;
}

std::optional<int> consultarTablaNotificaciones() {
    if (estado().notificaciones_desconocidas) return std::nullopt;
    return consultarEntero("SELECT ESTADO FROM NOTIFICACIONES WHERE idNOT = ?", {1});
}

void crearTablaIdioma() { ejecutar(sql_idioma); }

void insertDatosIdioma(int id, std::string_view idioma) {
    ejecutar("INSERT OR IGNORE INTO IDIOMA (idIDIOMA, IDIOMA) VALUES (?, ?)", {id, idioma});
}

// The new value comes first and the key second, matching the placeholders.
void updateTablaIdioma(std::string_view idioma, int id) {
    ejecutar("UPDATE IDIOMA SET IDIOMA = ? WHERE idIDIOMA = ?", {idioma, id});
}

// A stored empty text comes back as an empty string, distinct from nullopt, which means no row or
// a failed read.
std::optional<std::string> consultarTablaIdioma() {
    std::optional<std::string> resultado;
    consultar("SELECT IDIOMA FROM IDIOMA WHERE idIDIOMA = ?", {1}, [&](sqlite3_stmt* st) {
        if (!resultado) resultado = columnaTexto(st, 0);
    });
    return resultado;
}

void crearTablaFavoritos() { ejecutar(sql_favoritos); }

// NOMBRE alone is the key: a second favourite with the same name is dropped even if its country or
// module differs.
void insertDatosFavoritos(std::string_view nombre, std::string_view pais, std::string_view modulo,
                          std::string_view imagen, int version, int estado) {
    ejecutar(
        "INSERT OR IGNORE INTO FAVORITOS (NOMBRE, PAIS, MODULO, IMAGEN, VERSION, ESTADO) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {nombre, pais, modulo, imagen, version, estado});
}

void updateTablaFavoritos(int estado, std::string_view nombre) {
    ejecutar("UPDATE FAVORITOS SET ESTADO = ? WHERE NOMBRE = ?", {estado, nombre});
}

void updateVersionFavoritos(int version, std::string_view nombre) {
    ejecutar("UPDATE FAVORITOS SET VERSION = ? WHERE NOMBRE = ?", {version, nombre});
}

// Sorting compares bytes, so a name starting with an accented letter comes after those starting
// with Z.
std::vector<Favorito> consultarTablaFavoritos() {
    return consultarFavoritos(
        "SELECT NOMBRE, PAIS, MODULO, IMAGEN, VERSION, ESTADO FROM FAVORITOS ORDER BY PAIS, NOMBRE", {});
}

// Only ESTADO equal to 1 counts as active. Without an ORDER BY, callers cannot rely on the order.
std::vector<Favorito> consultarFavoritosActivos() {
    return consultarFavoritos(
        "SELECT NOMBRE, PAIS, MODULO, IMAGEN, VERSION, ESTADO FROM FAVORITOS WHERE ESTADO = ?", {1});
}

void deleteDatosFavoritos(std::string_view nombre) {
    ejecutar("DELETE FROM FAVORITOS WHERE NOMBRE = ?", {nombre});
}

void crearTablaInstruccionesFavoritos() { ejecutar(sql_instrucciones); }

void insertDatosInstruccionesFavoritos(int id, int ingreso) {
    ejecutar("INSERT OR IGNORE INTO INSTRUCCIONESFAVORITOS (ID, INGRESO) VALUES (?, ?)", {id, ingreso});
}

void updateTablaInstruccionesFavoritos(int id, int ingreso) {
    ejecutar("UPDATE INSTRUCCIONESFAVORITOS SET INGRESO = ? WHERE ID = ?", {ingreso, id});
}

// No row, a failed read and a closed store all look like a stored 0.
int consultarInstruccionesFavoritos() {
    return consultarEntero("SELECT INGRESO FROM INSTRUCCIONESFAVORITOS WHERE ID = ?", {1}).value_or(0);
}

}  // namespace fileSqlite

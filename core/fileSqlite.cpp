/*
 * Keeps settings and favourites in one SQLite connection held by a process-wide state object.
 * crearBD comes first: it probes the file, then settles on the file itself, a fresh one, an
 * in-memory copy of it or an empty in-memory store. The table functions then share one
 * prepare-and-bind step, which logs a failure instead of reporting it. PARAMETROS differs: its
 * writes also go to a map, and reads are answered from that map. The directory has to be set
 * before crearBD, and a table has to be created before it is used. The shared state has no lock of
 * its own.
 */
#include "core/fileSqlite.h"

#include <sqlite3.h>

#include <ctime>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace fileSqlite {
namespace {

// sqlite3_close refuses with SQLITE_BUSY while a statement is still open, so statements must be
// finalised before their connection goes. The functions here get that order by keeping each
// statement local.
struct CerrarConexion {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizarSentencia {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Conexion = std::unique_ptr<sqlite3, CerrarConexion>;
using Sentencia = std::unique_ptr<sqlite3_stmt, FinalizarSentencia>;
using Valor = std::variant<int, std::string_view>;

// Long enough to wait out another connection's short write, short enough not to freeze a frame.
constexpr int espera_ocupada_ms = 250;

// A null db means no store is open: before crearBD, after cerrarBD, or when not even an in-memory
// one could be opened. While memoria is true, changes end with the run.
struct Estado {
    std::filesystem::path directorio;
    Conexion db;
    bool memoria = false;
    // PARAMETROS is rewritten at every start and read by nothing but this run, so this copy is
    // what the run goes by: a write that does not reach the disk still counts.
    std::map<int, int> parametros;
    // The file was there but could not be read: its reminder setting is unknown until written.
    bool notificaciones_desconocidas = false;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
Estado& estado() {
    static Estado e;
    return e;
}

// SQLite may overwrite its message buffer on the next call on the connection, so the text is
// copied out at once.
std::string mensaje(sqlite3* db) { return db ? sqlite3_errmsg(db) : "sin conexión"; }

void registrarFallo(std::string_view sql, const std::string& motivo) {
    engine::log("fileSqlite: " + motivo + " en: " + std::string(sql));
}

// Prepares sql and binds the values in order; null on failure (already logged).
Sentencia preparar(std::string_view sql, std::initializer_list<Valor> valores) {
    sqlite3* db = estado().db.get();
    if (!db) {
        registrarFallo(sql, "base no abierta");
        return nullptr;
    }
    sqlite3_stmt* crudo = nullptr;
    // The length is passed because a string_view need not end in a zero. With no tail pointer,
    // only the first statement of sql would be compiled.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &crudo, nullptr) != SQLITE_OK) {
        registrarFallo(sql, mensaje(db));
        sqlite3_finalize(crudo);
        return nullptr;
    }
    Sentencia st(crudo);
    // SQLite numbers its placeholders from 1, not 0.
    int indice = 1;
    for (const Valor& v : valores) {
        int rc;
        if (const int* entero = std::get_if<int>(&v)) {
            rc = sqlite3_bind_int(st.get(), indice, *entero);
        } else {
            std::string_view texto = std::get<std::string_view>(v);
            // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the statement does
            // not depend on how long the caller's buffer lives.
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

// Takes a single step, enough for the writes and CREATE statements used here. An UPDATE or DELETE
// that matches no row, or an INSERT OR IGNORE that is skipped, also ends in SQLITE_DONE and is not
// logged.
void ejecutar(std::string_view sql, std::initializer_list<Valor> valores = {}) {
    Sentencia st = preparar(sql, valores);
    if (!st) return;
    int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) registrarFallo(sql, mensaje(estado().db.get()));
}

// Runs sql and hands each result row to leer; false when the statement failed.
template <typename Leer>
bool consultar(std::string_view sql, std::initializer_list<Valor> valores, Leer leer) {
    Sentencia st = preparar(sql, valores);
    if (!st) return false;
    for (;;) {
        int rc = sqlite3_step(st.get());
        if (rc == SQLITE_ROW) {
            // leer must copy what it needs: text pointers from the row expire at the next step.
            // Rows already handed over stay handed over if a later step fails.
            leer(st.get());
        } else if (rc == SQLITE_DONE) {
            return true;
        } else {
            registrarFallo(sql, mensaje(estado().db.get()));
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

// The tables a file that cannot be written is read from, and how.
struct Copia {
    // Runs before copiar. Its unqualified table name lands in main, the in-memory store, not in
    // the attached file.
    const char* crear;
    const char* copiar;
};
// PARAMETROS is absent because each start rewrites it. Tables have the same names on both sides,
// hence the main and origen prefixes, and the explicit column lists make the file's column order
// irrelevant.
constexpr Copia kCopias[] = {
    {sql_notificaciones,
     "INSERT OR IGNORE INTO main.NOTIFICACIONES (idNOT, ESTADO) SELECT idNOT, ESTADO FROM "
     "origen.NOTIFICACIONES"},
    {sql_idioma,
     "INSERT OR IGNORE INTO main.IDIOMA (idIDIOMA, IDIOMA) SELECT idIDIOMA, IDIOMA FROM origen.IDIOMA"},
    {sql_favoritos,
     "INSERT OR IGNORE INTO main.FAVORITOS (NOMBRE, PAIS, MODULO, IMAGEN, VERSION, ESTADO) "
     "SELECT NOMBRE, PAIS, MODULO, IMAGEN, VERSION, ESTADO FROM origen.FAVORITOS"},
    {sql_instrucciones,
     "INSERT OR IGNORE INTO main.INSTRUCCIONESFAVORITOS (ID, INGRESO) "
     "SELECT ID, INGRESO FROM origen.INSTRUCCIONESFAVORITOS"},
};

// usable passed a trial write; soloLectura can be read but failed that trial; danada is corrupt;
// ilegible could not be opened or read for another reason. crearBD picks its fallback from this.
enum class Apertura { usable, ilegible, soloLectura, danada };

// db is filled only for usable. In the other cases the connection is already closed when the
// result comes back, and motivo holds the reason for the log.
struct ResultadoApertura {
    Conexion db;
    Apertura tipo = Apertura::ilegible;
    std::string motivo;
};

// Extended codes keep the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
// SQLITE_NOTADB, 26, does not match, so a file that is no database at all is not set aside as a
// damaged one.
bool esDano(int rc) { return (rc & 0xff) == SQLITE_CORRUPT; }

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

// Opens the file and finds out what it is good for, without changing a byte of it.
ResultadoApertura abrirArchivo(const std::filesystem::path& ruta) {
    ResultadoApertura r;
    sqlite3* crudo = nullptr;
    // If the file allows only reading, SQLite opens it read-only instead of failing;
    // sqlite3_db_readonly further down tells the two apart. A missing file is created.
    int rc =
        sqlite3_open_v2(ruta.string().c_str(), &crudo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A failed open usually still hands back a handle, which carries the error text and has to be
    // closed, so it gets its owner before rc is looked at.
    Conexion db(crudo);
    if (rc != SQLITE_OK) {
        r.motivo = mensaje(db.get());
        return r;
    }
    sqlite3_busy_timeout(db.get(), espera_ocupada_ms);
    // Opening does not read the file's header; this first query does, and so brings out a file
    // that is corrupt or not a database.
    rc = sqlite3_exec(db.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        r.motivo = mensaje(db.get());
        if (esDano(rc)) r.tipo = Apertura::danada;
        return r;
    }
    if (auto dano = revisar(db.get())) {
        r.motivo = *dano;
        r.tipo = Apertura::danada;
        return r;
    }
    // From here on the file is known to be readable, so each early return means soloLectura until
    // the trial write succeeds.
    r.tipo = Apertura::soloLectura;
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        r.motivo = "archivo de solo lectura";
        return r;
    }
    // A write needs the journal beside the file: try one and roll it back.
    if (sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        r.motivo = mensaje(db.get());
        return r;
    }
    // A plain BEGIN takes no lock, so it proves nothing; creating a table needs the write lock and
    // the journal. A lock held elsewhere beyond the busy wait fails here too and counts as
    // soloLectura.
    rc = sqlite3_exec(db.get(), "CREATE TABLE main.sonda_escritura_golmundo(x INTEGER)", nullptr, nullptr,
                      nullptr);
    // Read before the ROLLBACK, which would replace the connection's last error.
    if (rc != SQLITE_OK) r.motivo = mensaje(db.get());
    sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return r;
    r.tipo = Apertura::usable;
    r.db = std::move(db);
    return r;
}

// Each call gives a new, empty database that lives exactly as long as its connection.
Conexion abrirMemoria() {
    sqlite3* crudo = nullptr;
    int rc = sqlite3_open_v2(":memory:", &crudo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Conexion db(crudo);
    if (rc != SQLITE_OK) return nullptr;
    return db;
}

// An in-memory store holding what the file has of our tables; the file is only read.
Conexion copiarEnMemoria(const std::filesystem::path& ruta) {
    Conexion db = abrirMemoria();
    if (!db) return nullptr;
    const std::string nombre = ruta.string();
    sqlite3_stmt* crudo = nullptr;
    // The path is bound as a value, so quotes in a directory name need no escaping.
    if (sqlite3_prepare_v2(db.get(), "ATTACH DATABASE ? AS origen", -1, &crudo, nullptr) != SQLITE_OK) {
        sqlite3_finalize(crudo);
        return nullptr;
    }
    Sentencia adjuntar(crudo);
    sqlite3_bind_text(adjuntar.get(), 1, nombre.data(), static_cast<int>(nombre.size()), SQLITE_TRANSIENT);
    // When the file cannot be attached, null sends crearBD on to an empty in-memory store.
    if (sqlite3_step(adjuntar.get()) != SQLITE_DONE) return nullptr;
    adjuntar.reset();
    for (const Copia& c : kCopias) {
        sqlite3_exec(db.get(), c.crear, nullptr, nullptr, nullptr);
        // OR IGNORE skips single rows that break a constraint, such as a NULL in a NOT NULL
        // column, and still copies the others.
        sqlite3_exec(db.get(), c.copiar, nullptr, nullptr, nullptr);  // a table the file lacks stays empty
    }
    // Lets go of the file, so the rest of the run works on memory alone.
    sqlite3_exec(db.get(), "DETACH DATABASE origen", nullptr, nullptr, nullptr);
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
Conexion apartarYEmpezar(const std::filesystem::path& ruta, const std::string& dano) {
    // abrirArchivo has closed its connection by now, so no open handle follows the file to its new
    // name.
    std::filesystem::path apartada = ruta;
    apartada += ".danada-" + marcaDeTiempo();
    std::error_code ec;
    // Two files set aside within one second would share a name, so the second gets -2, the next
    // -3. If exists itself fails it returns false, which ends the loop and leaves the error to
    // rename.
    for (int i = 2; std::filesystem::exists(apartada, ec); ++i) {
        apartada = ruta;
        apartada += ".danada-" + marcaDeTiempo() + "-" + std::to_string(i);
    }
    std::filesystem::rename(ruta, apartada, ec);
    if (ec) {
        engine::log("fileSqlite: " + ruta.string() + " está dañada (" + dano + ") y no se pudo apartar (" +
                    ec.message() + "), esta sesión usa una base en memoria");
        // The damaged file stays in place, so crearBD also marks the reminder setting as unknown.
        return nullptr;
    }
    // The path is free now, so this creates a new file and puts it through the same checks.
    ResultadoApertura nueva = abrirArchivo(ruta);
    engine::log("fileSqlite: " + ruta.string() + " estaba dañada (" + dano + "), se apartó como " +
                apartada.filename().string() + " y se empieza una base nueva" +
                (nueva.db ? "" : ", en memoria: " + nueva.motivo));
    // A member of a local is not moved implicitly on return, and Conexion cannot be copied.
    return std::move(nueva.db);
}

// Fills the map from the store just opened. After the read-only fallback it stays empty, because
// PARAMETROS is not among the copied tables.
void cargarParametros() {
    Estado& e = estado();
    e.parametros.clear();
    if (!e.db) return;
    sqlite3_stmt* crudo = nullptr;
    // Quietly: on a first start the table is not there yet.
    if (sqlite3_prepare_v2(e.db.get(), "SELECT idPARAM, ESTADO FROM PARAMETROS", -1, &crudo, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(crudo);
        return;
    }
    Sentencia st(crudo);
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        e.parametros.emplace(sqlite3_column_int(st.get(), 0), sqlite3_column_int(st.get(), 1));
}

}  // namespace

void setDirectorioDocumentos(std::filesystem::path directorio) {
    estado().directorio = std::move(directorio);
}

const std::filesystem::path& directorioDocumentos() { return estado().directorio; }

// Can be called again: each call drops the old connection and flags before looking at the file.
// Whichever branch runs, a null db afterwards means it found no usable store, and the block after
// the switch opens an empty one in memory.
void crearBD() {
    Estado& e = estado();
    e.db.reset();
    e.memoria = false;
    e.notificaciones_desconocidas = false;
    const std::filesystem::path ruta = e.directorio / "db.sqlite";
    ResultadoApertura r = abrirArchivo(ruta);
    switch (r.tipo) {
        case Apertura::usable:
            e.db = std::move(r.db);
            break;
        case Apertura::danada:
            e.db = apartarYEmpezar(ruta, r.motivo);
            break;
        case Apertura::soloLectura:
            e.db = copiarEnMemoria(ruta);
            e.memoria = true;
            if (e.db) {
                engine::log("fileSqlite: " + ruta.string() + " solo se puede leer (" + r.motivo +
                            "), los cambios de esta sesión no se guardarán");
            }
            break;
        case Apertura::ilegible:
            break;
    }
    if (!e.db) {
        std::error_code ec;
        // With a file still there, the user's choice may sit in it unread. A default row inserted
        // into the empty store would otherwise pass for that choice.
        e.notificaciones_desconocidas = std::filesystem::is_regular_file(ruta, ec);
        e.db = abrirMemoria();
        e.memoria = true;
        // apartarYEmpezar has already logged the damaged case.
        if (r.tipo != Apertura::danada)
            engine::log("fileSqlite: no se pudo usar " + ruta.string() + " (" + r.motivo +
                        "), esta sesión usa una base en memoria");
    }
    cargarParametros();
}

// The directory is kept, so crearBD can follow without setting it again.
void cerrarBD() {
    estado().db.reset();
    estado().memoria = false;
    estado().parametros.clear();
    estado().notificaciones_desconocidas = false;
}

bool enMemoria() { return estado().memoria; }

// Autocommit is off inside a transaction, so a nested Lote leaves propio_ false and the outermost
// one does the commit.
Lote::Lote() {
    sqlite3* db = estado().db.get();
    if (!db || !sqlite3_get_autocommit(db)) return;
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK)
        propio_ = true;
    else
        registrarFallo("BEGIN", mensaje(db));
}

Lote::~Lote() {
    sqlite3* db = estado().db.get();
    if (!propio_ || !db) return;
    // A failed COMMIT can leave the transaction open. Without the ROLLBACK later writes would pile
    // up in it, and the next Lote would take itself for a nested one.
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        registrarFallo("COMMIT", mensaje(db));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void crearTablaParametros() { ejecutar(sql_parametros); }

void insertDatosParametros(int id, std::string_view descripcion, int estado) {
    ejecutar("INSERT OR IGNORE INTO PARAMETROS (idPARAM, DESCRIPCION, ESTADO) VALUES (?, ?, ?)",
             {id, descripcion, estado});
    // emplace keeps an existing value, just as INSERT OR IGNORE does: inserting id 3 with 0 and
    // then with 1 leaves 0. The parameter estado hides the function, hence the qualified name.
    if (fileSqlite::estado().db) fileSqlite::estado().parametros.emplace(id, estado);
}

// An id that was not inserted before changes neither the table nor the map.
void updateTablaParametros(int estado, int id) {
    ejecutar("UPDATE PARAMETROS SET ESTADO = ? WHERE idPARAM = ?", {estado, id});
    auto& parametros = fileSqlite::estado().parametros;
    if (auto it = parametros.find(id); it != parametros.end()) it->second = estado;
}

void deleteTablaParametros() {
    ejecutar("DELETE FROM PARAMETROS");
    fileSqlite::estado().parametros.clear();
}

// Answers from the map, so a write that failed on disk is still seen. nullopt means an unknown id
// or no open store, and only the latter is logged.
std::optional<int> consultarTablaParametros(int id) {
    const Estado& e = estado();
    if (!e.db) {
        registrarFallo("SELECT ESTADO FROM PARAMETROS", "base no abierta");
        return std::nullopt;
    }
    const auto it = e.parametros.find(id);
    if (it == e.parametros.end()) return std::nullopt;
    return it->second;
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

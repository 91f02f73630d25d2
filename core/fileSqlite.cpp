#include "core/fileSqlite.h"

#include <sqlite3.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/Log.h"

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

struct Estado {
    std::filesystem::path directorio;
    Conexion db;
    bool memoria = false;
};

Estado& estado() {
    static Estado e;
    return e;
}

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
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &crudo, nullptr) != SQLITE_OK) {
        registrarFallo(sql, mensaje(db));
        sqlite3_finalize(crudo);
        return nullptr;
    }
    Sentencia st(crudo);
    int indice = 1;
    for (const Valor& v : valores) {
        int rc;
        if (const int* entero = std::get_if<int>(&v)) {
            rc = sqlite3_bind_int(st.get(), indice, *entero);
        } else {
            std::string_view texto = std::get<std::string_view>(v);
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
            leer(st.get());
        } else if (rc == SQLITE_DONE) {
            return true;
        } else {
            registrarFallo(sql, mensaje(estado().db.get()));
            return false;
        }
    }
}

std::optional<int> consultarEntero(std::string_view sql, std::initializer_list<Valor> valores) {
    std::optional<int> resultado;
    consultar(sql, valores, [&](sqlite3_stmt* st) {
        if (!resultado) resultado = sqlite3_column_int(st, 0);
    });
    return resultado;
}

std::string columnaTexto(sqlite3_stmt* st, int columna) {
    const unsigned char* texto = sqlite3_column_text(st, columna);
    if (!texto) return {};
    return std::string(reinterpret_cast<const char*>(texto),
                       static_cast<std::size_t>(sqlite3_column_bytes(st, columna)));
}

std::vector<Favorito> consultarFavoritos(std::string_view sql, std::initializer_list<Valor> valores) {
    std::vector<Favorito> lista;
    consultar(sql, valores, [&](sqlite3_stmt* st) {
        lista.push_back(Favorito{columnaTexto(st, 0), columnaTexto(st, 1), columnaTexto(st, 2),
                                 columnaTexto(st, 3), sqlite3_column_int(st, 4),
                                 sqlite3_column_int(st, 5)});
    });
    return lista;
}

// Opens the file and proves it is a database we can read and write,
// without changing a byte of it. On failure motivo says why.
Conexion abrirArchivo(const std::filesystem::path& ruta, std::string& motivo) {
    sqlite3* crudo = nullptr;
    int rc = sqlite3_open_v2(ruta.string().c_str(), &crudo,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Conexion db(crudo);
    if (rc != SQLITE_OK) {
        motivo = mensaje(db.get());
        return nullptr;
    }
    if (sqlite3_exec(db.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        motivo = mensaje(db.get());
        return nullptr;
    }
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        motivo = "archivo de solo lectura";
        return nullptr;
    }
    // A write needs the journal beside the file: try one and roll it back.
    if (sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        motivo = mensaje(db.get());
        return nullptr;
    }
    rc = sqlite3_exec(db.get(), "CREATE TABLE main.sonda_escritura_golmundo(x INTEGER)", nullptr,
                      nullptr, nullptr);
    if (rc != SQLITE_OK) motivo = mensaje(db.get());
    sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return nullptr;
    return db;
}

Conexion abrirMemoria() {
    sqlite3* crudo = nullptr;
    int rc = sqlite3_open_v2(":memory:", &crudo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Conexion db(crudo);
    if (rc != SQLITE_OK) return nullptr;
    return db;
}

}  // namespace

void setDirectorioDocumentos(std::filesystem::path directorio) {
    estado().directorio = std::move(directorio);
}

const std::filesystem::path& directorioDocumentos() { return estado().directorio; }

void crearBD() {
    Estado& e = estado();
    e.db.reset();
    e.memoria = false;
    const std::filesystem::path ruta = e.directorio / "db.sqlite";
    std::string motivo;
    e.db = abrirArchivo(ruta, motivo);
    if (e.db) return;
    e.db = abrirMemoria();
    e.memoria = true;
    engine::log("fileSqlite: no se pudo usar " + ruta.string() + " (" + motivo +
                "), esta sesión usa una base en memoria");
}

void cerrarBD() {
    estado().db.reset();
    estado().memoria = false;
}

bool enMemoria() { return estado().memoria; }

void crearTablaParametros() {
    ejecutar(
        "CREATE TABLE IF NOT EXISTS PARAMETROS "
        "(idPARAM INTEGER PRIMARY KEY, DESCRIPCION TEXT, ESTADO INTEGER NOT NULL)");
}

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

void crearTablaNotificaciones() {
    ejecutar(
        "CREATE TABLE IF NOT EXISTS NOTIFICACIONES "
        "(idNOT INTEGER PRIMARY KEY, ESTADO INTEGER NOT NULL)");
}

void insertDatosNotificaciones(int id, int estado) {
    ejecutar("INSERT OR IGNORE INTO NOTIFICACIONES (idNOT, ESTADO) VALUES (?, ?)", {id, estado});
}

void updateTablaNotificaciones(int estado, int id) {
    ejecutar("UPDATE NOTIFICACIONES SET ESTADO = ? WHERE idNOT = ?", {estado, id});
}

std::optional<int> consultarTablaNotificaciones() {
    return consultarEntero("SELECT ESTADO FROM NOTIFICACIONES WHERE idNOT = ?", {1});
}

void crearTablaIdioma() {
    ejecutar(
        "CREATE TABLE IF NOT EXISTS IDIOMA "
        "(idIDIOMA INTEGER PRIMARY KEY, IDIOMA TEXT NOT NULL)");
}

void insertDatosIdioma(int id, std::string_view idioma) {
    ejecutar("INSERT OR IGNORE INTO IDIOMA (idIDIOMA, IDIOMA) VALUES (?, ?)", {id, idioma});
}

void updateTablaIdioma(std::string_view idioma, int id) {
    ejecutar("UPDATE IDIOMA SET IDIOMA = ? WHERE idIDIOMA = ?", {idioma, id});
}

std::optional<std::string> consultarTablaIdioma() {
    std::optional<std::string> resultado;
    consultar("SELECT IDIOMA FROM IDIOMA WHERE idIDIOMA = ?", {1}, [&](sqlite3_stmt* st) {
        if (!resultado) resultado = columnaTexto(st, 0);
    });
    return resultado;
}

void crearTablaFavoritos() {
    ejecutar(
        "CREATE TABLE IF NOT EXISTS FAVORITOS "
        "(NOMBRE TEXT PRIMARY KEY, PAIS TEXT NOT NULL, MODULO TEXT NOT NULL, IMAGEN TEXT NOT NULL, "
        "VERSION INTEGER NOT NULL, ESTADO INTEGER NOT NULL)");
}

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

std::vector<Favorito> consultarTablaFavoritos() {
    return consultarFavoritos(
        "SELECT NOMBRE, PAIS, MODULO, IMAGEN, VERSION, ESTADO FROM FAVORITOS ORDER BY PAIS, NOMBRE",
        {});
}

std::vector<Favorito> consultarFavoritosActivos() {
    return consultarFavoritos(
        "SELECT NOMBRE, PAIS, MODULO, IMAGEN, VERSION, ESTADO FROM FAVORITOS WHERE ESTADO = ?", {1});
}

void deleteDatosFavoritos(std::string_view nombre) {
    ejecutar("DELETE FROM FAVORITOS WHERE NOMBRE = ?", {nombre});
}

void crearTablaInstruccionesFavoritos() {
    ejecutar(
        "CREATE TABLE IF NOT EXISTS INSTRUCCIONESFAVORITOS "
        "(ID INTEGER PRIMARY KEY, INGRESO INTEGER NOT NULL)");
}

void insertDatosInstruccionesFavoritos(int id, int ingreso) {
    ejecutar("INSERT OR IGNORE INTO INSTRUCCIONESFAVORITOS (ID, INGRESO) VALUES (?, ?)", {id, ingreso});
}

void updateTablaInstruccionesFavoritos(int id, int ingreso) {
    ejecutar("UPDATE INSTRUCCIONESFAVORITOS SET INGRESO = ? WHERE ID = ?", {ingreso, id});
}

int consultarInstruccionesFavoritos() {
    return consultarEntero("SELECT INGRESO FROM INSTRUCCIONESFAVORITOS WHERE ID = ?", {1}).value_or(0);
}

}  // namespace fileSqlite

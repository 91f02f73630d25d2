#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The settings store: one operation per table and action, nothing else
// touches the database. Failures are logged and never reach the caller.
namespace fileSqlite {

struct Favorito {
    std::string nombre;
    std::string pais;
    std::string modulo;
    std::string imagen;
    int version = 0;
    int estado = 0;
};

// Where crearBD looks for db.sqlite. Set before crearBD.
void setDirectorioDocumentos(std::filesystem::path directorio);
const std::filesystem::path& directorioDocumentos();

// Opens db.sqlite in the documents directory. The run reads a copy of it taken here and writes
// to both: a write the file cannot take yet (another connection holds it) is held, in order, and
// tried again off the frame on the event thread's timers until it goes through; the run reads
// it meanwhile. A file that is not a database, or is damaged, is set aside under a dated name
// and a fresh one started. Only when the file cannot be written at all does the run go on in
// memory, and then the file on disk is left as it is.
void crearBD();
// Closes the connection (a test's fresh start); held writes are dropped.
void cerrarBD();
// The app's end: held writes get one last try, waiting out a short lock, then the store closes.
void terminar();
// The writes made while it lives go to disk as one transaction: one commit, one round of syncs.
// Inside another, or with no store open, it adds nothing of its own. A commit that fails keeps
// the writes for the next try; the run reads them in the meantime.
class Lote {
  public:
    Lote();
    ~Lote();
    Lote(const Lote&) = delete;
    Lote& operator=(const Lote&) = delete;

  private:
    bool propio_ = false;
};
// True while the run works on the in-memory fallback.
bool enMemoria();

void crearTablaParametros();
void insertDatosParametros(int id, std::string_view descripcion, int estado);
void updateTablaParametros(int estado, int id);
void deleteTablaParametros();
std::optional<int> consultarTablaParametros(int id);

void crearTablaNotificaciones();
void insertDatosNotificaciones(int id, int estado);
void updateTablaNotificaciones(int estado, int id);
std::optional<int> consultarTablaNotificaciones();

void crearTablaIdioma();
void insertDatosIdioma(int id, std::string_view idioma);
void updateTablaIdioma(std::string_view idioma, int id);
std::optional<std::string> consultarTablaIdioma();

void crearTablaFavoritos();
void insertDatosFavoritos(std::string_view nombre, std::string_view pais, std::string_view modulo,
                          std::string_view imagen, int version, int estado);
void updateTablaFavoritos(int estado, std::string_view nombre);
void updateVersionFavoritos(int version, std::string_view nombre);
std::vector<Favorito> consultarTablaFavoritos();
std::vector<Favorito> consultarFavoritosActivos();
void deleteDatosFavoritos(std::string_view nombre);

void crearTablaInstruccionesFavoritos();
void insertDatosInstruccionesFavoritos(int id, int ingreso);
// Key first, value second, unlike the other updates.
void updateTablaInstruccionesFavoritos(int id, int ingreso);
int consultarInstruccionesFavoritos();

}  // namespace fileSqlite

#pragma once
// Rules of the settings screens, apart from their drawing: the language options, the reminder
// switch, the favourites list and the competitions the store starts with.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fileSqlite.h"

namespace ReglasAjustes {

struct OpcionIdioma {
    std::string_view etiqueta;  // shown as it stands in every language
    std::string_view codigo;
};

// Spanish, English, Portuguese, in the order of the rows.
const std::vector<OpcionIdioma>& opcionesIdioma();
// The row (from 0) whose code is the stored language; none for any other value.
std::optional<std::size_t> opcionSeleccionada(const std::optional<std::string>& idioma);

// Reminders are on only for a stored 1.
bool recordatoriosEncendidos(const std::optional<int>& estado);

struct EntradaFavorito {
    std::string nombre;   // the stored name, key of the check box
    std::string titulo;   // its translation
    std::string pais;
    bool seguido = false;
};

// Rows this build may show (version up to versionApp), names translated into idioma, sorted by
// country and then by translated name, both in byte order.
std::vector<EntradaFavorito> listaFavoritos(const std::vector<fileSqlite::Favorito>& filas,
                                            const std::string& idioma, int versionApp);
// The competition icon, by country.
std::string iconoFavorito(std::string_view pais);
inline constexpr const char* icono_generico = "images/leagues/generico.png";

// The competitions the store starts with: the tournament and the other competitions this build
// has table screens for.
const std::vector<fileSqlite::Favorito>& favoritosIniciales();
// Inserts them without replacing a row, so that the user's choices survive a new start.
void sembrarFavoritos();

}  // namespace ReglasAjustes

/*
 * Decides what the settings screens show, without drawing anything: the language options and which
 * is chosen, whether reminders are on, and which favourites appear in what order. The screens pass
 * in what they read from the store and get plain values back. Only sembrarFavoritos writes to the
 * store, with the rows of favoritosIniciales.
 */
#include "screens/settings/ReglasAjustes.h"

#include <algorithm>

#include "core/Variables.h"
#include "core/traductor.h"

namespace ReglasAjustes {

// The position in this vector is both the row on screen and the index opcionSeleccionada returns,
// so reordering it moves both together.
const std::vector<OpcionIdioma>& opcionesIdioma() {
    static const std::vector<OpcionIdioma> opciones{
        {"Español", "es"},
        {"English", "en"},
        {"Portugues", "pt"},
    };
    return opciones;
}

std::optional<std::size_t> opcionSeleccionada(const std::optional<std::string>& idioma) {
    if (!idioma) return std::nullopt;
    const auto& opciones = opcionesIdioma();
    for (std::size_t i = 0; i < opciones.size(); ++i)
        if (opciones[i].codigo == *idioma) return i;
    return std::nullopt;
}

// An empty optional never equals 1, so a missing value counts as off, as does a stored 0 or 2.
bool recordatoriosEncendidos(const std::optional<int>& estado) { return estado == 1; }

std::vector<EntradaFavorito> listaFavoritos(const std::vector<fileSqlite::Favorito>& filas,
                                            const std::string& idioma, int versionApp) {
    std::vector<EntradaFavorito> lista;
    for (const fileSqlite::Favorito& f : filas) {
        // Rows newer than the running build are left out: with versionApp 11, a row of version 12
        // is skipped and one of version 11 stays.
        if (f.version > versionApp) continue;
        // The stored name is kept beside its translation, because the check box writes back by
        // that name whatever the language.
        lista.push_back({f.nombre, traductor::traducir(idioma, f.nombre), f.pais, f.estado == 1});
    }
    // std::string compares as unsigned bytes, which is the order wanted.
    std::stable_sort(lista.begin(), lista.end(), [](const EntradaFavorito& a, const EntradaFavorito& b) {
        if (a.pais != b.pais) return a.pais < b.pais;
        return a.titulo < b.titulo;
    });
    return lista;
}

// Only builds the path, without checking that the picture exists; "colombia" gives
// images/leagues/colombia.png.
std::string iconoFavorito(std::string_view pais) { return "images/leagues/" + std::string(pais) + ".png"; }

const std::vector<fileSqlite::Favorito>& favoritosIniciales() {
    // The country is also the icon's name under images/leagues/. The tournament starts followed.
    static const std::vector<fileSqlite::Favorito> filas{
        {"Copa América", "conmebol", "TablaCopaAmerica", "img_copaamerica", Variables::version_app, 1},
        {"Copa Libertadores", "conmebol", "TablaLibertadores", "img_libertadores", Variables::version_app, 0},
        {"Copa Sudamericana", "conmebol", "TablaSudamericana", "img_sudamericana", Variables::version_app, 0},
        {"Champions League", "europa", "TablaChampions", "img_champions", Variables::version_app, 0},
        {"Liga Colombiana", "colombia", "TablaColombia", "img_colombia", Variables::version_app, 0},
        {"Copa Colombia", "colombia", "TablaCopaColombia", "img_copacolombia", Variables::version_app, 0},
    };
    return filas;
}

void sembrarFavoritos() {
    for (const fileSqlite::Favorito& f : favoritosIniciales())
        fileSqlite::insertDatosFavoritos(f.nombre, f.pais, f.modulo, f.imagen, f.version, f.estado);
}

}  // namespace ReglasAjustes

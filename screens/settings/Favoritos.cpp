#include "screens/settings/Favoritos.h"

#include <string>
#include <vector>

#include "core/tema.h"
#include "core/Variables.h"
#include "core/fileSqlite.h"
#include "core/limites.h"
#include "core/traductor.h"
#include "screens/settings/MarcoAjustes.h"
#include "screens/settings/Recarga.h"
#include "screens/settings/ReglasAjustes.h"
#include "shell/publicidad.h"

namespace Favoritos {
namespace {

constexpr engine::Millis entrada_ms = 800;
constexpr double margen = 20;
constexpr double escala_icono = 0.37;
constexpr double separacion_nombre = 16;
constexpr double tamano_nombre = 22;
constexpr double margen_casilla = 55;  // the check box's centre, in from the right edge
constexpr double lado_casilla = 73;
constexpr double cuadro_hoja = 150;
constexpr double alto_fila = 100;  // fondo_favoritos.png
constexpr double alto_final = 100;  // lets the last row scroll clear of the bottom edge

struct Estado {
    engine::Handle<engine::Group> grupo;
    engine::Handle<engine::Button> volver;
    engine::Handle<engine::ScrollView> lista;
};

Estado& estado() {
    static Estado e;
    return e;
}

engine::Handle<engine::Image> icono(engine::Group& fila, const std::string& pais) {
    if (auto propio = engine::newImage(fila, ReglasAjustes::iconoFavorito(pais))) return propio;
    return engine::newImage(fila, ReglasAjustes::icono_generico);
}

void crearFila(engine::Group& contenido, const ReglasAjustes::EntradaFavorito& entrada, double arriba,
               double ancho, double izquierdaContenido) {
    auto fila = engine::newGroup(contenido);
    fila->name = "favorito " + entrada.nombre;
    fila->y = arriba;
    const double centroY = alto_fila / 2;
    if (auto fondo = engine::newImage(*fila, "images/fondo_favoritos.png")) {
        // Centred on the content area, like every full-width strip.
        fondo->x = engine::contentWidth / 2 - izquierdaContenido;
        fondo->y = centroY;
    }
    double x = margen;
    if (auto img = icono(*fila, entrada.pais)) {
        img->xScale = img->yScale = escala_icono;
        img->x = x + img->width * escala_icono / 2;
        img->y = centroY;
        x += img->width * escala_icono;
    }
    engine::TextOptions t;
    t.text = entrada.titulo;
    t.font = tema::fuente;
    t.fontSize = tamano_nombre;
    t.color = tema::blanco;
    auto nombre = engine::newText(*fila, t);
    nombre->anchorX = 0;
    nombre->x = x + separacion_nombre;
    nombre->y = centroY;

    engine::SwitchOptions o;
    o.style = engine::SwitchStyle::checkbox;
    o.sheet = {"images/sheet_check.png", engine::Source::resources, cuadro_hoja, cuadro_hoja, 2};
    o.id = entrada.nombre;
    o.width = o.height = lado_casilla;
    o.x = ancho - margen_casilla;
    o.y = centroY;
    o.initialOn = entrada.seguido;
    // Keyed by the stored name, never by the translation on screen.
    o.onPress = [](engine::Switch& casilla) { fileSqlite::updateTablaFavoritos(casilla.isOn() ? 1 : 0, casilla.id); };
    engine::newSwitch(*fila, o);
}

}  // namespace

void crearFavoritos() {
    Estado& e = estado();
    if (e.grupo) return;
    publicidad::cancelarAds();
    const std::string idioma = traductor::consultarIdioma();
    const std::vector<ReglasAjustes::EntradaFavorito> entradas =
        ReglasAjustes::listaFavoritos(fileSqlite::consultarTablaFavoritos(), idioma, Variables::version_app);

    MarcoAjustes::Marco m = MarcoAjustes::crearMarco(nombre_pantalla, traductor::traducir(idioma, "Favoritos"),
                                                     [] { cerrarPlantilla(); });
    e.grupo = m.grupo;
    e.volver = m.volver;

    const limites::Punto tl = limites::topLeft();
    const limites::Punto br = limites::bottomRight();
    const double ancho = br.x - tl.x;
    engine::ScrollViewOptions o;
    o.left = tl.x;
    o.top = m.arriba;
    o.width = ancho;
    o.height = br.y - m.arriba;
    o.horizontalScrollDisabled = true;
    o.bounce = false;
    e.lista = engine::newScrollView(*e.grupo, o);
    e.lista->name = "favoritos.lista";
    engine::Group& contenido = e.lista->content();

    double arriba = 0;
    for (const auto& entrada : entradas) {
        crearFila(contenido, entrada, arriba, ancho, tl.x);
        arriba += alto_fila;
    }
    auto final = engine::newRect(contenido, ancho / 2, arriba + alto_final / 2, engine::contentWidth, alto_final);
    final->isVisible = false;
    e.lista->setScrollHeight(arriba + alto_final);

    MarcoAjustes::deslizarDentro(e.grupo, entrada_ms);
}

void cerrarPlantilla() {
    Estado& e = estado();
    if (!e.grupo) return;
    Estado cerrando = e;
    e = {};
    Recarga::recargarAjustes(cerrando.grupo, cerrando.volver);
}

bool abierta() { return static_cast<bool>(estado().grupo); }

void reiniciar() { estado() = {}; }

}  // namespace Favoritos

#include "screens/standings/ListaPlantilla.h"

#include <array>
#include <string>

#include "core/limites.h"
#include "core/tema.h"
#include "core/traductor.h"
#include "screens/standings/Piezas.h"

namespace ListaPlantilla {
namespace {

using ReglasPlantilla::Variante;

constexpr const char* fondo_encabezado = "images/fondo_header.png";
constexpr const char* fondo_fila = "images/fondo_partido.png";
constexpr double sangria_encabezado = 35;
constexpr double separacion_nombre = 15;
constexpr double margen_derecho = 10;
constexpr engine::Color blanco = tema::blanco;
constexpr engine::Color gris_detalle{0.67f, 0.73f, 0.78f, 1};

double centroX() { return (limites::topLeft().x + limites::bottomRight().x) / 2; }

void aviso(engine::Group& contenido, const ReglasPlantilla::Estilo& e, std::string_view idioma, double y) {
    Piezas::Texto t;
    t.contenido = traductor::traducir(idioma, ReglasPlantilla::aviso_no_disponible);
    t.x = centroX();
    t.tamano = e.aviso_tamano;
    t.ancho = std::min(e.aviso_ancho, Piezas::anchoVisible() - 40);
    t.alineacion = engine::Align::center;
    t.anclaX = 0.5;
    auto texto = Piezas::texto(contenido, t);
    texto->anchorY = 0;
    texto->y = y;
    texto->name = "plantilla.aviso";
}

double encabezado(engine::Group& contenido, const ReglasPlantilla::Estilo& e, const std::string& titulo,
                  double tope, double alto) {
    auto fondo = engine::newImageRect(contenido, fondo_encabezado, engine::contentWidth, alto);
    fondo->anchorY = 0;
    fondo->x = engine::contentWidth / 2;
    fondo->y = tope;
    Piezas::Texto t;
    t.contenido = titulo;
    t.x = limites::topLeft().x + sangria_encabezado;
    t.y = tope + alto / 2;
    t.tamano = e.encabezado_tamano;
    t.fuente = tema::fuente_negrita;
    t.color = blanco;
    Piezas::texto(contenido, t)->name = "plantilla.seccion";
    return alto;
}

void fila(engine::Group& contenido, const ReglasPlantilla::Estilo& e, bool al_borde, const std::string& camisa,
          const ReglasPlantilla::Jugador& j, double tope, double alto) {
    engine::Handle<engine::Group> g = engine::newGroup(contenido);
    g->name = "plantilla.fila";
    auto fondo = engine::newImageRect(*g, fondo_fila, engine::contentWidth, alto);
    fondo->anchorY = 0;
    fondo->x = engine::contentWidth / 2;
    fondo->y = tope;
    const double cy = tope + alto / 2;

    auto imagen = Piezas::imagenOEscudo(*g, camisa);
    imagen->xScale = imagen->yScale = e.escala_camisa;
    imagen->y = cy;
    const double ancho_camisa = imagen ? imagen->width * e.escala_camisa : 0;
    if (al_borde) {
        imagen->anchorX = 0;
        imagen->x = limites::topLeft().x;
    } else {
        imagen->x = centroX() - Piezas::anchoVisible() / 3 + 20;
    }
    const double derecha_camisa = al_borde ? limites::topLeft().x + ancho_camisa : imagen->x + ancho_camisa / 2;
    const double x = derecha_camisa + separacion_nombre;
    const double disponible = limites::bottomRight().x - margen_derecho - x;

    Piezas::Texto n;
    n.contenido = j.nombre;
    n.x = x;
    n.y = cy - e.nombre_sobre_centro;
    n.tamano = e.nombre_tamano;
    n.color = blanco;
    auto nombre = Piezas::texto(*g, n);
    nombre->anchorY = 1;
    Piezas::ajustarAncho(*nombre, disponible);

    Piezas::Texto d;
    d.contenido = j.detalle;
    d.x = x;
    d.y = cy - e.nombre_sobre_centro + 4;
    d.tamano = e.detalle_tamano;
    d.color = gris_detalle;
    auto detalle = Piezas::texto(*g, d);
    detalle->anchorY = 0;
    Piezas::ajustarAncho(*detalle, disponible);
}

}  // namespace

double crearLista(engine::Group& contenido, const cargarData::PlantillaEquipo* plantilla, Variante variante,
                  std::string_view idioma, double arriba, double aviso_y) {
    const ReglasPlantilla::Estilo& e = ReglasPlantilla::estilo(variante);
    if (!plantilla || !ReglasPlantilla::disponible(*plantilla)) {
        aviso(contenido, e, idioma, aviso_y);
        return aviso_y + 100;
    }
    const auto secciones = ReglasPlantilla::secciones(textos::para(e.modulo), *plantilla);
    std::vector<std::size_t> cuantos;
    for (const auto& s : secciones) cuantos.push_back(s.jugadores.size());
    const double alto_encabezado = Piezas::tamanoNatural(fondo_encabezado, {768, 50}).height;
    const double alto_fila = Piezas::tamanoNatural(fondo_fila, {768, 96}).height;
    const ReglasPlantilla::Disposicion d =
        ReglasPlantilla::disponer(cuantos, arriba, alto_encabezado, alto_fila, e.paso_fila);
    const std::string camisa =
        ReglasPlantilla::rutaCamisa(variante, plantilla->equipo, [](const std::string& r) {
            return Piezas::existeImagen(r);
        });
    for (std::size_t k = 0; k < secciones.size(); ++k) {
        encabezado(contenido, e, traductor::traducir(idioma, secciones[k].clave), d.encabezados[k], alto_encabezado);
        for (std::size_t j = 0; j < secciones[k].jugadores.size(); ++j)
            fila(contenido, e, e.camisa_al_borde, camisa, secciones[k].jugadores[j], d.filas[k][j], alto_fila);
    }
    return d.fin + ReglasPlantilla::banda_final;
}

}  // namespace ListaPlantilla

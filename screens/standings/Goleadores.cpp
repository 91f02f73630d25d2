#include "screens/standings/Goleadores.h"

#include <algorithm>
#include <string>

#include "core/limites.h"
#include "core/tema.h"
#include "core/textos.h"
#include "core/traductor.h"
#include "data/cargarData.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "screens/matches/Escudo.h"
#include "screens/standings/ReglasTabla.h"
#include "shell/publicidad.h"
#include "shell/tabs.h"

namespace Goleadores {
namespace {

constexpr double alto_fila = 60;
constexpr double banda_final = 100;
constexpr double lado_escudo = 40;
constexpr double lado_sin_escudo = 45;
constexpr double bajo_tabs = 51;   // the list starts this far below the tab bar
constexpr double recorte = 260;    // the list is this much lower than the visible screen

constexpr engine::Color blanco = tema::blanco;
constexpr engine::Color gris = tema::gris;

const char* const fuente = tema::fuente;
const char* const negrita = tema::fuente_negrita;

struct Estado {
    engine::Handle<engine::ScrollView> lista;
    std::string idioma = "es";
};

Estado& st() {
    static Estado e;
    return e;
}

const textos::Copia& copia() { return textos::para(textos::Modulo::Goleadores); }
std::string t(std::string_view texto) { return traductor::traducir(st().idioma, texto); }

engine::Handle<engine::Text> texto(engine::Group& padre, const std::string& contenido, double x, double y,
                                   double tamano, engine::Color color, const char* familia = fuente,
                                   double ancho = 0, engine::Align alineacion = engine::Align::center) {
    engine::TextOptions o;
    o.text = contenido;
    o.x = x;
    o.y = y;
    o.width = ancho;
    o.font = familia;
    o.fontSize = tamano;
    o.align = alineacion;
    o.color = color;
    return engine::newText(padre, o);
}

engine::Handle<engine::Image> escudo(engine::Group& padre, const std::string& equipo) {
    const std::string ruta =
        "images/" + std::string(Escudo::getEscudo()) + copia().replaceCharsImage(equipo) + ".png";
    engine::Handle<engine::Image> imagen = engine::newImageRect(padre, ruta, lado_escudo, lado_escudo);
    if (!imagen) imagen = engine::newImageRect(padre, "images/shields/noShield.png", lado_sin_escudo, lado_sin_escudo);
    return imagen;
}

void crear(engine::Group& escena) {
    Estado& s = st();
    s.idioma = traductor::consultarIdioma();
    const double izq = limites::topLeft().x;
    const double der = limites::bottomRight().x;
    const double arriba = tabs::getHeight();

    engine::Handle<engine::Image> tira = engine::newImage(escena, "images/fondo_header.png");
    const double alto_tira = tira ? tira->height : 50;
    tira->anchorY = 0;
    tira->x = engine::contentWidth / 2;
    tira->y = arriba;
    texto(escena, t("JUGADOR"), izq + 20, arriba + alto_tira / 2, 21, gris)->anchorX = 0;
    auto titulo_goles = texto(escena, t("GOLES"), der - 20, arriba + alto_tira / 2, 21, gris);
    titulo_goles->anchorX = 1;
    const double centro_goles = der - 20 - titulo_goles->size().width / 2;

    engine::ScrollViewOptions o;
    o.left = 0;
    o.top = arriba + bajo_tabs;
    o.width = engine::contentWidth;
    // The list keeps clear of the banner at the bottom.
    o.height = std::max(alto_fila, limites::bottomRight().y - limites::topLeft().y - recorte);
    o.horizontalScrollDisabled = true;
    o.bounce = false;
    s.lista = engine::newScrollView(escena, o);
    s.lista->name = "goleadores.lista";
    engine::Group& contenido = s.lista->content();

    const auto& goleadores = cargarData::retornarGoleadores();
    if (goleadores.empty() || goleadores.front().jugador.empty()) {
        auto vacio = texto(contenido, t("There is not scorers in the cup."), engine::contentWidth / 2, 40, 26, blanco,
                           fuente, std::min(500.0, der - izq - 40));
        vacio->anchorY = 0;
        return;
    }
    const double inicio_texto = izq + 20 + lado_sin_escudo + 12;
    const double ancho_jugador = std::min(350.0, centro_goles - 24 - inicio_texto);
    double y = 0;
    for (std::size_t i = 0; i < goleadores.size(); ++i) {
        const cargarData::Goleador& g = goleadores[i];
        const double cy = y + alto_fila / 2;
        engine::Handle<engine::Group> fila = engine::newGroup(contenido);
        fila->name = "goleador " + std::to_string(i + 1);
        auto fondo = engine::newImageRect(*fila, "images/fondo_partido_xs.png", engine::contentWidth, alto_fila);
        fondo->x = engine::contentWidth / 2;
        fondo->y = cy;
        auto crest = escudo(*fila, g.equipo);
        crest->x = izq + 20 + lado_sin_escudo / 2;
        crest->y = cy;
        texto(*fila, std::to_string(i + 1) + ". " + g.jugador, inicio_texto, cy - 12, 23, blanco, fuente,
              ancho_jugador, engine::Align::left)
            ->anchorX = 0;
        texto(*fila, ReglasTabla::lineaEquipoGoleador(s.idioma, g.equipo), inicio_texto, cy + 15, 19, gris)->anchorX =
            0;
        texto(*fila, std::to_string(g.cantidad_goles), centro_goles, cy, 24, blanco, negrita);
        y += alto_fila;
    }
    s.lista->setScrollHeight(y + banda_final);
}

}  // namespace

void removeListeners() { st().lista->setIsLocked(true); }
void addListeners() { st().lista->setIsLocked(false); }

void registrar() {
    engine::scenes::registerScene(nombre_escena, [] {
        engine::SceneHandlers h;
        h.create = crear;
        h.show = [](engine::Group&, engine::Phase fase) {
            if (fase != engine::Phase::did) return;
            publicidad::cancelarAds();
            publicidad::crearBanner();
            publicidad::cargarAds();
            tabs::removerListenerTab(nombre_escena);
        };
        h.hide = [](engine::Group&, engine::Phase fase) {
            if (fase == engine::Phase::did) engine::log("Goleadores oculta");
        };
        h.destroy = [](engine::Group&) {
            engine::log("Goleadores destruida");
            tabs::removeListeners();
            st().lista.reset();
        };
        h.removeListeners = removeListeners;
        h.addListeners = addListeners;
        return h;
    });
}

}  // namespace Goleadores

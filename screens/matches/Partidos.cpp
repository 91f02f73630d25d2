#include "screens/matches/Partidos.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fileSqlite.h"
#include "core/limites.h"
#include "core/Tema.h"
#include "core/Textos.h"
#include "core/traductor.h"
#include "data/Cadena.h"
#include "data/Refresco.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "engine/services/Device.h"
#include "screens/kit/Contexto.h"
#include "screens/kit/Escudo.h"
#include "screens/kit/Imagenes.h"
#include "screens/kit/Reloj.h"
#include "screens/kit/Textos.h"
#include "screens/matches/Competencia.h"
#include "screens/matches/Detalles.h"
#include "screens/matches/ReglasPartidos.h"
#include "screens/matches/RelojPartido.h"
#include "shell/navbar.h"
#include "shell/publicidad.h"
#include "shell/tabs.h"

namespace Partidos {
namespace {

constexpr double tope_lista = Tema::tope_lista;
constexpr double margen_escudo = 12;
constexpr double margen_camisa = 10;  // shirt crests stand this much further out
constexpr double escala_logo = 0.3;
constexpr double ancho_mensaje = 136;  // the message plate's band
constexpr double aire_nombre = 2;      // between a team's name and the crest or plate beside it
// The message's band in images/partido_message.png, rows 52 to 88 of its 90.
constexpr double alto_placa = 90, banda_placa_arriba = 52, banda_placa_abajo = 88;
constexpr double deslizamiento_toque = 10;

using Tema::fuente;
using Tema::fuente_negrita;
using Tema::fuente_oblicua;

// A part of the list: a day's heading alone, or a stage of that day with its matches.
struct Seccion {
    std::string titulo;             // the day heading, or the stage's translated name
    std::string stage;              // empty for a day heading
    std::vector<std::size_t> filas;  // indexes into Estado::partidos
};

struct Estado {
    engine::Handle<engine::Group> vista;
    engine::Handle<engine::List> lista;
    std::vector<Seccion> secciones;
    std::vector<cargarData::Partido> partidos;  // the model's, as drawn: rows are made later
    std::map<int, engine::Handle<engine::Button>> filas;  // by place in the match list
    std::map<int, engine::Handle<engine::Text>> minutos;  // live rows only
    std::vector<engine::TimerId> relojes;
    kit::Contexto ctx;
    bool cargado = false;  // the flag read at creation was 1
    // Rows a refresh changed while a finger was on them: drawn again once it lifts.
    std::set<int> pendientes;
    engine::TimerId reintento = 0;
};

// Built on the first call and kept for the whole run, so it outlives each visit to the scene.
// Whatever must not carry over to the next visit has to be cleared by hand in liberar.
Estado& st() {
    static Estado estado;
    return estado;
}



// The returned view points into almacen, so the caller must keep that string alive and unchanged
// while it uses the view. An absent value gives nullopt, which the row rules treat differently
// from an empty text.
std::optional<std::string_view> valorTexto(const cargarData::ValorFeed& valor, std::string& almacen) {
    if (!valor.presente()) return std::nullopt;
    almacen = valor.comoTexto();
    return std::string_view(almacen);
}

// A value that yields a number is compared as a number; otherwise its text must be exactly "1".
bool esUno(const cargarData::ValorFeed& valor) {
    if (auto n = valor.numero()) return *n == 1;
    return valor.comoTexto() == "1";
}

// The button's id is the match's place as text, set in dibujarFila: releasing the third match of
// the list passes "3".
void soltarPartido(engine::Button& fila, const engine::TouchEvent&) { abrirDetalles(fila.id); }

// In from the visible edge: shirts stand further out than crests.
double margenEscudo() {
    return margen_escudo - (Escudo::estilo_escudo == Escudo::Estilo::Shirt ? margen_camisa : 0);
}

constexpr const char* fondo_fila = "images/fondo_partido.png";
constexpr const char* fondo_encabezado = "images/fondo_fecha.png";

// Both heights come from the background images because the list has to know its boxes before a row
// is drawn. dibujarFila then sizes its button to the cell, so the two agree.
double altoFila() { return kit::tamanoNatural(fondo_fila, {0, 96}).height; }
double altoEncabezado() { return kit::tamanoNatural(fondo_encabezado, {0, 50}).height; }

// The row's button across the visible width: its press opens the match.
void botonFila(engine::ListCell& fila, int posicion) {
    const kit::Caja& v = st().ctx.visible;
    engine::ButtonOptions opciones;
    opciones.defaultFile = fondo_fila;
    opciones.overFile = "images/fondo_partido_over.png";
    opciones.id = std::to_string(posicion);
    opciones.onEvent = fila.list.handOver();
    opciones.onRelease = soltarPartido;
    opciones.width = v.ancho();
    opciones.height = fila.height;
    engine::Handle<engine::Button> boton = engine::newButton(fila.group, opciones);
    boton->x = v.centroX();
    boton->y = fila.height / 2;
    st().filas[posicion] = boton;
}

// Both crests at the row's edges, centred on cy; gives the drawn width of one.
double escudosFila(engine::Group& grupo, const cargarData::Partido& partido, double cy) {
    const kit::Contexto& c = st().ctx;
    const double escala = Escudo::getSizeEscudo(c.visible.ancho());
    engine::Handle<engine::Image> escudo_local = kit::escudo(grupo, c.textos(), partido.eq_local);
    engine::Handle<engine::Image> escudo_visitante = kit::escudo(grupo, c.textos(), partido.eq_visitante);
    escudo_local->anchorX = 0;
    escudo_local->x = c.visible.izquierda + margenEscudo();
    escudo_visitante->anchorX = 1;
    escudo_visitante->x = c.visible.derecha - margenEscudo();
    for (auto* e : {&escudo_local, &escudo_visitante}) {
        (*e)->y = cy;
        (*e)->xScale = (*e)->yScale = escala;
    }
    return escudo_local ? escudo_local->width * escala : 0;
}

// Each team's name between its crest and the score panel, clear of both (smaller, then on two
// lines, never a word broken); the star over the one that goes through.
void nombresFila(engine::Group& grupo, const cargarData::Partido& partido, double cy, double ancho_escudo,
                 double medio_panel) {
    const kit::Contexto& c = st().ctx;
    const double centro_x = c.visible.centroX();
    const ReglasPartidos::EstiloNombre estilo = ReglasPartidos::estiloNombreEquipo(c.visible.ancho());
    const double nombre_local_x = (c.visible.izquierda + margenEscudo() + ancho_escudo + centro_x - medio_panel) / 2;
    const double nombre_visit_x = (c.visible.derecha - margenEscudo() - ancho_escudo + centro_x + medio_panel) / 2;
    const double hueco = centro_x - medio_panel - (c.visible.izquierda + margenEscudo() + ancho_escudo) - 2 * aire_nombre;
    const auto nombre = [&](const std::string& equipo, double x) {
        auto t = engine::newText(grupo, {.text = c.t(c.textos().replaceChars(equipo)),
                                         .x = x,
                                         .y = cy,
                                         .width = std::min(estilo.ancho_caja, hueco),
                                         .fontSize = static_cast<double>(estilo.tamano),
                                         .align = engine::Align::center,
                                         .color = Tema::color::texto});
        kit::ajustarEnCaja(*t, Tema::minimo::xs, 2);
        return t;
    };
    auto nombre_local = nombre(partido.eq_local, nombre_local_x);
    auto nombre_visit = nombre(partido.eq_visitante, nombre_visit_x);

    if (partido.siguiente_ronda.presente()) {
        const auto& elegido = esUno(partido.siguiente_ronda) ? nombre_local : nombre_visit;
        engine::Handle<engine::Image> estrella = engine::newImage(grupo, "images/star.png");
        estrella->x = elegido->x;
        estrella->y = elegido->y - elegido->size().height / 2 - 17;
    }
}

// The score panel with its centre text, and under it the message or the live minute.
void centroFila(engine::Group& grupo, const cargarData::Partido& partido, int posicion, double cy,
                const ReglasPartidos::PresentacionFila& p, engine::Handle<engine::Image> panel) {
    Estado& s = st();
    const double centro_x = s.ctx.visible.centroX();
    const ReglasPartidos::TextoCentro& c = p.centro;
    const char* familia = c.negrita ? fuente_negrita : c.oblicua ? fuente_oblicua : fuente;
    auto centro = engine::newText(grupo, {.text = c.texto,
                                          .x = centro_x,
                                          .y = cy,
                                          .width = c.ancho_caja,
                                          .font = familia,
                                          .fontSize = static_cast<double>(c.tamano),
                                          .align = engine::Align::center,
                                          .color = c.color});

    if (p.extra == ReglasPartidos::ExtraFila::Mensaje) {
        centro->y -= 11;
        panel->y -= 5;
        engine::Handle<engine::Image> fondo = engine::newImage(grupo, "images/partido_message.png");
        fondo->x = centro_x;
        fondo->y = panel->y + 5;
        grupo.toFront(*centro);
        // Inside the plate's band: smaller when it is long, and then on two small lines, which is
        // all the room the row has under the score.
        auto linea = engine::newText(grupo, {.text = p.mensaje,
                                              .x = centro_x,
                                              .y = centro->y + centro->size().height / 2 + 15,
                                              .width = ancho_mensaje,
                                              .fontSize = Tema::fila::xs,
                                              .align = engine::Align::center,
                                              .color = Tema::color::acento_suave,
                                              .anchorY = 0});
        if (!engine::shrinkToFit(*linea, Tema::minimo::s, 1)) engine::shrinkToFit(*linea, Tema::minimo::xs, 2);
        // Centred in the plate's band, so that a second line stays inside it.
        const double escala_placa = fondo->height / alto_placa;
        linea->anchorY = 0.5;
        linea->y = fondo->y - fondo->height / 2 + (banda_placa_arriba + banda_placa_abajo) / 2 * escala_placa;
    } else if (p.extra == ReglasPartidos::ExtraFila::MinutoEnVivo) {
        // 28 below the centre rather than 32: lower, the minute's digits sat on the panel's frame.
        auto minuto = engine::newText(grupo, {.text = std::string(ReglasPartidos::minuto_inicial),
                                               .x = centro_x,
                                               .y = cy + 28,
                                               .fontSize = Tema::marcador::xs,
                                               .align = engine::Align::center,
                                               .color = Tema::color::vivo});
        s.minutos[posicion] = minuto;
        restarFechas(partido, posicion);
    }
}

// One match row drawn in the row's group, whose origin is the row's top-left corner.
void dibujarFila(engine::ListCell& fila, const cargarData::Partido& partido, int posicion) {
    const Estado& s = st();
    engine::Group& grupo = fila.group;
    grupo.name = "partido " + std::to_string(posicion);
    botonFila(fila, posicion);
    const double cy = fila.height / 2;

    std::string local_txt, visit_txt, mensaje_txt;
    const auto resul_local = valorTexto(partido.resul_local, local_txt);
    const auto resul_visit = valorTexto(partido.resul_visit, visit_txt);
    const auto mensaje = valorTexto(partido.mensaje, mensaje_txt);
    const ReglasPartidos::PresentacionFila p = ReglasPartidos::presentacionFila(
        s.ctx.idioma, partido.estado, resul_local, resul_visit, partido.hora, mensaje);

    engine::Handle<engine::Image> panel = engine::newImage(
        grupo, p.panel_en_vivo ? "images/fondo_resultado_live.png" : "images/fondo_resultado.png");
    panel->x = s.ctx.visible.centroX();
    panel->y = cy;
    // The names keep clear of the message's plate, wider than the panel, when it shows.
    const double medio_panel = std::max(panel ? panel->width / 2 : 75,
                                        p.extra == ReglasPartidos::ExtraFila::Mensaje
                                            ? kit::tamanoNatural("images/partido_message.png", {160, 90}).width / 2
                                            : 0.0);

    const double ancho_escudo = escudosFila(grupo, partido, cy);
    nombresFila(grupo, partido, cy, ancho_escudo, medio_panel);
    centroFila(grupo, partido, posicion, cy, p, panel);
}

// Every stage gets its mark from the matches of its day, then each day lists its pending stages first.
void clasificarFases(std::vector<cargarData::DiaPartidos>& dias,
                     const std::vector<cargarData::Partido>& partidos) {
    std::vector<ReglasPartidos::PartidoFase> vistos;
    vistos.reserve(partidos.size());
    for (const auto& p : partidos) vistos.push_back({p.fecha, p.fase, p.estado});
    const ReglasPartidos::MarcasFases marcasFases(vistos);
    for (auto& dia : dias) {
        std::vector<std::string_view> marcas;
        for (auto& fase : dia.fase) {
            const std::string_view marca = marcasFases.de(dia.fecha, fase.stage);
            if (!marca.empty()) fase.estado_partidos = std::string(marca);
            marcas.push_back(fase.estado_partidos);
        }
        const std::vector<std::size_t> orden = ReglasPartidos::ordenFases(marcas);
        std::vector<cargarData::FaseDia> nuevas;
        nuevas.reserve(dia.fase.size());
        for (std::size_t i : orden) nuevas.push_back(std::move(dia.fase[i]));
        dia.fase = std::move(nuevas);
    }
}

// A day's heading, or a stage's with its competition logo, in the heading's group.
void dibujarEncabezado(engine::ListCell& celda) {
    const Seccion& seccion = st().secciones[celda.section];
    const double medio = celda.height / 2;
    engine::Handle<engine::Image> fondo = engine::newImage(celda.group, fondo_encabezado);
    fondo->x = st().ctx.visible.centroX();
    fondo->y = medio;
    if (seccion.stage.empty()) {
        engine::newText(celda.group, {.text = seccion.titulo,
                                      .x = engine::contentWidth / 2,
                                      .y = medio,
                                      .fontSize = Tema::titulo::xs,
                                      .align = engine::Align::center,
                                      .color = Tema::color::acento_suave});
        return;
    }
    const double izquierda = st().ctx.visible.izquierda;
    const std::string ruta_logo =
        "images/leagues/" + std::string(Competencia::getCompetencia(seccion.stage)) + ".png";
    engine::Handle<engine::Image> logo = engine::newImage(celda.group, ruta_logo);
    logo->anchorX = 0;
    logo->x = izquierda + margen_escudo;
    logo->y = medio;
    logo->xScale = logo->yScale = escala_logo;
    const double tras_logo = izquierda + margen_escudo + (logo ? logo->width * escala_logo : 0) + 10;
    engine::newText(celda.group, {.text = seccion.titulo,
                                  .x = tras_logo,
                                  .y = medio,
                                  .fontSize = Tema::titulo::xs,
                                  .align = engine::Align::left,
                                  .color = Tema::color::tenue_claro,
                                  .anchorX = 0});
}

// Turns the list's section and row into a match. If section 1 holds filas {4, 7}, its row 0 draws
// partidos[4] as place 5, the number that the button's id and both maps then use.
void dibujarCelda(engine::ListCell& celda) {
    Estado& s = st();
    const std::size_t i = s.secciones[celda.section].filas[celda.row];
    dibujarFila(celda, s.partidos[i], static_cast<int>(i) + 1);
}

// The days in the window, each a heading and its stages with their matches. The place of the
// first match from today on, the one the list opens at.
std::optional<std::pair<std::size_t, std::size_t>> ordenarSecciones(const std::vector<cargarData::DiaPartidos>& dias,
                                                                    const ReglasPartidos::FechasReferencia& ref) {
    Estado& s = st();
    std::optional<std::pair<std::size_t, std::size_t>> objetivo;
    for (const auto& dia : dias) {
        if (!ReglasPartidos::diaEnVentana(dia.fecha, ref)) continue;
        s.secciones.push_back({ReglasPartidos::encabezadoDia(s.ctx.idioma, dia.fecha, dia.fecha_formato, ref), {}, {}});
        for (const auto& fase : dia.fase) {
            Seccion seccion{s.ctx.t(fase.stage), fase.stage, {}};
            for (std::size_t i = 0; i < s.partidos.size(); ++i) {
                const auto& partido = s.partidos[i];
                if (partido.fecha != dia.fecha || partido.fase != fase.stage) continue;
                if (!objetivo && partido.fecha >= ref.hoy) objetivo = {s.secciones.size(), seccion.filas.size()};
                seccion.filas.push_back(i);
            }
            s.secciones.push_back(std::move(seccion));
        }
    }
    return objetivo;
}

void mensajeVacio(engine::Group& contenido, const std::string& contenido_texto) {
    engine::newText(contenido, {.text = contenido_texto,
                                .x = engine::contentWidth / 2,
                                .y = 40,
                                .width = 500,
                                .fontSize = Tema::etiqueta::xxl,
                                .align = engine::Align::center,
                                .color = Tema::color::texto,
                                .anchorY = 0});
}

void liberar() {
    Estado& s = st();
    if (s.reintento) engine::cancelTimer(s.reintento);
    s.reintento = 0;
    s.pendientes.clear();
    for (engine::TimerId id : s.relojes) engine::cancelTimer(id);
    s.relojes.clear();
    s.filas.clear();
    s.minutos.clear();
    s.lista.reset();
    s.secciones.clear();
    s.partidos.clear();
}

}  // namespace

void abrirDetalles(const std::string& posicion) {
    const std::string copia_posicion = posicion;  // the row's id goes with the row
    publicidad::cancelarAds();
    Detalles::crearDetalles(copia_posicion);
}

void restarFechas(const cargarData::Partido& partido, int posicion) {
    Estado& s = st();
    auto it = s.minutos.find(posicion);
    if (it == s.minutos.end()) return;
    const std::string estado = partido.estado;
    // The instant itself: in the repeated hour of a clock change the local text names two instants.
    const std::int64_t inicio = partido.inicio_utc;
    auto texto = [estado](std::int64_t transcurrido) {
        return RelojPartido::textoReloj(st().ctx.idioma, estado, transcurrido);
    };
    // The first text at once: waiting for the first step, the row read "--" for a second.
    it->second->text = texto(engine::utcNowMs() / 1000 - inicio);
    s.relojes.push_back(kit::relojEnVivo(it->second, inicio, texto));
}

namespace {

// The list of the model; mantener keeps a scroll offset instead of opening at today's matches.
void dibujarLista(std::optional<double> mantener) {
    Estado& s = st();
    auto vista = s.vista.lock();
    if (!vista) return;
    if (auto anterior = s.lista.lock()) anterior->removeSelf();
    liberar();

    auto [dias, partidos] = cargarData::retornarPartidos();
    clasificarFases(dias, partidos);
    s.partidos = partidos;
    const ReglasPartidos::FechasReferencia ref = ReglasPartidos::fechasReferencia(
        engine::utcNowMs() / 1000, [](std::int64_t t) { return engine::device::utcOffsetAtUtc(t); });
    const auto objetivo = ordenarSecciones(dias, ref);

    engine::ListOptions o;
    o.top = tope_lista;
    o.width = engine::contentWidth;
    o.height = s.ctx.visible.alto() - tope_lista;
    o.dragDistance = deslizamiento_toque;
    // Rows are built as they come near; the automation dump and taps still find every match,
    // scrolled out of view or not, as the app's tests and tools expect.
    o.inspectEveryRow = true;
    const double alto_encabezado = altoEncabezado(), alto_fila = altoFila();
    for (const Seccion& seccion : s.secciones)
        o.sections.push_back({.headerHeight = alto_encabezado, .rowCount = seccion.filas.size(), .rowHeight = alto_fila});
    o.makeHeader = dibujarEncabezado;
    o.makeRow = dibujarCelda;
    // Room at the end for the banner that lies over the list's bottom, so the last match can be
    // scrolled out from under it.
    o.trailingSpace = publicidad::alto_banner;
    s.lista = engine::newList(*vista, std::move(o));
    engine::List& lista = *s.lista;

    if (s.secciones.empty())
        mensajeVacio(lista.content(), *ReglasPartidos::textoSinPartidos(s.ctx.idioma, !dias.empty(), false));
    if (mantener) {
        lista.scrollTo(*mantener);
    } else if (objetivo) {
        const double centro = lista.rowTop(objetivo->first, objetivo->second) + alto_fila / 2;
        lista.scrollTo(ReglasPartidos::desplazamientoObjetivo(centro, lista.contentHeight(), lista.viewSize().height));
    } else {
        lista.scrollTo(0);
    }
}

void redibujarPendientes();

// The row of the match at that place, drawn again from the model; a row under a finger waits.
void redibujarFila(int posicion) {
    Estado& s = st();
    const auto& modelo = cargarData::retornarPartidos().second;
    const std::size_t i = static_cast<std::size_t>(posicion - 1);
    if (i >= modelo.size() || i >= s.partidos.size()) return;
    s.partidos[i] = modelo[i];
    for (std::size_t seccion = 0; seccion < s.secciones.size(); ++seccion) {
        const auto& filas = s.secciones[seccion].filas;
        for (std::size_t fila = 0; fila < filas.size(); ++fila) {
            if (filas[fila] != i) continue;
            s.minutos.erase(posicion);
            if (!s.lista->rebuildRow(seccion, fila)) {
                s.pendientes.insert(posicion);
            } else if (!s.lista->enabled()) {
                if (auto it = s.filas.find(posicion); it != s.filas.end()) it->second->setEnabled(false);
            }
        }
    }
    // A repeating timer, as the clocks are: a wait for a finger never keeps the app busy.
    if (!s.pendientes.empty() && !s.reintento)
        s.reintento = engine::timerAfter(
            100, [](int) { redibujarPendientes(); }, 0);
}

void redibujarPendientes() {
    Estado& s = st();
    if (s.reintento) engine::cancelTimer(s.reintento);
    s.reintento = 0;
    const std::set<int> pendientes = std::exchange(s.pendientes, {});
    for (int posicion : pendientes) redibujarFila(posicion);
}

// A refresh changed the model: the rows it names are drawn again where they are; a list of
// another shape is drawn anew at the same scroll, as inert as it was.
void aplicarCambios(const Refresco::CambiosModelo& c) {
    Estado& s = st();
    if (!s.lista || !s.cargado) return;
    if (c.partidos.estructura) {
        const double desplazamiento = -s.lista->contentPosition().y;
        const bool habilitada = s.lista->enabled();
        dibujarLista(desplazamiento);
        if (!habilitada) removeListeners();
        return;
    }
    for (int posicion : c.partidos.partidos) redibujarFila(posicion);
}

}  // namespace

void graficarDatos() {
    dibujarLista(std::nullopt);
    navbar::addListeners();
}

// The row buttons follow too, so a press in progress loses its pressed look.
void removeListeners() {
    Estado& s = st();
    s.lista->setEnabled(false);
    for (auto& [posicion, fila] : s.filas) fila->setEnabled(false);
}

// Undoes removeListeners: the list and the buttons of the drawn rows take touches again.
void addListeners() {
    Estado& s = st();
    s.lista->setEnabled(true);
    for (auto& [posicion, fila] : s.filas) fila->setEnabled(true);
}

void registrar() {
    engine::scenes::registerScene(nombre_escena, [] {
        engine::SceneHandlers h;
        h.create = [](engine::Group& vista) {
            Estado& s = st();
            liberar();
            s.vista = engine::Handle<engine::Group>(
                std::static_pointer_cast<engine::Group>(vista.shared_from_this()));
            s.ctx = kit::contexto(Textos::Modulo::Partidos);
            const std::optional<int> bandera = fileSqlite::consultarTablaParametros(1);
            s.cargado = !(bandera && *bandera == 0);
            if (!s.cargado) {
                cargarData::obtenerDatos();
                return;
            }
            graficarDatos();
            Refresco::escucharCambios(nombre_escena, aplicarCambios);
        };
        h.show = [](engine::Group&, engine::Phase fase) {
            if (fase != engine::Phase::did) return;
            publicidad::crearBanner();
            if (fileSqlite::consultarTablaParametros(1) == 1) tabs::removerListenerTab(nombre_escena);
        };
        h.hide = [](engine::Group&, engine::Phase fase) {
            // Discarded whenever another section replaces it: the next visit draws it anew.
            if (fase == engine::Phase::will) engine::scenes::removeScene(nombre_escena);
        };
        h.destroy = [](engine::Group&) {
            Refresco::escucharCambios(nombre_escena, {});
            tabs::removeListeners();
            liberar();
            st().vista.reset();
        };
        h.removeListeners = removeListeners;
        h.addListeners = addListeners;
        return h;
    });
}

}  // namespace Partidos

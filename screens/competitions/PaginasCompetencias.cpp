/*
 * Turns the model's standings and scorers into option sets for the kit, which builds the view in
 * the given page group and returns its handle. The standings pages start from common options, then
 * add columns, blocks of rows and, in most cases, a legend. Places and markers follow from a row's
 * position in the model's list, so that list's order is the order shown. The league's page also
 * has a head cell with three buttons, and the Selector shared with the screen decides which table
 * goes under it.
 */
#include "screens/competitions/PaginasCompetencias.h"

#include <array>

#include "core/Tema.h"
#include "core/Textos.h"
#include "screens/kit/Imagenes.h"
#include "screens/kit/Segmentos.h"
#include "screens/kit/Tablas.h"
#include "screens/standings/ReglasTabla.h"

namespace Competencias::paginas {
namespace {

namespace R = ReglasCompetencias;

constexpr double banda_final = 95;
// The cups' first group without rows: the same words in every language.
constexpr const char* texto_sorteo = "The draw wil be held on August 25.";

// The common start of the standings tables. Pages call it first and then set their own fields, so
// a page's value replaces one given here.
kit::OpcionesTabla base(const Contexto& c, const std::string& nombre) {
    kit::OpcionesTabla o;
    kit::enmarcar(o, c.pantalla, nombre, c.caja);
    o.titulo_equipo = c.pantalla.t("#    EQUIPO");
    o.banda_final = banda_final;
    return o;
}

// Each drawn marker is a colour with a name; ninguno leaves the switch and gives nullopt, so the
// row carries no marker.
std::optional<kit::MarcadorFila> marcador(R::Marcador m) {
    switch (m) {
        case R::Marcador::clasificado: return kit::MarcadorFila{Tema::color::clasificado, "marcador clasificado"};
        case R::Marcador::segundo: return kit::MarcadorFila{Tema::color::segunda_opcion, "marcador segundo"};
        case R::Marcador::descenso: return kit::MarcadorFila{Tema::color::descenso, "marcador descenso"};
        case R::Marcador::ninguno: break;
    }
    return std::nullopt;
}

// Played, goals for and against, the computed difference and points; "P" and "PTS" read the
// same in every language.
std::vector<kit::ColumnaTabla> columnasGrupo(const Contexto& c, bool puntos_negrita) {
    // These four columns are filled by position from valoresGrupo, so a column added, removed or
    // moved here needs the same change there.
    const kit::Contexto& p = c.pantalla;
    return {{"P", 50}, {p.t("Goles"), 70}, {p.t("DG"), 50}, {"PTS", 50, puntos_negrita}};
}

// A template because tournament rows and playoff rows are different types, with equipos in one and
// equipo in the other, that share the fields read here. The difference is computed from the goals
// as numbers, which may be absent, while the goals column takes them as text.
template <typename Fila>
std::vector<std::string> valoresGrupo(const Fila& f) {
    return {f.partidos_jugados.comoTexto(),
            ReglasTabla::columnaGoles(f.goles_favor.comoTexto(), f.goles_contra.comoTexto()),
            ReglasTabla::columnaDiferencia(f.goles_favor.comoNumero(), f.goles_contra.comoNumero()),
            f.puntos.comoTexto()};
}

std::string grupo(const Contexto& c, std::size_t g) {
    return c.pantalla.t("Grupo ") + ReglasTabla::letraGrupo(g);
}

kit::LineaLeyenda linea(engine::Color color, const Contexto& c, const char* texto) {
    return {color, c.pantalla.t(texto)};
}

// The league's general table: the first group of the tournament's standings, eight places through.
void tablaGeneral(kit::OpcionesTabla& o, const Contexto& c, AlSoltar alSoltar) {
    o.columnas = columnasGrupo(c, true);
    o.imagen_fila = "images/tabla_fondo.png";
    o.imagen_fila_over = "images/tabla_fondo_over.png";
    o.ancho_nombre = 159;
    const auto& grupos = c.miembro->posiciones();
    // Without groups no block is added at all; with several, the groups after the first are left
    // out.
    if (!grupos.empty()) {
        kit::BloqueTabla& b = o.bloques.emplace_back();
        for (std::size_t i = 0; i < grupos.front().size(); ++i) {
            const auto& fila = grupos.front()[i];
            // Places count from 1: index 7 is place 8 and still gets the marker, index 8 is place
            // 9 and gets none.
            b.filas.push_back({fila.equipos, std::to_string(i + 1), valoresGrupo(fila), marcador(R::marcadorLiga(i + 1))});
        }
    }
    o.leyenda = {linea(Tema::color::clasificado, c, "Clasificado para la siguiente ronda")};
    o.tamano_leyenda = Tema::etiqueta::xxl;
    o.alSoltar = std::move(alSoltar);
}

void tablaReclasificacion(kit::OpcionesTabla& o, const Contexto& c) {
    o.columnas = {{"P", 50}, {c.pantalla.t("DG"), 50}, {"PTS", 50, true}};
    o.imagen_fila = "images/tabla_fondo.png";
    o.ancho_nombre = 159;
    // The single block is added even when the list is empty, so this flag goes with it. The goal
    // difference comes straight from the model here and is not computed.
    o.bloques_sin_filas = true;
    kit::BloqueTabla& b = o.bloques.emplace_back();
    const auto& filas = cargarData::retornarReclasificacion();
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const auto& f = filas[i];
        b.filas.push_back({f.equipo, std::to_string(i + 1),
                           {f.partidos_jugados.comoTexto(), f.diferencia_gol.comoTexto(), f.puntos.comoTexto()},
                           std::nullopt});
    }
}

void tablaDescenso(kit::OpcionesTabla& o, const Contexto& c) {
    const kit::Contexto& p = c.pantalla;
    // "TPTS" reads the same in every language.
    o.columnas = {{"TPTS", 60}, {p.t("TJJ"), 60}, {p.t("C"), 100, true}};
    o.alpha_columnas = 1;
    o.ancho_nombre = 159;
    o.bloques_sin_filas = true;
    kit::BloqueTabla& b = o.bloques.emplace_back();
    const auto& filas = cargarData::retornarCociente();  // read afresh at every choice
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const auto& f = filas[i];
        // The number shown runs backwards: of 20 rows the first reads 20 and the last 1. The
        // marker is given the row's position, not that number.
        b.filas.push_back({f.equipo, std::to_string(R::numeroDescenso(i + 1, filas.size())),
                           {f.total.comoTexto(), f.total_juegos.comoTexto(), f.cociente.comoTexto()},
                           marcador(R::marcadorDescenso(i + 1))});
    }
    // The first line explains the marker's colour; the three without a colour spell out the column
    // heads.
    o.leyenda = {linea(Tema::color::descenso, c, "Desciende a la Primera B Nacional"),
                 {std::nullopt, p.t("TPTS: Total de puntos")},
                 {std::nullopt, p.t("TJJ: Total de juegos jugados")},
                 {std::nullopt, p.t("C: Cociente")}};
    o.tamano_leyenda = Tema::etiqueta::xl;
    o.primera_linea = 100;
    o.entre_lineas = 40;
}

struct Segmento {
    int numero;
    const char* etiqueta;
    kit::Lado lado;
};
// The number identifies a segment in the button's id and in Selector::elegido, while lado sets
// where it stands. The two orders differ: General is number 2 but is on the left.
constexpr std::array<Segmento, 3> segmentos{{
    {segmento_general, "General", kit::Lado::izquierda},
    {segmento_reclasificacion, "Reclasificación", kit::Lado::centro},
    {segmento_descenso, "Descenso", kit::Lado::derecha},
}};
constexpr double margen_selector = 12;

// Used for the buttons and for the head cell around them, so the two agree. A height of 64 makes
// the head 64 + 2 * 12 = 88 and puts the buttons' centre at 12 + 32 = 44, its middle.
double altoSegmento() { return kit::tamanoNatural("images/btn_tabs_tres_left.png", {256, 64}).height; }

void selector(engine::ListCell& cell, const Contexto& c, Selector& s) {
    const double ancho = cell.width / 3;
    const double alto = altoSegmento();
    const double cy = margen_selector + alto / 2;
    // The list may build its head again, and each rebuild of the table brings a new one; without
    // the clear, handles to earlier buttons would pile up in the shared selector.
    s.botones.clear();
    for (const Segmento& seg : segmentos) {
        // The centre of the segment's third: in a cell 600 wide each takes 200, and a lado of 1
        // gives 200 * 1.5 = 300.
        const double x = ancho * (static_cast<int>(seg.lado) + 0.5);
        // The id must stay a plain number: the callback reads it back with stoi, which throws on
        // other text, and addListenersTabla compares it with the chosen segment.
        const kit::Segmento hecho = kit::segmentoTres(
            cell.group, seg.lado, std::to_string(seg.numero), c.pantalla.t(seg.etiqueta), x, cy,
            ancho, alto,
            [elegir = s.elegir](engine::Button& boton, const engine::TouchEvent&) { elegir(std::stoi(boton.id)); });
        hecho.boton->name = std::string("segmento ") + seg.etiqueta;
        kit::marcarSegmento(hecho, seg.numero == s.elegido);
        s.botones.push_back(hecho.boton);
    }
}

}  // namespace

engine::Handle<engine::List> grupos(engine::Group& pagina, const Contexto& c, AlSoltar alSoltar) {
    kit::OpcionesTabla o = base(c, "competencia.grupos");
    o.imagen_columnas = "images/fondo_header.png";
    o.alpha_columnas = 1;
    o.imagen_fila_over = "images/fondo_partido_xs_over.png";
    o.columnas = columnasGrupo(c, false);
    // Calls the member's function, which is null for the knock-out cups, so this page is for
    // members with standings.
    const auto& grupos = c.miembro->posiciones();
    for (std::size_t g = 0; g < grupos.size(); ++g) {
        kit::BloqueTabla& b = o.bloques.emplace_back();
        b.titulo = grupo(c, g);
        for (std::size_t i = 0; i < grupos[g].size(); ++i) {
            const auto& fila = grupos[g][i];
            b.filas.push_back({fila.equipos, std::to_string(i + 1), valoresGrupo(fila), marcador(R::marcadorCopa(i + 1))});
        }
    }
    o.texto_vacio = texto_sorteo;
    // Third place has one colour in every cup but not one meaning, so its words come from the
    // member.
    o.leyenda = {linea(Tema::color::clasificado, c, "Clasificado para la siguiente ronda"),
                 linea(Tema::color::segunda_opcion, c, c.miembro->segunda_leyenda)};
    o.alSoltar = std::move(alSoltar);
    return kit::tablaPosiciones(pagina, std::move(o));
}

engine::Handle<engine::ScrollView> cuadro(engine::Group& pagina, const Contexto& c, double arriba) {
    // A name that would leave the documents folder draws nothing, as a missing file does.
    const std::string archivo = R::nombreImagenValido(c.imagen) ? c.imagen + ".png" : std::string();
    return kit::vistaCuadro(pagina, "competencia.cuadro", c.caja.arriba, archivo, arriba);
}

engine::Handle<engine::List> goleadores(engine::Group& pagina, const Contexto& c, TamanosGoleadores tam) {
    kit::OpcionesGoleadores o;
    kit::enmarcar(o, c.pantalla, "competencia.goleadores", c.caja);
    o.bounce = false;
    o.encabezado_fijo = true;
    o.tamano_jugador = tam.jugador;
    o.tamano_equipo = tam.equipo;
    o.tamano_goles = tam.goles;
    o.escudo = tam.escudo;
    o.escudo_neutro = tam.escudo_neutro;
    o.tamano_vacio = Tema::etiqueta::aviso;
    o.ancho_vacio = 500;
    // The function is null for members without scorers; construirPaginas builds this page only for
    // those that have one.
    o.goleadores = c.miembro->goleadores();
    return kit::listaGoleadores(pagina, std::move(o));
}

engine::Handle<engine::List> liga(engine::Group& pagina, const Contexto& c, Selector& s, AlSoltar alSoltar) {
    kit::OpcionesTabla o = base(c, "competencia.liga");
    o.alto_cabeza = altoSegmento() + 2 * margen_selector;
    // The context is copied because the list may build the cell after this call returns. The
    // selector is held by reference, so that its buttons reach the screen, and it must outlive the
    // list.
    o.cabeza = [c, &s](engine::ListCell& cell) { selector(cell, c, s); };
    // The last branch takes any number other than the first two; elegirSegmento keeps the choice
    // between 1 and 3. The release callback goes to the general table alone.
    if (s.elegido == segmento_general) {
        tablaGeneral(o, c, std::move(alSoltar));
    } else if (s.elegido == segmento_reclasificacion) {
        tablaReclasificacion(o, c);
    } else {
        tablaDescenso(o, c);
    }
    return kit::tablaPosiciones(pagina, std::move(o));
}

engine::Handle<engine::List> cuadrangulares(engine::Group& pagina, const Contexto& c) {
    kit::OpcionesTabla o = base(c, "competencia.cuadrangulares");
    o.imagen_columnas = "images/fondo_header.png";
    o.alpha_columnas = 1;
    o.columnas = columnasGrupo(c, false);
    o.ancho_nombre = 160;
    const auto& grupos = cargarData::retornarPlayoffs();
    // At most two groups are shown, and fewer if the model has fewer. No release callback is set,
    // so these rows open no team.
    for (std::size_t g = 0; g < grupos.size() && g < 2; ++g) {
        kit::BloqueTabla& b = o.bloques.emplace_back();
        b.titulo = grupo(c, g);
        for (std::size_t i = 0; i < grupos[g].size(); ++i) {
            const auto& fila = grupos[g][i];
            b.filas.push_back({fila.equipo, std::to_string(i + 1), valoresGrupo(fila),
                               marcador(R::marcadorCuadrangular(i + 1))});
        }
    }
    o.leyenda = {linea(Tema::color::clasificado, c, "Clasificado para la siguiente ronda")};
    o.tamano_leyenda = Tema::etiqueta::xxl;
    return kit::tablaPosiciones(pagina, std::move(o));
}

}  // namespace Competencias::paginas

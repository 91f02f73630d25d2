#pragma once
// The state of the match-detail overlay, shared by its three files (frame, match panel, line-up
// panel) and nothing else.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Tema.h"
#include "data/ValorFeed.h"
#include "engine/core/Display.h"
#include "engine/core/Runtime.h"
#include "engine/core/Widgets.h"
#include "screens/kit/Contexto.h"

namespace Detalles::detalle {

enum class Panel { Match, Formacion };

struct PanelFormacion {
    engine::Handle<engine::Group> campo;  // pitch, both line-ups and the decorations: what sharing saves
    engine::Handle<engine::Group> local, visitante;
    engine::Handle<engine::Button> boton_local, boton_visitante;
    engine::Handle<engine::Text> nombre_local, nombre_visitante;
    engine::Handle<engine::Image> marcador;
    engine::Handle<engine::Button> compartir;
    engine::Handle<engine::DisplayObject> escudo_local, vs, escudo_visitante;
    double abajo_selector = 0;  // bottom of the home/away switch
    engine::Point
        esquina_cancha;  // the pitch's top-left corner in the pitch group: the scheme texts go in it
    bool visitante_disponible = false;
    bool compartiendo = false;
};

struct Estado {
    bool abierto = false;
    bool cerrando = false;
    // Bumped at every opening and closing, so a late callback of an earlier overlay is dropped.
    std::uint64_t generacion = 0;
    kit::Contexto ctx;  // the language, the detail's copy and the visible box, read at opening

    // Copied from the match record.
    std::string eq_local, eq_visitante;
    std::optional<std::string> resul_local, resul_visit;
    std::string fecha, hora, estado, fase, fecha_detalles;
    cargarData::ValorFeed eventos, penalties;
    std::string posesion;  // "53-47" when the record has none
    std::optional<std::string> formacion_local, formacion_visitante;
    std::string estadio;  // the record's, else the home club's
    std::optional<std::string> tv;
    std::int64_t inicio_utc = 0;

    engine::Handle<engine::Group> grupo;
    engine::Handle<engine::Group> encabezado;  // header and back button: drawn again by a refresh
    std::size_t posicion = 0;                  // the match's place in the model, from 1
    bool actualizando = false;                 // a refresh draws it again: no slide-in
    engine::TimerId reintento = 0;             // a refresh waits for a finger to lift
    engine::TimerId reloj = 0;
    engine::Handle<engine::Text> texto_reloj;
    engine::Handle<engine::Button> volver, boton_match, boton_formacion;
    engine::Handle<engine::Image> icono_match, icono_formacion;
    engine::Handle<engine::Group> encabezado_eventos;
    engine::Handle<engine::ScrollView> panel_match, panel_formacion;
    Panel seleccion = Panel::Match;
    double arriba_paneles = 0;  // content y of the panels' top edge (the tab bar's bottom)

    PanelFormacion formacion;
};

Estado& estado();

double alto(const engine::DisplayObject& o);
double ancho(const engine::DisplayObject& o);

// The overlay's slide-in from one content width to the right.
void entrar();
// The match panel; starts the overlay's slide-in at its end.
void crearMatch();
// The line-up panel.
void crearFormacion();
void formacionLocal(const std::string& texto, const std::string& equipo);
void formacionVisitante(const std::string& texto, const std::string& equipo);
void seleccionarLocal();
void seleccionarVisitante();
void compartirFormacion();

}  // namespace Detalles::detalle

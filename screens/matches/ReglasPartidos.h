#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"

// What the matches list shows, decided from plain values; the scene only draws.
namespace ReglasPartidos {

inline constexpr std::int64_t ventana_atras_s = 31'536'000;    // 365 days
inline constexpr std::int64_t ventana_adelante_s = 8'640'000;  // 100 days
inline constexpr std::int64_t dia_s = 86'400;
inline constexpr double ancho_estrecho = 500.0;
inline constexpr double desfase_objetivo = 135.0;  // target row centre below the list's top edge

// "LIVE", "EXTRATIME" and "PENALTIES".
bool esEstadoEnVivo(std::string_view estado);

// The local date (YYYY-MM-DD) of a UTC instant, given the UTC offset in force then (seconds east).
std::string fechaLocal(std::int64_t instante_utc, std::int64_t desfase_utc);

struct FechasReferencia {
    std::string hoy;     // local date now
    std::string manana;  // local date 86,400 s from now
    std::string desde;   // local date 365 days ago: days must be after it
    std::string hasta;   // local date 100 days ahead: days must be before it
};

// desfase_en gives the UTC offset in force at a UTC instant.
FechasReferencia fechasReferencia(std::int64_t ahora_utc,
                                  const std::function<std::int64_t(std::int64_t)>& desfase_en);

// Both bounds exclusive, compared as text.
bool diaEnVentana(std::string_view fecha, const FechasReferencia& referencia);

// "- HOY -" / "- MAÑANA -" translated, else the long date with a to z upper-cased.
std::string encabezadoDia(std::string_view idioma, std::string_view fecha, std::string_view fecha_formato,
                          const FechasReferencia& referencia);

// The empty-state text, if any: no days at all, or no day inside the window.
std::optional<std::string> textoSinPartidos(std::string_view idioma, bool hay_dias, bool hay_dias_en_ventana);

// A match as the stage classification sees it.
struct PartidoFase {
    std::string_view fecha;
    std::string_view fase;
    std::string_view estado;
};

// A stage's mark: "FINISHED" or "TIMED", set by the last match of the list that names the stage
// on that day; empty when none does (the stage counts as pending).
std::string_view estadoFase(std::string_view fecha_dia, std::string_view stage,
                            std::span<const PartidoFase> partidos);

// Every day's stage marks at once, read in one pass over the list: asking each day's stages of the
// whole list again grew with the square of a long tournament. The values point into `partidos`.
class MarcasFases {
  public:
    explicit MarcasFases(std::span<const PartidoFase> partidos);
    std::string_view de(std::string_view fecha_dia, std::string_view stage) const;

  private:
    std::map<std::pair<std::string_view, std::string_view>, std::string_view> marcas_;
};

// New order of a day's stages as indices into the old one: every stage not marked "FINISHED"
// first, then the finished ones, each group in its previous order.
std::vector<std::size_t> ordenFases(std::span<const std::string_view> estados_partidos);

// Names of the teams in a row.
struct EstiloNombre {
    int tamano;
    double ancho_caja;
};
EstiloNombre estiloNombreEquipo(double ancho_visible);

enum class TipoCentro { PorDefinir, Hora, Pospuesto, Marcador };

struct TextoCentro {
    TipoCentro tipo;
    std::string texto;
    int tamano;
    double ancho_caja;  // 0: no box
    bool negrita;
    bool oblicua;
    engine::Color color;
};

// The row's centre text by the first rule that applies. The scores are the feed values as text;
// a row with only one of them counts as having no result.
TextoCentro textoCentro(std::string_view idioma, std::string_view estado,
                        std::optional<std::string_view> resul_local,
                        std::optional<std::string_view> resul_visit, std::string_view hora);

enum class ExtraFila { Ninguno, Mensaje, MinutoEnVivo };

struct PresentacionFila {
    bool panel_en_vivo;  // fondo_resultado_live.png instead of fondo_resultado.png
    TextoCentro centro;
    ExtraFila extra;
    std::string mensaje;  // translated, only with ExtraFila::Mensaje
};

inline constexpr std::string_view minuto_inicial = "--";

// Everything a row decides from its match: panel, centre text, and either the message or the
// live-minute label whose clock the row starts.
PresentacionFila presentacionFila(std::string_view idioma, std::string_view estado,
                                  std::optional<std::string_view> resul_local,
                                  std::optional<std::string_view> resul_visit, std::string_view hora,
                                  std::optional<std::string_view> mensaje);

// Index of the first drawn row whose date is today or later (compared as text).
std::optional<std::size_t> filaObjetivo(std::span<const std::string_view> fechas_filas, std::string_view hoy);

// Scroll offset that puts the target row's centre 135 units below the list's top edge,
// kept inside the scroll range so the list never opens past its end.
double desplazamientoObjetivo(double centro_fila, double alto_contenido, double alto_lista);

}  // namespace ReglasPartidos

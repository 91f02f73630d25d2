#pragma once
// The match events of the feed as the model keeps them: one text per event, read here by the
// screens that draw them and by the live refresh that looks for new goals.
#include <optional>
#include <string>
#include <string_view>

namespace EventosFeed {

enum class Lado { Local, Visitante };
enum class Tipo { Gol, Roja, Cambio };
enum class TipoGol { Normal, Autogol, Penal };

struct Evento {
    Tipo tipo;
    Lado lado;
    std::string minuto;    // as shown, with its apostrophe: "23'", "45+2'"
    std::string jugador;   // scorer, sent-off player, or the first name of a substitution
    std::string jugador2;  // second name of a substitution
    TipoGol tipo_gol = TipoGol::Normal;
};

// A value, or why there is none (a line for the log).
template <class T>
struct Leido {
    std::optional<T> valor;
    std::string problema;
};

// One key of an event object. valor is that key's text; cambio the object's "change" text, which
// every key other than "goal" and "red" is drawn from. A missing text counts as absent.
Leido<Evento> leerEvento(std::string_view clave, std::optional<std::string_view> valor,
                         std::optional<std::string_view> cambio);

}  // namespace EventosFeed

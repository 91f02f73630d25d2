#pragma once
// The layout walk: every state the app has, on every phone shape, in every language, checked for
// texts over texts, pictures over texts, texts running into a picture drawn before them, words
// broken across lines, texts cut by the screen's edge and, in English and Portuguese, texts left in
// Spanish or dates with another language's month names.
//
// To add a state, register it from any .cpp file in this folder (the folder's files are all built
// into the walk), e.g.
//
//   GOLMUNDO_ESTADO_RECORRIDO(tabla, {.nombre = "tabla", .orden = 300,
//       .entrar = [](const recorrido::Contexto&) { return "tap-id tab 2\nwait 500\n"; },
//       .salir = [](const recorrido::Contexto&) { return "tap-id tab 1\nwait 500\n"; },
//       .comprobar = recorrido::conTexto("POSICIONES")});
//
// `entrar` starts from the matches list (of the run's feed, scrolled wherever the state before left
// it) and `salir` must leave the app there again, every overlay and alert closed. States run in
// `orden`, then by name, one app run per feed, screen size and language.
#include <functional>
#include <string>
#include <vector>

#include "tests/support/AppRunner.h"

namespace recorrido {

struct Contexto {
    std::string idioma;       // es, en, pt
    int ancho = 0, alto = 0;  // screen pixels
    apptest::Box visible;     // the visible part of the content area
    std::string documentos;   // the run's documents folder (downloaded pictures)
    std::string traducir(const std::string& texto) const;
};

// A collision the design itself makes and that is accepted, each with its reason. An object is
// named by its text, image name or name label; the pair matches in either order.
struct Excepcion {
    std::string a, b;
    std::string porque;
};

// A text the design shows as it stands in every language, which the check of words left in
// Spanish passes over in that state, with its reason.
struct Fijo {
    std::string texto;
    std::string porque;
};

enum class Feed {
    torneo,   // the edge-case tournament served as stored, clock at 2019-06-20 19:30 UTC
    fallo,    // every fixtures request fails
    muestra,  // the sample tournament served as stored (every competition with data), same clock
    // Every fixtures request fails, and an earlier run left a copy of the tournament: the
    // error alert's OK shows it under the offline strip.
    guardado,
    mundial,  // the imported World Cup 2026 at 2026-06-24 20:00 UTC, followed with `torneo = World Cup`
};

struct Estado {
    std::string nombre;
    Feed feed = Feed::torneo;
    int orden = 100;
    std::function<std::string(const Contexto&)> entrar;
    std::function<std::string(const Contexto&)> salir;
    // Empty when the dump shows the state it should (so that a broken path fails loudly rather
    // than checking some other screen); else what is wrong. Extra checks of the state go here too.
    std::function<std::string(const apptest::Dump&, const Contexto&)> comprobar;
    std::vector<Excepcion> excepciones;
    std::vector<Fijo> fijos;
};

bool registrar(Estado estado);
const std::vector<Estado>& estados();

// Some shown object has this text (translated into the run's language).
std::function<std::string(const apptest::Dump&, const Contexto&)> conTexto(std::string texto);
// Some text shown in a group of this name (part of the path) begins with this (translated).
std::function<std::string(const apptest::Dump&, const Contexto&)> conTextoEn(std::string grupo, std::string inicio);

// This picture is on screen whole across the visible width, its top inside the view that shows
// it (not hidden under a bar above).
std::function<std::string(const apptest::Dump&, const Contexto&)> imagenEntera(std::string imagen);

}  // namespace recorrido

#define GOLMUNDO_ESTADO_RECORRIDO(id, ...)              \
    [[maybe_unused]] static const bool recorrido_##id = \
        ::recorrido::registrar(::recorrido::Estado __VA_ARGS__)

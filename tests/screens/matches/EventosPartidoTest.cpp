/*
 * Checks the readers that turn the feed's compact match texts into events, penalty kicks and
 * possession, and the layout of the possession bars. Event and possession readers return either a
 * value or a reason in problema, so a bad entry can be skipped and reported without stopping the
 * rest. The penalty reader has no such failure and takes what it finds. The percentages read from
 * the possession text are the kind of input the bar layout works on.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "screens/matches/EventosPartido.h"

namespace {

using namespace EventosPartido;

// Passes the value a second time for "change", because substitutions are read from the third
// argument. On a failed read it reports the reason and returns a default Evento, so the caller's
// checks go on without touching an empty optional.
Evento leido(std::string_view clave, std::string_view valor) {
    Leido<Evento> l = leerEvento(clave, valor, clave == "change" ? std::optional(valor) : std::nullopt);
    EXPECT_TRUE(l.valor) << valor << ": " << l.problema;
    return l.valor.value_or(Evento{});
}

// The first letter gives the side: L is home, and another letter, such as X, counts as away. The
// minute runs up to the first "' " and keeps its apostrophe; the rest is the name. Removing (OG)
// or (P) leaves the blank before it, hence "Medel ". An empty name is accepted.
TEST(Eventos, GoalsBySideAndKind) {
    struct Caso {
        const char* valor;
        Lado lado;
        const char* minuto;
        const char* jugador;
        TipoGol tipo;
    } casos[] = {
        {"L-23' Valencia", Lado::Local, "23'", "Valencia", TipoGol::Normal},
        {"V-23' Valencia", Lado::Visitante, "23'", "Valencia", TipoGol::Normal},
        {"X-45+2' James Rodríguez", Lado::Visitante, "45+2'", "James Rodríguez", TipoGol::Normal},
        {"L-67' Medel (OG)", Lado::Local, "67'", "Medel ", TipoGol::Autogol},
        {"V-90+4' Messi (P)", Lado::Visitante, "90+4'", "Messi ", TipoGol::Penal},
        {"L-12' O' Brien", Lado::Local, "12'", "O' Brien", TipoGol::Normal},  // the name keeps its "' "
        {"L-5' ", Lado::Local, "5'", "", TipoGol::Normal},
    };
    for (const Caso& c : casos) {
        const Evento e = leido("goal", c.valor);
        EXPECT_EQ(e.tipo, Tipo::Gol) << c.valor;
        EXPECT_EQ(e.lado, c.lado) << c.valor;
        EXPECT_EQ(e.minuto, c.minuto) << c.valor;
        EXPECT_EQ(e.jugador, c.jugador) << c.valor;
        EXPECT_EQ(e.tipo_gol, c.tipo) << c.valor;
    }
}

// The suffix is cut for goals alone, so here "(P)" stays part of the name.
TEST(Eventos, RedCardsIgnoreTheGoalSuffixes) {
    const Evento e = leido("red", "V-80' Otamendi (P)");
    EXPECT_EQ(e.tipo, Tipo::Roja);
    EXPECT_EQ(e.lado, Lado::Visitante);
    EXPECT_EQ(e.minuto, "80'");
    EXPECT_EQ(e.jugador, "Otamendi (P)");
    EXPECT_EQ(e.tipo_gol, TipoGol::Normal);
}

// The names are split at the comma and not trimmed, so the second keeps its leading blank here.
TEST(Eventos, SubstitutionsFromTheChangeValue) {
    const Evento e = leido("change", "L-61' Cuadrado, Quintero");
    EXPECT_EQ(e.tipo, Tipo::Cambio);
    EXPECT_EQ(e.minuto, "61'");
    EXPECT_EQ(e.jugador, "Cuadrado");
    EXPECT_EQ(e.jugador2, " Quintero");

    // Any other key draws the object's "change" value.
    const Leido<Evento> otra = leerEvento("yellow", "L-10' Ignored", "V-70' Arias,Fabra");
    ASSERT_TRUE(otra.valor);
    EXPECT_EQ(otra.valor->tipo, Tipo::Cambio);
    EXPECT_EQ(otra.valor->lado, Lado::Visitante);
    EXPECT_EQ(otra.valor->jugador, "Arias");
    EXPECT_EQ(otra.valor->jugador2, "Fabra");
}

// The separator needs both the apostrophe and the blank, so "80'Otamendi" fails. The yellow case
// fails although its own value is well formed, because that value is not read. A failure must
// always carry a reason.
TEST(Eventos, ValuesOfAnotherFormAreSkippedWithAReason) {
    struct Caso {
        const char* clave;
        std::optional<std::string_view> valor;
        std::optional<std::string_view> cambio;
    } casos[] = {
        {"goal", "L-23 Valencia", std::nullopt},  // no "' "
        {"goal", "", std::nullopt},
        {"goal", std::nullopt, std::nullopt},  // not a text
        {"red", "V-80'Otamendi", std::nullopt},
        {"change", "L-61' Cuadrado Quintero", "L-61' Cuadrado Quintero"},  // no ","
        {"yellow", "L-10' Name", std::nullopt},                            // no "change" to draw from
        {"", std::nullopt, std::nullopt},
    };
    for (const Caso& c : casos) {
        const Leido<Evento> l = leerEvento(c.clave, c.valor, c.cambio);
        EXPECT_FALSE(l.valor) << c.clave;
        EXPECT_FALSE(l.problema.empty()) << c.clave;
    }
}

// A normal goal has an empty label, so the caller can append the label without a special case.
TEST(Eventos, GoalLabelsInEveryLanguage) {
    EXPECT_EQ(etiquetaGol("es", TipoGol::Autogol), "Autogol");
    EXPECT_EQ(etiquetaGol("en", TipoGol::Autogol), "Own Goal");
    EXPECT_EQ(etiquetaGol("pt", TipoGol::Autogol), "Gol contra");
    for (const char* idioma : {"es", "en", "pt"}) {
        EXPECT_EQ(etiquetaGol(idioma, TipoGol::Penal), "Penalty") << idioma;
        EXPECT_EQ(etiquetaGol(idioma, TipoGol::Normal), "") << idioma;
    }
}

// Commas separate the kicks and a slash the flag. F marks a miss; another flag, such as x, or none
// at all counts as scored.
TEST(Penales, KicksWithTheirFlags) {
    const std::vector<Penal> local = leerPenales("Messi/F,Mascherano/G,Agüero,Banega/x");
    ASSERT_EQ(local.size(), 4u);
    EXPECT_EQ(local[0].jugador, "Messi");
    EXPECT_FALSE(local[0].anotado);
    EXPECT_EQ(local[1].jugador, "Mascherano");
    EXPECT_TRUE(local[1].anotado);
    EXPECT_EQ(local[2].jugador, "Agüero");  // no flag: scored
    EXPECT_TRUE(local[2].anotado);
    EXPECT_TRUE(local[3].anotado);

    const std::vector<Penal> visita = leerPenales("Castillo/G,Aránguiz/G,Beausejour/G,Vidal/F,Silva/G");
    // The rounds follow the longer list, here 5 against 4, so code that walks them must check each
    // list's size before indexing it.
    EXPECT_EQ(std::max(local.size(), visita.size()), 5u);  // five rounds, the last with an away kick only
    EXPECT_FALSE(visita[3].anotado);
}

// The flag is the piece between the first and second slash, so "A/F/x" is still a miss. Empty text
// gives no kicks, but a trailing comma adds one with an empty name.
TEST(Penales, OnlyAnExactFFlagIsAMiss) {
    EXPECT_TRUE(leerPenales("A/f")[0].anotado);
    EXPECT_TRUE(leerPenales("A/FF")[0].anotado);
    EXPECT_FALSE(leerPenales("A/F/x")[0].anotado);
    EXPECT_TRUE(leerPenales("").empty());
    const std::vector<Penal> vacios = leerPenales("A/F,");
    ASSERT_EQ(vacios.size(), 2u);
    EXPECT_EQ(vacios[1].jugador, "");
}

TEST(Posesion, TwoPercentagesHomeFirst) {
    const Leido<Posesion> p = leerPosesion("60-40");
    ASSERT_TRUE(p.valor);
    EXPECT_EQ(p.valor->local, 60);
    EXPECT_EQ(p.valor->visitante, 40);
    // The default is a text in the feed's own form and has to pass the same reader, so a change to
    // either must keep them in step.
    const Leido<Posesion> defecto = leerPosesion(posesion_por_defecto);
    ASSERT_TRUE(defecto.valor);
    EXPECT_EQ(defecto.valor->local, 53);
    EXPECT_EQ(defecto.valor->visitante, 47);
    EXPECT_TRUE(leerPosesion("100-0").valor);
}

// Exactly two whole numbers joined by a dash are accepted, up to 100. Blanks are not trimmed, and
// a number must be digits to its end, so "6o" is not read as 6.
TEST(Posesion, OtherFormsAreSkippedWithAReason) {
    for (const char* texto :
         {"", "60", "60/40", "60-", "-40", "60-40-0", "sixty-forty", "101-0", "60 - 40", "6o-40"}) {
        const Leido<Posesion> p = leerPosesion(texto);
        EXPECT_FALSE(p.valor) << texto;
        EXPECT_FALSE(p.problema.empty()) << texto;
    }
}

// The 40 margin comes off the outer end of each bar, so the two meet at the share itself. Of 768,
// 53% is 407.04: the home bar runs from 40 to there, and the away bar from there to 728.
TEST(Posesion, BarsSpanTheScreenLessFortyEachSide) {
    const BarrasPosesion b = barrasPosesion(0, 768, {53, 47});
    EXPECT_DOUBLE_EQ(b.x_local, 40);
    EXPECT_DOUBLE_EQ(b.ancho_local, 768 * 0.53 - 40);
    EXPECT_DOUBLE_EQ(b.x_visitante, 40 + 768 * 0.53 - 40);
    EXPECT_DOUBLE_EQ(b.ancho_visitante, 768 * 0.47 - 40);
    EXPECT_DOUBLE_EQ(b.x_visitante + b.ancho_visitante, 768 - 40);

    // The left edge of the area shifts both bars: 50 + 40 gives 90, and the right end is 678.
    const BarrasPosesion recortada = barrasPosesion(50, 668, {60, 40});
    EXPECT_DOUBLE_EQ(recortada.x_local, 90);
    EXPECT_DOUBLE_EQ(recortada.x_visitante + recortada.ancho_visitante, 50 + 668 - 40);

    // A small share would give a negative width: the bar is left empty instead.
    const BarrasPosesion minima = barrasPosesion(0, 768, {97, 3});
    // 768 * 0.03 is 23.04, and less 40 it is -16.96, which becomes 0. A share of 0 goes from -40
    // to 0 in the same way.
    EXPECT_DOUBLE_EQ(minima.ancho_visitante, 0);
    EXPECT_DOUBLE_EQ(barrasPosesion(0, 768, {0, 100}).ancho_local, 0);
}

}  // namespace

/*
 * Checks how a line-up text becomes placed players, with fixed shirt heights so that the expected
 * coordinates can be worked out by hand. Slashes part the text into goalkeeper, defence, one or
 * two midfield lines and attack; commas part the names of an outfield group. Rows are placed
 * downwards from the labels of rows above them, so a change to one distance also moves what hangs
 * below it. A group that cannot be placed must leave the rest of the line-up standing and turn up
 * in omisiones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/matches/Formacion.h"

namespace {

using Formacion::Alineacion;
using Formacion::Jugador;
using Formacion::Linea;
using Formacion::Omision;

// Unscaled shirt heights: goalkeeper label centre G = 145 + 5 + 50 = 200; outfield labels 45 below the shirt.
constexpr double alto_portero = 100;
// An outfield label lies 5 plus half this height under the shirt's y: 5 + 40 = 45.
constexpr double alto_camiseta = 80;

Alineacion ubicar(std::string_view texto) {
    return Formacion::ubicarAlineacion(texto, alto_portero, alto_camiseta);
}

// One expected row, read from left to right. comprobarFilas takes the length from x and uses the
// same index in y, so both lists need one entry per player.
struct Esperado {
    Linea linea;
    std::vector<double> x;
    std::vector<double> y;
};

// Walks the flat player list and the expected rows side by side. k runs through the whole line-up
// while i restarts with each row, which is why the numbers are expected to begin at 1 again in
// every row.
void comprobarFilas(const Alineacion& a, const std::vector<Esperado>& filas) {
    std::size_t k = 1;  // after the goalkeeper
    for (const Esperado& fila : filas) {
        for (std::size_t i = 0; i < fila.x.size(); ++i, ++k) {
            // Stops before an index past the end. ASSERT leaves only this helper, so the calling
            // test goes on after a failure here.
            ASSERT_LT(k, a.jugadores.size());
            const Jugador& j = a.jugadores[k];
            EXPECT_EQ(j.linea, fila.linea) << k;
            EXPECT_EQ(j.numero, static_cast<int>(i + 1)) << k;
            EXPECT_DOUBLE_EQ(j.x, fila.x[i]) << j.nombre;
            EXPECT_DOUBLE_EQ(j.y, fila.y[i]) << j.nombre;
            EXPECT_DOUBLE_EQ(j.y_etiqueta, fila.y[i] + 45) << j.nombre;
        }
    }
    // Catches surplus players: after ten expected outfield places k is 11, which must be the size
    // of the list with the goalkeeper.
    EXPECT_EQ(k, a.jugadores.size());
}

// The goalkeeper's place does not vary with the formation, so only the name is passed in. He has
// to be first in the list, because comprobarFilas starts counting behind him.
void comprobarPortero(const Alineacion& a, const std::string& nombre) {
    ASSERT_FALSE(a.jugadores.empty());
    EXPECT_EQ(a.jugadores[0].linea, Linea::Portero);
    EXPECT_EQ(a.jugadores[0].nombre, nombre);
    EXPECT_DOUBLE_EQ(a.jugadores[0].x, 384);
    EXPECT_DOUBLE_EQ(a.jugadores[0].y, 145);
    EXPECT_DOUBLE_EQ(a.jugadores[0].y_etiqueta, 200);
}

// The inner defenders stand at 200 + 60 = 260 and the outer ones at 270, which puts the last
// defender's label at 270 + 45 = 315. The outer midfielders follow at 315 + 90 = 405, their label
// is at 450, and the forwards stand at 450 + 100 = 550.
TEST(Formacion, FourThreeThree) {
    const Alineacion a =
        ubicar("Muslera/Varela,Giménez,Godín,Cáceres/Vecino,Bentancur,Torreira/Suárez,Cavani,Pellistri");
    EXPECT_FALSE(a.cinco_grupos);
    EXPECT_EQ(a.esquema, "4-3-3");
    EXPECT_TRUE(a.omisiones.empty());
    comprobarPortero(a, "Muslera");
    // Outer defenders 10 lower; the middle midfielder 15 higher; forwards 100 under the last midfielder's
    // label.
    comprobarFilas(a, {{Linea::Defensa, {205, 325, 445, 565}, {270, 260, 260, 270}},
                       {Linea::Medio, {235, 385, 535}, {405, 390, 405}},
                       {Linea::Delantero, {235, 385, 535}, {550, 550, 550}}});
    EXPECT_EQ(a.jugadores[1].nombre, "Varela");
    EXPECT_EQ(a.jugadores[10].nombre, "Pellistri");
}

// A fifth group squeezes the rows together: the inner defenders stand at 200 + 45 = 245 instead of
// 260, the first midfield line at 300 + 50 = 350 and the outer two of the second at 300 + 160 =
// 460.
TEST(Formacion, FourTwoThreeOne) {
    const Alineacion a = ubicar("A/B,C,D,E/F,G/H,I,J/K");
    EXPECT_TRUE(a.cinco_grupos);
    EXPECT_EQ(a.esquema, "4-2-3-1");
    EXPECT_TRUE(a.omisiones.empty());
    comprobarPortero(a, "A");
    // Both midfield lines measure from the last defender's label (D = 300); the forward from
    // the last of the second line (M = 505), 60 below because that line holds three.
    comprobarFilas(a, {{Linea::Defensa, {205, 325, 445, 565}, {255, 245, 245, 255}},
                       {Linea::PrimerMedio, {290, 477}, {350, 350}},
                       {Linea::SegundoMedio, {200, 384, 570}, {460, 470, 460}},
                       {Linea::Delantero, {384}, {565}}});
}

// The outer two of five defenders stand at 280 in both layouts, while the inner three move from
// 260 to 245 when there are five groups. The rows below measure from the last defender, an outer
// one, so D = 280 + 45 = 325 either way.
TEST(Formacion, FiveDefendersStandInACurve) {
    const Alineacion cuatro = ubicar("A/B,C,D,E,F/G,H,I/J,K");
    EXPECT_EQ(cuatro.esquema, "5-3-2");
    comprobarFilas(cuatro, {{Linea::Defensa, {188, 286, 384, 482, 580}, {280, 260, 260, 260, 280}},
                            {Linea::Medio, {235, 385, 535}, {415, 400, 415}},
                            {Linea::Delantero, {290, 477}, {560, 560}}});

    // The lone second midfielder stands at 325 + 170 = 495 with his label at 540, and the forward
    // 50 below that, not 60 as under a line of three.
    const Alineacion cinco = ubicar("A/B,C,D,E,F/G,H,I/J/K");
    EXPECT_EQ(cinco.esquema, "5-3-1-1");
    comprobarFilas(cinco, {{Linea::Defensa, {188, 286, 384, 482, 580}, {280, 245, 245, 245, 280}},
                           {Linea::PrimerMedio, {235, 385, 535}, {385, 370, 385}},
                           {Linea::SegundoMedio, {384}, {495}},
                           {Linea::Delantero, {384}, {590}}});
}

// With four groups the outer forwards get the smaller y: the midfield label is at 450, the inner
// two stand at 550 and the outer two at 530. With five groups it is the other way round.
TEST(Formacion, FourForwardsWithTheOuterOnesLower) {
    const Alineacion a = ubicar("A/B,C,D,E/F,G/H,I,J,K");
    EXPECT_EQ(a.esquema, "4-2-4");
    comprobarFilas(a, {{Linea::Defensa, {205, 325, 445, 565}, {270, 260, 260, 270}},
                       {Linea::Medio, {300, 470}, {405, 405}},
                       {Linea::Delantero, {220, 330, 440, 550}, {530, 550, 550, 530}}});

    const Alineacion cinco = ubicar("A/B,C,D/E,F,G,H/I,J/K,L,M,N");
    EXPECT_EQ(cinco.esquema, "3-4-2-4");
    // D = 245 + 45 = 290; M = 290 + 170 + 45 = 505; forwards at M + 50, the outer two at M + 80.
    comprobarFilas(cinco, {{Linea::Defensa, {235, 385, 535}, {245, 245, 245}},
                           {Linea::PrimerMedio, {199, 323, 447, 571}, {340, 340, 340, 340}},
                           {Linea::SegundoMedio, {250, 520}, {460, 460}},
                           {Linea::Delantero, {220, 330, 440, 550}, {585, 555, 555, 585}}});
}

TEST(Formacion, ForwardsFollowTheSizeOfTheMidfield) {
    // D = 315. The last of four midfielders stands at D + 95, of five at D + 105; forwards then
    // stand 85 and 80 under its label.
    struct Caso {
        const char* texto;
        double y_delantero;
    } casos[] = {
        {"A/B,C,D,E/F,G,H,I/J,K", 315 + 95 + 45 + 85},
        {"A/B,C,D,E/F,G,H,I,J/K", 315 + 105 + 45 + 80},
    };
    for (const Caso& c : casos) {
        const Alineacion a = ubicar(c.texto);
        // back() is a forward only if no row was skipped, so the sums hold only without omissions.
        ASSERT_TRUE(a.omisiones.empty()) << c.texto;
        EXPECT_DOUBLE_EQ(a.jugadores.back().y, c.y_delantero) << c.texto;
    }
}

TEST(Formacion, WhatCannotBePlacedIsSkippedAndReported) {
    // motivos and lineas are parallel, one pair per omission in the order reported. jugadores
    // counts the players placed, while esquema counts the names of a row even if it is left out:
    // 6-3-2 places 1 + 3 + 2 = 6 players.
    struct Caso {
        const char* texto;
        std::size_t jugadores;
        const char* esquema;
        std::vector<Omision::Motivo> motivos;
        std::vector<Linea> lineas;
    } casos[] = {
        {"A/B,C,D,E/F,G,H", 8, "4-3", {Omision::Motivo::GrupoAusente}, {Linea::Delantero}},
        {"A",
         1,
         "",
         {Omision::Motivo::GrupoAusente, Omision::Motivo::GrupoAusente, Omision::Motivo::GrupoAusente},
         {Linea::Defensa, Linea::Medio, Linea::Delantero}},
        {"",
         0,
         "",
         {Omision::Motivo::SinPosiciones, Omision::Motivo::GrupoAusente, Omision::Motivo::GrupoAusente,
          Omision::Motivo::GrupoAusente},
         {Linea::Portero, Linea::Defensa, Linea::Medio, Linea::Delantero}},
        {"A/B,C,D,E,F,G/H,I,J/K,L", 6, "6-3-2", {Omision::Motivo::SinPosiciones}, {Linea::Defensa}},
        {"A/B,C,D,E/F/G,H", 7, "4-1-2", {Omision::Motivo::SinPosiciones}, {Linea::Medio}},
        {"A/B,C,D,E/F,G,H/I,J,K,L,M", 8, "4-3-5", {Omision::Motivo::SinPosiciones}, {Linea::Delantero}},
        {"A/B,C,D,E//F,G", 7, "4-0-2", {Omision::Motivo::SinPosiciones}, {Linea::Medio}},
        {"A/B,C,D,E/F,G,H/I,J,K/L/M", 11, "4-3-3", {Omision::Motivo::GruposSobrantes}, {Linea::Delantero}},
        {"A/B,C,D,E/F,G,H,I,J,K/L/M", 7, "4-6-1-1", {Omision::Motivo::SinPosiciones}, {Linea::PrimerMedio}},
    };
    // Six groups are read as the four-group layout: the first four give 1 + 4 + 3 + 3 = 11
    // players, and the two left over share one omission.
    for (const Caso& c : casos) {
        const Alineacion a = ubicar(c.texto);
        EXPECT_EQ(a.jugadores.size(), c.jugadores) << c.texto;
        EXPECT_EQ(a.esquema, c.esquema) << c.texto;
        ASSERT_EQ(a.omisiones.size(), c.motivos.size()) << c.texto;
        for (std::size_t i = 0; i < c.motivos.size(); ++i) {
            EXPECT_EQ(a.omisiones[i].motivo, c.motivos[i]) << c.texto << " #" << i;
            EXPECT_EQ(a.omisiones[i].linea, c.lineas[i]) << c.texto << " #" << i;
            EXPECT_FALSE(Formacion::describir(a.omisiones[i]).empty());
        }
    }
}

TEST(Formacion, RowsAfterASkippedRowMeasureFromTheLastRowDrawn) {
    // Six defenders have no places: the midfield then stands below the goalkeeper's label (G = 200).
    const Alineacion sin_defensas = ubicar("A/B,C,D,E,F,G/H,I,J/K,L");
    // Only the starting point changes: 200 + 90 = 290 for the outer midfielders, then 290 + 45 +
    // 100 = 435 for the forwards.
    comprobarFilas(sin_defensas, {{Linea::Medio, {235, 385, 535}, {290, 275, 290}},
                                  {Linea::Delantero, {290, 477}, {435, 435}}});
    // A midfield of one has no places: forwards measure from the last defender (D = 315).
    const Alineacion sin_medio = ubicar("A/B,C,D,E/F/G,H");
    comprobarFilas(sin_medio, {{Linea::Defensa, {205, 325, 445, 565}, {270, 260, 260, 270}},
                               {Linea::Delantero, {290, 477}, {415, 415}}});
    EXPECT_EQ(Formacion::describir(sin_medio.omisiones[0]), "Line-up: no positions for 1 midfielders");
}

// Names are cut at the separators and otherwise left alone, so the space after a slash survives,
// and two commas in a row give an empty name that counts towards the 4.
TEST(Formacion, NamesStayAsTheyAre) {
    const Alineacion a = ubicar("Ospina, Jr./ Mina,Dávinson Sánchez,,Mojica/a,b/c,d");
    EXPECT_EQ(a.jugadores[0].nombre, "Ospina, Jr.");  // the goalkeeper's group is not split
    EXPECT_EQ(a.jugadores[1].nombre, " Mina");
    EXPECT_EQ(a.jugadores[3].nombre, "");  // an empty name still takes its place
    EXPECT_EQ(a.esquema, "4-2-2");
}

}  // namespace

/*
 * Checks the match clock's ring from elapsed seconds to its place on the screen. Seconds become a
 * dial minute, the minute becomes the angle still uncovered, arc turns that angle into an outline,
 * and ubicarAnillo sets the outline against the dial image. Most tests chain these steps as plain
 * function calls with no shared state, so a change in an early step shows up in the later ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "screens/matches/DetallesReloj.h"

namespace {

using namespace DetallesReloj;

constexpr double tolerancia = 1e-9;

// minutoJuego gives the degrees still open, so the covered part is the rest of 360. For 64 minutes
// the dial minute is 46, 176 degrees stay open and 184 are covered.
int cubierto(std::int64_t segundos) { return 360 - minutoJuego(minutoCirculo(segundos)); }

// Minutes 46 to 63 hold the ring at 45 for half-time. After that the dial runs 18 behind the
// clock, so 64 gives 46 and 107 gives 89. From 108 it jumps to 93, which closes the circle.
TEST(Dial, RingCoversTheMinutesOfTheMatch) {
    struct Caso {
        std::int64_t segundos;
        int minuto;
        int grados;
    } casos[] = {
        {30 * 60, 30, 120},  {50 * 60, 45, 180},  // half-time
        {63 * 60, 45, 180},  {64 * 60, 46, 184},  {100 * 60, 82, 328},
        {107 * 60, 89, 356}, {108 * 60, 93, 360}, {120 * 60, 93, 360},  // full circle from then on
        {45 * 60, 45, 180},  {46 * 60, 45, 180},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(minutoCirculo(c.segundos), c.minuto) << c.segundos;
        EXPECT_EQ(cubierto(c.segundos), c.grados) << c.segundos;
    }
}

// Rounding comes before the half-time rule: 3809 seconds round to 63 and stay at 45, while 3810
// round to 64 and give 46. Negative times end at 0.
TEST(Dial, MinutesRoundHalfUp) {
    struct Caso {
        std::int64_t segundos;
        int minuto;
    } casos[] = {
        {0, 0},     {29, 0},      {30, 1},    {89, 1},    {90, 2},    {2729, 45}, {2730, 45},  // 45.5 rounds
                                                                                               // to 46:
                                                                                               // half-time
        {3809, 45}, {3810, 46},   {6389, 88}, {6390, 89}, {6449, 89}, {6450, 93}, {-1, 0},    {-30, 0},
        {-31, 0},   {-100000, 0},
    };
    for (const Caso& c : casos) EXPECT_EQ(minutoCirculo(c.segundos), c.minuto) << c.segundos;
}

// Each minute takes 4 degrees, and from 90 on the angle stays at 0 instead of going negative.
TEST(Dial, RemainingAngle) {
    EXPECT_EQ(minutoJuego(0), 360);
    EXPECT_EQ(minutoJuego(45), 180);
    EXPECT_EQ(minutoJuego(90), 0);
    EXPECT_EQ(minutoJuego(91), 0);
    EXPECT_EQ(minutoJuego(93), 0);
}

// Up to 89 seconds the dial minute is 0 or 1, at most 4 degrees, which is less than one 5 degree
// step. At 90 seconds it is 2: 8 degrees hold two angles, so four points.
TEST(Dial, NoRingInTheFirstNinetySeconds) {
    for (std::int64_t s = -5; s < 90; ++s) {
        EXPECT_TRUE(arc(minutoJuego(minutoCirculo(s))).empty()) << s;
    }
    EXPECT_EQ(arc(minutoJuego(minutoCirculo(90))).size(), 4u);
}

// Indices 0 to 24 are the outer edge at radius 60 and 25 to 49 the inner edge at 57. The inner
// edge starts at the angle where the outer one ended, so the polygon closes without crossing
// itself. y grows downwards, which puts the start at the top.
TEST(Dial, OutlineRunsOutsideClockwiseThenInsideBack) {
    const std::vector<engine::Point> anillo = arc(minutoJuego(30));
    // -90 to 30 degrees in 5 degree steps: 25 angles, once outside and once inside.
    ASSERT_EQ(anillo.size(), 50u);
    EXPECT_NEAR(anillo[0].x, 0, tolerancia);
    EXPECT_NEAR(anillo[0].y, -60, tolerancia);
    EXPECT_NEAR(anillo[1].x, 60 * std::sin(5 * std::numbers::pi / 180),
                tolerancia);  // clockwise: x grows first
    EXPECT_NEAR(anillo[24].x, 60 * std::cos(std::numbers::pi / 6), tolerancia);
    EXPECT_NEAR(anillo[24].y, 30, tolerancia);
    EXPECT_NEAR(anillo[25].x, 57 * std::cos(std::numbers::pi / 6), tolerancia);
    EXPECT_NEAR(anillo[25].y, 28.5, tolerancia);
    EXPECT_NEAR(anillo[49].x, 0, tolerancia);
    EXPECT_NEAR(anillo[49].y, -57, tolerancia);
}

// Points are 2 * (covered / 5 + 1) in whole steps. Minute 46 covers 184 degrees, which still makes
// 37 angles and 74 points, as for minute 45.
TEST(Dial, LastOuterPointIsTheLastFiveDegreeStepNotBeyondTheEnd) {
    struct Caso {
        int minuto;
        std::size_t puntos;
    } casos[] = {{2, 4}, {3, 6}, {4, 8}, {45, 74}, {46, 74}, {89, 144}, {90, 146}, {93, 146}};
    for (const Caso& c : casos) EXPECT_EQ(arc(minutoJuego(c.minuto)).size(), c.puntos) << c.minuto;

    const std::vector<engine::Point> lleno = arc(0);
    EXPECT_NEAR(lleno[72].x, lleno[0].x, tolerancia);  // 270 degrees closes the circle
    EXPECT_NEAR(lleno[72].y, lleno[0].y, tolerancia);
    EXPECT_TRUE(arc(360).empty());
}

// Up to minute 45 the outline lies right of the centre, so its left edge is the anchor: 162 + 1.
// At 82 it spans both halves and is 120 wide, so the right edge is anchored instead, which puts x
// at 104.
TEST(Dial, RingPlacementAgainstTheDialImage) {
    const engine::Bounds dial{100, 200, 124, 124};  // centre x 162, right edge 224

    const std::vector<engine::Point> media = arc(minutoJuego(30));
    const engine::Bounds a = ubicarAnillo(30, media, dial);
    EXPECT_NEAR(a.x, 163, tolerancia);  // left edge 1 right of the centre
    EXPECT_NEAR(a.y, 201, tolerancia);
    EXPECT_NEAR(a.width, 60, tolerancia);
    EXPECT_NEAR(a.height, 90, tolerancia);

    const std::vector<engine::Point> mitad = arc(minutoJuego(45));
    EXPECT_NEAR(ubicarAnillo(45, mitad, dial).x, 163, tolerancia);

    const std::vector<engine::Point> vuelta = arc(minutoJuego(82));
    const engine::Bounds b = ubicarAnillo(82, vuelta, dial);
    EXPECT_NEAR(b.x + b.width, 224, tolerancia);  // right edge on the dial's right edge
    EXPECT_NEAR(b.y, 201, tolerancia);
    EXPECT_NEAR(b.width, 120, tolerancia);
}

}  // namespace

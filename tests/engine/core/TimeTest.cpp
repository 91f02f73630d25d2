/*
 * Tests easing curves, transitions, timers, posted callbacks, the idle state and the clock.
 * Instead of waiting, the tests move a virtual clock with advance, and whatever falls due runs
 * inside that call. Transitions and timers share this clock, so a test can step to one millisecond
 * before a due time and then onto it. isIdle and nextDeadline show what work is still outstanding.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Fixture.h"

using namespace engine;
using enginetest::EngineTest;

// ---- Easing

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // A curve is covered only if it stands in this list.
    const Easing all[] = {Easing::linear,  Easing::inQuad,  Easing::outQuad,   Easing::inOutQuad, Easing::inExpo,
                          Easing::outExpo, Easing::inOutExpo, Easing::outBounce, Easing::outBack};
    for (Easing e : all) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_DOUBLE_EQ(ease(e, 0), 0);
        EXPECT_DOUBLE_EQ(ease(e, 1), 1);
        // Outside [0, 1] the curve holds its end values.
        EXPECT_DOUBLE_EQ(ease(e, -0.5), 0);
        EXPECT_DOUBLE_EQ(ease(e, 1.5), 1);
    }
}

TEST(Easing, CurvesHaveTheirShape) {
    struct Case {
        Easing e;
        double t, value;
    };
    // The values follow from the formulas. inQuad gives 0.5 * 0.5 = 0.25, and inOutQuad at 0.75
    // gives 1 - 2 * 0.25 * 0.25 = 0.875. The exponential curves at 0.5 use 2^-5 = 0.03125 or 1
    // minus that. outBounce first touches 1 at 1 / 2.75, then dips to 0.75 at 1.5 / 2.75.
    const Case cases[] = {
        {Easing::linear, 0.25, 0.25},       {Easing::inQuad, 0.5, 0.25},        {Easing::outQuad, 0.5, 0.75},
        {Easing::inOutQuad, 0.25, 0.125},   {Easing::inOutQuad, 0.75, 0.875},   {Easing::inExpo, 0.5, 0.03125},
        {Easing::outExpo, 0.5, 0.96875},    {Easing::inOutExpo, 0.5, 0.5},      {Easing::outBounce, 1 / 2.75, 1},
        {Easing::outBounce, 1.5 / 2.75, 0.75}, {Easing::outBack, 0.5, 1.0876975},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.e) << " at " << c.t);
        EXPECT_NEAR(ease(c.e, c.t), c.value, 1e-6);
    }
    // The back curve overshoots before settling.
    double peak = 0;
    // The top lies at about 1.1 near t = 0.58, so steps of 0.01 cannot miss the 1.05 asked for
    // below.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, ease(Easing::outBack, i / 100.0));
    EXPECT_GT(peak, 1.05);
}

// ---- Transitions

TEST_F(EngineTest, TransitionRunsOverItsTimeAndCompletesOnce) {
    auto r = newRect(stage(), 0, 0, 10, 10);
    int completions = 0;
    transitionTo(r, {.x = 100, .alpha = 0, .time = 1000, .onComplete = [&] { ++completions; }});
    advance(500);
    // No easing was given and the run is linear: 500 of 1000 ms is half the way.
    EXPECT_DOUBLE_EQ(r->x, 50);
    EXPECT_DOUBLE_EQ(r->alpha, 0.5);
    EXPECT_FALSE(isIdle());
    // Stops at 999 ms, one short of the end, to show that completion does not come early.
    advance(499);
    EXPECT_EQ(completions, 0);
    advance(1);
    EXPECT_DOUBLE_EQ(r->x, 100);
    EXPECT_DOUBLE_EQ(r->alpha, 0);
    EXPECT_EQ(completions, 1);
    advance(1000);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(isIdle());
}

TEST_F(EngineTest, DelayedTransitionStartsFromTheValuesAtItsStart) {
    auto r = newRect(stage(), 0, 0, 10, 10);
    transitionTo(r, {.x = 100, .time = 100, .delay = 200});
    advance(100);
    r->x = 50;  // moved before the delay ran out
    // At 200 ms the delay is over and x = 50 becomes the start value. 50 of the 100 ms later it is
    // half way to 100, at 75.
    advance(100);
    EXPECT_DOUBLE_EQ(r->x, 50);
    advance(50);
    EXPECT_DOUBLE_EQ(r->x, 75);
    advance(50);
    EXPECT_DOUBLE_EQ(r->x, 100);
}

TEST_F(EngineTest, TransitionFromJumpsAndAnimatesBack) {
    auto g = newGroup(stage());
    g->x = 300;
    g->yScale = 2;
    bool done = false;
    // The values given here are the start and are set at once; the 300 and 2 the group had become
    // the targets.
    transitionFrom(g, {.x = 1068, .yScale = 1, .time = 700, .easing = Easing::outBounce,
                       .onComplete = [&] { done = true; }});
    EXPECT_DOUBLE_EQ(g->x, 1068);
    EXPECT_DOUBLE_EQ(g->yScale, 1);
    advance(700);
    EXPECT_DOUBLE_EQ(g->x, 300);
    EXPECT_DOUBLE_EQ(g->yScale, 2);
    EXPECT_TRUE(done);
}

TEST_F(EngineTest, CancelledTransitionsStopWhereTheyAreWithoutCompletion) {
    auto r = newRect(stage(), 0, 0, 10, 10);
    auto s = newRect(stage(), 0, 0, 10, 10);
    int completions = 0;
    TransitionId id = transitionTo(r, {.x = 100, .time = 100, .onComplete = [&] { ++completions; }});
    transitionTo(s, {.y = 100, .time = 100, .onComplete = [&] { ++completions; }});
    // s now carries two transitions on different properties. Both must go with the one call that
    // cancels by object, while r is stopped by the id of its single transition.
    transitionTo(s, {.rotation = 90, .time = 100, .onComplete = [&] { ++completions; }});
    advance(50);
    cancelTransition(id);
    cancelTransitions(*s);
    advance(100);
    // 50 of 100 ms have run, so each property rests half way.
    EXPECT_DOUBLE_EQ(r->x, 50);
    EXPECT_DOUBLE_EQ(s->y, 50);
    EXPECT_DOUBLE_EQ(s->rotation, 45);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(isIdle());
}

TEST_F(EngineTest, RemovingAGroupCancelsTransitionsAimedInsideIt) {
    auto overlay = newGroup(overlayLayer());
    auto panel = newGroup(*overlay);
    auto dim = newRect(*overlay, 0, 0, 10, 10);
    bool completed = false;
    transitionTo(panel, {.x = -768, .time = 400, .onComplete = [&] { completed = true; }});
    transitionTo(dim, {.alpha = 0, .time = 400, .onComplete = [&] { completed = true; }});
    std::shared_ptr<Group> keptAlive = panel.lock();  // a screen holding on must not revive it
    advance(100);
    overlay->removeSelf();
    EXPECT_TRUE(isIdle());
    advance(1000);
    EXPECT_FALSE(completed);
    // 100 of 400 ms have run, a quarter of the way to -768. The panel stays there although
    // keptAlive still holds it.
    EXPECT_DOUBLE_EQ(keptAlive->x, -192);
}

TEST_F(EngineTest, CompletionCanStartTheNextTransition) {
    auto r = newRect(stage(), 0, 0, 10, 10);
    transitionTo(r, {.x = 100, .time = 100, .onComplete = [&] { transitionTo(r, {.x = 0, .time = 100}); }});
    // One call crosses the end of the first transition. The second starts at 100 ms and uses the
    // remaining 50, which brings x half way back.
    advance(150);
    EXPECT_DOUBLE_EQ(r->x, 50);
    advance(50);
    EXPECT_DOUBLE_EQ(r->x, 0);
}

// ---- Timers

TEST_F(EngineTest, OneShotTimerFiresOnceAtItsTime) {
    std::vector<Millis> fired;
    timerAfter(100, [&](int count) {
        EXPECT_EQ(count, 1);
        fired.push_back(nowMs());
    });
    EXPECT_FALSE(isIdle());
    advance(99);
    EXPECT_TRUE(fired.empty());
    advance(5000);
    // The clock went from 99 to 5099 in one call, yet the callback saw 100, the time it was due.
    EXPECT_EQ(fired, std::vector<Millis>{100});
    EXPECT_TRUE(isIdle());
}

TEST_F(EngineTest, RepeatingTimerCountsUntilCancelledAndDoesNotKeepTheAppBusy) {
    std::vector<std::pair<int, Millis>> ticks;
    // 0 repeats without end. Such a timer does not count as busy, or the app could never become
    // idle beside a ticking clock, but it still sets the next deadline.
    TimerId id = timerAfter(1000, [&](int count) { ticks.push_back({count, nowMs()}); }, 0);
    EXPECT_TRUE(isIdle());
    EXPECT_EQ(loop::nextDeadline(), 1000);
    advance(3500);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ticks[2], (std::pair<int, Millis>{3, 3000}));
    cancelTimer(id);
    advance(5000);
    EXPECT_EQ(ticks.size(), 3u);
    EXPECT_FALSE(loop::nextDeadline().has_value());
}

TEST_F(EngineTest, TimerWithIterationsStopsAfterTheLast) {
    int last = 0;
    // Ticks fall at 10, 20 and 30 ms, and the rest of the second brings no fourth.
    timerAfter(10, [&](int count) { last = count; }, 3);
    advance(1000);
    EXPECT_EQ(last, 3);
    EXPECT_TRUE(isIdle());
}

TEST_F(EngineTest, TimersAndCompletionsRunInTimeOrder) {
    auto r = newRect(stage(), 0, 0, 10, 10);
    std::vector<std::string> order;
    timerAfter(1000, [&](int) { order.push_back("timer 1000 at " + std::to_string(nowMs())); });
    timerAfter(300, [&](int) { order.push_back("timer 300 at " + std::to_string(nowMs())); });
    transitionTo(r, {.x = 10, .time = 700, .onComplete = [&] {
                         order.push_back("transition at " + std::to_string(nowMs()));
                     }});
    // Work runs by due time and not by order of creation, and each callback reads its own due time
    // even within one long step.
    advance(2000);
    EXPECT_EQ(order, (std::vector<std::string>{"timer 300 at 300", "transition at 700", "timer 1000 at 1000"}));
}

TEST_F(EngineTest, BoundTimerStopsWithItsOwner) {
    auto overlay = newGroup(overlayLayer());
    auto clock = newText(*overlay, {.text = "--:--"});
    int ticks = 0;
    timerAfter(clock, 1000, [&](int) { ++ticks; }, 0);
    timerAfter(clock, 1500, [&](int) { ++ticks; });
    advance(1000);
    EXPECT_EQ(ticks, 1);
    // The one-shot timer is due in 500 ms and would keep the app busy. Removing the group above
    // clock has to end it along with the repeating one.
    overlay->removeSelf();
    EXPECT_TRUE(isIdle());
    advance(10000);
    EXPECT_EQ(ticks, 1);
}

TEST_F(EngineTest, TimerCancelledFromItsOwnCallback) {
    int ticks = 0;
    // Declared ahead of the call so that the callback, which captures it by reference, reads the
    // id assigned afterwards.
    TimerId id = 0;
    id = timerAfter(100, [&](int count) {
        ++ticks;
        if (count == 2) cancelTimer(id);
    }, 0);
    advance(1000);
    EXPECT_EQ(ticks, 2);
}

// ---- Posts, idle, clock

TEST_F(EngineTest, PostsRunOnTheNextStepAndMayComeFromOtherThreads) {
    std::atomic<int> ran{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&] {
            for (int i = 0; i < 500; ++i) post([&] { ran.fetch_add(1); });
        });
    // Joining first makes the count exact: all 4 * 500 posts are queued before anything is
    // checked.
    for (auto& t : workers) t.join();
    EXPECT_FALSE(isIdle());
    // Posted work is due at once, but it waits for the next step, even one of 0 ms.
    EXPECT_EQ(loop::nextDeadline(), nowMs());
    EXPECT_EQ(ran.load(), 0);
    advance(0);
    EXPECT_EQ(ran.load(), 2000);
    EXPECT_TRUE(isIdle());
}

TEST_F(EngineTest, BusyCountKeepsTheAppFromIdle) {
    // A counter and not a flag, so each +1 needs its -1 before the app can be idle again.
    addBusy(1);
    EXPECT_FALSE(isIdle());
    addBusy(-1);
    EXPECT_TRUE(isIdle());
}

TEST_F(EngineTest, ClockIsVirtualAndUtcFollowsIt) {
    EXPECT_EQ(nowMs(), 0);
    EXPECT_EQ(utcNowMs(), utcStart);
    advance(61000);
    EXPECT_EQ(nowMs(), 61000);
    EXPECT_EQ(utcNowMs(), utcStart + 61000);
    loop::advanceTo(10);  // time never runs backwards
    EXPECT_EQ(nowMs(), 61000);
}

TEST_F(EngineTest, NextDeadlineNamesTheEarliestWork) {
    EXPECT_FALSE(loop::nextDeadline().has_value());
    auto r = newRect(stage(), 0, 0, 1, 1);
    timerAfter(800, [](int) {});
    transitionTo(r, {.x = 1, .time = 300, .delay = 100});
    // First comes the transition's start after its delay, at 100; once it runs, its end at 100 +
    // 300; after that only the timer at 800 is left.
    EXPECT_EQ(loop::nextDeadline(), 100);
    advance(100);
    EXPECT_EQ(loop::nextDeadline(), 400);
    advance(300);
    EXPECT_EQ(loop::nextDeadline(), 800);
}

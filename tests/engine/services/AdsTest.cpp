/*
 * Drives the advert service on a simulated clock with two generated pictures, and checks both what
 * it reports and what it puts on the stage. A test calls the service directly and then steps the
 * loop, because results are queued and reach the callback given to init when the loop runs.
 * Assertions therefore look at two things: the recorded events, flattened by phases(), and the
 * display tree, searched by findNamed() and stageIndex(). Tests that compare whole event lists
 * first get rid of the init event that the set-up leaves in the queue.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "LogCapture.h"
#include "TestServer.h"
#include "engine/core/Display.h"
#include "engine/core/Loop.h"
#include "engine/core/Run.h"
#include "engine/core/Scene.h"
#include "engine/services/Ads.h"
#include "engine/services/Services.h"

namespace ads = engine::ads;
using ads::AdType;
using engine::DisplayObject;
using engine::Group;

namespace {

// Enough of a PNG for the display tree to read its size.
void writePng(const std::string& path, std::uint32_t width, std::uint32_t height) {
    // The stream does not create missing folders, so images/ads has to exist before the file is
    // opened.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.write(reinterpret_cast<const char*>(sig), 8);
    // PNG stores integers with the highest byte first, whatever the host's order: a width of 768,
    // or 0x300, goes out as 00 00 03 00.
    auto be = [&](std::uint32_t v) {
        unsigned char b[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                              static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
        out.write(reinterpret_cast<const char*>(b), 4);
    };
    // Length of the IHDR data: 4 bytes of width, 4 of height and the 5 written last. The file
    // stops after them, with no checksum or pixels, so it serves a reader of sizes but not a
    // decoder.
    be(13);
    out.write("IHDR", 4);
    be(width);
    be(height);
    // The length is passed explicitly because the bytes include zeros, which would end a plain C
    // string.
    out.write("\x08\x06\x00\x00\x00", 5);
}

// Searches depth first and compares a child before its descendants, so of two nested objects with
// one name the outer one is found. The group passed in is not compared itself, which lets a caller
// search again inside a match to reach the inner object. The result stays owned by the tree and is
// null when nothing matches.
DisplayObject* findNamed(const Group& group, const std::string& name) {
    for (auto& child : group.children()) {
        if (child->name == name) return child.get();
        if (child->kind() == engine::Kind::group)
            if (auto* found = findNamed(static_cast<const Group&>(*child), name)) return found;
    }
    return nullptr;
}

// Looks at direct children of the stage; a higher index means further in front. A missing name
// gives the child count, which is above every real index, so a "greater than" check needs another
// one proving that the object is there.
std::size_t stageIndex(const std::string& name) {
    const auto& kids = engine::stage().children();
    for (std::size_t i = 0; i < kids.size(); ++i)
        if (kids[i]->name == name) return i;
    return kids.size();
}

class AdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A value inherited from the shell would change the outcome of the tests.
        unsetenv("NOTES_ADS");
        // The program name selects the variable that is read: "notes" goes with NOTES_ADS.
        engine::detail::beginRun({.program = {.name = "notes"}});
        engine::services::reset();
        engine::loop::reset(1465000000000);
        engine::setFolders(resources.path, "");
        // Expected positions depend on these sizes: a banner 100 high on content 1024 high has its
        // top at 924 when it sits at the bottom.
        writePng(resources.path + "/images/ads/banner.png", 768, 100);
        writePng(resources.path + "/images/ads/interstitial.png", 768, 1024);
        ads::init("house-app", [this](const ads::AdEvent& e) { events.push_back(e); });
    }
    void TearDown() override {
        // The callback holds a pointer to this fixture, so the services are reset while the event
        // list still exists.
        engine::services::reset();
        unsetenv("NOTES_ADS");
        engine::detail::beginRun({});
    }

    // Moves the engine clock relative to its present time. step(0) leaves the time as it is but
    // still runs the loop, which is enough to deliver queued events.
    void step(engine::Millis ms) { engine::loop::advanceTo(engine::nowMs() + ms); }
    // Flattens events to "phase type" so that a whole sequence compares in one line. The type is
    // always appended, which is why the init event reads "init banner".
    std::vector<std::string> phases() const {
        std::vector<std::string> out;
        for (auto& e : events)
            out.push_back(e.phase + (e.type == AdType::banner ? " banner" : " interstitial"));
        return out;
    }
    // One second is longer than a simulated load takes. Clearing afterwards removes the init and
    // loaded events, so a test's expected list starts with its own actions.
    void loadBoth() {
        ads::load(AdType::banner, "banner-unit");
        ads::load(AdType::interstitial, "interstitial-unit");
        step(1000);
        events.clear();
    }
    // Presses and releases at one point, then runs the loop so that events queued by the touch
    // handlers arrive before the caller checks them.
    void tap(engine::Point p) {
        engine::TouchEvent e;
        e.pos = p;
        e.phase = engine::TouchPhase::began;
        engine::loop::dispatchTouch(e);
        e.phase = engine::TouchPhase::ended;
        engine::loop::dispatchTouch(e);
        step(0);
    }
    engine::Point centreOf(const std::string& name) {
        DisplayObject* o = findNamed(engine::stage(), name);
        if (!o) return {-1, -1};
        engine::Bounds b = o->contentBounds();
        return {b.x + b.width / 2, b.y + b.height / 2};
    }

    testsupport::TempDir resources;
    std::vector<ads::AdEvent> events;
    testsupport::LogCapture log;
};

TEST_F(AdsTest, InitThenLoadReportThroughTheEventLoop) {
    EXPECT_TRUE(events.empty()) << "never inside init()";
    step(0);
    EXPECT_EQ(phases(), std::vector<std::string>{"init banner"});

    ads::load(AdType::banner, "banner-unit");
    // The load is unfinished after 100 ms and done after 500, so a changed delay has to stay
    // between the two.
    step(100);
    EXPECT_FALSE(ads::isLoaded(AdType::banner));
    EXPECT_FALSE(engine::isIdle()) << "a load in progress keeps the app busy";
    step(400);
    EXPECT_TRUE(ads::isLoaded(AdType::banner));
    EXPECT_FALSE(ads::isLoaded(AdType::interstitial));
    EXPECT_EQ(phases(), (std::vector<std::string>{"init banner", "loaded banner"}));
}

TEST_F(AdsTest, BannerAtAGivenHeightOrAtTheBottom) {
    loadBoth();
    struct Case {
        double screenW, screenH, y, expectedTop;
        double expectedLeft = 0, expectedWidth = 768;
    };
    // The larger of the two screen-to-content ratios sets the scale. For 540 by 1200 that is
    // 1200/1024 = 1.171875, so 540/1.171875 = 460.8 units of width are visible, starting at (768 -
    // 460.8)/2 = 153.6. The banner shrinks to 460.8 by 60, and its top is 1024 - 60 = 964. For
    // 1536 by 1024 the scale is 2, so 512 units of height are visible, from 256 to 768.
    const Case cases[] = {
        {768, 1024, 900, 900},
        {768, 1024, 944, 924},  // too low for its height: on the visible bottom, whole
        {768, 1024, -1, 924},
        {1536, 1024, -1, 668},               // wide screen: the visible area ends at 768
        {540, 1200, -1, 964, 153.6, 460.8},  // narrow phone: shrunk to the visible width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedTop);
        engine::loop::setScreenSize(c.screenW, c.screenH);
        ads::showBanner(c.y);
        step(0);
        // The group and the picture inside it share one name. The first search returns the group,
        // the second looks inside it for the picture whose bounds count.
        auto* banner = findNamed(engine::stage(), "ad-banner");
        ASSERT_NE(banner, nullptr);
        DisplayObject* picture = findNamed(static_cast<Group&>(*banner), "ad-banner");
        ASSERT_NE(picture, nullptr);
        engine::Bounds b = picture->contentBounds();
        EXPECT_NEAR(b.y, c.expectedTop, 1e-9);
        EXPECT_NEAR(b.x, c.expectedLeft, 1e-9);
        EXPECT_NEAR(b.width, c.expectedWidth, 1e-9);
        EXPECT_GT(stageIndex("ad-banner"), stageIndex("overlays")) << "above every overlay";
        EXPECT_LT(stageIndex("ad-banner"), stageIndex("alerts"));
        EXPECT_EQ(phases().back(), "displayed banner");
    }
    ads::hide();
    EXPECT_EQ(findNamed(engine::stage(), "ad-banner"), nullptr);
}

// A request made too early is remembered and fulfilled by the load, without a second call. hide()
// also withdraws that request, so a later load brings nothing back.
TEST_F(AdsTest, BannerAskedForBeforeItLoadedShowsOnceLoaded) {
    ads::showBanner(944);
    EXPECT_EQ(findNamed(engine::stage(), "ad-banner"), nullptr);
    ads::load(AdType::banner, "banner-unit");
    step(1000);
    EXPECT_NE(findNamed(engine::stage(), "ad-banner"), nullptr);

    ads::hide();
    ads::load(AdType::banner, "banner-unit");
    step(1000);
    EXPECT_EQ(findNamed(engine::stage(), "ad-banner"), nullptr) << "a hidden banner stays hidden";
}

TEST_F(AdsTest, InterstitialShowsFullScreenAndClosesWithItsButton) {
    loadBoth();
    bool below = false;
    // A touch target covering the whole content, placed in the scene layer, shows whether touches
    // get past the interstitial.
    auto target = engine::newRect(engine::scenes::layer(), 384, 512, 768, 1024);
    target->setTouchHandler([&](DisplayObject&, const engine::TouchEvent&) { return below = true; });

    ads::showBanner(944);
    ads::showInterstitial();
    step(0);
    EXPECT_FALSE(ads::isLoaded(AdType::interstitial)) << "a shown interstitial is used up";
    EXPECT_NE(findNamed(engine::stage(), "ad-interstitial"), nullptr);
    ads::showBanner(944);  // as the app does on "displayed": the interstitial stays in front
    ads::hide();
    step(0);
    EXPECT_NE(findNamed(engine::stage(), "ad-interstitial"), nullptr) << "hide() is for the banner only";
    ads::showBanner(944);
    step(0);
    EXPECT_GT(stageIndex("ad-interstitial"), stageIndex("ad-banner"));

    tap({200, 600});
    EXPECT_FALSE(below) << "nothing under the interstitial takes touches";
    EXPECT_NE(findNamed(engine::stage(), "ad-interstitial"), nullptr);

    tap(centreOf("ad-close"));
    EXPECT_EQ(findNamed(engine::stage(), "ad-interstitial"), nullptr);
    EXPECT_NE(findNamed(engine::stage(), "ad-banner"), nullptr);
    // hide() adds no event of its own, while each of the three showBanner calls reports
    // "displayed".
    EXPECT_EQ(phases(),
              (std::vector<std::string>{"displayed banner", "displayed interstitial", "displayed banner",
                                        "displayed banner", "closed interstitial"}));
    // The same tap now gets through, which proves that the interstitial had blocked it and that
    // the target does work.
    tap({200, 600});
    EXPECT_TRUE(below);
}

TEST_F(AdsTest, BackKeyClosesTheInterstitial) {
    loadBoth();
    ads::showInterstitial();
    engine::loop::dispatchKey({"back", "down"});
    engine::loop::dispatchKey({"back", "up"});
    step(0);
    EXPECT_EQ(findNamed(engine::stage(), "ad-interstitial"), nullptr);
    EXPECT_EQ(phases().back(), "closed interstitial");
}

TEST_F(AdsTest, FailuresAreErrorEvents) {
    // Takes the init event out of the way, so that exactly the three failures below remain.
    step(0);
    events.clear();
    ads::showInterstitial();
    ads::load(AdType::banner, "");
    std::filesystem::remove(resources.path + "/images/ads/interstitial.png");
    ads::load(AdType::interstitial, "interstitial-unit");
    step(1000);
    ASSERT_EQ(events.size(), 3u);
    for (auto& e : events) {
        EXPECT_EQ(e.phase, "failed");
        EXPECT_TRUE(e.isError);
        EXPECT_FALSE(e.response.empty());
    }
    // Events keep the order of the calls: showing without a load, an empty unit, then the missing
    // picture at index 2.
    EXPECT_EQ(events[2].response, "cannot load images/ads/interstitial.png");
    EXPECT_FALSE(ads::isLoaded(AdType::interstitial));
    EXPECT_EQ(findNamed(engine::stage(), "ad-interstitial"), nullptr);
}

TEST_F(AdsTest, AdvertsOffFailEveryLoadAndDrawNothing) {
    loadBoth();
    ads::showBanner(944);
    ads::setEnabled(false);
    EXPECT_EQ(findNamed(engine::stage(), "ad-banner"), nullptr) << "switching off takes the banner away";
    EXPECT_FALSE(ads::isLoaded(AdType::banner));

    ads::load(AdType::banner, "banner-unit");
    ads::load(AdType::interstitial, "interstitial-unit");
    ads::showBanner(944);
    ads::showInterstitial();
    step(1000);
    EXPECT_EQ(findNamed(engine::stage(), "ad-banner"), nullptr);
    EXPECT_EQ(findNamed(engine::stage(), "ad-interstitial"), nullptr);
    // The first event was queued before the switch-off and is still delivered. Of the four calls
    // made afterwards three report a failure; showBanner stays silent.
    EXPECT_EQ(phases(), (std::vector<std::string>{"displayed banner", "failed banner", "failed interstitial",
                                                  "failed interstitial"}));
    for (std::size_t i = 1; i < events.size(); ++i) EXPECT_EQ(events[i].response, "adverts are off");
}

TEST_F(AdsTest, EnvironmentSwitchesAdvertsOff) {
    // The variable is changed without a new init, so enabled() has to take notice of its current
    // value.
    for (const char* value : {"off", "0", "false", "no"}) {
        setenv("NOTES_ADS", value, 1);
        EXPECT_FALSE(ads::enabled()) << value;
    }
    setenv("NOTES_ADS", "on", 1);
    EXPECT_TRUE(ads::enabled());
    unsetenv("NOTES_ADS");
    setenv("OTHER_ADS", "off", 1);
    EXPECT_TRUE(ads::enabled()) << "another program's setting";
    unsetenv("OTHER_ADS");
    setenv("NOTES_ADS", "off", 1);
    // Comes last because an explicit setting outranks the variable from then on.
    ads::setEnabled(true);
    EXPECT_TRUE(ads::enabled()) << "the explicit setting wins";
}

// With this value loads succeed and adverts count as enabled, but showing an interstitial ends in
// an error event. It lets an app's handling of a late failure be tried out.
TEST_F(AdsTest, ShowFailsLoadsButNeverShowsAnInterstitial) {
    setenv("NOTES_ADS", "show-fails", 1);
    EXPECT_TRUE(ads::enabled());
    loadBoth();
    EXPECT_TRUE(ads::isLoaded(AdType::interstitial));
    ads::showBanner(944);
    ads::showInterstitial();
    step(0);
    EXPECT_EQ(findNamed(engine::stage(), "ad-interstitial"), nullptr);
    EXPECT_NE(findNamed(engine::stage(), "ad-banner"), nullptr) << "banners still show";
    EXPECT_FALSE(ads::isLoaded(AdType::interstitial)) << "the failed one is used up";
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(phases().back(), "failed interstitial");
    EXPECT_TRUE(events.back().isError);
    EXPECT_EQ(events.back().response, "the interstitial could not be shown");
}

TEST_F(AdsTest, ResetDropsEventsOnTheirWay) {
    // The init event from the set-up is still queued here, since no step has run.
    ads::reset();
    step(0);
    EXPECT_TRUE(events.empty());
}

}  // namespace

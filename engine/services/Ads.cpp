/*
 * Plays the part of an advert service with two local pictures, a banner and a full-screen
 * interstitial. A load starts a timer, whose end marks the slot as loaded; showing then builds
 * display objects on the stage. Outcomes reach the program as events posted to the listener given
 * to init, failures included. One static State holds the slots, views and listener, and both an
 * explicit setting and an environment variable can turn adverts off. An interstitial is used up by
 * showing it, while a loaded banner can be shown again.
 */
#include "engine/services/Ads.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/core/Display.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/Runtime.h"

namespace engine::ads {
namespace {

// Long enough to behave like a network fill, short enough for scripts.
constexpr Millis loadDelayMs = 300;
constexpr double closeRadius = 28;

using Listener = std::function<void(const AdEvent&)>;

struct Slot {
    std::string unitId;
    bool loaded = false;
    // Nonzero while a load is under way; finishLoad sets it back to 0.
    TimerId loading = 0;
};

struct State {
    std::string applicationId;
    // Shared so that a reset between post and delivery drops the pending event.
    std::shared_ptr<Listener> listener;
    // Empty until setEnabled is called; until then the environment variable decides.
    std::optional<bool> enabled;
    Slot banner, interstitial;
    // Set by showBanner even before the banner has loaded, so that finishLoad knows to draw it.
    bool bannerWanted = false;
    // The top edge asked for; a negative value means the bottom of the visible area.
    double bannerY = -1;
    Handle<Group> bannerView, interstitialView;
    KeyListenerId backKey = 0;
};

State& state() {
    static State s;
    return s;
}

const char* pictureOf(AdType type) {
    return type == AdType::banner ? "images/ads/banner.png" : "images/ads/interstitial.png";
}

Slot& slotOf(AdType type) { return type == AdType::banner ? state().banner : state().interstitial; }

// NAME_ADS after the program's name ("notes" reads NOTES_ADS), so that each program has its own.
std::string environmentSetting() {
    // Anything but a letter or digit becomes an underscore: "my-game2" reads MY_GAME2_ADS, and a
    // program without a name reads APP_ADS.
    std::string variable = runOptions().program.name.empty() ? "APP" : runOptions().program.name;
    for (char& c : variable) c = std::isalnum(static_cast<unsigned char>(c)) ? std::toupper(static_cast<unsigned char>(c)) : '_';
    const char* v = std::getenv((variable + "_ADS").c_str());
    return v ? v : "";
}

bool environmentSaysOff() {
    const std::string s = environmentSetting();
    return s == "off" || s == "0" || s == "false" || s == "no";
}

// Lets a run see what a real service does now and then: an advert that loaded but will not show.
bool environmentSaysShowFails() { return environmentSetting() == "show-fails"; }

// The event is copied into the posted call, so the listener does not run inside the function that
// caused it. The weak pointer lets go of events whose listener has been replaced or reset; before
// init there is none, and the event is dropped. An empty error means success.
void emit(const std::string& phase, AdType type, const std::string& error = {}) {
    AdEvent e;
    e.phase = phase;
    e.type = type;
    e.isError = !error.empty();
    e.response = error;
    std::weak_ptr<Listener> listener = state().listener;
    post([listener, e] {
        if (auto l = listener.lock())
            if (*l) (*l)(e);
    });
}

void fail(AdType type, const std::string& why) { emit("failed", type, why); }

// The same check the display tree makes when it draws the picture.
bool pictureLoads(AdType type) {
    // The probe group is not on the stage, so the trial picture never shows.
    auto probe = std::make_shared<Group>();
    return static_cast<bool>(newImage(*probe, pictureOf(type)));
}

bool swallow(DisplayObject&, const TouchEvent&) { return true; }

void removeBannerView() {
    State& s = state();
    if (auto v = s.bannerView.lock()) {
        v->removeSelf();
        log("Ad banner hidden");
    }
    s.bannerView.reset();
}

// Sends no event, so closeInterstitial can add "closed" while setEnabled(false) takes the view
// away quietly.
void removeInterstitialView() {
    State& s = state();
    if (s.backKey) removeKeyListener(s.backKey);
    s.backKey = 0;
    if (auto v = s.interstitialView.lock()) v->removeSelf();
    s.interstitialView.reset();
}

void drawBanner() {
    State& s = state();
    // Replaces an earlier banner directly, without the "hidden" log line, since a new one follows
    // at once.
    if (auto v = s.bannerView.lock()) v->removeSelf();
    s.bannerView.reset();
    Handle<Group> group = newGroup(stage());
    group->name = "ad-banner";
    Handle<Image> picture = newImage(*group, pictureOf(AdType::banner));
    if (!picture) {
        group->removeSelf();
        fail(AdType::banner, std::string("cannot load ") + pictureOf(AdType::banner));
        return;
    }
    picture->name = "ad-banner";
    picture->anchorX = 0.5;
    picture->anchorY = 0;
    picture->x = contentWidth / 2;
    // On a screen narrower than the content the banner shrinks to the visible width, whole.
    const Bounds area = visibleArea();
    if (picture->width > area.width)
        picture->xScale = picture->yScale = area.width / picture->width;
    // Whole, also when asked for a place too low for its height.
    const double bottom = area.bottom() - picture->height * picture->yScale;
    // anchorY is 0, so y is the top edge. With a visible bottom of 480 and a banner 50 high at
    // scale 0.9, bottom is 435: a request for 460 gives 435, and one for 100 stays 100.
    picture->y = s.bannerY >= 0 ? std::min(s.bannerY, bottom) : bottom;
    // A real banner is a view of its own: touches on it never reach the screen below.
    picture->setTouchHandler(swallow);
    s.bannerView = group;
    // The banner's group has just been added to the stage, so an interstitial already up is
    // brought in front again.
    if (auto top = s.interstitialView.lock()) stage().toFront(*top);
    log("Ad banner shown at y " + std::to_string(static_cast<long>(picture->y)));
    emit("displayed", AdType::banner);
}

// The disc and the back key both end here; without a view it does nothing, so one showing gives
// one "closed" event.
void closeInterstitial() {
    if (!state().interstitialView) return;
    removeInterstitialView();
    log("Ad interstitial closed");
    emit("closed", AdType::interstitial);
}

void finishLoad(AdType type) {
    Slot& slot = slotOf(type);
    // The timer has fired: a later load must not try to cancel its id.
    slot.loading = 0;
    // Asked again here because adverts may have been turned off during the delay.
    if (!enabled()) {
        fail(type, "adverts are off");
        return;
    }
    if (!pictureLoads(type)) {
        fail(type, std::string("cannot load ") + pictureOf(type));
        return;
    }
    slot.loaded = true;
    emit("loaded", type);
    State& s = state();
    // Draws a banner that was asked for before it had loaded; one already on screen is left alone
    // when a reload finishes.
    if (type == AdType::banner && s.bannerWanted && !s.bannerView) drawBanner();
}

}  // namespace

void init(const std::string& applicationId, std::function<void(const AdEvent&)> listener) {
    State& s = state();
    s.applicationId = applicationId;
    // Set before emit, which takes its weak pointer from the state.
    s.listener = std::make_shared<Listener>(std::move(listener));
    log("Adverts started: " + applicationId + (enabled() ? "" : " (adverts off)"));
    emit("init", AdType::banner);
}

void load(AdType type, const std::string& adUnitId) {
    if (!enabled()) {
        fail(type, "adverts are off");
        return;
    }
    if (adUnitId.empty()) {
        fail(type, "no ad unit id");
        return;
    }
    Slot& slot = slotOf(type);
    slot.unitId = adUnitId;
    // A second load restarts the delay, so only the latest one finishes. The loaded flag is
    // untouched, so an earlier advert stays available meanwhile.
    if (slot.loading) cancelTimer(slot.loading);
    slot.loading = timerAfter(loadDelayMs, [type](int) { finishLoad(type); });
}

bool isLoaded(AdType type) { return enabled() && slotOf(type).loaded; }

void showBanner(double y) {
    if (!enabled()) return;
    State& s = state();
    s.bannerWanted = true;
    s.bannerY = y;
    // The slot stays loaded after drawing, so a repeated call moves the banner and a call after
    // hide needs no new load.
    if (s.banner.loaded) drawBanner();
}

void showInterstitial() {
    if (!enabled()) {
        fail(AdType::interstitial, "adverts are off");
        return;
    }
    State& s = state();
    if (s.interstitialView) return;  // already on screen
    if (!s.interstitial.loaded) {
        fail(AdType::interstitial, "no interstitial loaded");
        return;
    }
    if (environmentSaysShowFails()) {
        s.interstitial.loaded = false;  // used up all the same
        fail(AdType::interstitial, "the interstitial could not be shown");
        return;
    }
    Bounds area = visibleArea();
    Handle<Group> group = newGroup(stage());
    group->name = "ad-interstitial";
    Handle<RectShape> backdrop =
        newRect(*group, area.x + area.width / 2, area.y + area.height / 2, area.width, area.height);
    backdrop->name = "ad-interstitial";
    backdrop->fillColor = {0, 0, 0, 1};
    backdrop->setTouchHandler(swallow);  // nothing below takes touches while it shows
    Handle<Image> picture = newImage(*group, pictureOf(AdType::interstitial));
    if (!picture) {
        // The view and key listener are recorded only further down, so the group is all there is
        // to undo.
        group->removeSelf();
        fail(AdType::interstitial, std::string("cannot load ") + pictureOf(AdType::interstitial));
        return;
    }
    picture->name = "ad-interstitial";
    picture->x = contentWidth / 2;
    picture->y = contentHeight / 2;

    Handle<Group> close = newGroup(*group);
    close->name = "ad-close";
    // Keeps the disc 20 units inside the corner: with a right edge of 320 its centre is at 320 -
    // 28 - 20 = 272.
    close->x = area.right() - closeRadius - 20;
    close->y = area.y + closeRadius + 20;
    Handle<CircleShape> disc = newCircle(*close, 0, 0, closeRadius);
    disc->name = "ad-close";
    disc->fillColor = {0, 0, 0, 0.6f};
    disc->strokeColor = {1, 1, 1, 1};
    disc->strokeWidth = 3;
    // The two signs give the two diagonals of a cross.
    for (double sign : {1.0, -1.0}) {
        Handle<LineShape> bar = newLine(*close, -10, -10 * sign, 10, 10 * sign);
        bar->strokeWidth = 4;
    }
    // The focus keeps the touch with the disc when the finger slides off, so a release outside its
    // bounds leaves the advert open.
    disc->setTouchHandler([](DisplayObject& self, const TouchEvent& e) {
        if (e.phase == TouchPhase::began) {
            setFocus(self, e.id);
        } else if (e.phase == TouchPhase::ended) {
            // Released first, because closeInterstitial removes the disc that holds the focus.
            releaseFocus(e.id);
            if (self.contentBounds().contains(e.pos)) closeInterstitial();
        } else if (e.phase == TouchPhase::cancelled) {
            releaseFocus(e.id);
        }
        return true;
    });

    s.interstitialView = group;
    s.interstitial.loaded = false;  // used up
    // Takes both halves of the key press and closes on "up": closing on "down" would remove this
    // listener and let the "up" through to others.
    s.backKey = addKeyListener([](const KeyEvent& k) {
        if (k.key != "back") return false;
        if (k.phase == "up") closeInterstitial();
        return true;
    });
    log("Ad interstitial shown");
    emit("displayed", AdType::interstitial);
}

void hide() {
    // Also withdraws a request still waiting for its load, which would otherwise draw the banner
    // later.
    state().bannerWanted = false;
    removeBannerView();
}

// Overrides the environment until reset. Turning adverts off unloads both slots, so turning them
// on again needs new loads; a timer still running is left to finishLoad, which reports a failure
// if adverts are still off.
void setEnabled(bool on) {
    State& s = state();
    s.enabled = on;
    if (on) return;
    hide();
    removeInterstitialView();
    s.banner.loaded = false;
    s.interstitial.loaded = false;
}

bool enabled() {
    const State& s = state();
    return s.enabled ? *s.enabled : !environmentSaysOff();
}

void reset() {
    State& s = state();
    // Timers and the key listener go before the state is replaced, since their ids are lost with
    // it and a late finishLoad would mark the new state's slot as loaded.
    for (Slot* slot : {&s.banner, &s.interstitial})
        if (slot->loading) cancelTimer(slot->loading);
    if (s.backKey) removeKeyListener(s.backKey);
    if (auto v = s.bannerView.lock()) v->removeSelf();
    if (auto v = s.interstitialView.lock()) v->removeSelf();
    s = State{};
}

}  // namespace engine::ads

#pragma once
// House adverts with the interface of an advertising service: banner and interstitial.
#include <functional>
#include <string>

namespace engine::ads {

enum class AdType { banner, interstitial };

struct AdEvent {
    std::string phase;  // "init", "loaded", "displayed", "closed", "failed"
    AdType type = AdType::banner;
    bool isError = false;
    std::string response;  // error text
};

// Every event reaches the listener through engine::post, on the event thread before the next frame.
// "init" follows init() at once.
void init(const std::string& applicationId, std::function<void(const AdEvent&)> listener);
// After a short delay: "loaded", or "failed" when adverts are off, the unit id is empty or the
// picture (images/ads/banner.png, images/ads/interstitial.png) can't be loaded.
void load(AdType type, const std::string& adUnitId);
bool isLoaded(AdType type);
// y in content units from the top (the banner's top edge); a negative y puts the banner at the
// bottom of the visible area; a banner that would run past the visible bottom stands on it. Drawn straight
// into the stage as the group "ad-banner", above the overlays; "displayed" follows. Before the banner has
// loaded, it shows once it has.
void showBanner(double y = -1);
// Full-screen group "ad-interstitial" above the banner with a close button "ad-close": "displayed"
// when shown, "closed" after a tap on the close button or the back key. A shown interstitial is
// used up: load another for the next time. "failed" when none is loaded, and with
// NAME_ADS=show-fails in the environment (NAME: the program's name in capitals) every time (the
// loaded one is used up).
void showInterstitial();
// Hides the banner (a showing interstitial stays until closed).
void hide();
// The setting that switches adverts off: every load then fails with an error event and nothing is
// drawn. Off also when the environment has NAME_ADS=off (or 0, false, no) and setEnabled was
// never called.
void setEnabled(bool enabled);
bool enabled();

// Forgets everything: listener, loaded adverts, the setting (tests; before loop::reset).
void reset();

}  // namespace engine::ads

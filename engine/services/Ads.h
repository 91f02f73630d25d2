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

void init(const std::string& applicationId, std::function<void(const AdEvent&)> listener);
void load(AdType type, const std::string& adUnitId);
bool isLoaded(AdType type);
// y in content units from the top; a negative y puts the banner at the bottom of the screen.
void showBanner(double y = -1);
void showInterstitial();
void hide();
// The setting that switches adverts off: every load then fails with an error event.
void setEnabled(bool enabled);

}  // namespace engine::ads

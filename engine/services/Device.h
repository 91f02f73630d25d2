#pragma once
// Device services: browser, mail form, share popup, badge, status bar, idle timer, system information.
#include <cstdint>
#include <functional>
#include <string>

namespace engine::device {

void openUrl(const std::string& url);
void showMailForm(const std::string& to, const std::string& subject);

bool canShowSharePopup(const std::string& service);
void showSharePopup(const std::string& service, const std::string& message, const std::string& imageFile,
                    std::function<void(const std::string& result)> completion);  // "sent" | "cancelled"

void setBadge(int number);
int badge();
enum class StatusBar { hidden, translucent, visible };
void setStatusBar(StatusBar mode);
StatusBar statusBar();
void setIdleTimer(bool enabled);
bool idleTimer();

std::string platformName();     // "android", "ios" or "desktop"
std::string model();            // e.g. "iPad", "desktop"
std::string uiLanguage();       // e.g. "es-CO"
// Offset from UTC in seconds in force at the given local date and time (system time-zone rules).
long utcOffsetAt(int year, int month, int day, int hour, int minute, int second);
// Offset in force at a UTC instant.
long utcOffsetAtUtc(std::int64_t utcEpochSeconds);

}  // namespace engine::device

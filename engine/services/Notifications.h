#pragma once
// Local notifications: scheduled at a UTC time, kept in the documents directory, delivered while running.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::notifications {

struct Scheduled {
    std::int64_t utcEpochSeconds = 0;
    std::string alert;
    int badge = 0;
};

void schedule(std::int64_t utcEpochSeconds, const std::string& alert, int badge);
// Several at once with one write of the schedule file.
void scheduleAll(const std::vector<Scheduled>& items);
void cancelAll();
std::vector<Scheduled> pending();

}  // namespace engine::notifications

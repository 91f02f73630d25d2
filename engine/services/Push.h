#pragma once
// Push registration; there is no push network here: the harness line "push MESSAGE [JSON]" delivers one.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine::push {

using AdditionalData = std::optional<std::map<std::string, std::string>>;
using Handler = std::function<void(const std::string& message, const AdditionalData& data, bool isActive)>;

void registerApp(const std::string& applicationId, const std::string& sender, Handler handler);
// Delivers a remote notification to the registered handler (harness and tests).
void deliver(const std::string& message, const AdditionalData& data, bool isActive);

}  // namespace engine::push

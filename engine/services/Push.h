#pragma once
// Push registration; there is no push network here: the harness line "push MESSAGE [JSON]" delivers one.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine::push {

// Values that aren't strings in the JSON arrive as their JSON text (1 -> "1", true -> "true").
using AdditionalData = std::optional<std::map<std::string, std::string>>;
using Handler = std::function<void(const std::string& message, const AdditionalData& data, bool isActive)>;

// Logs "Push registered: <applicationId>". A later registration replaces the handler.
void registerApp(const std::string& applicationId, const std::string& sender, Handler handler);
// Delivers a remote notification to the registered handler on the event thread, before the next
// frame (harness and tests). Logs "Remote notification: <message>"; without a handler also
// "Remote notification dropped: no handler".
void deliver(const std::string& message, const AdditionalData& data, bool isActive);

struct RemoteNotification {
    std::string message;
    AdditionalData data;
};
// The arguments of the harness line "push MESSAGE [JSON]": MESSAGE is either a JSON string in double
// quotes (escapes allowed) or plain text, in which case the JSON starts at the first " {" (or a
// leading "{") after which the rest of the line is a JSON object. The JSON, when present, must be an
// object. None (and error set) when the line doesn't read that way.
std::optional<RemoteNotification> parseHarnessArguments(const std::string& arguments,
                                                        std::string* error = nullptr);

// Drops the registration (tests).
void reset();

}  // namespace engine::push

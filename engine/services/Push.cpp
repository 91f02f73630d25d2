/*
 * Holds the one registered push handler and hands it messages through the event queue, never
 * directly from deliver(). The harness line "push" goes through parseHarnessArguments(), then
 * deliver(), then advances the loop by 0 so the posted call runs. The queued call holds only a
 * weak reference to the handler, so replacing or dropping the registration also drops what is
 * still on its way.
 */
#include "engine/services/Push.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Commands.h"

namespace engine::push {
namespace {

struct State {
    std::string applicationId;
    std::string sender;
    // Shared so a reset between post and delivery drops the pending call.
    std::shared_ptr<Handler> handler;
};

State& state() {
    static State s;
    return s;
}

std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// {"a":1,"b":{"c":2}} becomes a -> 1 and b -> {"c":2}, both as text. An empty object gives an
// empty map, which differs from no data.
std::optional<std::map<std::string, std::string>> objectToData(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    std::map<std::string, std::string> data;
    for (auto it = j.begin(); it != j.end(); ++it)
        data[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
    return data;
}

std::string runHarnessLine(const harness::Command& c) {
    std::string error;
    auto n = parseHarnessArguments(c.rest, &error);
    if (!n) return "push: " + error;
    deliver(n->message, n->data, true);
    harness::advance(0);  // the handler runs before the next line
    return {};
}

const harness::CommandRegistration pushLine("push", runHarnessLine);

// Length of the JSON string literal at the start of s, 0 when there is none.
std::size_t quotedLength(const std::string& s) {
    if (s.empty() || s[0] != '"') return 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i] == '\\') {
            // Steps over the escaped character, so in "a\"b" the quote after the backslash doesn't
            // end the literal and the result is 6.
            ++i;
            continue;
        }
        if (s[i] == '"') return i + 1;
    }
    return 0;
}

}  // namespace

void registerApp(const std::string& applicationId, const std::string& sender, Handler handler) {
    State& s = state();
    s.applicationId = applicationId;
    s.sender = sender;
    s.handler = std::make_shared<Handler>(std::move(handler));
    log("Push registered: " + applicationId);
}

void deliver(const std::string& message, const AdditionalData& data, bool isActive) {
    std::string line = message;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    log("Remote notification: " + line);
    std::weak_ptr<Handler> handler = state().handler;
    if (handler.expired()) {
        log("Remote notification dropped: no handler");
        return;
    }
    post([handler, message, data, isActive] {
        // The strong reference lasts for the whole call, so a handler that registers another or
        // resets isn't destroyed while it runs. An empty function is skipped, since calling it
        // would throw.
        if (auto h = handler.lock())
            if (*h) (*h)(message, data, isActive);
    });
}

std::optional<RemoteNotification> parseHarnessArguments(const std::string& arguments, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<RemoteNotification> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::string args = trim(arguments);
    RemoteNotification out;
    std::string rest;
    if (std::size_t q = quotedLength(args)) {
        nlohmann::json text = nlohmann::json::parse(args.substr(0, q), nullptr, false);
        if (text.is_discarded() || !text.is_string()) return fail("the quoted message is not a valid string");
        out.message = text.get<std::string>();
        rest = trim(args.substr(q));
    } else if (!args.empty() && args[0] == '"') {
        return fail("the message's closing quote is missing");
    } else {
        // The first place after which the rest reads as a JSON object ends the message.
        std::size_t at = std::string::npos;
        // For Hola {x} {"a":1} the brace at 5 is tried first and its text isn't JSON; the one at 9
        // is, so the message is "Hola {x}". If none fits, at stays npos and the whole line is the
        // message.
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i] != '{' || (i > 0 && args[i - 1] != ' ' && args[i - 1] != '\t')) continue;
            nlohmann::json j = nlohmann::json::parse(args.substr(i), nullptr, false);
            if (!j.is_discarded() && j.is_object()) {
                at = i;
                break;
            }
        }
        out.message = trim(args.substr(0, at));
        if (at != std::string::npos) rest = args.substr(at);
    }
    if (!rest.empty()) {
        // Plain text arrives here with an object already checked; this catches a quoted message
        // followed by something else, such as "Hola" 5.
        nlohmann::json j = nlohmann::json::parse(rest, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail("the additional data must be one JSON object");
        out.data = objectToData(j);
    }
    if (error) error->clear();
    return out;
}

void reset() { state() = State{}; }

}  // namespace engine::push

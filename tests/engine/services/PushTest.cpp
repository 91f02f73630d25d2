/*
 * Tests the push service from both ends: how a line of harness arguments splits into a message and
 * optional JSON data, and how a delivered notification gets to the registered handler. Delivery
 * has two steps: push::deliver() queues the notification and returns, and the handler runs when
 * the engine loop is next advanced. The fixture resets the services before and after each test and
 * restarts the loop's clock, and the handlers store what they get in the fixture for the test to
 * compare.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/core/Loop.h"
#include "engine/harness/Commands.h"
#include "engine/services/Push.h"
#include "engine/services/Services.h"

namespace push = engine::push;
using Data = std::map<std::string, std::string>;

namespace {

// An object counts as data if it ends the line and either starts it or follows a space; otherwise
// the braces stay in the message, as in a{"x":1}. Values are flattened to strings: 2 becomes "2",
// true becomes "true", and a nested object becomes its compact JSON text.
TEST(PushLine, ArgumentsReadAsMessageAndData) {
    struct Case {
        const char* arguments;
        const char* message;
        // Empty when no object was written, which differs from Data{}, the result of an explicit
        // {}.
        std::optional<Data> data;
    };
    const Case cases[] = {
        {"Hola", "Hola", std::nullopt},
        {"  Oferta de hoy   ", "Oferta de hoy", std::nullopt},
        {"Oferta de hoy {\"discount\":\"1\"}", "Oferta de hoy", Data{{"discount", "1"}}},
        {"\"text with spaces\" {\"actionSelected\": \"x\", \"n\": 2, \"b\": true}", "text with spaces",
         Data{{"actionSelected", "x"}, {"n", "2"}, {"b", "true"}}},
        {"\"dice \\\"hola\\\" {no}\"", "dice \"hola\" {no}", std::nullopt},
        {"use {braces} here", "use {braces} here", std::nullopt},
        {"a{\"x\":1}", "a{\"x\":1}", std::nullopt},
        {"{\"discount\":\"1\"}", "", Data{{"discount", "1"}}},
        {"\"msg\" {}", "msg", Data{}},
        {"hola {\"a\":1} extra", "hola {\"a\":1} extra", std::nullopt},
        {"nested {\"o\": {\"k\": [1]}}", "nested", Data{{"o", "{\"k\":[1]}"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // Starts filled so that the check below shows a successful parse clears it.
        std::string error = "unset";
        auto n = push::parseHarnessArguments(c.arguments, &error);
        ASSERT_TRUE(n) << error;
        EXPECT_TRUE(error.empty());
        EXPECT_EQ(n->message, c.message);
        EXPECT_EQ(n->data, c.data);
    }
}

// A quoted message is read strictly: after the closing quote only an object may follow, so "msg"
// trailing is refused, while the unquoted hola {"a":1} extra is taken whole as a message.
TEST(PushLine, MalformedArgumentsAreRefused) {
    for (const char* arguments :
         {"\"msg\" [1, 2]", "\"unterminated", "\"msg\" {\"a\":", "\"msg\" trailing", "\"bad \\q\""}) {
        SCOPED_TRACE(arguments);
        std::string error;
        EXPECT_FALSE(push::parseHarnessArguments(arguments, &error));
        EXPECT_FALSE(error.empty());
    }
}

class PushTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::services::reset();
        engine::loop::reset(1465000000000);
    }
    void TearDown() override { engine::services::reset(); }

    struct Received {
        std::string message;
        push::AdditionalData data;
        bool isActive = false;
    };
    std::vector<Received> received;
    testsupport::LogCapture log;
};

TEST_F(PushTest, DeliveryReachesTheHandlerOnTheEventLoop) {
    EXPECT_TRUE(engine::harness::hasCommand("push"));
    push::registerApp("7f3c2a1e-0000-4000-8000-000000000001", "",
                      [this](const std::string& m, const push::AdditionalData& d, bool active) {
                          received.push_back({m, d, active});
                      });
    EXPECT_TRUE(log.has("Push registered: 7f3c2a1e-0000-4000-8000-000000000001"));

    push::deliver("Gol!", Data{{"discount", "1"}}, true);
    push::deliver("Sin datos", std::nullopt, false);
    EXPECT_TRUE(received.empty()) << "never inside deliver()";
    // The clock stays where it is; the call is only there to run the queued deliveries, which
    // arrive in the order they were sent.
    engine::loop::advanceTo(engine::nowMs());
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].message, "Gol!");
    EXPECT_EQ(received[0].data, (Data{{"discount", "1"}}));
    EXPECT_TRUE(received[0].isActive);
    EXPECT_FALSE(received[1].data.has_value());
    EXPECT_FALSE(received[1].isActive);
    EXPECT_TRUE(log.has("Remote notification: Gol!"));
}

// A notification can be lost at two points: with no handler at delivery it is dropped and logged,
// and with a handler it can still be dropped while it waits in the queue.
TEST_F(PushTest, WithoutRegistrationNothingIsCalled) {
    push::deliver("nadie", std::nullopt, true);
    EXPECT_TRUE(log.has("Remote notification dropped: no handler"));

    push::registerApp("id", "", [this](const std::string& m, const push::AdditionalData& d, bool a) {
        received.push_back({m, d, a});
    });
    push::deliver("tarde", std::nullopt, true);
    push::reset();  // a reset before the event loop runs drops what was on its way
    engine::loop::advanceTo(engine::nowMs());
    EXPECT_TRUE(received.empty());
}

}  // namespace

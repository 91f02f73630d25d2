/*
 * Checks the device services: opening web and mail addresses, the share popup, badge, status bar
 * and idle timer, and the language and time zone taken from the environment. Most results are
 * observed through captured log lines, so the exact wording of those lines is part of what is
 * tested. The fixture resets the services and clock and turns the external opener off; two tests
 * turn it on again with a program of their own. Tests of language and zone change the process
 * environment through ScopedEnv, which restores it when the fixture is destroyed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "LogCapture.h"
#include "TestServer.h"
#include "engine/core/Loop.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"

namespace device = engine::device;
using namespace std::chrono_literals;

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
  public:
    // Saves the old value on the first change of a name; later calls must not overwrite it with a
    // value the test itself set. A null value removes the variable, and an empty optional records
    // that it was not set before.
    void set(const char* name, const char* value) {
        if (!saved.count(name)) {
            const char* old = std::getenv(name);
            // The text is copied at once, because the pointer from getenv may not survive the
            // setenv below.
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
        // Makes the C library read TZ again; without it a new zone might not be used by the next
        // local time conversion.
        tzset();
    }
    ~ScopedEnv() {
        for (auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        tzset();
    }

  private:
    std::map<std::string, std::optional<std::string>> saved;
};

class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::services::reset();
        engine::loop::reset(1465000000000);
        // Keeps the tests from starting a real browser or mail program; the log line is written
        // all the same.
        device::opener().enabled = false;
    }
    void TearDown() override { engine::services::reset(); }
    testsupport::LogCapture log;
    ScopedEnv env;
};

TEST(MailForm, AddressIsPercentEncoded) {
    struct Case {
        const char* to;
        const char* subject;
        const char* expected;
    };
    // In the recipient everything special is encoded except the last "@", so a second address or a
    // "?cc=" cannot become part of the link's structure. An empty subject leaves out "?subject="
    // altogether. Non-ASCII text is encoded by its UTF-8 bytes: "¿" becomes %C2%BF.
    const Case cases[] = {
        {"soporte@golmundo.example", "Suggestion Golmundo",
         "mailto:soporte@golmundo.example?subject=Suggestion%20Golmundo"},
        {"a+b@x.example", "¿Qué?", "mailto:a%2Bb@x.example?subject=%C2%BFQu%C3%A9%3F"},
        {"x@y.example", "a&b=c#d", "mailto:x@y.example?subject=a%26b%3Dc%23d"},
        {"x@y.example?cc=z@evil.example", "", "mailto:x%40y.example%3Fcc%3Dz@evil.example"},
        {"x@y.example", "", "mailto:x@y.example"},
    };
    for (const Case& c : cases) EXPECT_EQ(device::mailtoAddress(c.to, c.subject), c.expected) << c.to;
}

TEST_F(DeviceTest, OnlyWebAndMailAddressesAreOpened) {
    // The scheme is matched without regard to case, and the address is logged as it was given.
    const char* accepted[] = {"https://twitter.example/golmundo", "http://golmundo.example/privacidad.html",
                              "HTTPS://golmundo.example", "mailto:soporte@golmundo.example"};
    for (const char* url : accepted) {
        device::openUrl(url);
        EXPECT_TRUE(log.has(std::string("Open URL: ") + url)) << url;
    }
    // Covers other schemes, a missing host, a space, a line break, an empty string and text that
    // looks like a command option.
    const char* refused[] = {"javascript:alert(1)",
                             "file:///golmundo",
                             "https://",
                             "http://a b.example",
                             "https://x.example/\nOpen URL: https://forged.example",
                             "",
                             "-h",
                             "ftp://x.example"};
    for (const char* url : refused) {
        log.lines.clear();
        device::openUrl(url);
        // Exactly one line per call also means that the address with a line break cannot add a
        // second entry to the log.
        ASSERT_EQ(log.lines.size(), 1u) << url;
        EXPECT_EQ(log.lines[0].rfind("Open URL refused: ", 0), 0u) << url;
    }
    EXPECT_FALSE(log.has("Open URL: https://forged.example"));
}

TEST_F(DeviceTest, MailFormIsLogged) {
    device::showMailForm("soporte@golmundo.example", "Suggestion Golmundo");
    EXPECT_TRUE(log.has("Mail form: mailto:soporte@golmundo.example?subject=Suggestion%20Golmundo"));
}

// Puts a small script in the opener's place to see what a started program really receives.
TEST_F(DeviceTest, OpenerGetsTheAddressAsOneArgument) {
    testsupport::TempDir dir;
    const std::string script = dir.path + "/opener";
    {
        // The block closes the stream, so the script is complete on disk before it is run.
        std::ofstream out(script);
        // Writes the argument count and the first argument, separated by "|", to a file named
        // after the script.
        out << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.args\"\n";
    }
    chmod(script.c_str(), 0700);
    device::opener().program = script;
    device::opener().enabled = true;

    // Full of characters a shell would act on. ${IFS} stands where a command would need a space,
    // since addresses with a real space are refused.
    const std::string url =
        "https://x.example/a;touch${IFS}pwned;$(touch${IFS}pwned)&b=`touch${IFS}pwned`'\"";
    device::openUrl(url);
    std::string got;
    auto end = std::chrono::steady_clock::now() + 5s;
    // The script runs as a separate process, so its output is polled for, with a limit of five
    // seconds.
    while (got.empty() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(10ms);
        std::ifstream in(script + ".args");
        std::stringstream s;
        s << in.rdbuf();
        got = s.str();
    }
    // A count of 1 and an unchanged address show that nothing was split or expanded; the two
    // checks below look for the file that an executed touch would leave.
    EXPECT_EQ(got, "1|" + url);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir.path + "/pwned"));
}

TEST_F(DeviceTest, MissingOpenerIsLogged) {
    device::opener().program = "golmundo-no-such-opener";
    device::opener().enabled = true;
    device::openUrl("https://golmundo.example");
    // The failure is in the log as soon as the call returns, with no loop step between.
    EXPECT_TRUE(log.anyStartsWith("Open URL failed: golmundo-no-such-opener"));
}

TEST_F(DeviceTest, SharePopupIsNeverAvailableAndReportsCancelled) {
    EXPECT_FALSE(device::canShowSharePopup("facebook"));
    EXPECT_FALSE(device::canShowSharePopup("share"));
    std::vector<std::string> results;
    device::showSharePopup("facebook", "", "TavrelFormacion.jpg",
                           [&](const std::string& r) { results.push_back(r); });
    EXPECT_TRUE(results.empty()) << "never inside the call";
    // Advancing to the present time is enough to deliver the queued answer.
    engine::loop::advanceTo(engine::nowMs());
    EXPECT_EQ(results, std::vector<std::string>{"cancelled"});
    EXPECT_TRUE(log.has("Share popup: facebook"));
}

TEST_F(DeviceTest, StateChangesAreLoggedOnce) {
    EXPECT_EQ(device::badge(), 0);
    EXPECT_EQ(device::statusBar(), device::StatusBar::visible);
    EXPECT_TRUE(device::idleTimer());

    // Zero is already the badge's value, so this call logs nothing; the same goes for the repeated
    // calls below.
    device::setBadge(0);
    device::setIdleTimer(false);
    device::setIdleTimer(false);
    device::setStatusBar(device::StatusBar::hidden);
    device::setStatusBar(device::StatusBar::translucent);
    device::setStatusBar(device::StatusBar::translucent);
    device::setBadge(3);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Idle timer: off", "Status bar: hidden",
                                                   "Status bar: translucent", "Badge: 3"}));
    EXPECT_EQ(device::badge(), 3);
    EXPECT_FALSE(device::idleTimer());
    EXPECT_EQ(device::statusBar(), device::StatusBar::translucent);
}

TEST_F(DeviceTest, PlatformDefaultsToTheDesktop) {
    EXPECT_EQ(device::platformName(), "desktop");
    EXPECT_EQ(device::model(), "desktop");
}

TEST_F(DeviceTest, LanguageComesFromTheLocaleEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // The first non-empty value of LC_ALL, LC_MESSAGES and LANG decides. "POSIX" in LC_ALL
    // therefore gives "en" although LANG names Spanish. The parts after "." and "@" are dropped
    // and "_" turns into "-".
    const Case cases[] = {
        {nullptr, nullptr, "es_CO.UTF-8", "es-CO"},
        {"", "", "es_CO.UTF-8", "es-CO"},
        {"pt_BR.UTF-8", "en_GB.UTF-8", "es_CO.UTF-8", "pt-BR"},
        {nullptr, "fr_FR@euro", "es_CO.UTF-8", "fr-FR"},
        {nullptr, nullptr, "es", "es"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {"POSIX", nullptr, "es_CO.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "en"},
    };
    for (const Case& c : cases) {
        env.set("LC_ALL", c.lcAll);
        env.set("LC_MESSAGES", c.lcMessages);
        env.set("LANG", c.lang);
        EXPECT_EQ(device::uiLanguage(), c.expected) << (c.lang ? c.lang : "(none)");
    }
}

TEST_F(DeviceTest, OffsetsFollowTheZoneRules) {
    struct Case {
        const char* zone;
        int year, month, day, hour;
        long expected;
    };
    // Offsets are seconds east of UTC, so Kolkata's five and a half hours are 19800. Madrid
    // appears twice because its offset depends on the date.
    const Case cases[] = {
        {"America/Bogota", 2016, 6, 4, 12, -5 * 3600},     {"America/Sao_Paulo", 2016, 6, 4, 12, -3 * 3600},
        {"Asia/Kolkata", 2016, 6, 4, 12, 5 * 3600 + 1800}, {"Europe/Madrid", 2016, 6, 4, 12, 2 * 3600},
        {"Europe/Madrid", 2016, 1, 10, 12, 1 * 3600},      {"UTC", 2016, 6, 4, 12, 0},
    };
    for (const Case& c : cases) {
        env.set("TZ", c.zone);
        EXPECT_EQ(device::utcOffsetAt(c.year, c.month, c.day, c.hour, 0, 0), c.expected)
            << c.zone << " " << c.month;
    }
    env.set("TZ", "Europe/Madrid");
    // Summer time began at 01:00 UTC on 27 March 2016.
    EXPECT_EQ(device::utcOffsetAtUtc(1459040399), 3600);
    // One second later than the check above, on the other side of the change.
    EXPECT_EQ(device::utcOffsetAtUtc(1459040400), 7200);
    engine::loop::reset(1465000000000);  // June 2016 on the engine clock
    EXPECT_EQ(device::utcOffsetNow(), 7200);
}

}  // namespace

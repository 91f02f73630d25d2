/*
 * Checks the schedule of local notifications: how it is saved, when entries are delivered and what
 * a restart does with them. Time is the loop's virtual clock, moved forward by hand, so hours pass
 * at once. A restart is played by resetting the services and loading again from the same documents
 * directory. Deliveries are observed through the captured log, the badge and the JSON file, with
 * the desktop left out in all but one test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#ifdef GOLMUNDO_LIBNOTIFY_SONAME
#include <dlfcn.h>
#endif

#include "LogCapture.h"
#include "TestServer.h"
#include "engine/core/Loop.h"
#include "engine/harness/Commands.h"
#include "engine/services/Device.h"
#include "engine/services/Notifications.h"
#include "engine/services/Services.h"

namespace notifications = engine::notifications;
using notifications::Scheduled;

namespace {

// 2016-06-04T00:00:00Z
constexpr std::int64_t runStart = 1464998400;

// Parses with exceptions turned off: broken text gives a discarded value that is not an object, so
// a test fails on its own check instead of by a throw.
nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

class NotificationsTest : public ::testing::Test {
  protected:
    void SetUp() override { startRun(runStart); }
    void TearDown() override { engine::services::reset(); }

    // A fresh process on the same documents directory.
    void startRun(std::int64_t utcStartSeconds) {
        // The reset drops what is in memory while the file stays in docs, so what the new run
        // knows of the schedule must come from disk.
        engine::services::reset();
        engine::loop::reset(utcStartSeconds * 1000);
        engine::setFolders("", docs.path);
        notifications::setDesktopDelivery(false);
    }
    // Moves the virtual clock in one jump, without real waiting, and what falls due on the way is
    // handled inside this call.
    void advanceSeconds(int seconds) { engine::loop::advanceTo(engine::nowMs() + seconds * 1000); }
    std::string file() const { return docs.path + "/notifications.json"; }

    testsupport::TempDir docs;
    // One capture spans all the runs of a test, so a notification delivered again after a restart
    // shows as a count of 2.
    testsupport::LogCapture log;
};

TEST_F(NotificationsTest, ScheduleIsKeptInTheDocumentsDirectoryAcrossRuns) {
    notifications::scheduleAll({{runStart + 3600, "El partido va a comenzar!\nCOLOMBIA VS. PERU", 1},
                                {runStart + 7200, "second", 2}});
    notifications::schedule(runStart + 60, "third", 0);

    nlohmann::json doc = readJson(file());
    ASSERT_TRUE(doc.is_object());
    ASSERT_EQ(doc["notifications"].size(), 3u);
    // The start is midnight UTC, so 3600 seconds later is written as 01:00:00Z.
    EXPECT_EQ(doc["notifications"][0]["time"], "2016-06-04T01:00:00Z");
    EXPECT_EQ(doc["notifications"][0]["alert"], "El partido va a comenzar!\nCOLOMBIA VS. PERU");
    EXPECT_EQ(doc["notifications"][1]["badge"], 2);

    // Ten seconds on, the earliest entry, due at 60, is still ahead, so nothing is dropped.
    startRun(runStart + 10);
    auto again = notifications::pending();
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0].utcEpochSeconds, runStart + 3600);
    EXPECT_EQ(again[0].alert, "El partido va a comenzar!\nCOLOMBIA VS. PERU");
    EXPECT_EQ(again[0].badge, 1);
    // Due first but added last, it is still third: the schedule keeps the order of adding, not of
    // time.
    EXPECT_EQ(again[2].alert, "third");
}

// The temporary file sits on a device that is always full: the write fails, nothing is left
// beside the schedule, and the schedule on disk is the one before.
TEST_F(NotificationsTest, FailedWriteLeavesNoTemporaryFile) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    notifications::scheduleAll({{runStart + 100, "a", 1}});
    const std::string temp = file() + ".tmp";
    // The link sits where the service writes its temporary file, so opening it works but the data
    // cannot be stored.
    std::filesystem::create_symlink("/dev/full", temp);
    notifications::scheduleAll({{runStart + 200, "b", 1}});
    // Looks at the link itself and not at the device it points to.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp)));
    EXPECT_TRUE(log.anyStartsWith("Notifications: cannot write"));
    EXPECT_EQ(readJson(file())["notifications"][0]["alert"], "a");
}

TEST_F(NotificationsTest, CancelAllEmptiesScheduleAndFile) {
    notifications::scheduleAll({{runStart + 100, "a", 1}, {runStart + 200, "b", 1}});
    notifications::cancelAll();
    EXPECT_TRUE(notifications::pending().empty());
    EXPECT_TRUE(readJson(file())["notifications"].empty());
    advanceSeconds(300);
    // The prefix without an \"s\" matches deliveries only, not the service's own \"Notifications:
    // \" messages.
    EXPECT_FALSE(log.anyStartsWith("Notification: "));
}

TEST_F(NotificationsTest, DueNotificationIsLoggedOnceRemovedAndSetsTheBadge) {
    notifications::schedule(runStart + 5, "El partido va a comenzar!\nCOLOMBIA VS. PERU", 1);
    advanceSeconds(4);
    EXPECT_FALSE(log.anyStartsWith("Notification: "));
    EXPECT_EQ(notifications::pending().size(), 1u);

    // Now at second 6, just past the due time of 5. The line break in the text is logged as a
    // space, so one notification stays one log line.
    advanceSeconds(2);
    EXPECT_EQ(log.count("Notification: El partido va a comenzar! COLOMBIA VS. PERU"), 1u);
    EXPECT_TRUE(notifications::pending().empty());
    EXPECT_EQ(engine::device::badge(), 1);
    EXPECT_TRUE(log.has("Badge: 1"));

    advanceSeconds(10);
    EXPECT_EQ(log.count("Notification: El partido va a comenzar! COLOMBIA VS. PERU"), 1u);
    EXPECT_TRUE(engine::isIdle()) << "the delivery check never holds the app busy";

    // The next start finds it past and drops it unseen.
    startRun(runStart + 20);
    // A delivery alone does not rewrite the file, so the entry can still be on disk at this
    // restart. Dropping past entries at the start is what prevents a second delivery.
    EXPECT_TRUE(notifications::pending().empty());
    advanceSeconds(5);
    EXPECT_EQ(log.count("Notification: El partido va a comenzar! COLOMBIA VS. PERU"), 1u);
}

// A long schedule, no load to change it (offline), time passing with one falling due every
// second: the file is written when the schedule changes, not at each delivery; a load that sets
// the schedule it already has writes nothing either.
TEST_F(NotificationsTest, TheFileIsRewrittenOnlyWhenTheScheduleChanges) {
    std::vector<Scheduled> muchos;
    for (int i = 1; i <= 5000; ++i) muchos.push_back({runStart + i, "Partido " + std::to_string(i), 1});
    notifications::scheduleAll(muchos);
    struct stat antes {};
    ASSERT_EQ(::stat(file().c_str(), &antes), 0);
    // A file replaced by a rename gets another inode, and one written in place gets another
    // modification time, so comparing both catches either kind of write.
    auto sinTocar = [&] {
        struct stat ahora {};
        return ::stat(file().c_str(), &ahora) == 0 && ahora.st_ino == antes.st_ino &&
               ahora.st_mtim.tv_sec == antes.st_mtim.tv_sec && ahora.st_mtim.tv_nsec == antes.st_mtim.tv_nsec;
    };
    advanceSeconds(60);
    EXPECT_EQ(log.count("Notification: Partido 60"), 1u);
    EXPECT_EQ(notifications::pending().size(), 5000u - 60u);
    EXPECT_TRUE(sinTocar()) << "a delivery rewrote the schedule file";

    // Sets the schedule to what it already is, and then adds an empty list: neither changes
    // anything.
    notifications::replaceAll(notifications::pending());
    notifications::scheduleAll({});
    EXPECT_TRUE(sinTocar()) << "an unchanged schedule rewrote the file";

    std::vector<Scheduled> otro = notifications::pending();
    // Only one text differs, in the last of the remaining entries, and that must be enough to
    // cause a write.
    otro.back().alert = "Final";
    notifications::replaceAll(otro);
    EXPECT_FALSE(sinTocar());
    EXPECT_EQ(readJson(file())["notifications"].back()["alert"], "Final");

    startRun(runStart + 100);
    // Entries 1 to 99 are past and dropped. The one due exactly at the start, 100, is kept and
    // delivered by the step below.
    EXPECT_EQ(notifications::pending().size(), 5000u - 99u) << "what fell due is dropped at the start";
    advanceSeconds(1);
    EXPECT_EQ(log.count("Notification: Partido 60"), 1u) << "delivered twice";
    EXPECT_EQ(log.count("Notification: Partido 100"), 1u);
}

#ifdef GOLMUNDO_LIBNOTIFY_SONAME
// The desktop's notification library (and the tree it loads) is opened by the first notification
// that falls due, not by the start.
TEST_F(NotificationsTest, TheDesktopLibraryIsOpenedOnlyWhenANotificationFallsDue) {
    auto loaded = [] {
        // RTLD_NOLOAD gives a handle only if the library is already loaded, and never loads it.
        // The handle counts as a use, so it is closed again.
        void* lib = dlopen(GOLMUNDO_LIBNOTIFY_SONAME, RTLD_NOW | RTLD_NOLOAD);
        if (lib) dlclose(lib);
        return lib != nullptr;
    };
    ASSERT_FALSE(loaded()) << "linked into the program: every start would pay for it";
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied because the pointer from getenv may no longer hold the old value after setenv.
    const std::string busBefore = bus ? bus : "";
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/golmundo-bus", 1);  // a show fails at once
    notifications::setDesktopDelivery(true);
    notifications::schedule(runStart + 5, "due", 0);
    advanceSeconds(2);
    EXPECT_FALSE(loaded()) << "nothing due yet";
    advanceSeconds(5);
    EXPECT_TRUE(log.has("Notification: due"));
    // Waits in real time, since the log line can appear before the library has been opened.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!loaded() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(loaded());
    // A variable that was not set is removed again instead of being left empty, which programs may
    // treat differently.
    if (bus)
        setenv("DBUS_SESSION_BUS_ADDRESS", busBefore.c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
}
#endif

TEST_F(NotificationsTest, PastTimeIsDeliveredAtTheNextCheckInTimeOrder) {
    // At second 60 the entries for 50 and 30 are already past when they are added. Unlike entries
    // found past at a start, they are still delivered, and sorted by time although given the other
    // way round.
    advanceSeconds(60);
    notifications::scheduleAll(
        {{runStart + 50, "later", 0}, {runStart + 30, "earlier", 0}, {runStart + 600, "future", 0}});
    advanceSeconds(1);
    std::vector<std::string> delivered;
    for (auto& l : log.lines)
        if (l.rfind("Notification: ", 0) == 0) delivered.push_back(l);
    EXPECT_EQ(delivered, (std::vector<std::string>{"Notification: earlier", "Notification: later"}));
    ASSERT_EQ(notifications::pending().size(), 1u);
    EXPECT_EQ(notifications::pending()[0].alert, "future");
    EXPECT_EQ(engine::device::badge(), 0) << "a badge of 0 leaves the app badge alone";
}

TEST_F(NotificationsTest, WhatFellDueWhileNotRunningIsDroppedAtStart) {
    notifications::scheduleAll({{runStart + 100, "missed", 1}, {runStart + 5000, "coming", 1}});
    startRun(runStart + 1000);
    notifications::start();
    auto left = notifications::pending();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].alert, "coming");
    // The drop reaches the file too, so the missed entry does not come back in a later run.
    EXPECT_EQ(readJson(file())["notifications"].size(), 1u);
    advanceSeconds(5);
    EXPECT_FALSE(log.anyStartsWith("Notification: "));
}

TEST_F(NotificationsTest, UnreadableFileStartsEmpty) {
    // Text that is not JSON, JSON that is not an object, and an entry without a time: each leaves
    // the schedule empty and does not stop the start.
    for (const char* content : {"{not json", "[1, 2]", "{\"notifications\": [{\"alert\": \"no time\"}]}"}) {
        SCOPED_TRACE(content);
        std::ofstream(file()) << content;
        startRun(runStart);
        EXPECT_TRUE(notifications::pending().empty());
        notifications::schedule(runStart + 10, "fresh", 1);
        // The first change replaces the unreadable file with a good one that holds just the new
        // entry.
        EXPECT_EQ(readJson(file())["notifications"].size(), 1u);
    }
    EXPECT_TRUE(log.has("Notifications: unreadable notifications.json, starting empty"));
}

TEST_F(NotificationsTest, HarnessDumpWritesTheSchedule) {
    EXPECT_TRUE(engine::harness::hasCommand("notifications"));
    notifications::scheduleAll({{runStart + 3600, "one", 1}, {runStart + 7200, "two", 1}});
    // A separate folder, so the dump cannot be confused with the service's own file.
    const std::string out = docs.path + "/out/schedule.json";
    std::filesystem::create_directories(docs.path + "/out");
    ASSERT_TRUE(notifications::dumpSchedule(out));
    nlohmann::json doc = readJson(out);
    ASSERT_EQ(doc["notifications"].size(), 2u);
    EXPECT_EQ(doc["notifications"][1]["alert"], "two");
    EXPECT_EQ(doc["notifications"][1]["time"], "2016-06-04T02:00:00Z");
    // The dump gives the time in seconds too, beside the readable form, so a reader need not parse
    // the date.
    EXPECT_EQ(doc["notifications"][1]["utcEpochSeconds"], runStart + 7200);
}

}  // namespace

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/DataFile.h"
#include "platform/UserDefaults.h"
#include "support/SoundFiles.h"

namespace {

using platform::PropertyList;
using platform::UserDefaults;

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

bool exists(const std::string& path) { return std::filesystem::exists(path); }

TEST(UserDefaults, ValuesRoundTripThroughTheFileIntoASecondStore)
{
    testsupport::ScratchDir scratch;
    const std::string folder = scratch.file("data/zapnik");  // made on the first flush
    {
        UserDefaults store(folder);
        store.setObject("VolumeState", "1");
        store.setInteger("AliensShotAtTotal", INT64_C(5000000000));
        store.setInteger("Largest", INT64_MAX);
        store.setInteger("Smallest", INT64_MIN);
        store.setInteger("Negative", -7);
        store.setBool("Flag", true);
        store.setDouble("Ratio", 0.25);
        store.setObject("Gone", "x");
        store.removeObjectForKey("Gone");
        EXPECT_FALSE(exists(folder));
        ASSERT_TRUE(store.synchronize());
    }
    UserDefaults again(folder);
    EXPECT_EQ(again.stringForKey("VolumeState"), "1");
    EXPECT_TRUE(again.boolForKey("VolumeState"));
    EXPECT_EQ(again.integerForKey("AliensShotAtTotal"), INT64_C(5000000000));
    EXPECT_EQ(again.integerForKey("Largest"), INT64_MAX);
    EXPECT_EQ(again.integerForKey("Smallest"), INT64_MIN);
    EXPECT_EQ(again.integerForKey("Negative"), -7);
    EXPECT_TRUE(again.boolForKey("Flag"));
    EXPECT_DOUBLE_EQ(again.doubleForKey("Ratio"), 0.25);
    EXPECT_EQ(again.objectForKey("Gone"), nullptr);
    EXPECT_FALSE(exists(folder + "/defaults.plist.tmp"));
    // The file is an ordinary property list.
    auto file = platform::readPropertyListFile(again.path());
    ASSERT_TRUE(file && file->isDictionary());
    EXPECT_EQ(file->find("VolumeState")->stringValue(), "1");
}

TEST(UserDefaults, AbsentKeysReadAsFalseZeroAndEmpty)
{
    testsupport::ScratchDir scratch;
    UserDefaults store(scratch.path());
    EXPECT_FALSE(store.boolForKey("helpMenuShown"));
    EXPECT_EQ(store.integerForKey("MeteorsExplodedTotal"), 0);
    EXPECT_EQ(store.doubleForKey("x"), 0.0);
    EXPECT_EQ(store.stringForKey("x"), "");
    EXPECT_EQ(store.objectForKey("x"), nullptr);
    EXPECT_TRUE(store.synchronize());  // nothing to write
    EXPECT_FALSE(exists(store.path()));
}

TEST(UserDefaults, WhatTheFileCannotHoldIsRefusedAndLaterFlushesStillWork)
{
    testsupport::ScratchDir scratch;
    UserDefaults store(scratch.path());
    testing::internal::CaptureStderr();
    store.setObject(std::string_view("bad\0key", 7), "1");
    store.setObject("key", std::string("a\0b", 3));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("NUL"), std::string::npos);
    EXPECT_EQ(store.objectForKey("key"), nullptr);
    store.setObject("key", "ok");
    EXPECT_TRUE(store.synchronize());
    EXPECT_EQ(UserDefaults(scratch.path()).stringForKey("key"), "ok");
}

TEST(UserDefaults, StringsReadAsBooleansAndIntegersAsTheHandheldReadsThem)
{
    struct Case {
        const char* text;
        bool truth;
        int64_t number;
    };
    const Case cases[] = {
        {"1", true, 1},          {"0", false, 0},          {"YES", true, 0},      {"NO", false, 0},
        {"yes", true, 0},        {"true", true, 0},        {"false", false, 0},   {"  +007", true, 7},
        {"-3 apples", true, -3}, {"apples", false, 0},     {"", false, 0},        {"000", false, 0},
        {"9223372036854775807", true, INT64_MAX},          {"99999999999999999999", true, INT64_MAX},
    };
    testsupport::ScratchDir scratch;
    UserDefaults store(scratch.path());
    for (const Case& c : cases) {
        store.setObject("k", c.text);
        EXPECT_EQ(store.boolForKey("k"), c.truth) << '"' << c.text << '"';
        EXPECT_EQ(store.integerForKey("k"), c.number) << '"' << c.text << '"';
    }
    // Numbers read as booleans and strings.
    store.setInteger("n", 12);
    EXPECT_TRUE(store.boolForKey("n"));
    EXPECT_EQ(store.stringForKey("n"), "12");
    store.setDouble("d", 2.75);
    EXPECT_EQ(store.integerForKey("d"), 2);
    EXPECT_TRUE(store.boolForKey("d"));
    store.setBool("b", false);
    EXPECT_EQ(store.stringForKey("b"), "0");
    EXPECT_FALSE(store.boolForKey("b"));
}

std::string binaryDefaults()
{
    PropertyList list;
    list.set("VolumeState", PropertyList::string("1"));
    list.set("AliensShotAtTotal", PropertyList::integer(123456789012));
    auto bytes = platform::writePropertyList(list, platform::PropertyListFormat::Binary);
    return bytes ? *bytes : std::string();
}

TEST(UserDefaults, ACorruptFileIsMovedAsideLoggedAndTheStoreStartsEmpty)
{
    const std::string binary = binaryDefaults();
    ASSERT_GT(binary.size(), 40u);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"binary list cut short", binary.substr(0, binary.size() - 12)},
        {"XML list whose root is no dictionary",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>1</string></array></plist>"},
        {"empty file", ""},
        {"text", "VolumeState=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchDir scratch;
        const std::string file = scratch.file("defaults.plist");
        writeFile(file, c.bytes);
        testing::internal::CaptureStderr();
        UserDefaults store(scratch.path());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.objectForKey("VolumeState"), nullptr);
        EXPECT_FALSE(store.boolForKey("VolumeState"));
        EXPECT_FALSE(exists(file));
        EXPECT_EQ(readFile(file + ".bad"), c.bytes);
        EXPECT_NE(log.find("defaults.plist.bad"), std::string::npos) << log;
        // The store works on: the next flush writes a good file.
        store.setObject("VolumeState", "0");
        EXPECT_TRUE(store.synchronize());
        EXPECT_EQ(UserDefaults(scratch.path()).stringForKey("VolumeState"), "0");
    }
    // The intact binary file reads (the cut in the cases above is what made them corrupt).
    testsupport::ScratchDir scratch;
    writeFile(scratch.file("defaults.plist"), binary);
    UserDefaults store(scratch.path());
    EXPECT_EQ(store.integerForKey("AliensShotAtTotal"), 123456789012);
}

// A flush that cannot be written reports failure and leaves the last good file. The tests
// often run as root, whom a read-only folder does not stop, so the failures are made in ways
// that stop root too: the temporary file's name taken by a folder, and a file-size limit
// that fails the write itself as a full disk does.
class FailedFlush : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserDefaults store(scratch.path());
        store.setObject("VolumeState", "1");
        ASSERT_TRUE(store.synchronize());
        good = readFile(store.path());
        ASSERT_FALSE(good.empty());
    }

    void expectFailureKeepsGoodFile(UserDefaults& store)
    {
        testing::internal::CaptureStderr();
        const bool ok = store.synchronize();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(ok);
        EXPECT_NE(log.find("cannot"), std::string::npos) << log;
        EXPECT_EQ(readFile(store.path()), good);
        EXPECT_EQ(UserDefaults(scratch.path()).stringForKey("VolumeState"), "1");
    }

    testsupport::ScratchDir scratch;
    std::string good;
};

TEST_F(FailedFlush, TemporaryFileCannotBeCreated)
{
    UserDefaults store(scratch.path());
    store.setObject("VolumeState", "0");
    ASSERT_TRUE(std::filesystem::create_directory(scratch.file("defaults.plist.tmp")));
    expectFailureKeepsGoodFile(store);
    // Once the obstacle is gone, the same flush goes through.
    std::filesystem::remove(scratch.file("defaults.plist.tmp"));
    EXPECT_TRUE(store.synchronize());
    EXPECT_EQ(UserDefaults(scratch.path()).stringForKey("VolumeState"), "0");
}

TEST_F(FailedFlush, WriteRunsOutOfSpace)
{
    UserDefaults store(scratch.path());
    store.setObject("VolumeState", std::string(4000, '0'));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1024;  // room for the log line in the captured stderr file, not for the list
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStderr();
    const bool ok = store.synchronize();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ok);
    EXPECT_NE(log.find("cannot write"), std::string::npos) << log;
    EXPECT_EQ(readFile(store.path()), good);
    EXPECT_FALSE(exists(scratch.file("defaults.plist.tmp")));
}

TEST_F(FailedFlush, ReadOnlyFolder)
{
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; the other cases stand in";
    UserDefaults store(scratch.path());
    store.setObject("VolumeState", "0");
    ASSERT_EQ(chmod(scratch.path().c_str(), 0555), 0);
    expectFailureKeepsGoodFile(store);
    chmod(scratch.path().c_str(), 0755);
}

TEST(UserDefaults, TheGameStoreLivesInTheDataFolder)
{
    testsupport::ScratchDir scratch;
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string xdg = savedXdg ? savedXdg : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";

    setenv("XDG_DATA_HOME", scratch.path().c_str(), 1);
    EXPECT_EQ(platform::dataFolder(), scratch.path() + "/zapnik");
    UserDefaults::purgeStandardUserDefaults();
    UserDefaults::standardUserDefaults().setInteger("n", 3);
    EXPECT_TRUE(UserDefaults::standardUserDefaults().synchronize());
    EXPECT_TRUE(exists(scratch.path() + "/zapnik/defaults.plist"));
    UserDefaults::purgeStandardUserDefaults();
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey("n"), 3);
    UserDefaults::purgeStandardUserDefaults();

    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
    EXPECT_EQ(platform::dataFolder(), "/home/player/.local/share/zapnik");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(platform::dataFolder(), "/home/player/.local/share/zapnik");

    setenv("HOME", home.c_str(), 1);
    if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
}

}  // namespace

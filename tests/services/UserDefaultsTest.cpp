#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/DataFile.h"
#include "platform/SocialGamingService.h"
#include "platform/UserDefaults.h"
#include "support/FifoTrap.h"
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

using Names = std::vector<std::string>;
using testsupport::entryNames;

// Runs `body` in a forked child whose error output goes to `errorFile`, and answers its exit
// status (-1 when it did not exit). The child leaves with _exit, so none of this process's
// exit handlers run twice.
int runInChild(const std::function<int()>& body, const std::string& errorFile)
{
    const pid_t child = fork();
    if (child == 0) {
        const int fd = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(100);
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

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
    EXPECT_EQ(entryNames(folder), Names{"defaults.plist"});  // no temporary file left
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
    store.setObject("key", "a\x01b");
    store.setObject("bad\x1bkey", "1");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("NUL"), std::string::npos);
    EXPECT_EQ(store.objectForKey("bad\x1bkey"), nullptr);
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
// that stop root too: a limit on open files that leaves none for the temporary file, and a
// file-size limit that fails the write itself as a full disk does.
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
    // The lowest free descriptor number as the limit: no further file can be opened.
    const int probe = dup(STDIN_FILENO);
    ASSERT_GE(probe, 0);
    close(probe);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    testing::internal::CaptureStderr();
    rlimit none = saved;
    none.rlim_cur = static_cast<rlim_t>(probe);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    const bool ok = store.synchronize();
    setrlimit(RLIMIT_NOFILE, &saved);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ok);
    EXPECT_NE(log.find("cannot create a temporary file"), std::string::npos) << log;
    EXPECT_EQ(readFile(store.path()), good);
    EXPECT_EQ(entryNames(scratch.path()), Names{"defaults.plist"});
    // Once the obstacle is gone, the same flush goes through.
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
    EXPECT_EQ(entryNames(scratch.path()), Names{"defaults.plist"});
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

    // Without a usable HOME, the password database names the home folder.
    platform::setPasswordHomeForTesting("/home/owner");
    for (const char* value : {"", "relative", static_cast<const char*>(nullptr)}) {
        if (value) {
            setenv("HOME", value, 1);
        } else {
            unsetenv("HOME");
        }
        EXPECT_EQ(platform::dataFolder(), "/home/owner/.local/share/zapnik") << (value ? value : "unset");
    }
    platform::setPasswordHomeForTesting(std::nullopt);

    setenv("HOME", home.c_str(), 1);
    if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
}

TEST(UserDefaults, WithNoHomeFolderAtAllSettingsAndScoresAreKeptInMemoryAndNothingIsWritten)
{
    testsupport::ScratchDir scratch, logs;
    const std::string log = logs.file("stderr");
    // A child of its own: it changes the environment and the current folder, and the line
    // saying so comes once a run.
    const int status = runInChild(
        [&] {
            unsetenv("HOME");
            unsetenv("XDG_DATA_HOME");
            platform::setPasswordHomeForTesting("");
            if (chdir(scratch.path().c_str()) != 0) return 1;
            if (!platform::dataFolder().empty()) return 2;
            UserDefaults::purgeStandardUserDefaults();
            UserDefaults& store = UserDefaults::standardUserDefaults();
            store.setInteger("n", 3);
            if (!store.synchronize() || store.integerForKey("n") != 3) return 3;
            platform::SocialGamingService::purgeShared();
            platform::SocialGamingService& social = platform::SocialGamingService::shared();
            if (!social.unlockAchievement("1") || social.unlockedAchievements().size() != 1) return 4;
            return 0;
        },
        log);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(entryNames(scratch.path()), Names{});
    const std::string said = readFile(log);
    const size_t at = said.find("No home folder");
    EXPECT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.find("No home folder", at + 1), std::string::npos) << "said more than once:\n" << said;
}

// Two copies of the game sharing one data folder, each flushing while someone reads the file:
// the file is always a whole version from one of them.
TEST(UserDefaults, TwoCopiesFlushingOneFolderNeverShowAReaderAPartFile)
{
    testsupport::ScratchDir scratch, logs;
    {
        UserDefaults first(scratch.path());
        first.setInteger("flush", -1);
        ASSERT_TRUE(first.synchronize());
    }
    constexpr int kFlushes = 400;
    pid_t writers[2] = {-1, -1};
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            UserDefaults store(scratch.path());
            int failed = 0;
            for (int i = 0; i < kFlushes; ++i) {
                store.setInteger("flush", i);
                // A file of some size, so that a partly written one would be seen.
                store.setObject("writer", std::string(4000, char('a' + w)));
                if (!store.synchronize()) ++failed;
            }
            _exit(failed == 0 ? 0 : 1);
        }
    }
    int reads = 0, bad = 0;
    std::string example;
    int running = 2;
    int statuses[2] = {-1, -1};
    while (running > 0) {
        const std::string bytes = readFile(scratch.file("defaults.plist"));
        const auto list = platform::readPropertyList(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        const PropertyList* flush = list ? list->find("flush") : nullptr;
        ++reads;
        if (!flush || !flush->isNumber()) {
            ++bad;
            if (example.empty()) example = std::to_string(bytes.size()) + " bytes";
        }
        for (int w = 0; w < 2; ++w) {
            int status = 0;
            if (statuses[w] == -1 && waitpid(writers[w], &status, WNOHANG) == writers[w]) {
                statuses[w] = WIFEXITED(status) ? WEXITSTATUS(status) : 99;
                --running;
            }
        }
    }
    EXPECT_EQ(statuses[0], 0);
    EXPECT_EQ(statuses[1], 0);
    EXPECT_GT(reads, 10);
    EXPECT_EQ(bad, 0) << "of " << reads << " reads, e.g. " << example;
    EXPECT_EQ(entryNames(scratch.path()), Names{"defaults.plist"});
    EXPECT_EQ(UserDefaults(scratch.path()).integerForKey("flush"), kFlushes - 1);
}

// A settings file the game cannot read is still the player's: it is kept byte for byte, the
// game runs on defaults, and no later flush writes over it.
TEST(UserDefaults, AFileThatCannotBeOpenedIsKeptAndNeverWrittenOver)
{
    testsupport::ScratchDir scratch, logs;
    const std::string file = scratch.file("defaults.plist");
    {
        UserDefaults store(scratch.path());
        store.setObject("VolumeState", "1");
        ASSERT_TRUE(store.synchronize());
    }
    const std::string good = readFile(file);
    ASSERT_EQ(chmod(file.c_str(), 0), 0);
    // Root reads a mode-000 file, so as root the child drops to a user without rights to it,
    // in a folder that user may write in: a store that wrote over the file could.
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chmod(scratch.path().c_str(), 0777), 0);
    }
    const int status = runInChild(
        [&] {
            if (root && (setgid(65534) != 0 || setuid(65534) != 0)) return 1;
            prctl(PR_SET_DUMPABLE, 1);  // the sanitizers read /proc/self
            UserDefaults store(scratch.path());
            if (store.objectForKey("VolumeState")) return 2;
            store.setObject("VolumeState", "0");
            if (!store.synchronize() || store.stringForKey("VolumeState") != "0") return 3;
            return 0;
        },
        logs.file("stderr"));
    EXPECT_EQ(status, 0);
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    EXPECT_EQ(readFile(file), good);
    EXPECT_EQ(entryNames(scratch.path()), Names{"defaults.plist"});
    const std::string said = readFile(logs.file("stderr"));
    EXPECT_NE(said.find(file + " cannot be opened"), std::string::npos) << said;
}

// A FIFO, a device or a folder where the file should be: the store starts at once on
// defaults, leaves the thing in place and never writes over it.
TEST(UserDefaults, SomethingOtherThanAFileInItsPlaceIsLeftThereAndTheStoreRunsOnDefaults)
{
    testsupport::ScratchDir scratch;
    const std::string file = scratch.file("defaults.plist");
    auto isDevice = [&] { return std::filesystem::is_character_file(file) && std::filesystem::is_symlink(file); };
    auto isFolder = [&] { return std::filesystem::is_directory(file) && exists(file + "/inside"); };
    const struct {
        const char* name;
        std::function<void()> make;
        std::function<bool()> stillThere;
    } cases[] = {
        {"device", [&] { std::filesystem::create_symlink("/dev/null", file); }, isDevice},
        {"folder",
         [&] {
             std::filesystem::create_directory(file);
             writeFile(file + "/inside", "x");
         },
         isFolder},
    };
    auto expectDefaultsAndNoWrite = [&](const std::function<bool()>& stillThere) {
        testing::internal::CaptureStderr();
        const auto started = std::chrono::steady_clock::now();
        UserDefaults store(scratch.path());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_LT(seconds, 1.0);
        EXPECT_NE(log.find(file + " is not a regular file"), std::string::npos) << log;
        EXPECT_EQ(store.objectForKey("VolumeState"), nullptr);
        store.setObject("VolumeState", "0");
        EXPECT_TRUE(store.synchronize());
        EXPECT_EQ(store.stringForKey("VolumeState"), "0");
        EXPECT_TRUE(stillThere());
        EXPECT_EQ(entryNames(scratch.path()), Names{"defaults.plist"});
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        expectDefaultsAndNoWrite(c.stillThere);
        std::filesystem::remove_all(file);
    }
    SCOPED_TRACE("FIFO");
    testsupport::FifoTrap fifo(file, 5);
    ASSERT_TRUE(fifo.made());
    expectDefaultsAndNoWrite([&] { return fifo.stillInPlace(); });
    EXPECT_FALSE(fifo.caughtAWaitingReader());
}

}  // namespace

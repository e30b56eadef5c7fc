// What a flush killed midway leaves in the data folder, and what a store starting later does
// with it; where damaged files are set aside.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/DataFile.h"
#include "support/SoundFiles.h"

namespace {

using platform::DataFile;
using platform::PropertyList;
using Names = std::vector<std::string>;
using testsupport::entryNames;

const char* const kName = "defaults.plist";

PropertyList settings(const char* volume)
{
    PropertyList values = PropertyList::dictionary();
    values.set("VolumeState", PropertyList::string(volume));
    return values;
}

std::string volume(const PropertyList& values)
{
    const PropertyList* found = values.find("VolumeState");
    return found ? found->stringValue() : "(none)";
}

// What a killed flush leaves: part of a list, written `ageSeconds` ago.
void leaveTemporaryFile(const std::string& path, int ageSeconds)
{
    testsupport::writeFile(path, {'<', '?', 'x', 'm', 'l'});
    const timespec then{std::time(nullptr) - ageSeconds, 0};
    const timespec times[2] = {then, then};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

void writeText(const std::string& path, const std::string& text)
{
    testsupport::writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string readText(const std::string& path)
{
    const std::vector<uint8_t> bytes = testsupport::readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// A damaged load: where the file is set aside, and which set-aside file goes to keep the
// newest five (null for none).
struct DamagedLoad {
    const char* setAsideAs;
    const char* removed;
};

// Damages the settings file in `folder` with `text` and loads it with a fresh store, which
// starts empty, sets the file aside and removes what `load` says, and logs each.
void expectDamagedLoad(const std::string& folder, const DamagedLoad& load, const std::string& text)
{
    SCOPED_TRACE(load.setAsideAs);
    writeText(folder + "/" + kName, text);
    testing::internal::CaptureStderr();
    const PropertyList values = DataFile(folder, kName, "settings").load();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(volume(values), "(none)");
    EXPECT_EQ(readText(folder + "/" + load.setAsideAs), text);
    EXPECT_NE(log.find("moved aside to " + folder + "/" + load.setAsideAs + ","), std::string::npos) << log;
    if (load.removed) {
        EXPECT_FALSE(std::filesystem::exists(folder + "/" + load.removed));
        EXPECT_NE(log.find("removed " + folder + "/" + load.removed + ","), std::string::npos) << log;
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), load.removed ? 2 : 1) << log;
}

// A folder holding a good settings file.
class DataFileFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(DataFile(scratch.path(), kName, "settings").save(settings("1")));
        ASSERT_EQ(entryNames(scratch.path()), Names{kName});
    }

    std::string file(const std::string& name) const { return scratch.file(name); }

    testsupport::ScratchDir scratch;
};

TEST_F(DataFileFolder, TemporaryFilesLeftByAKilledFlushGoOnTheStoresFirstLoadOrSave)
{
    const struct {
        const char* firstUse;
        std::function<void(DataFile&)> use;
    } cases[] = {
        {"load", [](DataFile& store) { EXPECT_EQ(volume(store.load()), "1"); }},
        {"save", [](DataFile& store) { EXPECT_TRUE(store.save(settings("1"))); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstUse);
        leaveTemporaryFile(file("defaults.plist.tmp.a1B2c3"), 3600);
        leaveTemporaryFile(file("defaults.plist.tmp.ZZZZZZ"), 120);
        DataFile store(scratch.path(), kName, "settings");
        testing::internal::CaptureStderr();
        c.use(store);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(entryNames(scratch.path()), Names{kName});
        EXPECT_NE(log.find("removed " + file("defaults.plist.tmp.a1B2c3")), std::string::npos) << log;
        EXPECT_NE(log.find("defaults.plist.tmp.ZZZZZZ"), std::string::npos) << log;
        // Once a store: later loads and saves do not list the folder again.
        leaveTemporaryFile(file("defaults.plist.tmp.later1"), 3600);
        EXPECT_EQ(volume(store.load()), "1");
        EXPECT_TRUE(store.save(settings("1")));
        EXPECT_EQ(entryNames(scratch.path()), (Names{kName, "defaults.plist.tmp.later1"}));
        std::filesystem::remove(file("defaults.plist.tmp.later1"));
    }
    // Saving and loading go on as ever.
    ASSERT_TRUE(DataFile(scratch.path(), kName, "settings").save(settings("0")));
    EXPECT_EQ(volume(DataFile(scratch.path(), kName, "settings").load()), "0");
}

// Only an old, unlocked, regular file of exactly the store's temporary name is taken.
TEST_F(DataFileFolder, WhatAnotherCopyIsWritingAndWhatIsNotTheStoresTemporaryFileIsKept)
{
    const int old = 3600;
    // Being written by another copy of the game: its lock is held (by another open file
    // description, which conflicts even within one process).
    leaveTemporaryFile(file("defaults.plist.tmp.Locked"), old);
    const int writer = ::open(file("defaults.plist.tmp.Locked").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);
    // Just made, by a writer that may not have locked it yet.
    leaveTemporaryFile(file("defaults.plist.tmp.Young1"), 0);
    // Other names: among them, names of the temporary name's length with one character of its
    // infix changed, and set-aside files.
    for (const char* name : {"social.plist.tmp.AbC123", "defaults.plist.tmpfoo", "defaults.plist.tmp.AbC12",
                             "defaults.plist.tmp.AbC1234", "defaults.plist.tmp.AbC-12", "defaults.plist.tmp.",
                             "xdefaults.plist.tmp.AbC123", "defaults.plist.bak.AbC123", "defaults.plist.tmpXAbC123",
                             "defaults.plistXtmp.AbC123", "defaults.plist.bad", "defaults.plist.bad.2",
                             "defaults.plist.bad.123456"})
        leaveTemporaryFile(file(name), old);
    // Other kinds of thing under the name: a link (to an old file of its own), a folder, a FIFO.
    testsupport::ScratchDir elsewhere;
    leaveTemporaryFile(elsewhere.file("target"), old);
    std::filesystem::create_symlink(elsewhere.file("target"), file("defaults.plist.tmp.Link12"));
    std::filesystem::create_directory(file("defaults.plist.tmp.Fold12"));
    ASSERT_EQ(::mkfifo(file("defaults.plist.tmp.Fifo12").c_str(), 0644), 0);
    for (const char* name : {"defaults.plist.tmp.Link12", "defaults.plist.tmp.Fold12", "defaults.plist.tmp.Fifo12"}) {
        const timespec then{std::time(nullptr) - old, 0};
        const timespec times[2] = {then, then};
        ASSERT_EQ(::utimensat(AT_FDCWD, file(name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << name;
    }
    const Names kept = entryNames(scratch.path());
    // The one that is a killed flush's, so that the clearing is seen to have run.
    leaveTemporaryFile(file("defaults.plist.tmp.Killed"), old);

    testing::internal::CaptureStderr();
    const auto started = std::chrono::steady_clock::now();
    const PropertyList values = DataFile(scratch.path(), kName, "settings").load();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::string log = testing::internal::GetCapturedStderr();
    ::close(writer);
    EXPECT_LT(seconds, 1.0);
    EXPECT_EQ(volume(values), "1");
    EXPECT_EQ(entryNames(scratch.path()), kept);
    EXPECT_TRUE(std::filesystem::exists(elsewhere.file("target")));
    EXPECT_NE(log.find("defaults.plist.tmp.Killed"), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

// Each damaged file is set aside under a name of its own, so that none replaces one the player
// may yet want back; past five, the oldest goes.
TEST_F(DataFileFolder, EachDamagedFileIsSetAsideUnderANewNameAndTheNewestFiveAreKept)
{
    const DamagedLoad loads[] = {
        {"defaults.plist.bad", nullptr},
        {"defaults.plist.bad.2", nullptr},
        {"defaults.plist.bad.3", nullptr},
        {"defaults.plist.bad.4", nullptr},
        {"defaults.plist.bad.5", nullptr},
        {"defaults.plist.bad.6", "defaults.plist.bad"},
        {"defaults.plist.bad.7", "defaults.plist.bad.2"},
    };
    const size_t kept = 5;
    for (size_t i = 0; i < std::size(loads); ++i) {
        expectDamagedLoad(scratch.path(), loads[i], "damaged " + std::to_string(i));
        // The newest five, each still with its own bytes.
        Names expected;
        for (size_t j = i + 1 > kept ? i + 1 - kept : 0; j <= i; ++j) {
            expected.push_back(loads[j].setAsideAs);
            EXPECT_EQ(readText(file(loads[j].setAsideAs)), "damaged " + std::to_string(j)) << loads[j].setAsideAs;
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(entryNames(scratch.path()), expected);
    }
}

// Only regular files of the names set-aside files get are counted and removed; anything else
// named alike is the player's. A name taken after the folder was listed (by another copy of
// the game, say) is never moved over: the next one is taken.
TEST_F(DataFileFolder, WhatIsNoSetAsideFileIsNeitherCountedNorReplacedNorRemoved)
{
    writeText(file("defaults.plist.bad"), "set aside first");
    writeText(file("defaults.plist.bad.7"), "set aside later");
    // Each would make the next number 21 if it counted, or be removed if it were the oldest.
    const char* const playersFiles[] = {
        "defaults.plist.bad.020", "defaults.plist.bad.-20", "defaults.plist.bad.+20", "defaults.plist.bad.20x",
        "defaults.plist.bad20",   "defaults.plist.bad.",    "defaults.plist.bad.1",   "defaults.plist.bad.mine",
        "defaults.plist.bak.20",  "xdefaults.plist.bad.20", "social.plist.bad.20",    "defaults.plist.bad.1234567890",
    };
    for (const char* name : playersFiles) writeText(file(name), name);
    // Set-aside names that are no regular file: the lowest ones uncounted are the ones the
    // store tries first, as if just taken.
    testsupport::ScratchDir elsewhere;
    writeText(elsewhere.file("target"), "target");
    std::filesystem::create_directory(file("defaults.plist.bad.8"));
    std::filesystem::create_symlink(elsewhere.file("target"), file("defaults.plist.bad.9"));
    std::filesystem::create_symlink(elsewhere.file("absent"), file("defaults.plist.bad.10"));
    std::filesystem::create_directory(file("defaults.plist.bad.30"));
    std::filesystem::create_symlink(elsewhere.file("target"), file("defaults.plist.bad.40"));
    ASSERT_EQ(::mkfifo(file("defaults.plist.bad.50").c_str(), 0644), 0);
    Names players(std::begin(playersFiles), std::end(playersFiles));
    for (const char* name : {"defaults.plist.bad.8", "defaults.plist.bad.9", "defaults.plist.bad.10",
                             "defaults.plist.bad.30", "defaults.plist.bad.40", "defaults.plist.bad.50"})
        players.push_back(name);

    const DamagedLoad loads[] = {
        {"defaults.plist.bad.11", nullptr},
        {"defaults.plist.bad.12", nullptr},
        {"defaults.plist.bad.13", nullptr},
        {"defaults.plist.bad.14", "defaults.plist.bad"},
        {"defaults.plist.bad.15", "defaults.plist.bad.7"},
    };
    Names expected = players;
    for (const DamagedLoad& load : loads) {
        expectDamagedLoad(scratch.path(), load, load.setAsideAs);
        expected.push_back(load.setAsideAs);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entryNames(scratch.path()), expected);
    for (const char* name : playersFiles) EXPECT_EQ(readText(file(name)), name);
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(file("defaults.plist.bad.8"))));
    EXPECT_EQ(std::filesystem::read_symlink(file("defaults.plist.bad.9")), elsewhere.file("target"));
    EXPECT_EQ(std::filesystem::read_symlink(file("defaults.plist.bad.10")), elsewhere.file("absent"));
    EXPECT_EQ(readText(elsewhere.file("target")), "target");
    EXPECT_EQ(entryNames(elsewhere.path()), Names{"target"});
}

}  // namespace

// What a flush killed midway leaves in the data folder, and what a store starting later does
// with it.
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
    // Other names.
    for (const char* name : {"social.plist.tmp.AbC123", "defaults.plist.tmpfoo", "defaults.plist.tmp.AbC12",
                             "defaults.plist.tmp.AbC1234", "defaults.plist.tmp.AbC-12", "defaults.plist.tmp.",
                             "xdefaults.plist.tmp.AbC123", "defaults.plist.bak.AbC123", "defaults.plist.bad"})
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

}  // namespace

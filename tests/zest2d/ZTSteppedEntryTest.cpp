#include <gtest/gtest.h>

#include "ZTObject.h"
#include "ZTSteppedEntry.h"

namespace {

// Counts its destruction so the tests see exactly when the walk lets it go.
struct Entry : ZTObject {
    explicit Entry(int* counter) : deaths(counter) {}
    ~Entry() override { ++*deaths; }
    int* deaths;
};

// A plain record, as the tables keep per target.
struct Record {
    int timers = 0;
};

TEST(ZTSteppedEntry, ACountedEntryRemovedDuringItsStepLivesUntilTheStepEnds)
{
    int deaths = 0;
    auto* entry = new Entry(&deaths);  // the table's reference
    ZTSteppedEntry<Entry> stepping{};
    stepping.begin(entry);
    // Removed twice during its step (by itself, then with all the others): kept once.
    EXPECT_TRUE(stepping.willRemove(entry));
    stepping.willRemoveAll();
    EXPECT_EQ(entry->retainCount(), 2u);
    entry->release();  // the table lets it go
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(stepping.removed());
    EXPECT_TRUE(stepping.end());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(stepping.entry(), nullptr);
    EXPECT_FALSE(stepping.removed());
}

TEST(ZTSteppedEntry, OtherEntriesAndAStepWithoutRemovalAreLeftAlone)
{
    int deaths = 0;
    auto* stepped = new Entry(&deaths);
    auto* other = new Entry(&deaths);
    ZTSteppedEntry<Entry> stepping{};
    EXPECT_FALSE(stepping.willRemove(other));  // idle: nothing is being stepped
    stepping.willRemoveAll();
    stepping.begin(stepped);
    EXPECT_FALSE(stepping.willRemove(other));
    EXPECT_FALSE(stepping.willRemove(nullptr));
    EXPECT_EQ(other->retainCount(), 1u);
    EXPECT_EQ(stepped->retainCount(), 1u);
    EXPECT_FALSE(stepping.end());
    EXPECT_EQ(stepped->retainCount(), 1u);
    EXPECT_EQ(deaths, 0);
    stepped->release();
    other->release();
    EXPECT_EQ(deaths, 2);
}

TEST(ZTSteppedEntry, ARecordRemovedDuringItsTurnIsLeftForTheWalkToDelete)
{
    Record record, other;
    ZTSteppedEntry<Record> turn{};
    turn.begin(&record);
    EXPECT_FALSE(turn.willRemove(&other));  // not its turn: the caller deletes it at once
    EXPECT_TRUE(turn.willRemove(&record));
    EXPECT_TRUE(turn.willRemove(&record));
    EXPECT_EQ(turn.entry(), &record);
    EXPECT_TRUE(turn.end());
    turn.begin(&other);
    EXPECT_FALSE(turn.end());
}

}  // namespace

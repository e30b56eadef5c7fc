/*
 * Tests of ZTArray through a fixture that fills a fresh array with four Item objects owned only by
 * the array, so every release that frees one shows up in a shared death log. Item logs its own
 * destruction and counts visits, running an optional hook first, which lets tests watch release
 * order and reentrant removal. order() reads the array back through as<Item>() so element order
 * can be compared as a plain vector. The fixture's member order matters: the log is constructed
 * before the array and destroyed after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ZTArray.h"
#include "ZTAutoreleasePool.h"
#include "ZTException.h"

namespace {

struct Item : ZTObject {
    explicit Item(std::vector<Item*>* deathLog = nullptr) : deaths(deathLog) {}
    ~Item() override { if (deaths) deaths->push_back(this); }
    // The hook runs before the counter, so a hook that removes its own item still sees the
    // increment happen on a live object.
    void visitMe() { if (onVisit) onVisit(this); ++visits; }
    std::vector<Item*>* deaths;
    std::function<void(Item*)> onVisit;
    int visits = 0;
};

class ZTArrayTest : public ::testing::Test {
protected:
    // Four items a, b, c, d owned by the array only.
    void SetUp() override
    {
        // kZTAdopt makes the Ref take over the reference from new rather than add one, so the
        // array starts with a single owner.
        array = Ref<ZTArray>(new ZTArray, kZTAdopt);
        ASSERT_TRUE(array->init());
        for (int i = 0; i < 4; ++i) {
            auto* item = new Item(&deaths);
            array->addObject(item);
            // Releasing the creation reference leaves the array as the only owner, so removing an
            // item from the array destroys it and logs it in deaths.
            item->release();
            items.push_back(item);
        }
    }
    std::vector<Item*> order() const
    {
        std::vector<Item*> out;
        for (Item* item : array->as<Item>()) out.push_back(item);
        return out;
    }
    // Declared first so it outlives the array whose items report into it.
    std::vector<Item*> deaths;
    ZTAutoreleasePool pool;
    Ref<ZTArray> array;
    std::vector<Item*> items;
};

TEST_F(ZTArrayTest, CapacityStartsAtTwoDoublesAndSurvivesRemoveAll)
{
    EXPECT_EQ(array->capacity(), 4u);  // 2, doubled once for the third element
    Ref<ZTArray> big(new ZTArray, kZTAdopt);
    ASSERT_TRUE(big->initWithCapacity(16));
    big->addObjectsFromArray(array);
    big->removeAllObjects();
    EXPECT_EQ(big->count(), 0u);
    // Removing every element keeps the grown storage: capacity stays at 16, not back to the
    // default.
    EXPECT_EQ(big->capacity(), 16u);
    Ref<ZTArray> one(new ZTArray, kZTAdopt);
    ASSERT_TRUE(one->initWithCapacity(0));
    // A requested capacity of zero is raised to one.
    EXPECT_EQ(one->capacity(), 1u);
}

TEST_F(ZTArrayTest, RemoveAllReleasesLastFirst)
{
    array->removeAllObjects();
    // Destruction order is the reverse of insertion: d, c, b, a.
    EXPECT_EQ(deaths, (std::vector<Item*>{items[3], items[2], items[1], items[0]}));
}

TEST_F(ZTArrayTest, IndexLookupsAndTheAbsentValue)
{
    EXPECT_EQ(array->indexOfObject(items[2]), 2u);
    Item stranger;
    // A missing object gives 2147483647, not the count and not -1.
    EXPECT_EQ(array->indexOfObject(&stranger), 2147483647u);
    EXPECT_FALSE(array->containsObject(&stranger));
    EXPECT_EQ(array->lastObject(), items[3]);
    array->removeAllObjects();
    EXPECT_EQ(array->lastObject(), nullptr);
}

TEST_F(ZTArrayTest, OutOfRangeIndicesRaiseTheRangeErrorWithTheCount)
{
    auto expectRange = [](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "no range error";
        } catch (const ZTException& e) {
            EXPECT_EQ(e.reason(), "index out of range in objectAtIndex(4)");
        }
    };
    expectRange([&] { array->objectAtIndex(4); });
    expectRange([&] { array->removeObjectAtIndex(4); });
    expectRange([&] { array->fastRemoveObjectAtIndex(7); });
    // A failed call must leave all four elements in place.
    EXPECT_EQ(array->count(), 4u);
    array->removeAllObjects();
    // Removing the last element of an empty array throws instead of doing nothing.
    EXPECT_THROW(array->removeLastObject(), ZTException);
}

TEST_F(ZTArrayTest, RemovalsKeepOrExchangeOrderAsNamed)
{
    // The fast removal fills the hole with the last element: a, b, c, d becomes a, d, c.
    array->fastRemoveObjectAtIndex(1);
    EXPECT_EQ(order(), (std::vector<Item*>{items[0], items[3], items[2]}));
    EXPECT_EQ(deaths, std::vector<Item*>{items[1]});
    // The ordinary removal shifts later elements down: a, d, c becomes d, c.
    array->removeObjectAtIndex(0);
    EXPECT_EQ(order(), (std::vector<Item*>{items[3], items[2]}));
    array->removeLastObject();
    EXPECT_EQ(order(), std::vector<Item*>{items[3]});
}

TEST_F(ZTArrayTest, RemoveObjectTakesOnlyTheFirstOccurrence)
{
    // b is now held twice; removing it drops only index 1, and the later copy keeps it alive, so
    // nothing dies.
    array->addObject(items[1]);
    array->removeObject(items[1]);
    EXPECT_EQ(order(), (std::vector<Item*>{items[0], items[2], items[3], items[1]}));
    EXPECT_TRUE(deaths.empty());
}

TEST_F(ZTArrayTest, InsertMovesLaterElementsUpAndAtCountAppends)
{
    Ref<Item> x(new Item, kZTAdopt), y(new Item, kZTAdopt);
    array->insertObject(x, 1);
    array->insertObject(y, array->count());
    EXPECT_EQ(order(), (std::vector<Item*>{items[0], x, items[1], items[2], items[3], y}));
    // One reference from the Ref, one from the array.
    EXPECT_EQ(x->retainCount(), 2u);
}

TEST_F(ZTArrayTest, InsertAboveCountIsAnAssertion)
{
    Ref<Item> x(new Item, kZTAdopt);
    // An index above count (5 with four elements) is a fatal assertion rather than a ZTException;
    // index equal to count is the append case above.
    EXPECT_DEATH(array->insertObject(x, 5), "Invalid index. Out of bounds");
}

TEST_F(ZTArrayTest, PerformSelectorSurvivesAnElementThatRemovesItself)
{
    // b removes itself mid-call: it must stay alive until its call returns, and c must still
    // be visited.
    items[1]->onVisit = [&](Item* self) {
        array->removeObject(self);
        EXPECT_TRUE(deaths.empty());
        // After the removal, b's remaining reference is the one held for the duration of the call;
        // it dies only once the walk lets go.
        EXPECT_EQ(self->retainCount(), 1u);
    };
    array->makeObjectsPerformSelector(zt_selector(Item, visitMe));
    EXPECT_EQ(deaths, std::vector<Item*>{items[1]});
    // c was not skipped by the shift that b's removal caused: a, c and d each got one visit.
    EXPECT_EQ(items[0]->visits + items[2]->visits + items[3]->visits, 3);
}

TEST_F(ZTArrayTest, EnumerationSeesElementsAddedDuringTheWalk)
{
    int seen = 0;
    for (ZTObject* object : *array) {
        (void)object;
        if (seen++ == 0) {
            Ref<Item> late(new Item, kZTAdopt);
            array->addObject(late);
        }
    }
    // Four original elements plus the one appended during the first iteration.
    EXPECT_EQ(seen, 5);
}

TEST_F(ZTArrayTest, CopiesAndPlatformArraysKeepOrder)
{
    ZTArray* copy = ZTArray::arrayWithArray(array);
    // The copy's capacity matches the source's count rather than a fresh default.
    EXPECT_EQ(copy->capacity(), 4u);
    EXPECT_EQ(copy->getNSArray(), array->getNSArray());
    ZTArray* fromPlatform = ZTArray::arrayWithNSArray(array->getNSArray());
    EXPECT_EQ(fromPlatform->count(), 4u);
    // Held by array, copy and fromPlatform.
    EXPECT_EQ(items[0]->retainCount(), 3u);
    // Removing every element of the copy empties an array built from the same objects.
    fromPlatform->removeObjectsInArray(copy);
    EXPECT_EQ(fromPlatform->count(), 0u);
}

}  // namespace

// The menu: where it sits, how it lays its items out, and how it claims, swallows and passes
// touches through the real touch dispatcher.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "MenuTestSupport.h"
#include "ZTTouchDispatcher.h"
#include "platform/StatusBar.h"

namespace {

using menutest::MenuTest;
using menutest::RecordingLayer;
using spritetest::near;

// Resets the status bar frame after each test, since the centring test changes it and later menus
// would be placed by it.
class ZTMenuTest : public MenuTest {
protected:
    void TearDown() override { platform::setStatusBarFrame({}); }

    // A menu of `count` plain 100 × 40 items.
    ZTMenu* menuOfItems(int count)
    {
        // Every item counts into the one `activations` field, so the tests see the total over the
        // whole menu.
        std::vector<ZTMenuItem*> items;
        for (int i = 0; i < count; ++i) items.push_back(countingItem({100, 40}, &activations));
        return ZTMenu::menuWithItems(items);
    }
    // Reads positions in child order, which follows the order the items were given.
    static std::vector<CGPoint> positions(ZTMenu* menu)
    {
        std::vector<CGPoint> out;
        for (ZTNode* child : menu->children()->as<ZTNode>()) out.push_back(child->position());
        return out;
    }

    // Shared by every item that menuOfItems makes.
    int activations = 0;
};

// Three 100 × 40 items with the default 5-point padding: stacked, they are 3 · 40 + 2 · 5 = 130
// high, so the top centre is 65 - 20 = 45; with padding 10 the stack is 140 high and the top
// centre is 50. Side by side the row is 310 wide, giving -105, 0 and 105.
TEST_F(ZTMenuTest, LayoutsPlaceItemsAroundTheMenuOrigin)
{
    struct Case {
        std::string name;
        std::function<void(ZTMenu*)> align;
        std::vector<CGPoint> expected;
    };
    const Case cases[] = {
        {"vertically", [](ZTMenu* m) { m->alignItemsVertically(); }, {{0, 45}, {0, 0}, {0, -45}}},
        {"vertically, padding 10", [](ZTMenu* m) { m->alignItemsVerticallyWithPadding(10); }, {{0, 50}, {0, 0}, {0, -50}}},
        {"horizontally", [](ZTMenu* m) { m->alignItemsHorizontally(); }, {{-105, 0}, {0, 0}, {105, 0}}},
        // Each row spreads over the 480-point window with 10 points more between items than
        // an even spread; rows are 5 points apart.
        {"in columns 2, 1", [](ZTMenu* m) { m->alignItemsInColumns({2, 1}); }, {{-80, 22}, {90, 22}, {0, -23}}},
        {"in columns 3", [](ZTMenu* m) { m->alignItemsInColumns({3}); }, {{-120, 0}, {10, 0}, {140, 0}}},
        // Items step 10 points down although the column's height counted 5 per item; the
        // grid's width counts 10 between columns, the placing 5.
        {"in rows 2, 1", [](ZTMenu* m) { m->alignItemsInRows({2, 1}); }, {{-55, 42.5f}, {-55, -7.5f}, {50, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZTMenu* menu = menuOfItems(3);
        c.align(menu);
        EXPECT_EQ(positions(menu), c.expected);
    }
}

// Lines are measured with the scale applied. Down from the top at 62.5, the doubled item centres
// at 62.5 - 40 = 22.5 and the next at 62.5 - 80 - 5 - 20 = -42.5. Across from -152.5, the first
// centres at -52.5 and the second 200 + 5 + 50 further on, at 102.5.
TEST_F(ZTMenuTest, LinesAndColumnsUseTheItemsScale)
{
    ZTMenu* menu = menuOfItems(2);
    static_cast<ZTNode*>(menu->children()->objectAtIndex(0))->setScale(2);
    menu->alignItemsVertically();
    // Heights 80 and 40 with 5 between: 125 in all.
    EXPECT_EQ(positions(menu), (std::vector<CGPoint>{{0, 22.5f}, {0, -42.5f}}));
    // Widths 200 and 100: 305 in all.
    menu->alignItemsHorizontally();
    EXPECT_EQ(positions(menu), (std::vector<CGPoint>{{-52.5f, 0}, {102.5f, 0}}));
}

// Counts that leave items over, leave slots empty or hold a zero abort, each with its own message.
// The patterns are regular expressions, so dots are escaped.
TEST_F(ZTMenuTest, GridCountsThatDoNotMatchTheItemsAssert)
{
    struct Case {
        int items;
        bool columns;
        std::vector<unsigned> counts;
        const char* message;
    };
    const Case cases[] = {
        {4, true, {2, 1}, "Too many menu items for the amount of rows/columns\\."},
        // The two leftover messages differ by their full stop.
        {2, true, {3}, "Too many rows/columns for available menu items\n"},
        {2, true, {0, 2}, "Can't have zero columns on a row"},
        {4, false, {2, 1}, "Too many menu items for the amount of rows/columns\\."},
        {2, false, {3}, "Too many rows/columns for available menu items\\.\n"},
        {2, false, {0, 2}, "Can't have zero rows on a column"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ZTMenu* menu = menuOfItems(c.items);
        if (c.columns) {
            EXPECT_DEATH(menu->alignItemsInColumns(c.counts), c.message);
        } else {
            EXPECT_DEATH(menu->alignItemsInRows(c.counts), c.message);
        }
    }
}

// The rows are 50 + 5 + 30 = 85 high and their top counts as 42. Each item sits at its row's top
// less half its own height: 42 - 20 = 22, 42 - 25.35, and in row two 42 - 50 - 5 - 15 = -28.
TEST_F(ZTMenuTest, GridsMeasureTheirLinesInWholePoints)
{
    // Rows take their tallest item, fraction dropped; items sit by their own height.
    ZTMenu* rows = ZTMenu::menuWithItems({countingItem({100, 40}, &activations),
                                          countingItem({100, 50.7f}, &activations),
                                          countingItem({100, 30}, &activations)});
    rows->alignItemsInColumns({2, 1});
    const std::vector<CGPoint> rowPlaces = {{-80, 22}, {90, 42 - 50.7f / 2}, {0, -28}};
    // Columns take their widest item, fraction dropped, halved and centred in whole points.
    ZTMenu* columns = ZTMenu::menuWithItems({countingItem({101.9f, 40}, &activations),
                                             countingItem({60, 40}, &activations),
                                             countingItem({82, 40}, &activations)});
    columns->alignItemsInRows({2, 1});
    const std::vector<CGPoint> columnPlaces = {{-46, 42.5f}, {-46, -7.5f}, {51, 20}};
    for (const auto& [menu, expected] : {std::pair{rows, rowPlaces}, std::pair{columns, columnPlaces}}) {
        const std::vector<CGPoint> got = positions(menu);
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(got[i].x, expected[i].x, 1e-4);
            EXPECT_NEAR(got[i].y, expected[i].y, 1e-4);
        }
    }
}

// The menu is centred on the window and lowered by half of the status bar's extent. 20 / 2 = 10
// gives 150 in landscape, and the 320 × 480 portrait window gives 240 - 10 = 230.
TEST_F(ZTMenuTest, SitsAtTheWindowCentreAboveTheStatusBar)
{
    struct Case {
        ZTDeviceOrientation orientation;
        platform::StatusBarFrame bar;
        CGPoint expected;
    };
    const Case cases[] = {
        {kZTDeviceOrientationLandscapeLeft, {}, {240, 160}},
        // Landscape takes the bar's width (portrait axes), portrait its height.
        {kZTDeviceOrientationLandscapeLeft, {20, 480}, {240, 150}},
        {kZTDeviceOrientationLandscapeRight, {20, 480}, {240, 150}},
        {kZTDeviceOrientationPortrait, {320, 20}, {160, 230}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        harness.director()->setDeviceOrientation(c.orientation);
        platform::setStatusBarFrame(c.bar);
        ZTMenu* menu = menuOfItems(1);
        EXPECT_EQ(menu->position(), c.expected);
        EXPECT_EQ(menu->contentSize(), harness.director()->winSize());
        EXPECT_FALSE(menu->isRelativeAnchorPoint());
        EXPECT_EQ(menu->anchorPoint(), CGPointMake(0.5f, 0.5f));
    }
}

// Each item's z is its index in the list, and adding a child that is not an item aborts.
TEST_F(ZTMenuTest, ItemsGetTheirIndexAsZAndOnlyItemsAreAccepted)
{
    ZTMenu* menu = menuOfItems(3);
    int z = 0;
    for (ZTNode* child : menu->children()->as<ZTNode>()) EXPECT_EQ(child->zOrder(), z++);
    EXPECT_DEATH(menu->addChild(ZTNode::node()), "Menu only supports MenuItem objects as children");
}

// Bare init is refused with a named error, as for items.
TEST_F(ZTMenuTest, PlainInitRaisesMenuInit)
{
    Ref<ZTMenu> menu(new ZTMenu, kZTAdopt);
    menutest::expectNamedError([&] { (void)menu->init(); }, "MenuInit", "Use initWithItems instead");
}

// Once staged, the menu is the dispatcher's only targeted handler, at the pinned menu priority,
// and it swallows the touches it claims.
TEST_F(ZTMenuTest, RegistersAsASwallowingTargetedHandlerFirstOfAll)
{
    ZTMenu* menu = menuOfItems(1);
    stage({menu});
    ZTArray* handlers = ZTTouchDispatcher::sharedDispatcher()->targetedHandlers();
    ASSERT_EQ(handlers->count(), 1u);
    auto* handler = static_cast<ZTTargetedTouchHandler*>(handlers->objectAtIndex(0));
    EXPECT_EQ(handler->delegate(), menu);
    EXPECT_EQ(handler->priority(), -2147483647);
    EXPECT_EQ(kZTMenuTouchPriority, -2147483647);
    EXPECT_TRUE(handler->swallowsTouches());
}

// The item covers x 190 to 290 and y 140 to 180. A tap inside activates it and the layer below
// never hears of it; a tap outside is declined by the menu and reaches the layer whole.
TEST_F(ZTMenuTest, SwallowsATouchOnAnItemAndPassesOneElsewhere)
{
    ZTMenu* menu = menuOfItems(1);
    RecordingLayer* below = RecordingLayer::make();
    stage({below, menu});

    // The item is 100 × 40 at the window's centre.
    tap({250, 170});
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(below->phases.empty());

    tap({20, 20});
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(below->phases, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(menu->state(), kZTMenuStateWaiting);
}

// a spans x 137.5 to 237.5 and b spans 242.5 to 342.5. Moving the touch moves the selection,
// moving off every item clears it, and only the item under the touch at its end is activated.
TEST_F(ZTMenuTest, TracksTheTouchFromItemToItemAndActivatesTheLastOne)
{
    int left = 0, right = 0;
    ZTMenuItem* a = countingItem({100, 40}, &left);
    ZTMenuItem* b = countingItem({100, 40}, &right);
    ZTMenu* menu = ZTMenu::menuWithItems({a, b});
    menu->alignItemsHorizontally();  // a at x 187.5, b at x 292.5
    stage({menu});

    touchDown({190, 160});
    EXPECT_EQ(menu->state(), kZTMenuStateTrackingTouch);
    EXPECT_TRUE(a->isSelected());
    touchMove({290, 160});
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    EXPECT_EQ(menu->selectedItem(), b);
    touchMove({240, 300});  // over no item
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(menu->selectedItem(), nullptr);
    touchMove({290, 160});
    touchUp({290, 160});
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 1);
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(menu->state(), kZTMenuStateWaiting);
}

TEST_F(ZTMenuTest, ATouchEndingOffEveryItemActivatesNothing)
{
    ZTMenu* menu = menuOfItems(1);
    RecordingLayer* below = RecordingLayer::make();
    stage({below, menu});
    touchDown({240, 160});
    touchMove({20, 20});
    touchUp({20, 20});
    EXPECT_EQ(activations, 0);
    // The menu claimed the touch at its start, so the layer never saw any of it.
    EXPECT_TRUE(below->phases.empty());
}

// Hidden and disabled items are skipped in hit testing, so the first two taps reach `under`; the
// third, with `over` shown and enabled again, hits `over`.
TEST_F(ZTMenuTest, HiddenAndDisabledItemsAreNeverHitEvenOnTop)
{
    int bottom = 0, top = 0;
    ZTMenuItem* under = countingItem({100, 40}, &bottom);
    ZTMenuItem* over = countingItem({100, 40}, &top);
    // The lower z wins where items overlap, so the first item is "on top" for hits.
    ZTMenu* menu = ZTMenu::menuWithItems({over, under});
    stage({menu});

    over->setVisible(false);
    tap({240, 160});
    over->setVisible(true);
    over->setIsEnabled(false);
    tap({240, 160});
    over->setIsEnabled(true);
    tap({240, 160});
    EXPECT_EQ(bottom, 2);
    EXPECT_EQ(top, 1);

    // A hidden menu claims no touch: nothing more is activated, and the layer added below it gets
    // the whole tap.
    menu->setVisible(false);
    RecordingLayer* below = RecordingLayer::make();
    menu->parent()->addChild(below, -1);
    tap({240, 160});
    EXPECT_EQ(bottom + top, 3);
    EXPECT_EQ(below->phases, (std::vector<std::string>{"began", "ended"}));
}

// While one touch is tracked, a second one beginning is refused, and the first still finishes and
// activates.
TEST_F(ZTMenuTest, ASecondTouchWhileOneIsTrackedIsRefused)
{
    ZTMenu* menu = menuOfItems(1);
    stage({menu});
    touchDown({240, 160});
    Ref<ZTTouch> second(new ZTTouch, kZTAdopt);
    second->begin(harness.view(), viewPoint({240, 160}), 1, 0);
    ZTEvent event;
    EXPECT_FALSE(menu->ztTouchBegan(second, &event));
    touchUp({240, 160});
    EXPECT_EQ(activations, 1);
}

// Move, end and cancel with no tracked touch abort. The brackets are escaped because the patterns
// are regular expressions.
TEST_F(ZTMenuTest, TouchCallbacksWithoutATrackedTouchAssert)
{
    ZTMenu* menu = menuOfItems(1);
    ZTEvent event;
    EXPECT_DEATH(menu->ztTouchMoved(nullptr, &event), "\\[Menu ztTouchMoved\\] -- invalid state");
    EXPECT_DEATH(menu->ztTouchEnded(nullptr, &event), "\\[Menu ztTouchEnded\\] -- invalid state");
    EXPECT_DEATH(menu->ztTouchCancelled(nullptr, &event), "\\[Menu ztTouchCancelled\\] -- invalid state");
}

// Cancelling unselects the tracked item, activates nothing and returns the menu to waiting.
TEST_F(ZTMenuTest, CancellingUnselectsWithoutActivating)
{
    ZTMenu* menu = menuOfItems(1);
    stage({menu});
    touchDown({240, 160});
    ZTMenuItem* item = menu->selectedItem();
    ASSERT_NE(item, nullptr);
    ZTEvent event;
    menu->ztTouchCancelled(nullptr, &event);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(menu->state(), kZTMenuStateWaiting);
}

// Once the removed item is freed the menu no longer reports it, and ending the touch activates
// nothing and still resets the state.
TEST_F(ZTMenuTest, AnItemRemovedWhileTrackedIsForgotten)
{
    ZTMenu* menu = menuOfItems(1);
    stage({menu});
    touchDown({240, 160});
    ZTMenuItem* item = menu->selectedItem();
    ASSERT_NE(item, nullptr);
    item->removeFromParentAndCleanup(true);
    pool.drain();  // the item is gone for good
    EXPECT_EQ(menu->selectedItem(), nullptr);
    touchUp({240, 160});
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(menu->state(), kZTMenuStateWaiting);
}

// Leaving the scene cancels the tracked touch: the state resets and the item is unselected. The
// extra reference keeps the menu alive while it is off the stage; added back, it handles taps
// again.
TEST_F(ZTMenuTest, LeavingTheStageCancelsATrackedTouch)
{
    ZTMenu* menu = menuOfItems(1);
    ZTScene* scene = stage({menu});
    const Ref<ZTMenu> keep(menu, kZTRetain);
    touchDown({240, 160});
    ZTMenuItem* item = menu->selectedItem();
    ASSERT_NE(item, nullptr);
    menu->removeFromParentAndCleanup(false);
    EXPECT_EQ(menu->state(), kZTMenuStateWaiting);
    EXPECT_FALSE(item->isSelected());
    touchUp({240, 160});
    EXPECT_EQ(activations, 0);

    // Back on the stage it takes touches again.
    scene->addChild(menu);
    tap({240, 160});
    EXPECT_EQ(activations, 1);
}

// Colour and opacity set on the menu reach an item that takes colour, shown here with an empty
// toggle.
TEST_F(ZTMenuTest, ColourAndOpacityReachEveryColouredItem)
{
    ZTMenuItemToggle* toggle = ZTMenuItemToggle::itemWithItems({});
    ZTMenu* menu = ZTMenu::menuWithItems({countingItem({10, 10}, &activations), toggle});
    menu->setOpacity(90);
    menu->setColor({1, 2, 3});
    EXPECT_EQ(menu->opacity(), 90);
    EXPECT_EQ(menu->color(), (ztColor3B{1, 2, 3}));
    EXPECT_EQ(toggle->opacity(), 90);
    EXPECT_EQ(toggle->color(), (ztColor3B{1, 2, 3}));
}

// Two 32 × 32 items 36 apart make a row 100 wide, so their centres are 34 either side of 240, at
// 206 and 274. The gap between them, and y 190 above their 144 to 176 span, stay black. A held
// touch shows the selected picture, and lifting it brings back the normal one.
TEST_F(ZTMenuTest, DrawsItsItemsWhereTheyStandAndShowsTheSelection)
{
    solidPicture("menu_red.png", {255, 0, 0, 255});
    solidPicture("menu_green.png", {0, 255, 0, 255});
    ZTMenuItem* left = ZTMenuItemImage::itemFromNormalImage("menu_red.png", "menu_green.png");
    ZTMenuItem* right = ZTMenuItemImage::itemFromNormalImage("menu_red.png", "menu_green.png");
    ASSERT_TRUE(left && right);
    ZTMenu* menu = ZTMenu::menuWithItems({left, right});
    menu->alignItemsHorizontallyWithPadding(36);  // centres at x 206 and 274
    stage({menu});

    EXPECT_TRUE(near(harness.pixelAt(206, 160), spritetest::kRed));
    EXPECT_TRUE(near(harness.pixelAt(274, 160), spritetest::kRed));
    EXPECT_TRUE(near(harness.pixelAt(240, 160), spritetest::kBlack));
    EXPECT_TRUE(near(harness.pixelAt(206, 190), spritetest::kBlack));

    touchDown({274, 160});
    harness.step();
    EXPECT_TRUE(near(harness.pixelAt(206, 160), spritetest::kRed));
    EXPECT_TRUE(near(harness.pixelAt(274, 160), spritetest::kGreen));
    touchUp({274, 160});
    harness.step();
    EXPECT_TRUE(near(harness.pixelAt(274, 160), spritetest::kRed));
}

}  // namespace

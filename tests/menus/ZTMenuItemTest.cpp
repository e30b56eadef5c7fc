// Menu items: their callbacks, the label item's zoom and disabled colour, the sprite item's
// pictures, the toggle's cycling and the makers of each kind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "ZTLabel.h"
#include "ZTLabelAtlas.h"
#include "ZTSprite.h"

namespace {

using menutest::MenuTest;
using menutest::Target;
using spritetest::near;

// Adds to MenuTest the pictures and the single-item staging that these tests share.
class ZTMenuItemTest : public MenuTest {
protected:
    // Makes solid red, green and blue 32 × 32 pictures. The sprite tests tell an item's state from
    // which colour shows at the window centre.
    void solidPictures()
    {
        solidPicture("item_red.png", {255, 0, 0, 255});
        solidPicture("item_green.png", {0, 255, 0, 255});
        solidPicture("item_blue.png", {0, 0, 255, 255});
    }
    // Puts the item alone in a running menu, at the window's centre.
    void stageItem(ZTMenuItem* item) { stage({ZTMenu::menuWithItems({item})}); }
};

// `pressed` takes the sender and `tapped` takes nothing; each item calls its own form, once for
// each activation.
TEST_F(ZTMenuItemTest, ActivationCallsTheTargetsOperationWithOrWithoutTheSender)
{
    Ref<Target> target(new Target, kZTAdopt);
    ZTMenuItem* withSender = ZTMenuItem::itemWithTarget(target, zt_selector(Target, pressed));
    ZTMenuItem* without = ZTMenuItem::itemWithTarget(target, zt_selector(Target, tapped));
    withSender->activate();
    without->activate();
    without->activate();
    EXPECT_EQ(target->pressedCount, 1);
    EXPECT_EQ(target->lastSender, withSender);
    EXPECT_EQ(target->tappedCount, 2);
    // The target is a plain link.
    EXPECT_EQ(target->retainCount(), 1u);
}

// A callable item passes itself. A new item is centred on its anchor, enabled and not selected.
TEST_F(ZTMenuItemTest, ActivationCallsTheCallableWithTheItem)
{
    ZTMenuItem* sender = nullptr;
    ZTMenuItem* item = ZTMenuItem::itemWithBlock([&sender](ZTMenuItem* s) { sender = s; });
    item->activate();
    EXPECT_EQ(sender, item);
    EXPECT_EQ(item->anchorPoint(), CGPointMake(0.5f, 0.5f));
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isSelected());
}

// Disabling blocks the callback and re-enabling restores it. Items with a null target or an empty
// callable must activate without calling anything or crashing.
TEST_F(ZTMenuItemTest, ADisabledItemOrOneWithoutCallbackCallsNothing)
{
    int count = 0;
    ZTMenuItem* item = countingItem({10, 10}, &count);
    item->setIsEnabled(false);
    item->activate();
    EXPECT_EQ(count, 0);
    item->setIsEnabled(true);
    item->activate();
    EXPECT_EQ(count, 1);
    ZTMenuItem::itemWithTarget(nullptr, SEL_CallFunc())->activate();
    ZTMenuItem::itemWithCallback({})->activate();
}

// Bare init is refused with a named error and its exact reason, so items have to come from a
// maker.
TEST_F(ZTMenuItemTest, PlainInitRaisesMenuItemInit)
{
    Ref<ZTMenuItem> item(new ZTMenuItem, kZTAdopt);
    menutest::expectNamedError([&] { (void)item->init(); }, "MenuItemInit", "Init not supported. Use InitFromString");
}

// Pins the two tag values exactly; the tests look up the zoom action and the toggle's current
// child by them.
TEST_F(ZTMenuItemTest, TagsKeepTheirBitPatterns)
{
    EXPECT_EQ(static_cast<uint32_t>(kZTZoomActionTag), 0xC0C05002u);
    EXPECT_EQ(static_cast<uint32_t>(kZTCurrentItemTag), 0xC0C05001u);
}

// The rect is the content box placed with its centre on the position: x 10 - 100 / 2 = -40, y 20 -
// 40 / 2 = 0.
TEST_F(ZTMenuItemTest, RectIsTheContentBoxAroundThePosition)
{
    int count = 0;
    ZTMenuItem* item = countingItem({100, 40}, &count);
    item->setPosition({10, 20});
    EXPECT_EQ(item->rect(), CGRectMake(-40, 0, 100, 40));
}

// Each selection zooms to 1.2 times the scale at that moment, and six steps let the zoom finish: 1
// to 1.2, then 1.2 to 1.44. Unselecting returns to the scale saved at the last selection, 1.2, not
// to 1.
TEST_F(ZTMenuItemTest, LabelItemZoomsFromItsCurrentScaleEachTimeItIsSelected)
{
    ZTMenuItemFont* item = ZTMenuItemFont::itemFromString("Play");
    ASSERT_NE(item, nullptr);
    stageItem(item);
    item->selected();
    ASSERT_NE(item->getActionByTag(kZTZoomActionTag), nullptr);
    harness.steps(6);
    EXPECT_FLOAT_EQ(item->scale(), 1.2f);
    item->selected();
    harness.steps(6);
    EXPECT_FLOAT_EQ(item->scale(), 1.44f);
    item->unselected();
    harness.steps(6);
    EXPECT_FLOAT_EQ(item->scale(), 1.2f);

    // Activation drops the zoom at once.
    item->selected();
    harness.step();
    // Activating mid-zoom stops the zoom and restores the saved scale at once, leaving no running
    // actions.
    item->activate();
    EXPECT_FLOAT_EQ(item->scale(), 1.2f);
    EXPECT_EQ(item->numberOfRunningActions(), 0u);
}

TEST_F(ZTMenuItemTest, DisabledLabelItemKeepsItsScaleAndShowsTheDisabledColour)
{
    int count = 0;
    ZTMenuItemFont* item = ZTMenuItemFont::itemFromString("Play", [&count](ZTMenuItem*) { ++count; });
    ASSERT_NE(item, nullptr);
    stageItem(item);
    item->setColor({10, 20, 30});
    item->setIsEnabled(false);
    // Disabling saves the label's colour and shows a fixed grey of 126 in each channel instead.
    EXPECT_EQ(item->color(), (ztColor3B{126, 126, 126}));

    // While the item is disabled, a tap, a selection and an activation all do nothing: no zoom, no
    // selection and no callback.
    tap({240, 160});
    item->selected();
    item->activate();
    harness.steps(6);
    EXPECT_FLOAT_EQ(item->scale(), 1.0f);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(count, 0);

    item->setIsEnabled(false);  // no change: the saved colour stays
    // Re-enabling brings back the saved colour, and taps reach the callback again.
    item->setIsEnabled(true);
    EXPECT_EQ(item->color(), (ztColor3B{10, 20, 30}));
    tap({240, 160});
    EXPECT_EQ(count, 1);
}

TEST_F(ZTMenuItemTest, LabelItemDrawsItsLabelAtItsOwnOriginOnly)
{
    whitePicture("item_white_digits.png", 80, 8);
    ZTMenuItemAtlasFont* item = ZTMenuItemAtlasFont::itemFromString("123", "item_white_digits.png", 8, 8, '0');
    ASSERT_NE(item, nullptr);
    // The label is not a child: its own position and scale are not applied.
    item->label()->setPosition({200, 100});
    item->label()->setScale(3);
    stageItem(item);
    // The 24 x 8 item is centred on the window: x 228 to 252, y 156 to 164.
    EXPECT_TRUE(near(harness.pixelAt(240, 160), spritetest::kWhite));
    EXPECT_TRUE(near(harness.pixelAt(230, 158), spritetest::kWhite));
    // y 170 is above the item and x 256 is right of it, so both show the black background.
    EXPECT_TRUE(near(harness.pixelAt(240, 170), spritetest::kBlack));
    EXPECT_TRUE(near(harness.pixelAt(256, 160), spritetest::kBlack));
}

// The item copies the label's content size both when it is made and after its text changes, so a
// longer string widens the item.
TEST_F(ZTMenuItemTest, LabelItemTakesItsLabelsSizeAndText)
{
    ZTMenuItemFont* item = ZTMenuItemFont::itemFromString("Go");
    ASSERT_NE(item, nullptr);
    auto* label = static_cast<ZTLabel*>(item->label());
    EXPECT_EQ(item->contentSize(), label->contentSize());
    const float shortWidth = item->contentSize().width;
    item->setString("Go on and on");
    EXPECT_EQ(label->string(), "Go on and on");
    EXPECT_GT(item->contentSize().width, shortWidth);
    EXPECT_EQ(item->contentSize(), label->contentSize());
}

// The font name and size are class-wide settings read when an item is made. They are restored
// right after making the item, so a failing check below cannot leave them changed for later tests.
// Empty text aborts with the shown message.
TEST_F(ZTMenuItemTest, FontItemsUseTheClassWideFont)
{
    EXPECT_EQ(ZTMenuItemFont::fontName(), "Marker Felt");
    EXPECT_EQ(ZTMenuItemFont::fontSize(), 32);
    ZTMenuItemFont::setFontName("DejaVu Sans");
    ZTMenuItemFont::setFontSize(20);
    ZTMenuItemFont* item = ZTMenuItemFont::itemFromString("Options");
    ZTMenuItemFont::setFontName("Marker Felt");
    ZTMenuItemFont::setFontSize(32);
    ASSERT_NE(item, nullptr);
    auto* label = static_cast<ZTLabel*>(item->label());
    EXPECT_EQ(label->fontName(), "DejaVu Sans");
    EXPECT_FLOAT_EQ(label->fontSize(), 20);
    EXPECT_DEATH((void)ZTMenuItemFont::itemFromString(""), "Value lenght must be greater than 0");
}

TEST_F(ZTMenuItemTest, AtlasFontItemShowsACharacterMapLabel)
{
    // The 80 × 8 map holds ten 8-point glyphs, the first for the character '0'.
    picture("item_digits.png", 80, 8, true, [](uint32_t, uint32_t) { return testpics::RGBA{255, 255, 255, 255}; });
    ZTMenuItemAtlasFont* item = ZTMenuItemAtlasFont::itemFromString("123", "item_digits.png", 8, 8, '0');
    ASSERT_NE(item, nullptr);
    ASSERT_NE(dynamic_cast<ZTLabelAtlas*>(item->label()), nullptr);
    // Three 8 × 8 glyphs give 24 × 8. A map that cannot be loaded makes the maker return null
    // rather than abort, while empty text aborts.
    EXPECT_EQ(item->contentSize(), CGSizeMake(24, 8));
    EXPECT_EQ(ZTMenuItemAtlasFont::itemFromString("1", "no_such_map.png", 8, 8, '0'), nullptr);
    EXPECT_DEATH((void)ZTMenuItemAtlasFont::itemFromString("", "item_digits.png", 8, 8, '0'),
                 "value lenght must be greater than 0");
}

TEST_F(ZTMenuItemTest, SpriteItemShowsThePictureOfItsState)
{
    solidPictures();
    // Each row stages a fresh item, selects it if asked, then sets enabled. The selected picture
    // shows only while enabled, the disabled picture wins over selection, and with no disabled
    // picture a disabled item shows the normal one.
    struct Case {
        std::string name;
        bool withDisabled, enabled, selected;
        ztColor4B expected;
    };
    const Case cases[] = {
        {"normal", true, true, false, spritetest::kRed},
        {"selected", true, true, true, spritetest::kGreen},
        {"disabled", true, false, false, spritetest::kBlue},
        {"disabled and selected", true, false, true, spritetest::kBlue},
        {"disabled without a disabled picture", false, false, false, spritetest::kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZTMenuItemImage* item = ZTMenuItemImage::itemFromNormalImage("item_red.png", "item_green.png",
                                                                     c.withDisabled ? "item_blue.png" : nullptr);
        ASSERT_NE(item, nullptr);
        // The item takes the size of its 32 × 32 pictures.
        EXPECT_EQ(item->contentSize(), CGSizeMake(32, 32));
        EXPECT_EQ(item->disabledImage() != nullptr, c.withDisabled);
        stageItem(item);
        if (c.selected) item->selected();
        item->setIsEnabled(c.enabled);
        harness.step();
        EXPECT_TRUE(near(harness.pixelAt(240, 160), c.expected));
        // The item spans y 144 to 176 around the centre, so y 180 is background.
        EXPECT_TRUE(near(harness.pixelAt(240, 180), spritetest::kBlack));
    }
    // A selected picture that cannot be loaded makes the maker return null.
    EXPECT_EQ(ZTMenuItemImage::itemFromNormalImage("item_red.png", "no_such_picture.png"), nullptr);
}

TEST_F(ZTMenuItemTest, SpriteItemPassesColourToAllItsPictures)
{
    solidPictures();
    auto* normal = ZTSprite::spriteWithFile("item_red.png");
    auto* selected = ZTSprite::spriteWithFile("item_green.png");
    ZTMenuItemSprite* item = ZTMenuItemSprite::itemFromNormalSprite(normal, selected);
    ASSERT_NE(item, nullptr);
    // Opacity and colour setters reach every picture, shown here on the selected one.
    item->setOpacity(100);
    item->setColor({1, 2, 3});
    EXPECT_EQ(selected->opacity(), 100);
    EXPECT_EQ(selected->color(), (ztColor3B{1, 2, 3}));
    EXPECT_EQ(item->opacity(), 100);
    EXPECT_EQ(item->color(), (ztColor3B{1, 2, 3}));
    // Read back from the normal picture.
    normal->setOpacity(7);
    normal->setColor({4, 5, 6});
    EXPECT_EQ(item->opacity(), 7);
    EXPECT_EQ(item->color(), (ztColor3B{4, 5, 6}));
}

// A toggle shows one sub-item at a time as its only child, tagged kZTCurrentItemTag, takes that
// item's size and centres it inside. Activation advances the index with wrap-around before the
// callback runs, so the callback sees 1, 2 and then 0.
TEST_F(ZTMenuItemTest, ToggleCyclesThroughItsItemsBeforeItsCallback)
{
    int unused = 0;
    std::vector<ZTMenuItem*> subs = {countingItem({10, 10}, &unused), countingItem({20, 30}, &unused),
                                     countingItem({40, 10}, &unused)};
    std::vector<unsigned> seen;
    ZTMenuItemToggle* toggle = ZTMenuItemToggle::itemWithItems(
        subs, [&seen](ZTMenuItem* sender) { seen.push_back(static_cast<ZTMenuItemToggle*>(sender)->selectedIndex()); });
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->selectedIndex(), 0u);
    EXPECT_EQ(toggle->getChildByTag(kZTCurrentItemTag), subs[0]);

    struct Step {
        unsigned index;
        CGSize size;
    };
    const Step steps[] = {{1, {20, 30}}, {2, {40, 10}}, {0, {10, 10}}};
    for (const Step& s : steps) {
        toggle->activate();
        EXPECT_EQ(toggle->selectedIndex(), s.index);
        EXPECT_EQ(toggle->selectedItem(), subs[s.index]);
        EXPECT_EQ(toggle->children()->count(), 1u);
        EXPECT_EQ(toggle->getChildByTag(kZTCurrentItemTag), subs[s.index]);
        EXPECT_EQ(toggle->contentSize(), s.size);
        // The current item sits at the toggle's centre: the 20 × 30 item at (10, 15).
        EXPECT_EQ(subs[s.index]->position(), CGPointMake(s.size.width / 2, s.size.height / 2));
    }
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 2, 0}));

    // The current index again changes nothing.
    toggle->setContentSize({99, 99});
    toggle->setSelectedIndex(0);
    EXPECT_EQ(toggle->contentSize(), CGSizeMake(99, 99));

    // Selection, enabling and colour reach the sub-items.
    toggle->selected();
    EXPECT_TRUE(subs[0]->isSelected());
    toggle->unselected();
    EXPECT_FALSE(subs[0]->isSelected());
    // Disabling the toggle disables every sub-item, and a disabled toggle neither advances nor
    // calls back.
    toggle->setIsEnabled(false);
    for (ZTMenuItem* sub : subs) EXPECT_FALSE(sub->isEnabled());
    toggle->activate();
    EXPECT_EQ(toggle->selectedIndex(), 0u);
    EXPECT_EQ(seen.size(), 3u);

    // An index at or past the item count aborts; with three items the highest index is 2.
    EXPECT_DEATH(toggle->setSelectedIndex(3), "MenuItemToggle: index out of range");
}

// The toggle takes the same callback forms as plain items. With two items, one activation moves
// the index to 1, and a target form with no items still calls its operation.
TEST_F(ZTMenuItemTest, ToggleTakesATargetsOperationOrACallable)
{
    int unused = 0;
    Ref<Target> target(new Target, kZTAdopt);
    ZTMenuItemToggle* withTarget = ZTMenuItemToggle::itemWithTarget(
        target, zt_selector(Target, pressed), {countingItem({10, 10}, &unused), countingItem({10, 10}, &unused)});
    ASSERT_NE(withTarget, nullptr);
    withTarget->activate();
    EXPECT_EQ(target->pressedCount, 1);
    EXPECT_EQ(target->lastSender, withTarget);
    EXPECT_EQ(withTarget->selectedIndex(), 1u);

    ZTMenuItemToggle* withoutSender = ZTMenuItemToggle::itemWithTarget(target, zt_selector(Target, tapped), {});
    ASSERT_NE(withoutSender, nullptr);
    withoutSender->activate();
    EXPECT_EQ(target->tappedCount, 1);

    ZTMenuItem* sender = nullptr;
    ZTMenuItemToggle* withBlock = ZTMenuItemToggle::itemWithBlock([&sender](ZTMenuItem* s) { sender = s; },
                                                                  {countingItem({10, 10}, &unused)});
    ASSERT_NE(withBlock, nullptr);
    EXPECT_EQ(withBlock->subItems()->count(), 1u);
    withBlock->activate();
    EXPECT_EQ(sender, withBlock);
}

// With no items the toggle has no child list at all, keeps index 0 on activation and still calls
// back once. Selecting and unselecting have nothing to pass on and must not crash.
TEST_F(ZTMenuItemTest, ToggleWithoutItemsShowsNothingAndStillCallsBack)
{
    int count = 0;
    ZTMenuItemToggle* toggle = ZTMenuItemToggle::itemWithItems({}, [&count](ZTMenuItem*) { ++count; });
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->selectedIndex(), 0u);
    EXPECT_EQ(toggle->selectedItem(), nullptr);
    toggle->selected();
    toggle->activate();
    toggle->unselected();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(toggle->selectedIndex(), 0u);
    EXPECT_EQ(toggle->children(), nullptr);
}

// Each tap in a running menu advances the toggle. After a step the green item is drawn, and the
// next tap wraps back to index 0.
TEST_F(ZTMenuItemTest, ToggleInAMenuStepsOnEachTap)
{
    solidPictures();
    ZTMenuItem* off = ZTMenuItemImage::itemFromNormalImage("item_red.png", "item_red.png");
    ZTMenuItem* on = ZTMenuItemImage::itemFromNormalImage("item_green.png", "item_green.png");
    ZTMenuItemToggle* toggle = ZTMenuItemToggle::itemWithItems({off, on});
    stageItem(toggle);
    EXPECT_TRUE(near(harness.pixelAt(240, 160), spritetest::kRed));
    tap({240, 160});
    harness.step();
    EXPECT_EQ(toggle->selectedIndex(), 1u);
    EXPECT_TRUE(near(harness.pixelAt(240, 160), spritetest::kGreen));
    tap({240, 160});
    EXPECT_EQ(toggle->selectedIndex(), 0u);
}

}  // namespace

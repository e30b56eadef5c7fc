/*
 * Runs a menu layer whose children must be menu items and follows one touch at a time. A touch
 * that lands on a visible, enabled item selects it and puts the menu into the tracking state.
 * Moves shift the selection between items; the end activates the item still selected, and a cancel
 * only unselects it. selectedItem_ is cleared whenever its item leaves, so a removed item is never
 * activated. The layout helpers centre the children on the menu in a line or a grid, and the
 * colour setters pass values on to the children.
 */
#include "ZTMenu.h"

#include <algorithm>
#include <utility>

#include "ZTDirector.h"
#include "ZTException.h"
#include "ZTMacros.h"
#include "ZTTouchDispatcher.h"
#include "platform/StatusBar.h"

ZTMenu* ZTMenu::menuWithItems(const std::vector<ZTMenuItem*>& items)
{
    return ztCreate<ZTMenu>(&ZTMenu::initWithItems, items);
}

bool ZTMenu::init() { ZTException::raise("MenuInit", "Use initWithItems instead"); }

bool ZTMenu::initWithItems(const std::vector<ZTMenuItem*>& items)
{
    if (!ZTLayer::init()) return false;
    // The menu is not running yet, so this only sets the flag; onEnter later registers it through
    // the targeted override below.
    setIsTouchEnabled(true);

    ZTDirector* director = ZTDirector::sharedDirector();
    setIsRelativeAnchorPoint(false);
    anchorPoint_ = {0.5f, 0.5f};
    const CGSize window = director->winSize();
    setContentSize(window);

    // The status bar takes its width off a landscape window, its height off a portrait one.
    const platform::StatusBarFrame bar = platform::statusBarFrame();
    const ZTDeviceOrientation orientation = director->deviceOrientation();
    const bool landscape =
        orientation == kZTDeviceOrientationLandscapeLeft || orientation == kZTDeviceOrientationLandscapeRight;
    const float statusBar = landscape ? bar.width : bar.height;
    // A 480 by 320 landscape window with a bar 20 points wide puts the menu at (240, 150).
    setPosition({window.width / 2, (window.height - statusBar) / 2});

    int32_t z = 0;
    // Each item's z equals its index in the list.
    for (ZTMenuItem* item : items) addChild(item, z++);

    selectedItem_ = nullptr;
    state_ = kZTMenuStateWaiting;
    return true;
}

ZTNode* ZTMenu::addChild(ZTNode* child, int32_t z, int32_t tag)
{
    // Children are checked here because itemForTouch casts each child to ZTMenuItem without a
    // check.
    ZTAssert(dynamic_cast<ZTMenuItem*>(child) != nullptr, "Menu only supports MenuItem objects as children");
    return ZTLayer::addChild(child, z, tag);
}

void ZTMenu::removeChild(ZTNode* child, bool cleanup)
{
    // Clearing the selection keeps a removed item from being unselected or activated later.
    if (child && child == selectedItem_) selectedItem_ = nullptr;
    ZTLayer::removeChild(child, cleanup);
}

void ZTMenu::removeAllChildrenWithCleanup(bool cleanup)
{
    selectedItem_ = nullptr;
    ZTLayer::removeAllChildrenWithCleanup(cleanup);
}

void ZTMenu::registerWithTouchDispatcher()
{
    ZTTouchDispatcher::sharedDispatcher()->addTargetedDelegate(this, kZTMenuTouchPriority, true);
}

void ZTMenu::onExit()
{
    // If the menu leaves mid-touch, the tracking is ended first: the state returns to waiting and
    // the item is unselected before the base onExit removes the delegate.
    if (state_ == kZTMenuStateTrackingTouch) ztTouchCancelled(nullptr, nullptr);
    ZTLayer::onExit();
}

// ---- touches ----

ZTMenuItem* ZTMenu::itemForTouch(ZTTouch* touch)
{
    // The touch point is converted to GL coordinates once and then into each item's own space.
    const CGPoint location = ZTDirector::sharedDirector()->convertToGL(touch->locationInView(touch->view()));
    ZTMenuItem* found = nullptr;
    forEachChild([&](ZTNode* child) {
        auto* item = static_cast<ZTMenuItem*>(child);
        // Once an item is found, the remaining children are skipped, so where items overlap the
        // first one visited wins.
        if (found || !item->visible() || !item->isEnabled()) return;
        const CGPoint local = item->convertToNodeSpace(location);
        // The box starts at the item's own origin, so the hit test works in local coordinates
        // whatever the anchor.
        const CGRect box = {CGPointZero, item->rect().size};
        if (CGRectContainsPoint(box, local)) found = item;
    });
    return found;
}

void ZTMenu::select(ZTMenuItem* item)
{
    selectedItem_ = item;
    if (item) item->selected();
}

bool ZTMenu::ztTouchBegan(ZTTouch* touch, ZTEvent*)
{
    // A touch is claimed only while waiting, only while the menu is visible, and only when it
    // lands on an item.
    if (state_ != kZTMenuStateWaiting || !visible_) return false;
    select(itemForTouch(touch));
    if (!selectedItem_) return false;
    state_ = kZTMenuStateTrackingTouch;
    return true;
}

void ZTMenu::ztTouchMoved(ZTTouch* touch, ZTEvent*)
{
    ZTAssert(state_ == kZTMenuStateTrackingTouch, "[Menu ztTouchMoved] -- invalid state");
    ZTMenuItem* current = itemForTouch(touch);
    // Moving off every item gives nullptr: the old item is unselected and nothing stays selected,
    // so the end then activates nothing.
    if (current == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    select(current);
}

void ZTMenu::ztTouchEnded(ZTTouch*, ZTEvent*)
{
    ZTAssert(state_ == kZTMenuStateTrackingTouch, "[Menu ztTouchEnded] -- invalid state");
    state_ = kZTMenuStateWaiting;
    // The selection is cleared before the callback runs, so a removal inside activate finds
    // nothing selected.
    if (ZTMenuItem* item = std::exchange(selectedItem_, nullptr)) {
        // Held: its callback may remove it from the menu.
        const Ref<ZTMenuItem> hold(item, kZTRetain);
        item->unselected();
        item->activate();
    }
}

void ZTMenu::ztTouchCancelled(ZTTouch*, ZTEvent*)
{
    ZTAssert(state_ == kZTMenuStateTrackingTouch, "[Menu ztTouchCancelled] -- invalid state");
    state_ = kZTMenuStateWaiting;
    if (ZTMenuItem* item = std::exchange(selectedItem_, nullptr)) item->unselected();
}

// ---- layout ----

void ZTMenu::alignItemsVerticallyWithPadding(float padding)
{
    // Starting at minus one padding leaves n minus 1 gaps. Heights 40 and 60 with padding 10 give
    // 110, so the centres land at 35 and -25.
    float height = -padding;
    forEachChild([&](ZTNode* child) { height += child->contentSize().height * child->scaleY() + padding; });
    float y = height / 2;
    forEachChild([&](ZTNode* child) {
        const float h = child->contentSize().height * child->scaleY();
        child->setPosition({0, y - h / 2});
        y -= h + padding;
    });
}

void ZTMenu::alignItemsHorizontallyWithPadding(float padding)
{
    float width = -padding;
    forEachChild([&](ZTNode* child) { width += child->contentSize().width * child->scaleX() + padding; });
    // The row is centred on x = 0, using each child's width times its x scale.
    float x = -width / 2;
    forEachChild([&](ZTNode* child) {
        const float w = child->contentSize().width * child->scaleX();
        child->setPosition({x + w / 2, 0});
        x += w + padding;
    });
}

template <class Item, class LineDone>
void ZTMenu::walkLines(const std::vector<unsigned>& counts, const char* zeroMessage, const char* leftoverMessage,
                       Item item, LineDone lineDone)
{
    // Children are dealt into lines of counts[line] items. item is told each child's line and
    // whether it opens the line, and lineDone fires after each full line. The asserts catch too
    // many children, a zero count and a part-filled last line.
    size_t line = 0;
    unsigned used = 0;
    forEachChild([&](ZTNode* child) {
        ZTAssert(line < counts.size(), "Too many menu items for the amount of rows/columns.");
        ZTAssert(counts[line] != 0, zeroMessage);
        item(child, line, used == 0);
        if (++used >= counts[line]) {
            lineDone();
            used = 0;
            ++line;
        }
    });
    ZTAssert(used == 0, leftoverMessage);
}

void ZTMenu::alignItemsInColumns(const std::vector<unsigned>& columns)
{
    const char* zero = "Can't have zero columns on a row";
    const char* leftover = "Too many rows/columns for available menu items";
    // The tallest item of the row so far, in whole points.
    unsigned rowHeight = 0;
    auto measure = [&rowHeight](ZTNode* child) {
        // Truncation to unsigned counts a 30.7-point item as 30.
        rowHeight = static_cast<unsigned>(std::max(static_cast<float>(rowHeight), child->contentSize().height));
    };

    // First pass: the height of the grid, rows 5 points apart.
    int height = -5;
    walkLines(columns, zero, leftover, [&](ZTNode* child, size_t, bool) { measure(child); },
              [&] {
                  height += static_cast<int>(rowHeight) + 5;
                  rowHeight = 0;
              });

    // Second pass: each row spread over the window's width.
    const float windowWidth = ZTDirector::sharedDirector()->winSize().width;
    // Integer division: a height of 75 starts y at 37, not 37.5.
    float y = static_cast<float>(height / 2);
    float x = 0, w = 0;
    walkLines(
        columns, zero, leftover,
        [&](ZTNode* child, size_t row, bool first) {
            if (first) {
                // The window is split into columns + 1 parts. A 480-wide window with 3 columns
                // gives w = 160, so the items are placed at x = -80, 90 and 260.
                w = windowWidth / static_cast<float>(columns[row] + 1);
                x = w;
            }
            measure(child);
            child->setPosition({x - windowWidth / 2, y - child->contentSize().height / 2});
            x += w + 10;
        },
        [&] {
            // The next row starts below the tallest item of this row plus 5 points.
            y -= static_cast<float>(rowHeight + 5);
            rowHeight = 0;
        });
}

void ZTMenu::alignItemsInRows(const std::vector<unsigned>& rows)
{
    const char* zero = "Can't have zero rows on a column";
    const char* leftover = "Too many rows/columns for available menu items.";
    // The widest item of the column so far, in whole points.
    int columnWidth = 0;
    auto measure = [&columnWidth](ZTNode* child) {
        columnWidth = std::max(columnWidth, static_cast<int>(child->contentSize().width));
    };

    // First pass: the width of the grid and each column's width and height, in whole points.
    std::vector<int> columnWidths, columnHeights;
    int width = -10;
    int columnHeight = -5;
    walkLines(
        rows, zero, leftover,
        [&](ZTNode* child, size_t, bool) {
            // Each item adds its height plus 5 to the column height, which starts at -5 so the
            // last gap is not counted.
            columnHeight = static_cast<int>(static_cast<float>(columnHeight) + child->contentSize().height + 5);
            measure(child);
        },
        [&] {
            columnWidths.push_back(columnWidth);
            columnHeights.push_back(columnHeight);
            width += columnWidth + 10;
            columnWidth = 0;
            columnHeight = -5;
        });

    // Second pass: items step 10 points down each, columns 5 points apart.
    const float windowHeight = ZTDirector::sharedDirector()->winSize().height;
    // Integer division halves the grid width, dropping any odd point.
    float x = static_cast<float>(-width / 2);
    float y = 0;
    walkLines(
        rows, zero, leftover,
        [&](ZTNode* child, size_t column, bool first) {
            // A column 100 high in a 320-high window gives y = 210, which puts its first item at
            // 210 - 160 = 50.
            if (first) y = (static_cast<float>(columnHeights[column]) + windowHeight) / 2;
            measure(child);
            // Each item is centred on its column's measured width, halved in whole points.
            child->setPosition({x + static_cast<float>(columnWidths[column] / 2), y - windowHeight / 2});
            y -= child->contentSize().height + 10;
        },
        [&] {
            // The next column starts at this column's widest item plus 5 points.
            x += static_cast<float>(columnWidth + 5);
            columnWidth = 0;
        });
}

// ---- colour ----

void ZTMenu::setOpacity(GLubyte opacity)
{
    // The value is stored on the menu and handed to its children through their setOpacity.
    ztStoreAndPassColour(opacity_, opacity, children_, &ZTRGBAProtocol::setOpacity);
}

void ZTMenu::setColor(ztColor3B color)
{
    ztStoreAndPassColour(color_, color, children_, &ZTRGBAProtocol::setColor);
}

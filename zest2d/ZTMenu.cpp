#include "ZTMenu.h"

#include <algorithm>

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
    setPosition({window.width / 2, (window.height - statusBar) / 2});

    int32_t z = 0;
    for (ZTMenuItem* item : items) addChild(item, z++);

    selectedItem_ = nullptr;
    state_ = kZTMenuStateWaiting;
    return true;
}

ZTNode* ZTMenu::addChild(ZTNode* child, int32_t z, int32_t tag)
{
    ZTAssert(dynamic_cast<ZTMenuItem*>(child) != nullptr, "Menu only supports MenuItem objects as children");
    return ZTLayer::addChild(child, z, tag);
}

void ZTMenu::removeChild(ZTNode* child, bool cleanup)
{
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

// ---- touches ----

ZTMenuItem* ZTMenu::itemForTouch(ZTTouch* touch)
{
    const CGPoint location = ZTDirector::sharedDirector()->convertToGL(touch->locationInView(touch->view()));
    ZTMenuItem* found = nullptr;
    forEachChild([&](ZTNode* child) {
        auto* item = static_cast<ZTMenuItem*>(child);
        if (found || !item->visible() || !item->isEnabled()) return;
        const CGPoint local = item->convertToNodeSpace(location);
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
    if (current == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    select(current);
}

void ZTMenu::ztTouchEnded(ZTTouch*, ZTEvent*)
{
    ZTAssert(state_ == kZTMenuStateTrackingTouch, "[Menu ztTouchEnded] -- invalid state");
    state_ = kZTMenuStateWaiting;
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
    float x = -width / 2;
    forEachChild([&](ZTNode* child) {
        const float w = child->contentSize().width * child->scaleX();
        child->setPosition({x + w / 2, 0});
        x += w + padding;
    });
}

void ZTMenu::alignItemsInColumns(const std::vector<unsigned>& columns)
{
    // First pass: the height of the grid, counting whole points.
    int height = -5;
    size_t row = 0;
    unsigned rowHeight = 0;
    unsigned columnsOccupied = 0;
    forEachChild([&](ZTNode* child) {
        ZTAssert(row < columns.size(), "Too many menu items for the amount of rows/columns.");
        ZTAssert(columns[row] != 0, "Can't have zero columns on a row");
        rowHeight = static_cast<unsigned>(std::max(static_cast<float>(rowHeight), child->contentSize().height));
        if (++columnsOccupied >= columns[row]) {
            height += static_cast<int>(rowHeight) + 5;
            columnsOccupied = 0;
            rowHeight = 0;
            ++row;
        }
    });
    ZTAssert(columnsOccupied == 0, "Too many rows/columns for available menu items");

    // Second pass: each row spread over the window's width, rows 5 points apart.
    const float windowWidth = ZTDirector::sharedDirector()->winSize().width;
    row = 0;
    rowHeight = 0;
    columnsOccupied = 0;
    float y = static_cast<float>(height / 2);
    float x = 0, w = 0;
    forEachChild([&](ZTNode* child) {
        if (columnsOccupied == 0) {
            w = windowWidth / static_cast<float>(columns[row] + 1);
            x = w;
        }
        const CGSize size = child->contentSize();
        rowHeight = static_cast<unsigned>(std::max(static_cast<float>(rowHeight), size.height));
        child->setPosition({x - windowWidth / 2, y - size.height / 2});
        x += w + 10;
        if (++columnsOccupied >= columns[row]) {
            y -= static_cast<float>(rowHeight + 5);
            columnsOccupied = 0;
            rowHeight = 0;
            ++row;
        }
    });
}

void ZTMenu::alignItemsInRows(const std::vector<unsigned>& rows)
{
    // First pass: the width of the grid and each column's width and height, in whole points.
    std::vector<int> columnWidths, columnHeights;
    int width = -10;
    int columnHeight = -5;
    size_t column = 0;
    int columnWidth = 0;
    unsigned rowsOccupied = 0;
    forEachChild([&](ZTNode* child) {
        ZTAssert(column < rows.size(), "Too many menu items for the amount of rows/columns.");
        ZTAssert(rows[column] != 0, "Can't have zero rows on a column");
        const CGSize size = child->contentSize();
        columnHeight = static_cast<int>(static_cast<float>(columnHeight) + size.height + 5);
        columnWidth = std::max(columnWidth, static_cast<int>(size.width));
        if (++rowsOccupied >= rows[column]) {
            columnWidths.push_back(columnWidth);
            columnHeights.push_back(columnHeight);
            width += columnWidth + 10;
            rowsOccupied = 0;
            columnWidth = 0;
            columnHeight = -5;
            ++column;
        }
    });
    ZTAssert(rowsOccupied == 0, "Too many rows/columns for available menu items.");

    // Second pass: items step 10 points down each, columns 5 points apart.
    const float windowHeight = ZTDirector::sharedDirector()->winSize().height;
    column = 0;
    columnWidth = 0;
    rowsOccupied = 0;
    float x = static_cast<float>(-width / 2);
    float y = 0;
    forEachChild([&](ZTNode* child) {
        if (rowsOccupied == 0) y = (static_cast<float>(columnHeights[column]) + windowHeight) / 2;
        const CGSize size = child->contentSize();
        columnWidth = std::max(columnWidth, static_cast<int>(size.width));
        child->setPosition({x + static_cast<float>(columnWidths[column] / 2), y - windowHeight / 2});
        y -= size.height + 10;
        if (++rowsOccupied >= rows[column]) {
            x += static_cast<float>(columnWidth + 5);
            rowsOccupied = 0;
            columnWidth = 0;
            ++column;
        }
    });
}

// ---- colour ----

void ZTMenu::setOpacity(GLubyte opacity)
{
    opacity_ = opacity;
    ztForEachColoured(children_, [opacity](ZTRGBAProtocol* item) { item->setOpacity(opacity); });
}

void ZTMenu::setColor(ztColor3B color)
{
    color_ = color;
    ztForEachColoured(children_, [color](ZTRGBAProtocol* item) { item->setColor(color); });
}

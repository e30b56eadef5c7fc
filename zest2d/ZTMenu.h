// A full-window layer of menu items: it takes single touches before every other handler,
// tracks one touch at a time over its items (selecting the item under the finger) and
// activates the item under the finger when the touch ends. A touch that begins on no item goes
// on to the other handlers. It also lays its items out in a column, a row or a grid.
#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "ZTLayer.h"
#include "ZTMenuItem.h"
#include "ZTProtocols.h"

// Before every other targeted handler.
inline constexpr int kZTMenuTouchPriority = INT_MIN + 1;

enum ZTMenuState : int {
    kZTMenuStateWaiting = 0,
    kZTMenuStateTrackingTouch = 1,
};

class ZTMenu : public ZTLayer, public ZTRGBAProtocol {
public:
    [[nodiscard]] static ZTMenu* menuWithItems(const std::vector<ZTMenuItem*>& items);

    // Refused with the named error "MenuInit": a menu is made from its items.
    [[nodiscard]] bool init() override;
    // Item k is added with z k; the menu fills the window and sits at its centre, above the
    // status bar.
    [[nodiscard]] bool initWithItems(const std::vector<ZTMenuItem*>& items);

    using ZTLayer::addChild;
    // Asserts that the child is a menu item.
    ZTNode* addChild(ZTNode* child, int32_t z, int32_t tag) override;
    // An item removed while a touch is tracked over it is forgotten.
    void removeChild(ZTNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void registerWithTouchDispatcher() override;
    // Leaving the stage cancels a tracked touch: the dispatcher forgets it with the menu.
    void onExit() override;
    bool ztTouchBegan(ZTTouch* touch, ZTEvent* event) override;
    void ztTouchMoved(ZTTouch* touch, ZTEvent* event) override;
    void ztTouchEnded(ZTTouch* touch, ZTEvent* event) override;
    void ztTouchCancelled(ZTTouch* touch, ZTEvent* event) override;

    // The first visible, enabled item (in z order) whose box holds the touch, or none.
    ZTMenuItem* itemForTouch(ZTTouch* touch);
    ZTMenuItem* selectedItem() const { return selectedItem_; }
    ZTMenuState state() const { return state_; }

    // --- Layout, centred on the menu's position ---
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
    void alignItemsHorizontallyWithPadding(float padding);
    // The number of columns of each row, top row first: each row spread over the window's
    // width, items 10 points further apart than an even spread. Asserts when the counts and
    // the items do not match.
    void alignItemsInColumns(const std::vector<unsigned>& columns);
    // The number of rows of each column, left column first. Asserts as above.
    void alignItemsInRows(const std::vector<unsigned>& rows);

    // Stored and passed on to every item that takes a colour.
    void setOpacity(GLubyte opacity) override;
    GLubyte opacity() const override { return opacity_; }
    void setColor(ztColor3B color) override;
    ztColor3B color() const override { return color_; }

private:
    void select(ZTMenuItem* item);
    // Walks the items line by line (the rows of alignItemsInColumns, the columns of
    // alignItemsInRows), counts[line] items a line: `item(child, line, firstOfLine)` for each,
    // `lineDone()` after a line's last. Asserts when the counts and the items do not match.
    template <class Item, class LineDone>
    void walkLines(const std::vector<unsigned>& counts, const char* zeroMessage, const char* leftoverMessage, Item item,
                   LineDone lineDone);

    ZTMenuState state_ = kZTMenuStateWaiting;
    ZTMenuItem* selectedItem_ = nullptr;  // not counted: the child list holds it
    GLubyte opacity_ = 255;
    ztColor3B color_ = {255, 255, 255};
};

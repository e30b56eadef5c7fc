/*
 * Implements the menu item family. Every maker goes through ztCreate and an init chain that ends
 * in initWithCallback, which centres the anchor and stores the callback and the flags. Label items
 * keep a retained text node, copy its content size and zoom themselves while selected. Sprite
 * items keep up to three retained image nodes and draw one of them by state. The toggle keeps its
 * sub-items in an array and shows the current one as a tagged child. Each subclass's activate does
 * its own step first (resetting the zoom, stepping the toggle) and then runs the base callback.
 */
#include "ZTMenuItem.h"

#include "ZTException.h"
#include "ZTLabel.h"
#include "ZTLabelAtlas.h"
#include "ZTMacros.h"
#include "ZTNodeIntervalActions.h"
#include "ZTSprite.h"

// ---- callback ----

ZTMenuItemCallback::ZTMenuItemCallback(ZTObject* target, SEL_MenuHandler selector)
{
    // A callable is made only when both the target and the selector are given; otherwise call_
    // stays empty and calling the callback does nothing. The target is captured as a plain
    // pointer.
    if (target && selector) call_ = [target, selector](ZTMenuItem* sender) { selector(target, sender); };
}

ZTMenuItemCallback::ZTMenuItemCallback(ZTObject* target, SEL_CallFunc selector)
{
    // Same as above for a selector that takes no arguments: the sender is dropped.
    if (target && selector) call_ = [target, selector](ZTMenuItem*) { selector(target); };
}

// ---- item ----

ZTMenuItem* ZTMenuItem::itemWithTarget(ZTObject* target, SEL_MenuHandler selector)
{
    // The braces build a ZTMenuItemCallback, and the selector's type picks which constructor runs.
    return itemWithCallback({target, selector});
}

ZTMenuItem* ZTMenuItem::itemWithTarget(ZTObject* target, SEL_CallFunc selector)
{
    return itemWithCallback({target, selector});
}

// The block goes through the callback's template constructor.
ZTMenuItem* ZTMenuItem::itemWithBlock(ZTMenuItemBlock block) { return itemWithCallback(std::move(block)); }

ZTMenuItem* ZTMenuItem::itemWithCallback(ZTMenuItemCallback callback)
{
    return ztCreate<ZTMenuItem>(&ZTMenuItem::initWithCallback, std::move(callback));
}

bool ZTMenuItem::init() { ZTException::raise("MenuItemInit", "Init not supported. Use InitFromString"); }

bool ZTMenuItem::initWithTarget(ZTObject* target, SEL_MenuHandler selector)
{
    return initWithCallback({target, selector});
}

bool ZTMenuItem::initWithTarget(ZTObject* target, SEL_CallFunc selector)
{
    return initWithCallback({target, selector});
}

bool ZTMenuItem::initWithBlock(ZTMenuItemBlock block) { return initWithCallback(std::move(block)); }

bool ZTMenuItem::initWithCallback(ZTMenuItemCallback callback)
{
    // This calls ZTNode::init and not init(), because this class's own init raises.
    if (!ZTNode::init()) return false;
    // With a centred anchor, rect() is centred on the position: a 100x40 item at (200,300) hits
    // from (150,280) to (250,320).
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    isEnabled_ = true;
    isSelected_ = false;
    return true;
}

void ZTMenuItem::activate()
{
    if (!isEnabled_) return;
    // A copy runs, so the callback may replace or drop this item.
    const Ref<ZTMenuItem> hold(this, kZTRetain);
    const ZTMenuItemCallback call = callback_;
    call(this);
}

CGRect ZTMenuItem::rect()
{
    const CGSize size = contentSize();
    // Scale and rotation are not applied, so a label zoomed to 1.2 is still hit on its unscaled
    // box.
    return CGRectMake(position_.x - size.width * anchorPoint_.x, position_.y - size.height * anchorPoint_.y, size.width,
                      size.height);
}

// ---- label item ----

ZTMenuItemLabel* ZTMenuItemLabel::itemWithLabel(ZTNode* label, ZTMenuItemCallback callback)
{
    return ztCreate<ZTMenuItemLabel>(&ZTMenuItemLabel::initWithLabel, label, std::move(callback));
}

bool ZTMenuItemLabel::initWithLabel(ZTNode* label, ZTMenuItemCallback callback)
{
    // After the base setup, the label fields start from scale 1, a white backup colour and a
    // disabled grey of 126.
    if (!initWithCallback(std::move(callback))) return false;
    originalScale_ = 1;
    colorBackup_ = {255, 255, 255};
    disabledColor_ = {126, 126, 126};
    setLabel(label);
    return true;
}

void ZTMenuItemLabel::setLabel(ZTNode* label)
{
    // A node lacking either interface yields a null pointer here and fails the assert below.
    auto* text = dynamic_cast<ZTLabelProtocol*>(label);
    auto* colour = dynamic_cast<ZTRGBAProtocol*>(label);
    ZTAssert(text && colour, "MenuItemLabel: the label must show text and take a colour");
    // The label is retained but not added as a child; the item's draw() calls the label's draw
    // directly.
    label_ = Ref(label, kZTRetain);
    labelText_ = text;
    labelColor_ = colour;
    // The item's box follows the label, so rect() covers the text.
    setContentSize(label->contentSize());
}

void ZTMenuItemLabel::setString(const std::string& text)
{
    labelText_->setString(text);
    // New text changes the label's size, so the item's content size is copied again; without this,
    // touches would hit the old box.
    setContentSize(label_->contentSize());
}

void ZTMenuItemLabel::selected()
{
    // A disabled item skips the base call as well, so isSelected_ keeps its value.
    if (!isEnabled_) return;
    ZTMenuItem::selected();
    // The scale is captured at each selection and restored on unselection: at scale 1 the item
    // zooms to 1.2, at scale 2 it zooms to 2.4.
    originalScale_ = scale();
    zoomTo(originalScale_ * 1.2f);
}

void ZTMenuItemLabel::unselected()
{
    if (!isEnabled_) return;
    ZTMenuItem::unselected();
    zoomTo(originalScale_);
}

void ZTMenuItemLabel::zoomTo(float target)
{
    // Stopping by tag replaces a zoom still in flight when selection changes quickly, so two zooms
    // never run at once; the item's other actions keep running.
    stopActionByTag(kZTZoomActionTag);
    ZTAction* zoom = ZTScaleTo::actionWithDuration(0.1f, target);
    zoom->setTag(kZTZoomActionTag);
    runAction(zoom);
}

void ZTMenuItemLabel::activate()
{
    if (!isEnabled_) return;
    // Every action stops, not only the zoom, and the scale snaps back, so the callback sees the
    // item at its resting size.
    stopAllActions();
    setScale(originalScale_);
    ZTMenuItem::activate();
}

void ZTMenuItemLabel::setIsEnabled(bool enabled)
{
    // The colours change only when the state changes; disabling twice would otherwise overwrite
    // the backup with the disabled grey.
    if (enabled != isEnabled_) {
        if (enabled) {
            labelColor_->setColor(colorBackup_);
        } else {
            // The backup is taken at the moment of disabling. A colour set while disabled is
            // replaced by the backup on enabling.
            colorBackup_ = labelColor_->color();
            labelColor_->setColor(disabledColor_);
        }
    }
    ZTMenuItem::setIsEnabled(enabled);
}

// Only the label is drawn.
void ZTMenuItemLabel::draw() { label_->draw(); }

// ---- character-map label item ----

ZTMenuItemAtlasFont* ZTMenuItemAtlasFont::itemFromString(const std::string& value, const char* charMapFile,
                                                         int itemWidth, int itemHeight, char startChar,
                                                         ZTMenuItemCallback callback)
{
    return ztCreate<ZTMenuItemAtlasFont>(&ZTMenuItemAtlasFont::initFromString, value, charMapFile, itemWidth,
                                         itemHeight, startChar, std::move(callback));
}

bool ZTMenuItemAtlasFont::initFromString(const std::string& value, const char* charMapFile, int itemWidth,
                                         int itemHeight, char startChar, ZTMenuItemCallback callback)
{
    ZTAssert(!value.empty(), "value lenght must be greater than 0");
    // Loading the character map can fail; the item then logs and refuses initialisation.
    ZTLabelAtlas* label = ZTLabelAtlas::labelAtlasWithString(value, charMapFile, itemWidth, itemHeight, startChar);
    if (!label) {
        ZTLOG("MenuItemAtlasFont: no character map '%s'", charMapFile ? charMapFile : "");
        return false;
    }
    return initWithLabel(label, std::move(callback));
}

// ---- system-font label item ----

namespace {
// The class-wide font settings live in a function-local static, built on first use.
struct MenuItemFontDefaults {
    int size = 32;
    std::string name = "Marker Felt";
};
MenuItemFontDefaults& menuItemFontDefaults()
{
    static MenuItemFontDefaults defaults;
    return defaults;
}
}  // namespace

// These setters affect only items made afterwards; existing labels keep their font.
void ZTMenuItemFont::setFontSize(int size) { menuItemFontDefaults().size = size; }
int ZTMenuItemFont::fontSize() { return menuItemFontDefaults().size; }
void ZTMenuItemFont::setFontName(const std::string& name) { menuItemFontDefaults().name = name; }
const std::string& ZTMenuItemFont::fontName() { return menuItemFontDefaults().name; }

ZTMenuItemFont* ZTMenuItemFont::itemFromString(const std::string& value, ZTMenuItemCallback callback)
{
    return ztCreate<ZTMenuItemFont>(&ZTMenuItemFont::initFromString, value, std::move(callback));
}

bool ZTMenuItemFont::initFromString(const std::string& value, ZTMenuItemCallback callback)
{
    ZTAssert(!value.empty(), "Value lenght must be greater than 0");
    ZTLabel* label = ZTLabel::labelWithString(value, fontName(), static_cast<float>(fontSize()));
    // Unlike the character-map item, a failed label refuses without logging.
    if (!label) return false;
    return initWithLabel(label, std::move(callback));
}

// ---- sprite item ----

ZTMenuItemSprite* ZTMenuItemSprite::itemFromNormalSprite(ZTNode* normal, ZTNode* selected, ZTMenuItemCallback callback)
{
    // The two-image form passes no disabled image.
    return itemFromNormalSprite(normal, selected, nullptr, std::move(callback));
}

ZTMenuItemSprite* ZTMenuItemSprite::itemFromNormalSprite(ZTNode* normal, ZTNode* selected, ZTNode* disabled,
                                                         ZTMenuItemCallback callback)
{
    return ztCreate<ZTMenuItemSprite>(&ZTMenuItemSprite::initFromNormalSprite, normal, selected, disabled,
                                      std::move(callback));
}

bool ZTMenuItemSprite::initFromNormalSprite(ZTNode* normal, ZTNode* selected, ZTNode* disabled,
                                            ZTMenuItemCallback callback)
{
    // Only the normal and selected images are required; the disabled one may be none.
    ZTAssert(normal && selected, "MenuItemSprite: the normal and selected images must be non-nil");
    if (!initWithCallback(std::move(callback))) return false;
    // Each setter passes its image through the colour assert below.
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    // The hit box comes from the normal image alone; the sizes of the selected and disabled images
    // are not used.
    setContentSize(normal->contentSize());
    return true;
}

namespace {
// A sprite item's images must take a colour.
ZTNode* menuItemImageWithColor(ZTNode* image)
{
    // A null image passes, which lets the disabled image be none.
    ZTAssert(!image || dynamic_cast<ZTRGBAProtocol*>(image), "MenuItemSprite: an image must take a colour");
    return image;
}
}  // namespace

void ZTMenuItemSprite::setNormalImage(ZTNode* image) { normalImage_ = Ref(menuItemImageWithColor(image), kZTRetain); }
void ZTMenuItemSprite::setSelectedImage(ZTNode* image) { selectedImage_ = Ref(menuItemImageWithColor(image), kZTRetain); }
void ZTMenuItemSprite::setDisabledImage(ZTNode* image) { disabledImage_ = Ref(menuItemImageWithColor(image), kZTRetain); }

void ZTMenuItemSprite::setOpacity(GLubyte opacity)
{
    // Null images are skipped; each image that is present passed the colour assert when it was
    // set, so the cast finds the interface.
    for (ZTNode* image : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()})
        if (image) dynamic_cast<ZTRGBAProtocol*>(image)->setOpacity(opacity);
}

void ZTMenuItemSprite::setColor(ztColor3B color)
{
    for (ZTNode* image : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()})
        if (image) dynamic_cast<ZTRGBAProtocol*>(image)->setColor(color);
}

// Only the normal image is read. setOpacity and setColor keep all three images at the same values.
GLubyte ZTMenuItemSprite::opacity() const { return dynamic_cast<ZTRGBAProtocol*>(normalImage_.get())->opacity(); }
ztColor3B ZTMenuItemSprite::color() const { return dynamic_cast<ZTRGBAProtocol*>(normalImage_.get())->color(); }

void ZTMenuItemSprite::draw()
{
    ZTNode* shown = normalImage_;
    // Disabled beats selected. A disabled item without a disabled image shows its normal image,
    // and an enabled, selected item shows its selected image.
    if (!isEnabled_) {
        if (disabledImage_) shown = disabledImage_;
    } else if (isSelected_) {
        shown = selectedImage_;
    }
    // The chosen image can be none, for example after setNormalImage(nullptr).
    if (shown) shown->draw();
}

// ---- image-file item ----

ZTMenuItemImage* ZTMenuItemImage::itemFromNormalImage(const char* normal, const char* selected,
                                                      ZTMenuItemCallback callback)
{
    return itemFromNormalImage(normal, selected, nullptr, std::move(callback));
}

ZTMenuItemImage* ZTMenuItemImage::itemFromNormalImage(const char* normal, const char* selected, const char* disabled,
                                                      ZTMenuItemCallback callback)
{
    return ztCreate<ZTMenuItemImage>(&ZTMenuItemImage::initFromNormalImage, normal, selected, disabled,
                                     std::move(callback));
}

bool ZTMenuItemImage::initFromNormalImage(const char* normal, const char* selected, const char* disabled,
                                          ZTMenuItemCallback callback)
{
    // A file is loaded only when it is named.
    ZTSprite* normalSprite = normal ? ZTSprite::spriteWithFile(normal) : nullptr;
    ZTSprite* selectedSprite = selected ? ZTSprite::spriteWithFile(selected) : nullptr;
    ZTSprite* disabledSprite = disabled ? ZTSprite::spriteWithFile(disabled) : nullptr;
    // A missing normal or selected picture fails. A named disabled file that cannot load also
    // fails, while no disabled file at all is allowed.
    if (!normalSprite || !selectedSprite || (disabled && !disabledSprite)) {
        ZTLOG("MenuItemImage: cannot load the pictures '%s', '%s', '%s'", normal ? normal : "",
              selected ? selected : "", disabled ? disabled : "");
        return false;
    }
    return initFromNormalSprite(normalSprite, selectedSprite, disabledSprite, std::move(callback));
}

// ---- toggle ----

ZTMenuItemToggle* ZTMenuItemToggle::itemWithItems(const std::vector<ZTMenuItem*>& items, ZTMenuItemCallback callback)
{
    return ztCreate<ZTMenuItemToggle>(&ZTMenuItemToggle::initWithItems, items, std::move(callback));
}

bool ZTMenuItemToggle::initWithItems(const std::vector<ZTMenuItem*>& items, ZTMenuItemCallback callback)
{
    if (!initWithCallback(std::move(callback))) return false;
    // The array starts with room for two sub-items and grows as items are added.
    subItems_ = ztMake<ZTArray>(&ZTArray::initWithCapacity, 2u);
    for (ZTMenuItem* item : items) {
        ZTAssert(item != nullptr, "MenuItemToggle: a sub-item must be non-nil");
        subItems_->addObject(item);
    }
    // This resets the no-index value, so the next setSelectedIndex(0) is not skipped by its
    // equal-index early return and does add the first sub-item.
    selectedIndex_ = UINT32_MAX;
    // With no sub-items, index 0 passes the assert, selectedItem() is none and nothing is shown.
    setSelectedIndex(0);
    return true;
}

ZTMenuItem* ZTMenuItemToggle::selectedItem() const
{
    // An index past the end, including the no-index value, gives none.
    if (!subItems_ || selectedIndex_ >= subItems_->count()) return nullptr;
    return static_cast<ZTMenuItem*>(subItems_->objectAtIndex(selectedIndex_));
}

void ZTMenuItemToggle::setSelectedIndex(unsigned index)
{
    // Setting the current index again returns early, so the child is not re-added.
    if (index == selectedIndex_) return;
    const uint32_t count = subItems_ ? subItems_->count() : 0;
    ZTAssert(index < count || (index == 0 && count == 0), "MenuItemToggle: index out of range");
    selectedIndex_ = index;
    // With cleanup false, the outgoing sub-item is only detached; it stays in subItems_ and can be
    // shown again.
    removeChildByTag(kZTCurrentItemTag, false);
    ZTMenuItem* item = selectedItem();
    if (!item) return;
    addChild(item, 0, kZTCurrentItemTag);
    const CGSize size = item->contentSize();
    // The toggle takes the shown sub-item's size. A sub-item of 80x30 is placed at (40,15), so
    // that with a centred anchor it fills the toggle's box.
    setContentSize(size);
    item->setPosition({size.width / 2, size.height / 2});
}

void ZTMenuItemToggle::selected()
{
    ZTMenuItem::selected();
    // This forwards the state to the shown sub-item, so a label sub-item zooms too.
    if (ZTMenuItem* item = selectedItem()) item->selected();
}

void ZTMenuItemToggle::unselected()
{
    ZTMenuItem::unselected();
    if (ZTMenuItem* item = selectedItem()) item->unselected();
}

void ZTMenuItemToggle::activate()
{
    const uint32_t count = subItems_ ? subItems_->count() : 0;
    // The toggle steps before the callback, so the callback sees the new index: with 3 sub-items
    // at index 2, (2+1)%3 gives 0. A disabled toggle neither steps nor calls its callback.
    if (isEnabled_ && count > 0) setSelectedIndex((selectedIndex_ + 1) % count);
    ZTMenuItem::activate();
}

void ZTMenuItemToggle::setIsEnabled(bool enabled)
{
    ZTMenuItem::setIsEnabled(enabled);
    // Every sub-item is updated, not only the shown one, so the state still holds after stepping.
    if (subItems_)
        for (ZTMenuItem* item : subItems_->as<ZTMenuItem>()) item->setIsEnabled(enabled);
}

void ZTMenuItemToggle::setOpacity(GLubyte opacity)
{
    // The value is stored and passed on to every sub-item that takes a colour.
    ztStoreAndPassColour(opacity_, opacity, subItems_, &ZTRGBAProtocol::setOpacity);
}

void ZTMenuItemToggle::setColor(ztColor3B color)
{
    ztStoreAndPassColour(color_, color, subItems_, &ZTRGBAProtocol::setColor);
}

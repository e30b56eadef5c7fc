// The touchable entries of a menu: nodes with a callback, an enabled flag and a selected flag.
// The menu selects an item while a touch is over it and activates it when the touch ends.
// The family: the plain item, the label item (with its character-map and system-font makers),
// the sprite item (with its image-file maker) and the toggle that cycles through sub-items.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ZTNode.h"
#include "ZTProtocols.h"
#include "ZTSelector.h"

class ZTMenuItem;

// The tags of a label item's zoom action and of a toggle's current sub-item: the bit patterns
// 0xC0C05002 and 0xC0C05001 read as the engine's signed tags.
inline constexpr int32_t kZTZoomActionTag = static_cast<int32_t>(0xC0C05002u);
inline constexpr int32_t kZTCurrentItemTag = static_cast<int32_t>(0xC0C05001u);

// A callable run with the activated item.
using ZTMenuItemBlock = std::function<void(ZTMenuItem* sender)>;

// What an item calls when activated: nothing, a target's operation (with the item as its one
// argument, or without arguments), or a callable. The target is a plain link: it must outlive
// the item or be cleared from it.
class ZTMenuItemCallback {
public:
    ZTMenuItemCallback() = default;
    ZTMenuItemCallback(ZTObject* target, SEL_MenuHandler selector);
    ZTMenuItemCallback(ZTObject* target, SEL_CallFunc selector);
    template <class F>
        requires(std::invocable<F&, ZTMenuItem*> && !std::same_as<std::remove_cvref_t<F>, ZTMenuItemCallback>)
    ZTMenuItemCallback(F block) : call_(ZTMenuItemBlock(std::move(block)))
    {
    }

    explicit operator bool() const { return static_cast<bool>(call_); }
    void operator()(ZTMenuItem* sender) const
    {
        if (call_) call_(sender);
    }

private:
    ZTMenuItemBlock call_;
};

class ZTMenuItem : public ZTNode {
public:
    [[nodiscard]] static ZTMenuItem* itemWithTarget(ZTObject* target, SEL_MenuHandler selector);
    [[nodiscard]] static ZTMenuItem* itemWithTarget(ZTObject* target, SEL_CallFunc selector);
    [[nodiscard]] static ZTMenuItem* itemWithBlock(ZTMenuItemBlock block);
    [[nodiscard]] static ZTMenuItem* itemWithCallback(ZTMenuItemCallback callback);

    // Refused with the named error "MenuItemInit": an item needs its callback.
    [[nodiscard]] bool init() override;
    // A target or selector left empty makes an item that calls nothing.
    [[nodiscard]] bool initWithTarget(ZTObject* target, SEL_MenuHandler selector);
    [[nodiscard]] bool initWithTarget(ZTObject* target, SEL_CallFunc selector);
    [[nodiscard]] bool initWithBlock(ZTMenuItemBlock block);
    // The designated initialiser.
    [[nodiscard]] bool initWithCallback(ZTMenuItemCallback callback);

    virtual void selected() { isSelected_ = true; }
    virtual void unselected() { isSelected_ = false; }
    // Runs the callback when enabled.
    virtual void activate();
    virtual void setIsEnabled(bool enabled) { isEnabled_ = enabled; }
    bool isEnabled() const { return isEnabled_; }
    bool isSelected() const { return isSelected_; }
    // The content box around the position, in the parent's space; the menu uses its size.
    virtual CGRect rect();

protected:
    ZTMenuItemCallback callback_;
    bool isEnabled_ = true;
    bool isSelected_ = false;
};

// Shows a label node (text through ZTLabelProtocol, colour through ZTRGBAProtocol) in its own
// space, and zooms it by 1.2 while selected.
class ZTMenuItemLabel : public ZTMenuItem, public ZTRGBAProtocol {
public:
    [[nodiscard]] static ZTMenuItemLabel* itemWithLabel(ZTNode* label, ZTMenuItemCallback callback = {});
    [[nodiscard]] bool initWithLabel(ZTNode* label, ZTMenuItemCallback callback = {});

    ZTNode* label() const { return label_; }
    // Asserts that the node is a label with a colour; takes its content size.
    void setLabel(ZTNode* label);
    void setString(const std::string& text);

    void setOpacity(GLubyte opacity) override { labelColor_->setOpacity(opacity); }
    GLubyte opacity() const override { return labelColor_->opacity(); }
    void setColor(ztColor3B color) override { labelColor_->setColor(color); }
    ztColor3B color() const override { return labelColor_->color(); }
    ztColor3B disabledColor() const { return disabledColor_; }
    void setDisabledColor(ztColor3B color) { disabledColor_ = color; }

    // While disabled these three do nothing at all.
    void selected() override;
    void unselected() override;
    void activate() override;
    void setIsEnabled(bool enabled) override;

    void draw() override;

private:
    // Replaces the running zoom with one of 0.1 s to `target`.
    void zoomTo(float target);

    Ref<ZTNode> label_;
    ZTLabelProtocol* labelText_ = nullptr;
    ZTRGBAProtocol* labelColor_ = nullptr;
    ztColor3B colorBackup_ = {255, 255, 255};
    ztColor3B disabledColor_ = {126, 126, 126};
    float originalScale_ = 1;
};

// A label item over a character-map label.
class ZTMenuItemAtlasFont : public ZTMenuItemLabel {
public:
    [[nodiscard]] static ZTMenuItemAtlasFont* itemFromString(const std::string& value, const char* charMapFile,
                                                             int itemWidth, int itemHeight, char startChar,
                                                             ZTMenuItemCallback callback = {});
    // Asserts a non-empty string; refused when the character map cannot be loaded.
    [[nodiscard]] bool initFromString(const std::string& value, const char* charMapFile, int itemWidth, int itemHeight,
                                      char startChar, ZTMenuItemCallback callback = {});
};

// A label item over a system-font label in the class-wide font.
class ZTMenuItemFont : public ZTMenuItemLabel {
public:
    [[nodiscard]] static ZTMenuItemFont* itemFromString(const std::string& value, ZTMenuItemCallback callback = {});
    // Asserts a non-empty string.
    [[nodiscard]] bool initFromString(const std::string& value, ZTMenuItemCallback callback = {});

    // The font of items made afterwards: "Marker Felt", 32 at start.
    static void setFontSize(int size);
    static int fontSize();
    static void setFontName(const std::string& name);
    static const std::string& fontName();
};

// Shows one of three nodes: the normal one, the selected one while selected, the disabled one
// (or the normal one when there is none) while disabled.
class ZTMenuItemSprite : public ZTMenuItem, public ZTRGBAProtocol {
public:
    [[nodiscard]] static ZTMenuItemSprite* itemFromNormalSprite(ZTNode* normal, ZTNode* selected,
                                                                ZTMenuItemCallback callback = {});
    [[nodiscard]] static ZTMenuItemSprite* itemFromNormalSprite(ZTNode* normal, ZTNode* selected, ZTNode* disabled,
                                                                ZTMenuItemCallback callback = {});
    // The nodes must have a colour (ZTRGBAProtocol); the disabled one may be none.
    [[nodiscard]] bool initFromNormalSprite(ZTNode* normal, ZTNode* selected, ZTNode* disabled,
                                            ZTMenuItemCallback callback = {});

    ZTNode* normalImage() const { return normalImage_; }
    ZTNode* selectedImage() const { return selectedImage_; }
    ZTNode* disabledImage() const { return disabledImage_; }
    void setNormalImage(ZTNode* image);
    void setSelectedImage(ZTNode* image);
    void setDisabledImage(ZTNode* image);

    void setOpacity(GLubyte opacity) override;
    GLubyte opacity() const override;
    void setColor(ztColor3B color) override;
    ztColor3B color() const override;

    void draw() override;

private:
    Ref<ZTNode> normalImage_;
    Ref<ZTNode> selectedImage_;
    Ref<ZTNode> disabledImage_;
};

// A sprite item made from picture files.
class ZTMenuItemImage : public ZTMenuItemSprite {
public:
    [[nodiscard]] static ZTMenuItemImage* itemFromNormalImage(const char* normal, const char* selected,
                                                              ZTMenuItemCallback callback = {});
    [[nodiscard]] static ZTMenuItemImage* itemFromNormalImage(const char* normal, const char* selected,
                                                              const char* disabled, ZTMenuItemCallback callback = {});
    // The disabled file may be none. Refused when a picture cannot be loaded.
    [[nodiscard]] bool initFromNormalImage(const char* normal, const char* selected, const char* disabled,
                                           ZTMenuItemCallback callback = {});
};

// Shows one of its sub-items as its child and steps to the next on every activation, before
// its callback runs. With no sub-items it shows nothing and does not step.
class ZTMenuItemToggle : public ZTMenuItem, public ZTRGBAProtocol {
public:
    [[nodiscard]] static ZTMenuItemToggle* itemWithItems(const std::vector<ZTMenuItem*>& items,
                                                         ZTMenuItemCallback callback = {});
    [[nodiscard]] bool initWithItems(const std::vector<ZTMenuItem*>& items, ZTMenuItemCallback callback = {});
    // The same with the callback given as a target's operation or as a callable.
    template <class Selector>
        requires std::constructible_from<ZTMenuItemCallback, ZTObject*, Selector>
    [[nodiscard]] static ZTMenuItemToggle* itemWithTarget(ZTObject* target, Selector selector,
                                                          const std::vector<ZTMenuItem*>& items)
    {
        return itemWithItems(items, ZTMenuItemCallback(target, selector));
    }
    template <class Selector>
        requires std::constructible_from<ZTMenuItemCallback, ZTObject*, Selector>
    [[nodiscard]] bool initWithTarget(ZTObject* target, Selector selector, const std::vector<ZTMenuItem*>& items)
    {
        return initWithItems(items, ZTMenuItemCallback(target, selector));
    }
    [[nodiscard]] static ZTMenuItemToggle* itemWithBlock(ZTMenuItemBlock block, const std::vector<ZTMenuItem*>& items)
    {
        return itemWithItems(items, std::move(block));
    }
    [[nodiscard]] bool initWithBlock(ZTMenuItemBlock block, const std::vector<ZTMenuItem*>& items)
    {
        return initWithItems(items, std::move(block));
    }

    // No index: the largest unsigned value. An index past the sub-items asserts, except 0 on
    // a toggle without any.
    unsigned selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(unsigned index);
    // The sub-item shown, or none.
    ZTMenuItem* selectedItem() const;
    ZTArray* subItems() const { return subItems_; }
    void setSubItems(ZTArray* items) { subItems_ = Ref(items, kZTRetain); }

    void selected() override;
    void unselected() override;
    void activate() override;
    void setIsEnabled(bool enabled) override;

    void setOpacity(GLubyte opacity) override;
    GLubyte opacity() const override { return opacity_; }
    void setColor(ztColor3B color) override;
    ztColor3B color() const override { return color_; }

private:
    unsigned selectedIndex_ = UINT32_MAX;
    Ref<ZTArray> subItems_;
    GLubyte opacity_ = 255;
    ztColor3B color_ = {255, 255, 255};
};

// Stores `value` in `stored` and hands it through `set` to each element of the array (none is
// fine) that takes a colour: the menu and the toggle pass their colour and opacity on this way.
template <class T>
void ztStoreAndPassColour(T& stored, T value, ZTArray* nodes, void (ZTRGBAProtocol::*set)(T))
{
    stored = value;
    if (!nodes) return;
    for (ZTObject* node : nodes->as<ZTObject>())
        if (auto* coloured = dynamic_cast<ZTRGBAProtocol*>(node)) (coloured->*set)(value);
}

/*
 * A text label that places one sprite per character on a sprite sheet. initWithString fetches the
 * font's configuration from the shared cache and opens the sheet over the font's page image, with
 * room for the text's characters. It then lays the text out through setString. createFontChars
 * walks the decoded 16-bit characters and, for each index, reuses the child with that tag or makes
 * a new one. It positions each sprite from the pen, the glyph offsets and the kerning with the
 * previous character. Colour, opacity and the modify flag are kept on the label and copied into
 * every child.
 */
#include "ZTBitmapFontAtlas.h"

#include "ZTMacros.h"
#include "ZTSprite.h"

namespace {

// UTF-8 to 16-bit characters (surrogate pairs above the basic plane); a malformed byte
// becomes U+FFFD.
void decodeUTF8(const std::string& text, std::u16string* out)
{
    out->clear();
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte sets the sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and
        // 11110xxx is 4; a continuation byte or any other lead gives 0 and is invalid.
        const int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        // A sequence that would run past the end of the text is invalid.
        bool valid = length > 0 && i + size_t(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + size_t(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            out->push_back(u'\uFFFD');
            // Advancing one byte, not the whole sequence, resumes decoding at the very next byte.
            ++i;
            continue;
        }
        i += size_t(length);
        // Characters above the basic plane split into a pair: U+1F600 becomes 0xF600 after the
        // subtraction, giving 0xD83D and 0xDE00.
        if (code >= 0x10000 && code <= 0x10FFFF) {
            code -= 0x10000;
            out->push_back(char16_t(0xD800 + (code >> 10)));
            out->push_back(char16_t(0xDC00 + (code & 0x3FF)));
        } else {
            // A four-byte sequence can decode past U+10FFFF, and such a value becomes U+FFFD.
            out->push_back(code > 0x10FFFF ? u'\uFFFD' : char16_t(code));
        }
    }
}

}  // namespace

ZTBitmapFontAtlas* ZTBitmapFontAtlas::bitmapFontAtlasWithString(const std::string& string, const std::string& fntFile)
{
    return ztCreate<ZTBitmapFontAtlas>(&ZTBitmapFontAtlas::initWithString, string, fntFile);
}

void ZTBitmapFontAtlas::purgeCachedData() { FNTConfigRemoveCache(); }

bool ZTBitmapFontAtlas::initWithString(const std::string& string, const std::string& fntFile)
{
    configuration_ = Ref(FNTConfigLoadFile(fntFile), kZTRetain);
    // Only a refused description file gets here: that is bad data, not a misuse.
    if (!configuration_) {
        ZTLOG("Error creating config for BitmapFontAtlas");
        return false;
    }
    // The capacity counts 16-bit units, so a character outside the basic plane takes two.
    decodeUTF8(string, &characters_);
    if (!ZTSpriteSheet::initWithFile(configuration_->atlasName().c_str(), uint32_t(characters_.size()))) return false;
    opacity_ = 255;
    color_ = ztWHITE;
    contentSize_ = CGSizeZero;
    // Opacity modifies RGB only for a texture with premultiplied alpha.
    opacityModifyRGB_ = texture() && texture()->hasPremultipliedAlpha();
    anchorPoint_ = {0.5f, 0.5f};
    setString(string);
    return true;
}

void ZTBitmapFontAtlas::setString(const std::string& string)
{
    string_ = string;
    decodeUTF8(string_, &characters_);
    // Hiding first means sprites past the new text's length stay hidden, while those it needs are
    // shown again in createFontChars.
    forEachChild([](ZTNode* child) { child->setVisible(false); });
    createFontChars();
}

void ZTBitmapFontAtlas::createFontChars()
{
    const ZTBitmapFontConfiguration& config = *configuration_;
    // Steps are bounded by the font's value limit, but a long enough text passes 32 bits.
    int64_t pen = 0;
    float width = 0;
    // The first character's kerning is looked up against 0xFFFF as the previous value.
    uint16_t previous = 0xFFFF;
    // The top of the line is at the line height; glyph offsets count down from it.
    const float top = float(config.commonHeight());

    for (size_t i = 0; i < characters_.size(); ++i) {
        const uint16_t c = characters_[i];
        ZTAssert(c < kZTBitmapFontAtlasMaxChars, "BitmapFontAtlas: character outside bounds");
        const int kerning = kerningAmountForFirst(previous, c);
        const ztBitmapFontDef& glyph = config.glyph(c);
        // The tag is the character's index, which is how a later layout finds the same sprite
        // again.
        const int32_t tag = int32_t(i);

        auto* sprite = static_cast<ZTSprite*>(getChildByTag(tag));
        if (sprite) {
            sprite->setTextureRect(glyph.rect);
            sprite->setVisible(true);
            // A reused sprite gets full opacity back before the colour and opacity below are
            // applied.
            sprite->setOpacity(255);
        } else {
            Ref<ZTSprite> made = ztMake<ZTSprite>(
                static_cast<bool (ZTSprite::*)(ZTSpriteSheet*, CGRect)>(&ZTSprite::initWithSpriteSheet), this,
                glyph.rect);
            addChild(made, 0, tag);
            sprite = made;
        }

        // The sprite's horizontal centre: with pen 20, x offset 2, width 10 and kerning -1, x = 22
        // + 5 - 1 = 26.
        const float x = float(pen + glyph.xOffset) + glyph.rect.size.width / 2 + float(kerning);
        // Counting down from the top: line height 32, y offset 4 and height 20 give y = 28 - 10 =
        // 18.
        const float y = (top - float(glyph.yOffset)) - glyph.rect.size.height / 2;
        sprite->setPosition({x, y});

        // Colour before opacity: opacity can change the colour when it modifies RGB.
        sprite->setOpacityModifyRGB(opacityModifyRGB_);
        sprite->setColor(color_);
        if (opacity_ != 255) sprite->setOpacity(opacity_);

        // The kerning is added to the pen, so it also shifts every following character.
        pen += glyph.xAdvance + kerning;
        width += float(glyph.xAdvance + kerning);
        previous = c;
    }
    // The size is the summed advances by the line height, or zero for an empty text.
    setContentSize(characters_.empty() ? CGSizeZero : CGSize{width, top});
}

int ZTBitmapFontAtlas::kerningAmountForFirst(uint16_t first, uint16_t second) const
{
    return configuration_->kerningAmount(first, second);
}

void ZTBitmapFontAtlas::setColor(ztColor3B color)
{
    color_ = color;
    // Every child is taken to be a sprite; the stored colour also reaches sprites made later in
    // createFontChars.
    forEachChild([&](ZTNode* child) { static_cast<ZTSprite*>(child)->setColor(color); });
}

void ZTBitmapFontAtlas::setOpacity(GLubyte opacity)
{
    opacity_ = opacity;
    forEachChild([&](ZTNode* child) { static_cast<ZTSprite*>(child)->setOpacity(opacity); });
}

void ZTBitmapFontAtlas::setOpacityModifyRGB(bool modify)
{
    opacityModifyRGB_ = modify;
    forEachChild([&](ZTNode* child) { static_cast<ZTSprite*>(child)->setOpacityModifyRGB(modify); });
}

void ZTBitmapFontAtlas::setAnchorPoint(CGPoint point)
{
    // An unchanged point returns early, which skips a full layout.
    if (point == anchorPoint_) return;
    ZTSpriteSheet::setAnchorPoint(point);
    createFontChars();
}

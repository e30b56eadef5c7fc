// A one-line text in a bitmap font: a sprite sheet over the font's page image with one child
// sprite per character, placed from the font's glyph table and kerning. All characters draw
// in one call. Sprites are kept (hidden) when the text gets shorter and reused by tag.
#pragma once

#include <cstdint>
#include <string>

#include "ZTBitmapFontConfiguration.h"
#include "ZTProtocols.h"
#include "ZTSpriteSheet.h"

class ZTBitmapFontAtlas : public ZTSpriteSheet, public ZTLabelProtocol, public ZTRGBAProtocol {
public:
    [[nodiscard]] static ZTBitmapFontAtlas* bitmapFontAtlasWithString(const std::string& string, const std::string& fntFile);
    // Drops every cached font description; labels keep theirs.
    static void purgeCachedData();

    // Null when the font's description or page image cannot be had.
    [[nodiscard]] bool initWithString(const std::string& string, const std::string& fntFile);

    // Hides every character sprite, then lays the new text out.
    void setString(const std::string& string) override;
    const std::string& string() const { return string_; }

    // --- ZTRGBAProtocol: stored and passed to every character ---
    void setColor(ztColor3B color) override;
    ztColor3B color() const override { return color_; }
    void setOpacity(GLubyte opacity) override;
    GLubyte opacity() const override { return opacity_; }
    void setOpacityModifyRGB(bool modify) override;
    bool doesOpacityModifyRGB() const override { return opacityModifyRGB_; }

    // Lays the text out again when the point changes.
    void setAnchorPoint(CGPoint point) override;

    // The font's kerning of the pair, 0 when none.
    int kerningAmountForFirst(uint16_t first, uint16_t second) const;

    ZTBitmapFontConfiguration* configuration() const { return configuration_; }

private:
    void createFontChars();

    std::string string_;
    // The text as 16-bit characters, kept so that re-laying out allocates nothing.
    std::u16string characters_;
    Ref<ZTBitmapFontConfiguration> configuration_;
    GLubyte opacity_ = 255;
    ztColor3B color_ = ztWHITE;
    bool opacityModifyRGB_ = false;
};

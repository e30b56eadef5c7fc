// A text in a platform font, rendered whole into one texture and shown as a sprite of exactly
// the text's size (or of its box). New text renders a new texture.
#pragma once

#include <string>

#include "ZTProtocols.h"
#include "ZTSprite.h"
#include "ZTTexture2D.h"

class ZTLabel : public ZTSpriteCreator<ZTLabel>, public ZTLabelProtocol {
public:
    [[nodiscard]] static ZTLabel* labelWithString(const std::string& string, CGSize dimensions, ZTTextAlignment alignment,
                                    const std::string& fontName, float fontSize);
    [[nodiscard]] static ZTLabel* labelWithString(const std::string& string, const std::string& fontName, float fontSize);

    // Refused with the named error "LabelInit": a label needs its text and font.
    [[nodiscard]] bool init() override;
    // A box of (0, 0) fits the texture to the text; any other box lays the text out in it.
    [[nodiscard]] bool initWithString(const std::string& string, CGSize dimensions, ZTTextAlignment alignment,
                        const std::string& fontName, float fontSize);
    [[nodiscard]] bool initWithString(const std::string& string, const std::string& fontName, float fontSize);

    // Renders the text anew. Empty text shows nothing: a free label then measures (0, 0) and a
    // boxed one its box.
    void setString(const std::string& string) override;

    // The text shown.
    const std::string& string() const { return string_; }
    CGSize dimensions() const { return dimensions_; }
    ZTTextAlignment alignment() const { return alignment_; }
    const std::string& fontName() const { return fontName_; }
    float fontSize() const { return fontSize_; }

    std::string description() const override;

private:
    std::string string_;
    CGSize dimensions_;
    ZTTextAlignment alignment_ = kZTTextAlignmentLeft;
    std::string fontName_;
    float fontSize_ = 0;
};

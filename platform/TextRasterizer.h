// The TrueType text drawer over FreeType and fontconfig: a font is found by family name (an
// unknown name falls back to an installed font such as DejaVu Sans), text is measured and
// drawn word-wrapped into a box as 8-bit coverage.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

struct TextExtent {
    float width = 0;
    float height = 0;
};

// The natural size of `text` at `fontSize` pixels: the widest line (lines end at '\n') by the
// number of lines times the font's line height, both rounded up to whole pixels. False when
// no font at all can be found.
bool measureText(const std::string& text, const std::string& fontName, float fontSize, TextExtent* extent);

// The size of `text` broken into lines as drawText breaks it inside `boxWidth`: the widest
// wrapped line by the number of wrapped lines times the line height.
bool measureWrappedText(const std::string& text, const std::string& fontName, float fontSize, float boxWidth,
                        TextExtent* extent);

// Draws `text` into the box (0, 0, boxWidth, boxHeight) of a zeroed coverage buffer of
// `bufferWidth` × `bufferHeight` bytes, the first line at the buffer's first row, breaking
// lines between words (and inside a word wider than the box). Nothing lands outside the box.
bool drawText(const std::string& text, const std::string& fontName, float fontSize, TextAlignment alignment,
              float boxWidth, float boxHeight, uint8_t* buffer, uint32_t bufferWidth, uint32_t bufferHeight);

// The file of the font that `fontName` resolves to (empty when none): for logs and tests.
std::string fontFileFor(const std::string& fontName);

}  // namespace platform

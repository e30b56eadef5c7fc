// Any text through the bitmap-font reader: every line kind, refusals included, must leave a
// configuration whose glyph table and kerning table can be read safely.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ZTBitmapFontConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Ref<ZTBitmapFontConfiguration> config(new ZTBitmapFontConfiguration(), kZTAdopt);
    if (!config->parseConfigString(std::string_view(reinterpret_cast<const char*>(data), size), "fonts/fuzz.fnt"))
        return 0;
    int64_t sum = config->commonHeight();
    for (uint32_t id = 0; id < uint32_t(kZTBitmapFontAtlasMaxChars); ++id) {
        const ztBitmapFontDef& glyph = config->glyph(id);
        if (glyph.xAdvance != 0 && glyph.charID != id) __builtin_trap();
        // What layout adds up stays within the bound the reader keeps.
        const int32_t kerning = config->kerningAmount(0xFFFF, id);
        auto outside = [](int64_t v) { return v > kZTBitmapFontMaxValue || v < -kZTBitmapFontMaxValue; };
        if (outside(glyph.xAdvance) || outside(glyph.xOffset) || outside(glyph.yOffset) || outside(kerning))
            __builtin_trap();
        sum += glyph.xAdvance + int64_t(glyph.rect.size.width);
        sum += kerning + config->kerningAmount(id, 'A');
    }
    sum += int64_t(config->description().size());
    asm volatile("" : : "r"(sum));
    return 0;
}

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
        sum += glyph.xAdvance + int64_t(glyph.rect.size.width);
        sum += config->kerningAmount(0xFFFF, id) + config->kerningAmount(id, 'A');
    }
    sum += int64_t(config->description().size());
    asm volatile("" : : "r"(sum));
    return 0;
}

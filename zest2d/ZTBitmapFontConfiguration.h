// One bitmap font's description, read from the text form of an FNT file: the glyph table,
// the line height, the page image and the kerning pairs. FNTConfigLoadFile keeps one per
// file name for the whole run, so every label of a font shares it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ZTGeometry.h"
#include "ZTObject.h"

// Glyph ids index a fixed table of this many records.
inline constexpr int kZTBitmapFontAtlasMaxChars = 2048;
// A glyph's rectangle, offsets and advance and a kerning amount lie within this many pixels
// either way; lines with larger values are refused, so layout sums stay far from overflow.
inline constexpr int32_t kZTBitmapFontMaxValue = 65535;
// The largest font description read; a larger one is refused unread. A description of every
// character allowed and thousands of kerning pairs is well under a megabyte.
inline constexpr size_t kZTBitmapFontMaxFileBytes = size_t(4) << 20;

struct ztBitmapFontDef {
    uint32_t charID = 0;
    // In pixels of the page image, origin top-left.
    CGRect rect;
    int32_t xOffset = 0;
    int32_t yOffset = 0;
    int32_t xAdvance = 0;
};

struct ztBitmapFontPadding {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct ztKerningHashElement;

class ZTBitmapFontConfiguration : public ZTObject {
public:
    [[nodiscard]] static ZTBitmapFontConfiguration* configurationWithFNTFile(const std::string& fntFile);

    ~ZTBitmapFontConfiguration() override;

    // An unreadable file gives an empty configuration; a file that breaks the format's limits
    // (page size, page count, page id, page file name) is refused with a log line.
    [[nodiscard]] bool initWithFNTfile(const std::string& fntFile);
    // The reading of an FNT file's text, `fntFile` naming it for the page image path.
    bool parseConfigString(std::string_view contents, const std::string& fntFile);

    // The key of a kerning pair: first id in the high 16 bits, second in the low 16.
    static uint32_t kerningKey(uint32_t first, uint32_t second) { return (first << 16) | (second & 0xFFFF); }
    // The pair's amount in pixels, 0 when the font has none for it.
    int kerningAmount(uint32_t first, uint32_t second) const;
    uint32_t kerningCount() const;

    const ztBitmapFontDef& glyph(uint32_t charID) const { return bitmapFontArray_[charID]; }
    uint32_t commonHeight() const { return commonHeight_; }
    const std::string& atlasName() const { return atlasName_; }
    // Nothing fills it: FNT padding is not applied.
    const ztBitmapFontPadding& padding() const { return padding_; }

    std::string description() const override;

private:
    bool parseConfigFile(const std::string& fntFile);
    bool parseCommonArguments(std::string_view line);
    bool parseImageFileName(std::string_view line, const std::string& fntFile);
    bool parseCharacterDefinition(std::string_view line, ztBitmapFontDef* definition);
    void parseKerningCapacity() {}
    bool parseKerningEntry(std::string_view line);
    void purgeKerningDictionary();

    ztBitmapFontDef bitmapFontArray_[kZTBitmapFontAtlasMaxChars];
    uint32_t commonHeight_ = 0;
    ztBitmapFontPadding padding_;
    std::string atlasName_;
    ztKerningHashElement* kerningDictionary_ = nullptr;
};

// The cached configuration of the file, read on the first request for that exact name; null
// when the file was refused.
ZTBitmapFontConfiguration* FNTConfigLoadFile(const std::string& fntFile);
// Empties the cache; configurations held elsewhere live on with their holders.
void FNTConfigRemoveCache();

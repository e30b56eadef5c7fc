/*
 * Parses a text font description into a configuration. It holds the line height, the full path of
 * the single page image, a glyph table indexed by character id, and a uthash table of kerning
 * amounts keyed by character pair. parseConfigString walks the text line by line and hands each
 * record, chosen by its leading words, to a parser that reads values by position between equals
 * signs. A bad common or page record ends the parse with failure, while a bad char or kerning
 * record only drops that line. FNTConfigLoadFile keeps one configuration per file name in a
 * process-wide map until FNTConfigRemoveCache clears it.
 */
#include "ZTBitmapFontConfiguration.h"

#include <uthash.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_map>

#include "ZTConfiguration.h"
#include "ZTFileUtils.h"
#include "ZTMacros.h"

// One kerning pair in the uthash table: key comes from kerningKey of the two ids, and hh links the
// element into kerningDictionary_.
struct ztKerningHashElement {
    uint32_t key;
    int32_t amount;
    UT_hash_handle hh;
};

namespace {

bool startsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The leading decimal integer of `text`: white space skipped, an optional sign, the digits
// up to the first other character; 0 without digits. Out-of-range values saturate.
int32_t leadingInt(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    // Reads and consumes the sign; negative is true only for a minus sign.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Saturating at INT32_MAX + 1 lets "-2147483648" and longer negative runs end at
        // INT32_MIN; the positive side is clamped below, so "99999999999" gives INT32_MAX and
        // "-99999999999" gives INT32_MIN.
        if (value > int64_t(INT32_MAX) + 1) value = int64_t(INT32_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    return int32_t(value);
}

// Splits a record line at each "=": the first piece (record name and first key) is skipped,
// each later piece begins with the value of the key before its "=". Values are taken by
// position; keys are not looked at.
class RecordValues {
public:
    explicit RecordValues(std::string_view line)
    {
        // For "char id=65 x=3" the pieces are "65 x" and "3": each piece runs from one equals sign
        // to the next or to the end of the line.
        size_t start = line.find('=');
        // At most kMax pieces are kept, and any further values are ignored.
        while (start != std::string_view::npos && count_ < kMax) {
            const size_t end = line.find('=', start + 1);
            pieces_[count_++] = line.substr(start + 1, end == std::string_view::npos ? std::string_view::npos : end - start - 1);
            start = end;
        }
    }
    size_t count() const { return count_; }
    std::string_view piece(size_t i) const { return pieces_[i]; }
    int32_t integer(size_t i) const { return leadingInt(pieces_[i]); }

private:
    // No record reads more than eight values.
    static constexpr size_t kMax = 8;
    std::string_view pieces_[kMax];
    size_t count_ = 0;
};

// Records too short for their values are refused rather than read past their end.
bool complete(const RecordValues& values, size_t needed, const char* record)
{
    if (values.count() >= needed) return true;
    ZTLOG("BitmapFontAtlas: %s line with %zu of its %zu values refused", record, values.count(), needed);
    return false;
}

// Values `first` to `last` of the record lie within the font value bound; false (logged) otherwise.
bool withinBound(const RecordValues& values, size_t first, size_t last, const char* record)
{
    // The range of positions is inclusive at both ends.
    for (size_t i = first; i <= last; ++i) {
        const int32_t value = values.integer(i);
        if (value < -kZTBitmapFontMaxValue || value > kZTBitmapFontMaxValue) {
            ZTLOG("BitmapFontAtlas: %s line with value %d beyond %d refused", record, value, kZTBitmapFontMaxValue);
            return false;
        }
    }
    return true;
}

using ConfigurationCache = std::unordered_map<std::string, Ref<ZTBitmapFontConfiguration>>;

ConfigurationCache& configurations()
{
    // The lambda runs once, on first use, and reserves room for three fonts.
    static ConfigurationCache cache = [] {
        ConfigurationCache made;
        made.reserve(3);
        return made;
    }();
    return cache;
}

}  // namespace

ZTBitmapFontConfiguration* ZTBitmapFontConfiguration::configurationWithFNTFile(const std::string& fntFile)
{
    return ztCreate<ZTBitmapFontConfiguration>(&ZTBitmapFontConfiguration::initWithFNTfile, fntFile);
}

ZTBitmapFontConfiguration::~ZTBitmapFontConfiguration() { purgeKerningDictionary(); }

bool ZTBitmapFontConfiguration::initWithFNTfile(const std::string& fntFile)
{
    // uthash treats a null head as an empty table, so the head must start null before any kerning
    // lines are added.
    kerningDictionary_ = nullptr;
    return parseConfigFile(fntFile);
}

bool ZTBitmapFontConfiguration::parseConfigFile(const std::string& fntFile)
{
    std::string contents;
    // Reading stops at kZTBitmapFontMaxFileBytes; an oversized file reports kTooLarge, which the
    // log line names.
    const ZTFileRead read = ZTFileUtils::readFile(ZTFileUtils::fullPathFromRelativePath(fntFile), contents,
                                                  kZTBitmapFontMaxFileBytes);
    if (read != ZTFileRead::kOK) {
        ZTLOG("BitmapFontAtlas: cannot read %s%s", fntFile.c_str(),
              read == ZTFileRead::kTooLarge ? ": larger than a font description may be" : "");
        return true;
    }
    return parseConfigString(contents, fntFile);
}

bool ZTBitmapFontConfiguration::parseConfigString(std::string_view contents, const std::string& fntFile)
{
    size_t start = 0;
    // Using <= lets a last line without a line feed be parsed; empty contents give one empty line
    // that matches no record.
    while (start <= contents.size()) {
        size_t end = contents.find('\n', start);
        if (end == std::string_view::npos) end = contents.size();
        // A carriage return before the line feed stays: values stop at it.
        const std::string_view line = contents.substr(start, end - start);
        start = end + 1;

        // Prefix order matters: "chars c" is tested before "char", which it would otherwise match
        // as a character definition.
        if (startsWith(line, "info face")) {
            continue;
        } else if (startsWith(line, "common lineHeight")) {
            if (!parseCommonArguments(line)) return false;
        } else if (startsWith(line, "page id")) {
            if (!parseImageFileName(line, fntFile)) return false;
        } else if (startsWith(line, "chars c")) {
            continue;
        } else if (startsWith(line, "char")) {
            ztBitmapFontDef definition;
            // A later definition with the same id replaces the earlier one, and a refused line
            // leaves the table unchanged.
            if (parseCharacterDefinition(line, &definition)) bitmapFontArray_[definition.charID] = definition;
        } else if (startsWith(line, "kernings count")) {
            parseKerningCapacity();
        } else if (startsWith(line, "kerning first")) {
            parseKerningEntry(line);
        }
    }
    return true;
}

bool ZTBitmapFontConfiguration::parseCommonArguments(std::string_view line)
{
    const RecordValues values(line);
    // Positions used: 0 is the line height, 2 and 3 are the page width and height, and 4 is the
    // page count.
    if (!complete(values, 5, "common")) return false;
    // The page limit is the GL's; it is known once the configuration has read it from a live
    // context (made here, before any view, it would read nothing and keep that).
    if (ZTConfiguration::hasSharedInstance()) {
        // With a limit of 2048, for example, a page 4096 wide is refused.
        const int32_t maxSize = ZTConfiguration::sharedConfiguration()->maxTextureSize();
        if (values.integer(2) > maxSize || values.integer(3) > maxSize) {
            ZTLOG("ZTBitmapFontAtlas: page can't be larger than supported");
            return false;
        }
    }
    if (values.integer(4) != 1) {
        ZTLOG("ZTBitfontAtlas: only supports 1 page");
        return false;
    }
    // Negative heights are not heights.
    commonHeight_ = uint32_t(std::max<int32_t>(0, values.integer(0)));
    return true;
}

bool ZTBitmapFontConfiguration::parseImageFileName(std::string_view line, const std::string& fntFile)
{
    const RecordValues values(line);
    if (!complete(values, 2, "page")) return false;
    // Only page 0 is accepted.
    if (values.integer(0) != 0) {
        ZTLOG("XXX: BitmapFontAtlas only supports 1 page");
        return false;
    }
    // The file name is what stands after the first double quote, up to the next one.
    const std::string_view piece = values.piece(1);
    // For the piece "title.png" in quotes the name is title.png; with no closing quote the name
    // runs to the piece's end, and with no quote at all it is empty and refused.
    const size_t open = piece.find('"');
    const size_t close = open == std::string_view::npos ? open : piece.find('"', open + 1);
    const std::string_view name = open == std::string_view::npos
                                      ? std::string_view()
                                      : piece.substr(open + 1, close == std::string_view::npos ? close : close - open - 1);
    if (name.empty()) {
        ZTLOG("BitmapFontAtlas file could not be found");
        return false;
    }
    // The page image lies beside the FNT file.
    const size_t slash = fntFile.rfind('/');
    const std::string relative =
        slash == std::string::npos ? std::string(name) : fntFile.substr(0, slash + 1) + std::string(name);
    atlasName_ = ZTFileUtils::fullPathFromRelativePath(relative);
    return true;
}

bool ZTBitmapFontConfiguration::parseCharacterDefinition(std::string_view line, ztBitmapFontDef* definition)
{
    const RecordValues values(line);
    if (!complete(values, 8, "char")) return false;
    const std::string_view idPiece = values.piece(0);
    // The first piece holds the id followed by the next key, so it is cut at the first space: "65
    // x" gives 65.
    const int32_t id = leadingInt(idPiece.substr(0, idPiece.find(' ')));
    if (id < 0) {
        ZTLOG("BitmapFontAtlas: negative CharID %d refused", id);
        return false;
    }
    // Ids run from 0 up to, but not including, kZTBitmapFontAtlasMaxChars.
    if (id >= kZTBitmapFontAtlasMaxChars) {
        ZTLOG("BitmpaFontAtlas: CharID bigger than supported");
        return false;
    }
    // Bounding the rectangle and the three metrics keeps the pen arithmetic in the label within
    // the font value limit.
    if (!withinBound(values, 1, 7, "char")) return false;
    definition->charID = uint32_t(id);
    // Positions 1 to 4 give the glyph's rectangle on the page as x, y, width and height.
    definition->rect = {{float(values.integer(1)), float(values.integer(2))},
                        {float(values.integer(3)), float(values.integer(4))}};
    definition->xOffset = values.integer(5);
    definition->yOffset = values.integer(6);
    definition->xAdvance = values.integer(7);
    return true;
}

bool ZTBitmapFontConfiguration::parseKerningEntry(std::string_view line)
{
    const RecordValues values(line);
    // Positions 0 and 1 are the two character ids and position 2 is the amount; only the amount is
    // bounded.
    if (!complete(values, 3, "kerning") || !withinBound(values, 2, 2, "kerning")) return false;
    auto* element = new ztKerningHashElement{};
    element->key = kerningKey(uint32_t(values.integer(0)), uint32_t(values.integer(1)));
    element->amount = values.integer(2);
    // The element's key field, sizeof(uint32_t) bytes long, is the hash key; elements are deleted
    // in purgeKerningDictionary.
    HASH_ADD(hh, kerningDictionary_, key, sizeof(element->key), element);
    return true;
}

void ZTBitmapFontConfiguration::purgeKerningDictionary()
{
    ztKerningHashElement* element;
    ztKerningHashElement* next;
    // HASH_ITER keeps the next element aside, so the current one can be unlinked and deleted
    // inside the loop.
    HASH_ITER(hh, kerningDictionary_, element, next) {
        HASH_DEL(kerningDictionary_, element);
        delete element;
    }
}

int ZTBitmapFontConfiguration::kerningAmount(uint32_t first, uint32_t second) const
{
    // A font without kerning lines answers 0 without hashing.
    if (!kerningDictionary_) return 0;
    const uint32_t key = kerningKey(first, second);
    ztKerningHashElement* found = nullptr;
    HASH_FIND(hh, kerningDictionary_, &key, sizeof(key), found);
    return found ? found->amount : 0;
}

uint32_t ZTBitmapFontConfiguration::kerningCount() const
{
    return kerningDictionary_ ? uint32_t(HASH_COUNT(kerningDictionary_)) : 0;
}

std::string ZTBitmapFontConfiguration::description() const
{
    const size_t slash = atlasName_.rfind('/');
    // Only the image's file name is shown, not its directory.
    const std::string image = slash == std::string::npos ? atlasName_ : atlasName_.substr(slash + 1);
    return ztFormat("<%s = %08X | Kernings:%u | Image = %s>", className().c_str(), addressTag(), kerningCount(),
                    image.c_str());
}

ZTBitmapFontConfiguration* FNTConfigLoadFile(const std::string& fntFile)
{
    ConfigurationCache& cache = configurations();
    // A cached configuration is returned as it is, without reading the file again; the cache keeps
    // the reference, so a caller that needs it longer retains it.
    if (auto found = cache.find(fntFile); found != cache.end()) return found->second;
    ZTBitmapFontConfiguration* made = ZTBitmapFontConfiguration::configurationWithFNTFile(fntFile);
    // Only configurations that initialised are cached, so a failed file is tried again on the next
    // call.
    if (made) cache.emplace(fntFile, Ref(made, kZTRetain));
    return made;
}

// Clearing releases the cache's references, while labels that hold their own keep their
// configuration.
void FNTConfigRemoveCache() { configurations().clear(); }

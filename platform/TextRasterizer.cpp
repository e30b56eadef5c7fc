/*
 * Lays out and rasterizes UTF-8 text with FreeType, finding font files through fontconfig. Each
 * public call takes one process-wide lock, gets a cached face for the font name and size, decodes
 * the text to code points, and splits it into lines at newlines (measureText) or also wraps them
 * between words (measureWrappedText, drawText). It then adds up glyph advances or renders glyphs
 * into the caller's coverage buffer. Font lookups and faces live in function-local maps for the
 * whole process, and those maps are touched only while the lock is held.
 */
#include "TextRasterizer.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// FreeType faces are not thread-safe: one lock around every use of the library.
std::mutex& textLock()
{
    static std::mutex lock;
    return lock;
}

struct FontFile {
    std::string path;
    int index = 0;
};

// Must be called with textLock held, since the cache below is a plain shared map. A name that
// matches no font is cached with an empty path, so a failed lookup is not retried.
FontFile resolveFont(const std::string& name)
{
    static std::map<std::string, FontFile> resolved;
    auto found = resolved.find(name);
    if (found != resolved.end()) return found->second;
    FontFile file;
    // Runs FcInit once per process; if it fails, every name resolves to an empty path.
    static const bool ready = [] {
        if (!FcInit()) return false;
        // Hands fontconfig's own tables back at exit.
        std::atexit(FcFini);
        return true;
    }();
    if (ready) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
        if (pattern) {
            // Asking for TrueType steers the match toward a file that FreeType can open as a face.
            FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            FcPattern* match = FcFontMatch(nullptr, pattern, &result);
            FcChar8* path = nullptr;
            if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
                file.path = reinterpret_cast<const char*>(path);
                // The index picks the face inside a collection file; it stays 0 if the match
                // carries none.
                FcPatternGetInteger(match, FC_INDEX, 0, &file.index);
            }
            if (match) FcPatternDestroy(match);
            FcPatternDestroy(pattern);
        }
    }
    resolved[name] = file;
    return file;
}

// One face per font file and pixel size, kept for the process.
FT_Face faceFor(const std::string& name, float fontSize)
{
    static FT_Library library = nullptr;
    static std::map<std::pair<std::string, int>, FT_Face> faces;
    if (!library && FT_Init_FreeType(&library) != 0) return nullptr;
    const FontFile file = resolveFont(name);
    if (file.path.empty()) return nullptr;
    // FreeType takes sizes in 1/64 pixel units, and at 72 dpi one point is one pixel: a font size
    // of 12.5 gives 800. The minimum of 1 keeps a zero or negative size from reaching
    // FT_Set_Char_Size.
    const int size64 = std::max(1, int(std::lround(fontSize * 64)));
    // Keying on the resolved file and index rather than the name lets different names that resolve
    // to the same font share one face.
    auto key = std::make_pair(file.path + "#" + std::to_string(file.index), size64);
    auto found = faces.find(key);
    if (found != faces.end()) return found->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.path.c_str(), file.index, &face) != 0) return nullptr;
    if (FT_Set_Char_Size(face, 0, size64, 72, 72) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    faces[key] = face;
    return face;
}

std::u32string decodeUTF8(const std::string& text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the number of continuation bytes: 0xC3 (110xxxxx) gives 1, 0xE2
        // gives 2, 0xF0 gives 3, and a stray continuation or invalid lead byte gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence that would run past the end of the text becomes U+FFFD and consumes only its
        // lead byte.
        const bool truncated = extra > 0 && i + size_t(extra) >= text.size();
        if (extra < 0 || truncated) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: for "é" (0xC3 0xA9), 0xC3 & 0x1F = 3, then (3
        // << 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(valid ? cp : 0xFFFD);
        // On a bad continuation byte only the lead byte is consumed, so the following bytes are
        // decoded again on their own.
        i += valid ? size_t(extra) + 1 : 1;
    }
    return out;
}

float advanceOf(FT_Face face, char32_t c)
{
    // A glyph that cannot be loaded adds no width, both when measuring and when moving the pen.
    if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0) return 0;
    return float(face->glyph->advance.x) / 64.0f;
}

float widthOf(FT_Face face, const std::u32string& line)
{
    float width = 0;
    for (char32_t c : line) width += advanceOf(face, c);
    return width;
}

// Height is in 1/64 pixel units; rounding up keeps lines on whole pixel rows.
float lineHeightOf(FT_Face face) { return std::ceil(float(face->size->metrics.height) / 64.0f); }

std::vector<std::u32string> splitParagraphs(const std::u32string& text)
{
    // Starts with one empty line, so empty text gives one line and a trailing '\n' adds an empty
    // last line that still counts in the height.
    std::vector<std::u32string> lines(1);
    for (char32_t c : text) {
        if (c == U'\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    return lines;
}

// Greedy word wrap: words go on a line while it fits; a word wider than the box is cut.
std::vector<std::u32string> wrapLines(FT_Face face, const std::u32string& text, float boxWidth)
{
    std::vector<std::u32string> lines;
    for (const std::u32string& paragraph : splitParagraphs(text)) {
        std::u32string line;
        size_t i = 0;
        // An empty paragraph (two '\n' in a row) still takes up one blank line.
        if (paragraph.empty()) lines.emplace_back();
        while (i < paragraph.size()) {
            size_t end = paragraph.find(U' ', i);
            if (end == std::u32string::npos) end = paragraph.size();
            std::u32string word = paragraph.substr(i, end - i);
            std::u32string candidate = line.empty() ? word : line + U' ' + word;
            // With a box of 100 where "aa" is 40 wide, a space 10 and "bbb" 60, "aa bbb" measures
            // 110: "aa" is pushed and, as i is unchanged, "bbb" starts the next line.
            if (widthOf(face, candidate) <= boxWidth) {
                line = candidate;
            } else if (!line.empty()) {
                lines.push_back(line);
                line.clear();
                continue;  // the word starts the next line
            } else {
                // A word alone wider than the box: as many characters as fit (at least one).
                size_t fit = 1;
                while (fit < word.size() && widthOf(face, word.substr(0, fit + 1)) <= boxWidth) ++fit;
                lines.push_back(word.substr(0, fit));
                // Only the characters that fit are consumed; the rest of the word is wrapped again
                // from i.
                i += fit;
                continue;
            }
            i = end + 1;
            // The last word of the paragraph has been placed, and i has moved one past its end.
            if (end == paragraph.size()) break;
        }
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

void drawGlyph(FT_Face face, char32_t c, float penX, float baseline, uint8_t* buffer, uint32_t bufferWidth,
               uint32_t clipWidth, uint32_t clipHeight)
{
    if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) return;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // bitmap_left and bitmap_top place the rendered bitmap relative to the pen position and the
    // baseline, with top measured upward from the baseline.
    const long left = std::lround(penX) + face->glyph->bitmap_left;
    const long top = std::lround(baseline) - face->glyph->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const long y = top + long(row);
        if (y < 0 || y >= long(clipHeight)) continue;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            const long x = left + long(column);
            if (x < 0 || x >= long(clipWidth)) continue;
            // pitch is the byte stride of one bitmap row.
            const uint8_t coverage = bitmap.buffer[long(row) * bitmap.pitch + long(column)];
            uint8_t& dst = buffer[size_t(y) * bufferWidth + size_t(x)];
            // Taking the maximum instead of adding keeps overlapping glyph edges at or below full
            // coverage.
            dst = std::max(dst, coverage);
        }
    }
}

}  // namespace

namespace {
// The extent of `text` laid out in lines by `layout` (face, decoded text) → lines.
template <class Layout>
bool measureLines(const std::string& text, const std::string& fontName, float fontSize, TextExtent* extent,
                  Layout layout)
{
    // The lock is held through layout and measuring, because the face returned is shared by every
    // thread.
    std::lock_guard<std::mutex> guard(textLock());
    FT_Face face = faceFor(fontName, fontSize);
    if (!face) return false;
    float widest = 0;
    const std::vector<std::u32string> lines = layout(face, decodeUTF8(text));
    for (const std::u32string& line : lines) widest = std::max(widest, widthOf(face, line));
    extent->width = std::ceil(widest);
    // Empty text measures 0 high even though it lays out as one empty line.
    extent->height = text.empty() ? 0 : lineHeightOf(face) * float(lines.size());
    return true;
}
}  // namespace

bool measureText(const std::string& text, const std::string& fontName, float fontSize, TextExtent* extent)
{
    return measureLines(text, fontName, fontSize, extent,
                        [](FT_Face, const std::u32string& decoded) { return splitParagraphs(decoded); });
}

bool measureWrappedText(const std::string& text, const std::string& fontName, float fontSize, float boxWidth,
                        TextExtent* extent)
{
    return measureLines(text, fontName, fontSize, extent, [boxWidth](FT_Face face, const std::u32string& decoded) {
        return wrapLines(face, decoded, boxWidth);
    });
}

bool drawText(const std::string& text, const std::string& fontName, float fontSize, TextAlignment alignment,
              float boxWidth, float boxHeight, uint8_t* buffer, uint32_t bufferWidth, uint32_t bufferHeight)
{
    std::lock_guard<std::mutex> guard(textLock());
    FT_Face face = faceFor(fontName, fontSize);
    if (!face) return false;
    // Drawing is clipped to the smaller of the box and the buffer, rounded up to whole pixels.
    const auto clipWidth = uint32_t(std::min(float(bufferWidth), std::max(0.0f, std::ceil(boxWidth))));
    const auto clipHeight = uint32_t(std::min(float(bufferHeight), std::max(0.0f, std::ceil(boxHeight))));
    const float lineHeight = lineHeightOf(face);
    const float ascender = float(face->size->metrics.ascender) / 64.0f;
    float lineTop = 0;
    for (const std::u32string& line : wrapLines(face, decodeUTF8(text), boxWidth)) {
        // A line that starts inside the clip is drawn even if it runs past the bottom; drawGlyph
        // clips its lower rows.
        if (lineTop >= float(clipHeight)) break;
        const float width = widthOf(face, line);
        float penX = alignment == TextAlignment::Left     ? 0
                     : alignment == TextAlignment::Center ? (boxWidth - width) / 2
                                                          : boxWidth - width;
        for (char32_t c : line) {
            // The baseline sits one ascender below the line top: with an ascender of 11.6 and a
            // line height of 15, the first baseline is at 11.6 and the second at 26.6.
            drawGlyph(face, c, penX, lineTop + ascender, buffer, bufferWidth, clipWidth, clipHeight);
            penX += advanceOf(face, c);
        }
        lineTop += lineHeight;
    }
    return true;
}

std::string fontFileFor(const std::string& fontName)
{
    // Locks because resolveFont's cache and fontconfig state are shared with the drawing calls.
    std::lock_guard<std::mutex> guard(textLock());
    return resolveFont(fontName).path;
}

}  // namespace platform

// Checks every committed file in Resources/ against tools/assets/manifest.json, which the asset
// generators write: picture sizes and colour types, frame rectangles, sound formats and lengths,
// the music's stream header, bitmap-font descriptors, and that the folder and the list agree.
// Files are parsed by hand (with every read bounds-checked) so the test needs no image or audio
// library and no Python.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef ZT_RESOURCE_DIR
#error "ZT_RESOURCE_DIR must name the Resources folder"
#endif
#ifndef ZT_MANIFEST_PATH
#error "ZT_MANIFEST_PATH must name tools/assets/manifest.json"
#endif

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

// Both paths come from compile-time definitions, so the test reads the committed folder wherever
// it is built.
const fs::path kResourceDir{ZT_RESOURCE_DIR};
const fs::path kManifestPath{ZT_MANIFEST_PATH};

// An unopenable path gives nullopt; an empty file gives an empty vector, which the parsers then
// refuse.
std::optional<Bytes> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// files starts as an empty array so that, when loading fails, each loop over the entries sees
// nothing and only the error string reports the problem.
struct Manifest {
    json files = json::array();
    std::string error;
};

const Manifest& manifest() {
    // The lambda runs once, at the first call, and every later call returns the same object, so
    // all tests share one parse.
    static const Manifest loaded = [] {
        Manifest m;
        std::ifstream in(kManifestPath);
        if (!in) {
            m.error = "cannot open " + kManifestPath.string();
            return m;
        }
        // With exceptions off, malformed JSON gives a discarded value instead of throwing, which
        // the next check catches.
        json doc = json::parse(in, nullptr, /*allow_exceptions=*/false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("files") || !doc["files"].is_array()) {
            m.error = "manifest is not an object with a \"files\" array";
            return m;
        }
        m.files = doc["files"];
        return m;
    }();
    return loaded;
}

// Entries are copied out in manifest order; entries that are not objects, or carry another kind or
// none, are skipped.
std::vector<json> entriesOfKind(const std::string& kind) {
    std::vector<json> out;
    for (const auto& e : manifest().files)
        if (e.is_object() && e.value("kind", "") == kind) out.push_back(e);
    return out;
}

// Returns the first entry with that file name, or nullptr; the pointer aims into the static
// manifest, so it stays valid for the whole run.
const json* entryNamed(const std::string& file) {
    for (const auto& e : manifest().files)
        if (e.is_object() && e.value("file", "") == file) return &e;
    return nullptr;
}

// Bounds-checked reads; each returns nullopt rather than reading past the end.
struct View {
    // A reference, so a View must not outlive the bytes it reads.
    const Bytes& b;
    // Checking off first keeps b.size() - off from wrapping, and comparing n with the remainder
    // avoids computing off + n: with 10 bytes, has(8, 4) asks 4 <= 2, which is false.
    bool has(std::size_t off, std::size_t n) const { return off <= b.size() && n <= b.size() - off; }
    // Big-endian: the byte at off is the most significant, so 00 00 00 0D reads as 13.
    std::optional<std::uint32_t> be32(std::size_t off) const {
        if (!has(off, 4)) return std::nullopt;
        return (std::uint32_t{b[off]} << 24) | (std::uint32_t{b[off + 1]} << 16) |
               (std::uint32_t{b[off + 2]} << 8) | std::uint32_t{b[off + 3]};
    }
    // Little-endian: the byte at off is the least significant, so 0D 00 00 00 reads as 13.
    std::optional<std::uint32_t> le32(std::size_t off) const {
        if (!has(off, 4)) return std::nullopt;
        return std::uint32_t{b[off]} | (std::uint32_t{b[off + 1]} << 8) | (std::uint32_t{b[off + 2]} << 16) |
               (std::uint32_t{b[off + 3]} << 24);
    }
    std::optional<std::uint16_t> le16(std::size_t off) const {
        if (!has(off, 2)) return std::nullopt;
        return static_cast<std::uint16_t>(b[off] | (b[off + 1] << 8));
    }
    // Compares the tag's characters without its terminator, so "fmt " matches four bytes including
    // the space.
    bool tagAt(std::size_t off, const char* tag) const {
        const std::size_t n = std::char_traits<char>::length(tag);
        return has(off, n) && std::equal(tag, tag + n, b.begin() + static_cast<std::ptrdiff_t>(off));
    }
};

// ---- PNG ------------------------------------------------------------------------------

struct PngInfo {
    std::uint32_t width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
};

// Signature, IHDR first, then a walk over every chunk up to IEND with at least one IDAT.
std::optional<PngInfo> parsePng(const Bytes& bytes, std::string& error) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    View v{bytes};
    if (!v.has(0, 8) || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
        error = "no PNG signature";
        return std::nullopt;
    }
    // A nullopt length compares unequal to 13, so a file too short for the length word fails here
    // too; the last check covers the 13 header bytes from offset 16 and the 4-byte CRC after them.
    if (v.be32(8) != 13u || !v.tagAt(12, "IHDR") || !v.has(16, 13 + 4)) {
        error = "first chunk is not a 13-byte IHDR";
        return std::nullopt;
    }
    PngInfo info;
    info.width = *v.be32(16);
    info.height = *v.be32(20);
    // Width and height sit at 16 and 20, bit depth and colour type at 24 and 25, all inside the
    // range just checked.
    info.bitDepth = bytes[24];
    info.colourType = bytes[25];
    bool sawData = false;
    // The walk starts over at the IHDR chunk, so every chunk, IHDR included, passes the same
    // bounds check.
    std::size_t off = 8;
    for (;;) {
        const auto length = v.be32(off);
        // A chunk is a 4-byte length, a 4-byte tag, the data and a 4-byte CRC; the check covers
        // the data and CRC from off + 8.
        if (!length || !v.has(off + 8, std::size_t{*length} + 4)) {
            error = "chunk at offset " + std::to_string(off) + " runs past the end";
            return std::nullopt;
        }
        if (v.tagAt(off + 4, "IDAT")) sawData = true;
        if (v.tagAt(off + 4, "IEND")) break;
        // The next chunk starts 12 bytes plus the data length later: IHDR at 8 with length 13 puts
        // the next chunk at 33. Bytes after IEND are never looked at.
        off += 12 + std::size_t{*length};
    }
    if (!sawData) {
        error = "no IDAT chunk";
        return std::nullopt;
    }
    return info;
}

// ---- WAV ------------------------------------------------------------------------------

struct WavInfo {
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0, dataBytes = 0;
};

std::optional<WavInfo> parseWav(const Bytes& bytes, std::string& error) {
    View v{bytes};
    if (!v.tagAt(0, "RIFF") || !v.tagAt(8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    // The RIFF size counts everything after its own 8-byte header, so a 44-byte file must state
    // 36.
    if (const auto riffSize = v.le32(4); !riffSize || std::size_t{*riffSize} + 8 != bytes.size()) {
        error = "RIFF size does not match the file size";
        return std::nullopt;
    }
    bool sawFormat = false, sawData = false;
    WavInfo w;
    for (std::size_t off = 12; off < bytes.size();) {
        // le32 itself returns nullopt past the end, so reading the size before the header check
        // stays in bounds.
        const auto size = v.le32(off + 4);
        if (!v.has(off, 8) || !size || !v.has(off + 8, *size)) {
            error = "chunk at offset " + std::to_string(off) + " runs past the end";
            return std::nullopt;
        }
        if (v.tagAt(off, "fmt ")) {
            // The first 16 data bytes hold format, channels, rate, byte rate, block align and bits
            // at offsets 0, 2, 4, 8, 12 and 14.
            if (*size < 16) {
                error = "fmt chunk shorter than 16 bytes";
                return std::nullopt;
            }
            w.format = *v.le16(off + 8);
            w.channels = *v.le16(off + 10);
            w.rate = *v.le32(off + 12);
            w.bits = *v.le16(off + 22);
            const auto byteRate = *v.le32(off + 16);
            const auto blockAlign = *v.le16(off + 20);
            // Stereo 16-bit gives block align 2 * 16 / 8 = 4, and at 44100 Hz a byte rate of
            // 176400.
            if (blockAlign != w.channels * w.bits / 8 || byteRate != w.rate * blockAlign) {
                error = "fmt block align or byte rate inconsistent";
                return std::nullopt;
            }
            sawFormat = true;
        } else if (v.tagAt(off, "data")) {
            if (!sawFormat) {
                error = "data chunk before fmt chunk";
                return std::nullopt;
            }
            // A later data chunk replaces the size of an earlier one.
            w.dataBytes = *size;
            sawData = true;
        }
        // An odd-sized chunk is followed by one pad byte: a 3-byte chunk at off moves the walk to
        // off + 12.
        off += 8 + std::size_t{*size} + (*size & 1u);
    }
    if (!sawFormat || !sawData) {
        error = "missing fmt or data chunk";
        return std::nullopt;
    }
    return w;
}

// ---- MP3 ------------------------------------------------------------------------------

struct Mp3Info {
    std::uint32_t rate = 0;
    int channels = 0;
    std::size_t frames = 0;
};

// Skips an ID3v2 tag, then walks MPEG-1 Layer III frames until the data stops looking like one.
std::optional<Mp3Info> parseMp3(const Bytes& bytes, std::string& error) {
    // Bitrate indexes 0 and 15 map to 0, which the frame check rejects; kRates is indexed by the
    // two sample-rate bits, whose value 3 is also rejected.
    static const int kKbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const std::uint32_t kRates[3] = {44100, 48000, 32000};
    View v{bytes};
    std::size_t off = 0;
    // The ID3v2 size is four 7-bit groups after a 10-byte header: size bytes 0, 0, 2, 1 give 2 *
    // 128 + 1 = 257, so frames start at 267. An offset past the end simply fails the loop's has
    // check.
    if (v.tagAt(0, "ID3")) {
        if (!v.has(6, 4)) {
            error = "truncated ID3 tag";
            return std::nullopt;
        }
        off = 10 + ((std::size_t{bytes[6]} & 0x7F) << 21 | (std::size_t{bytes[7]} & 0x7F) << 14 |
                    (std::size_t{bytes[8]} & 0x7F) << 7 | (std::size_t{bytes[9]} & 0x7F));
    }
    Mp3Info info;
    // A frame begins with 0xFF and then a byte with its top three bits set; the loop stops quietly
    // at the first place without a sync, such as a trailing tag.
    while (v.has(off, 4) && bytes[off] == 0xFF && (bytes[off + 1] & 0xE0) == 0xE0) {
        // Version bits 3 mean MPEG-1 and layer bits 1 mean Layer III.
        const int version = (bytes[off + 1] >> 3) & 3, layer = (bytes[off + 1] >> 1) & 3;
        const int kbps = kKbps[bytes[off + 2] >> 4], rateIndex = (bytes[off + 2] >> 2) & 3;
        if (version != 3 || layer != 1 || kbps == 0 || rateIndex == 3) {
            error = "frame at offset " + std::to_string(off) + " is not MPEG-1 Layer III";
            return std::nullopt;
        }
        const std::uint32_t rate = kRates[rateIndex];
        // The top two bits of the fourth byte are the channel mode; only the value 3 counts as one
        // channel.
        const int channels = (bytes[off + 3] >> 6) == 3 ? 1 : 2;
        if (info.frames == 0) {
            info.rate = rate;
            info.channels = channels;
        } else if (rate != info.rate || channels != info.channels) {
            error = "stream changes format at offset " + std::to_string(off);
            return std::nullopt;
        }
        // The frame length is 144000 * kbps / rate bytes plus the padding bit: 128 kbps at 44100
        // Hz without padding gives 417.
        const std::size_t length = 144000u * static_cast<std::size_t>(kbps) / rate + ((bytes[off + 2] >> 1) & 1);
        if (!v.has(off, length)) break;  // a cut-off last frame still decodes up to there
        off += length;
        ++info.frames;
    }
    // Zero frames means the data after any ID3 tag did not start with a valid frame.
    if (info.frames == 0) {
        error = "no MPEG frame sync at the start";
        return std::nullopt;
    }
    return info;
}

// ---- FNT ------------------------------------------------------------------------------

struct FntLine {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> fields;  // in file order
    // Returns the first field with the key, so the later values of a repeated key are never read.
    std::optional<std::string> get(const std::string& key) const {
        for (const auto& [k, val] : fields)
            if (k == key) return val;
        return std::nullopt;
    }
    // The whole value must be a number: "12" gives 12, "12px" stops at used = 2 and gives nullopt,
    // and text or out-of-range input makes std::stol throw, which also gives nullopt.
    std::optional<long> number(const std::string& key) const {
        const auto s = get(key);
        if (!s || s->empty()) return std::nullopt;
        std::size_t used = 0;
        try {
            const long n = std::stol(*s, &used);
            if (used == s->size()) return n;
        } catch (const std::exception&) {
        }
        return std::nullopt;
    }
    // Whether the keys appear in this order (other keys may come between or after them).
    bool keysInOrder(const std::vector<std::string>& keys) const {
        std::size_t next = 0;
        for (const auto& field : fields)
            if (next < keys.size() && field.first == keys[next]) ++next;
        return next == keys.size();
    }
};

// The first word is the tag; each later word is key=value, a quoted value may hold spaces and
// loses its quotes, and a word without '=' is kept with an empty value. page id=0 file="a b.png"
// gives tag page and fields id = 0 and file = a b.png.
FntLine parseFntLine(const std::string& line) {
    FntLine out;
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpace();
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') out.tag += line[i++];
    for (skipSpace(); i < line.size(); skipSpace()) {
        std::string key, value;
        while (i < line.size() && line[i] != '=' && line[i] != ' ') key += line[i++];
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                for (++i; i < line.size() && line[i] != '"'; ++i) value += line[i];
                // Steps over the closing quote; an unterminated quote takes the rest of the line.
                if (i < line.size()) ++i;
            } else {
                while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') value += line[i++];
            }
        }
        out.fields.emplace_back(key, value);
    }
    return out;
}

// The code points of a UTF-8 string (the manifest's required characters).
std::vector<long> codePoints(const std::string& s) {
    std::vector<long> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte sets how many continuation bytes follow, each adding 6 bits: for é, bytes
        // C3 A9, the lead keeps C3 & 0x1F = 3 and the result is 3 * 64 + 0x29 = 233. A sequence
        // cut off by the string's end yields a partial value and ends the loop.
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        long cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

// Serves as the SCOPED_TRACE label, so an entry without a name still gives a readable trace.
std::string describe(const json& entry) { return "file " + entry.value("file", std::string("<no name>")); }

// ---- per-entry checks -------------------------------------------------------------
// Each checks one manifest entry; an ASSERT ends only that entry's check, so one bad file
// does not hide the others.

void checkPicture(const json& e) {
    const auto bytes = readFile(kResourceDir / e.value("file", ""));
    ASSERT_TRUE(bytes) << "cannot read";
    std::string error;
    const auto png = parsePng(*bytes, error);
    ASSERT_TRUE(png) << error;
    // A missing width or height in the entry is compared as 0.
    EXPECT_EQ(png->width, e.value("width", 0u));
    EXPECT_EQ(png->height, e.value("height", 0u));
    EXPECT_EQ(png->bitDepth, 8);
    const std::string mode = e.value("mode", "");
    ASSERT_TRUE(mode == "RGBA" || mode == "RGB") << "mode " << mode;
    // PNG colour type 6 is RGBA and 2 is RGB, and both must use 8 bits per channel.
    EXPECT_EQ(png->colourType, mode == "RGBA" ? 6 : 2);
    if (!e.contains("frames")) return;
    ASSERT_TRUE(e["frames"].is_array());
    // Each frame is checked on its own: a malformed one is reported and skipped, and a rectangle
    // must have positive size and end inside the picture, so x 60 with w 8 fails on a 64-wide
    // picture.
    for (const auto& f : e["frames"]) {
        if (!f.is_array() || f.size() != 4 || !std::all_of(f.begin(), f.end(), [](const json& n) {
                return n.is_number_integer();
            })) {
            ADD_FAILURE() << "frame is not [x, y, w, h]: " << f.dump();
            continue;
        }
        const auto x = f[0].get<long>(), y = f[1].get<long>(), w = f[2].get<long>(), h = f[3].get<long>();
        EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0) << f.dump();
        EXPECT_LE(x + w, static_cast<long>(png->width)) << f.dump();
        EXPECT_LE(y + h, static_cast<long>(png->height)) << f.dump();
    }
}

void checkSound(const json& e) {
    const auto bytes = readFile(kResourceDir / e.value("file", ""));
    ASSERT_TRUE(bytes) << "cannot read";
    std::string error;
    const auto wav = parseWav(*bytes, error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->format, 1) << "not PCM";
    // Channels, rate and bits must match the entry, and every sound must also be 16-bit.
    EXPECT_EQ(wav->channels, e.value("channels", 0));
    EXPECT_EQ(wav->rate, e.value("rate", 0u));
    EXPECT_EQ(wav->bits, 16);
    EXPECT_EQ(wav->bits, e.value("bits", 0));
    // Guards the division below against a zero channel count or rate.
    ASSERT_GT(wav->channels * wav->rate, 0u);
    // Seconds are data bytes over bytes per frame over rate: 88200 bytes of mono 16-bit at 44100
    // Hz is 88200 / 2 / 44100 = 1.0.
    const double seconds = wav->dataBytes / (wav->channels * wav->bits / 8.0) / wav->rate;
    // The defaults make a missing min_seconds or max_seconds fail, so each entry must state both
    // bounds.
    EXPECT_GE(seconds, e.value("min_seconds", 1e9));
    EXPECT_LE(seconds, e.value("max_seconds", -1.0));
}

void checkMusic(const json& e) {
    const auto bytes = readFile(kResourceDir / e.value("file", ""));
    ASSERT_TRUE(bytes) << "cannot read";
    ASSERT_TRUE(bytes->size() >= 3);
    // Checked on the raw bytes before parsing, so a file opening with anything else fails with a
    // message naming both accepted starts.
    const bool frameSync = (*bytes)[0] == 0xFF && ((*bytes)[1] & 0xE0) == 0xE0;
    const bool id3 = View{*bytes}.tagAt(0, "ID3");
    ASSERT_TRUE(frameSync || id3) << "starts with neither an MPEG frame sync nor ID3";
    std::string error;
    const auto mp3 = parseMp3(*bytes, error);
    ASSERT_TRUE(mp3) << error;
    EXPECT_EQ(mp3->rate, e.value("rate", 0u));
    EXPECT_EQ(mp3->channels, e.value("channels", 0));
    // Each MPEG-1 Layer III frame holds 1152 samples per channel, so 1000 frames at 44100 Hz last
    // about 26.1 seconds.
    const double seconds = mp3->frames * 1152.0 / mp3->rate;
    EXPECT_GE(seconds, e.value("min_seconds", 1e9));
    EXPECT_LE(seconds, e.value("max_seconds", -1.0));
}

void checkFont(const json& e) {
    const auto bytes = readFile(kResourceDir / e.value("file", ""));
    ASSERT_TRUE(bytes) << "cannot read";
    // The whole file is read as text and split into lines, each sorted by its tag.
    std::istringstream text(std::string(bytes->begin(), bytes->end()));
    std::optional<FntLine> common, page;
    std::map<long, FntLine> chars;
    for (std::string line; std::getline(text, line);) {
        FntLine parsed = parseFntLine(line);
        if (parsed.tag == "common") {
            EXPECT_TRUE(parsed.keysInOrder({"lineHeight", "base", "scaleW", "scaleH", "pages"})) << line;
            // A later common or page line replaces an earlier one.
            common = parsed;
        } else if (parsed.tag == "page") {
            EXPECT_TRUE(parsed.keysInOrder({"id", "file"})) << line;
            page = parsed;
        } else if (parsed.tag == "char") {
            EXPECT_TRUE(parsed.keysInOrder(
                {"id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance"}))
                << line;
            // chars is keyed by numeric id and a repeated id keeps the last line; a char line
            // without a numeric id is checked for order but not kept.
            if (const auto id = parsed.number("id")) chars[*id] = parsed;
        } else if (parsed.tag == "kerning") {
            EXPECT_TRUE(parsed.keysInOrder({"first", "second", "amount"})) << line;
        }
    }
    ASSERT_TRUE(common) << "no common line";
    ASSERT_TRUE(page) << "no page line";
    // The font must have one page, a positive line height, and a page id of 0.
    EXPECT_EQ(common->number("pages"), 1L);
    EXPECT_GT(common->number("lineHeight").value_or(0), 0);
    EXPECT_EQ(page->number("id"), 0L);

    // The page file named in the font must match the entry's page, be a png entry of the manifest,
    // and parse as a PNG whose size equals scaleW and scaleH.
    const std::string pageFile = page->get("file").value_or("");
    EXPECT_EQ(pageFile, e.value("page", ""));
    const json* pageEntry = entryNamed(pageFile);
    ASSERT_NE(pageEntry, nullptr) << pageFile << " is not in the manifest";
    EXPECT_EQ(pageEntry->value("kind", ""), "png");
    const auto pageBytes = readFile(kResourceDir / pageFile);
    ASSERT_TRUE(pageBytes) << "cannot read page " << pageFile;
    std::string error;
    const auto png = parsePng(*pageBytes, error);
    ASSERT_TRUE(png) << pageFile << ": " << error;
    EXPECT_EQ(common->number("scaleW"), static_cast<long>(png->width));
    EXPECT_EQ(common->number("scaleH"), static_cast<long>(png->height));

    const std::string required = e.value("chars", "");
    EXPECT_FALSE(required.empty()) << "no required characters";
    // Every code point of the entry's chars needs a char line whose rectangle lies inside the page
    // and whose xadvance is positive; zero width and height are allowed, so a blank glyph passes.
    for (const long cp : codePoints(required)) {
        SCOPED_TRACE("char id=" + std::to_string(cp));
        const auto it = chars.find(cp);
        if (it == chars.end()) {
            ADD_FAILURE() << "no char line";
            continue;
        }
        const auto x = it->second.number("x"), y = it->second.number("y");
        const auto w = it->second.number("width"), h = it->second.number("height");
        if (!(x && y && w && h)) {
            ADD_FAILURE() << "incomplete rectangle";
            continue;
        }
        EXPECT_TRUE(*x >= 0 && *y >= 0 && *w >= 0 && *h >= 0);
        EXPECT_LE(*x + *w, static_cast<long>(png->width));
        EXPECT_LE(*y + *h, static_cast<long>(png->height));
        EXPECT_GT(it->second.number("xadvance").value_or(0), 0);
    }
}

// ---- tests ----------------------------------------------------------------------------

TEST(ResourceManifest, LoadsAndNamesEachFileOnceWithAKnownKind) {
    // Both ASSERTs stop this test when the manifest failed to load or lists nothing.
    ASSERT_EQ(manifest().error, "");
    ASSERT_FALSE(manifest().files.empty());
    static const std::set<std::string> kKinds = {"png", "wav", "mp3", "fnt"};
    std::set<std::string> seen;
    for (const auto& e : manifest().files) {
        ASSERT_TRUE(e.is_object());
        SCOPED_TRACE(describe(e));
        ASSERT_TRUE(e.contains("file") && e["file"].is_string());
        // insert reports false for a name already seen, marking the duplicate.
        EXPECT_TRUE(seen.insert(e["file"].get<std::string>()).second) << "listed twice";
        EXPECT_TRUE(kKinds.count(e.value("kind", ""))) << "unknown kind";
        EXPECT_FALSE(e.value("purpose", "").empty()) << "no purpose";
    }
}

// The comparison runs both ways; only the folder's top level is listed, so a subfolder counts as
// one name that must be in the manifest.
TEST(ResourceManifest, FolderAndManifestAgree) {
    ASSERT_EQ(manifest().error, "");
    std::set<std::string> listed;
    // An entry with no file name adds an empty string, which no folder entry matches, so it fails
    // as missing.
    for (const auto& e : manifest().files) listed.insert(e.value("file", ""));
    std::set<std::string> onDisk;
    ASSERT_TRUE(fs::is_directory(kResourceDir)) << kResourceDir;
    for (const auto& item : fs::directory_iterator(kResourceDir)) onDisk.insert(item.path().filename().string());
    for (const auto& name : listed) EXPECT_TRUE(onDisk.count(name)) << name << " is listed but missing";
    for (const auto& name : onDisk) EXPECT_TRUE(listed.count(name)) << name << " is not in the manifest";
}

TEST(ResourceManifest, PicturesHaveTheirSizeColourTypeAndFrames) {
    // Each kind test runs its check per entry under a trace naming the file, so a failure says
    // which file broke.
    for (const auto& e : entriesOfKind("png")) {
        SCOPED_TRACE(describe(e));
        checkPicture(e);
    }
}

TEST(ResourceManifest, SoundsArePcmOfTheirFormatAndLength) {
    for (const auto& e : entriesOfKind("wav")) {
        SCOPED_TRACE(describe(e));
        checkSound(e);
    }
}

TEST(ResourceManifest, MusicIsAnMpegStreamOfItsFormatAndLength) {
    for (const auto& e : entriesOfKind("mp3")) {
        SCOPED_TRACE(describe(e));
        checkMusic(e);
    }
}

TEST(ResourceManifest, FontsDescribeEveryRequiredCharacterInsideTheirPage) {
    for (const auto& e : entriesOfKind("fnt")) {
        SCOPED_TRACE(describe(e));
        checkFont(e);
    }
}

}  // namespace

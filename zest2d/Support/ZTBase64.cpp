/*
 * Decodes base64 text into bytes by packing each character's 6-bit value, taken from a 256-entry
 * table built at compile time, into a group that yields three bytes per four characters. What is
 * left over after an "=" or at the end of the text decides between returning the bytes and
 * failing.
 */
#include "ZTBase64.h"

#include <array>

#include "ZTMacros.h"

namespace {

// Marks characters outside the alphabet; no alphabet value exceeds 63, so 0xFF cannot clash with
// one.
constexpr uint8_t kBase64Skip = 0xFF;

constexpr std::array<uint8_t, 256> makeBase64Table()
{
    std::array<uint8_t, 256> table{};
    table.fill(kBase64Skip);
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t i = 0; i < alphabet.size(); ++i) table[static_cast<uint8_t>(alphabet[i])] = static_cast<uint8_t>(i);
    return table;
}

constexpr std::array<uint8_t, 256> kBase64Values = makeBase64Table();

}  // namespace

std::optional<std::vector<uint8_t>> base64Decode(std::string_view text)
{
    std::vector<uint8_t> out;
    // Every four characters give three bytes; counted in size_t, so no length rounds it short.
    out.reserve(text.size() / 4 * 3 + 3);
    uint32_t group = 0;
    int held = 0;
    bool padded = false;
    for (char c : text) {
        if (c == '=') {
            padded = true;
            break;
        }
        uint8_t value = kBase64Values[static_cast<uint8_t>(c)];
        if (value == kBase64Skip) continue;
        group = (group << 6) | value;
        if (++held == 4) {
            out.push_back(static_cast<uint8_t>(group >> 16));
            out.push_back(static_cast<uint8_t>(group >> 8));
            out.push_back(static_cast<uint8_t>(group));
            group = 0;
            held = 0;
        }
    }
    if (held == 1 && padded) {
        ZTLOG("base64Decode: encoding incomplete: at least 2 bits missing");
    } else if (held != 0 && !padded) {
        ZTLOG("base64 encoding incomplete: at least %d bits truncated", (4 - held) * 6);
    } else {
        if (held == 2) {
            // Two characters hold 12 bits; shifting off the 4 padding bits leaves one byte.
            out.push_back(static_cast<uint8_t>(group >> 4));
        } else if (held == 3) {
            // Three characters hold 18 bits, 2 of them padding: for values 19, 22 and 4 the group
            // is 79236, giving bytes 77 and 97.
            out.push_back(static_cast<uint8_t>(group >> 10));
            out.push_back(static_cast<uint8_t>(group >> 2));
        }
        return out;
    }
    ZTLOG("Base64Utils: error decoding");
    return std::nullopt;
}

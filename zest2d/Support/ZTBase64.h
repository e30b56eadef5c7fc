// Base64 text (the standard alphabet) to bytes, for payloads embedded in map and particle files.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Characters outside the alphabet (line breaks, spaces) are skipped and the first "=" ends the
// text. Nothing, with a log line, when the text stops inside a group of four: one character
// before "=" (at least 2 bits missing), or a partial group with no "=" at all (bits truncated).
[[nodiscard]] std::optional<std::vector<uint8_t>> base64Decode(std::string_view text);

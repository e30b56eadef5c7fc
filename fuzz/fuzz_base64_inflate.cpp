// Any bytes through the inflater as they stand, and as base64 text whose bytes are inflated
// as embedded payloads are.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Support/ZTBase64.h"
#include "Support/ZTInflate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (auto inflated = inflateMemory(data, size); inflated && inflated->size() > kZTInflateMaxBytes) __builtin_trap();
    auto decoded = base64Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!decoded) return 0;
    // Four characters give at most three bytes.
    if (decoded->size() > size / 4 * 3 + 2) __builtin_trap();
    if (auto inflated = inflateMemory(decoded->data(), decoded->size()); inflated && inflated->size() > kZTInflateMaxBytes)
        __builtin_trap();
    return 0;
}

// Any bytes as the ad server's configuration reply and as an ad page: the interval always
// lands in its range, and a page is either refused or yields a non-empty link and picture.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Ads/AdConfigReply.h"
#include "Ads/AdPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const AdConfigReply reply = AdConfigReply::parse(data, size);
    if (reply.refreshRate < AdConfigReply::kMinInterval || reply.refreshRate > AdConfigReply::kMaxInterval)
        __builtin_trap();
    const auto page = AdPage::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (page && (page->link.empty() || page->picture.empty())) __builtin_trap();
    return 0;
}

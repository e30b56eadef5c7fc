// Any bytes as the settings store's file and as the social-gaming client's file, read the way
// the game reads them at start-up: whatever the file holds, the services start and answer.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/SocialGamingService.h"
#include "platform/UserDefaults.h"

namespace {

const std::string& folder()
{
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "zapnik-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) __builtin_trap();
        return pattern;
    }();
    return path;
}

void put(const std::string& name, const uint8_t* data, size_t size)
{
    std::ofstream(folder() + "/" + name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    put("defaults.plist", data, size);
    put("social.plist", data, size);
    {
        platform::UserDefaults store(folder());
        for (const char* key : {"VolumeState", "helpMenuShown", "LightningUnlocked", "SprayerUnlocked", "HelpBFL",
                                "AliensShotAtTotal", "AliensShotAtTalkingTotal", "MeteorsExplodedTotal"}) {
            (void)store.boolForKey(key);
            (void)store.integerForKey(key);
            (void)store.doubleForKey(key);
            (void)store.stringForKey(key);
        }
    }
    {
        platform::SocialGamingService client(folder());
        const auto scores = client.highScores("382923");
        if (scores.size() > platform::SocialGamingService::kScoresKept) __builtin_trap();
        for (size_t i = 1; i < scores.size(); ++i)
            if (scores[i - 1].score < scores[i].score) __builtin_trap();
        (void)client.unlockedAchievements();
        if (client.postedTexts().size() > platform::SocialGamingService::kPostsKept) __builtin_trap();
    }
    // A damaged file was moved aside (under a new name each time); start the next input clean.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    return 0;
}

// The built game started as a user starts it. Where it cannot run (no display, a video driver
// that fails, no pictures) it must end at once with a failure status and say what is missing,
// never hang or crash; where it can, it finds its pictures wherever the build or an install put
// them, and quits cleanly when asked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "support/SoundFiles.h"

namespace fs = std::filesystem;

namespace {

// Long enough for a sanitized build on a busy machine; a hang ends at this limit.
constexpr double kLimitSeconds = 20;

const std::vector<std::string> kDisplayVariables = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
const std::vector<std::string> kHeadless = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "ALSOFT_DRIVERS=null"};

// Where the started executable sits.
enum class Layout {
    BuildTree,       // where the build made it
    Alone,           // a copy in an otherwise empty bin folder
    EmptyResources,  // a copy beside an empty Resources folder
    Bundle,          // a copy beside a Resources folder holding the game's files
    Installed,       // a copy in <prefix>/bin, the game's files in the installed data folder
};

class GameStartTest : public ::testing::Test {
protected:
    fs::path prefix() const { return fs::canonical(scratch.path()) / "prefix"; }
    fs::path bin() const { return prefix() / "bin"; }
    // The resources folder of the installed layout, as the game looks for it.
    fs::path installedResources() const { return (bin() / ZT_INSTALLED_RESOURCES).lexically_normal(); }

    // The executable to start for `layout`, laid out afresh in the scratch folder. Copies, not
    // links: the game finds its folder through the link to the executable.
    std::string game(Layout layout) const
    {
        if (layout == Layout::BuildTree) return ZT_GAME_PATH;
        fs::remove_all(prefix());
        fs::create_directories(bin());
        fs::copy_file(ZT_GAME_PATH, bin() / "zapnik");
        if (layout == Layout::EmptyResources) fs::create_directory(bin() / "Resources");
        if (layout == Layout::Bundle) fs::create_directory_symlink(ZT_RESOURCE_DIR, bin() / "Resources");
        if (layout == Layout::Installed) {
            fs::create_directories(installedResources().parent_path());
            fs::create_directory_symlink(ZT_RESOURCE_DIR, installedResources());
        }
        return bin() / "zapnik";
    }

    // Starts the game and expects it to end by itself with a failure status, having said each
    // of `saying`.
    void expectRefusal(const std::string& path, const std::vector<std::string>& unset,
                       const std::vector<std::string>& set, const std::vector<std::string>& saying) const
    {
        ChildProcess child(path, unset, set, scratch.file("stderr"));
        ASSERT_TRUE(child.started()) << path;
        ASSERT_TRUE(child.waitForExit(kLimitSeconds)) << "still running after " << kLimitSeconds << " s\n"
                                                      << child.errorOutput();
        const std::string output = child.errorOutput();
        EXPECT_EQ(child.exitStatus(), EXIT_FAILURE) << output;
        for (const std::string& words : saying) EXPECT_THAT(output, ::testing::HasSubstr(words));
    }

    testsupport::ScratchDir scratch;
};

TEST_F(GameStartTest, WithoutAWorkingDisplayItEndsAtOnceSayingWhy)
{
    const struct {
        const char* situation;
        std::vector<std::string> set;
        std::vector<std::string> saying;
    } cases[] = {
        // No driver asked for: SDL would fall back to drawing unseen.
        {"no display", {}, {"no display to open a window on", "DISPLAY is not set", "WAYLAND_DISPLAY is not set"}},
        {"display that cannot be reached", {"DISPLAY=:9999"}, {"no display", "DISPLAY=\":9999\" cannot be reached"}},
        {"failing driver", {"SDL_VIDEODRIVER=x11"}, {"video initialisation failed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        expectRefusal(game(Layout::BuildTree), kDisplayVariables, c.set, c.saying);
    }
}

TEST_F(GameStartTest, WithoutItsPicturesItEndsAtOnceNamingTheFoldersSearched)
{
    // Headless, so a game that did not check would run (until the limit) or crash.
    for (Layout layout : {Layout::Alone, Layout::EmptyResources}) {
        SCOPED_TRACE(static_cast<int>(layout));
        expectRefusal(game(layout), kDisplayVariables, kHeadless,
                      {"cannot find the game's pictures (Default.png and bg_game.png) in " +
                       (bin() / "Resources").string() + " or " + installedResources().string()});
    }
}

TEST_F(GameStartTest, ItFindsItsPicturesWhereverTheBuildPutThemAndQuitsWhenAsked)
{
    for (Layout layout : {Layout::BuildTree, Layout::Bundle, Layout::Installed}) {
        SCOPED_TRACE(static_cast<int>(layout));
        // Its settings and scores in a folder of its own.
        std::vector<std::string> set = kHeadless;
        set.push_back("XDG_DATA_HOME=" + scratch.file("data"));
        ChildProcess child(game(layout), kDisplayVariables, set, scratch.file("stderr"));
        ASSERT_TRUE(child.started());
        ASSERT_TRUE(child.waitUntilHandling(SIGTERM, kLimitSeconds)) << child.errorOutput();
        child.sendSignal(SIGTERM);
        ASSERT_TRUE(child.waitForExit(kLimitSeconds)) << "still running after SIGTERM";
        EXPECT_EQ(child.exitStatus(), 0);
        // Only the social client's note on where it keeps the scores.
        EXPECT_EQ(child.errorOutput(), "Social gaming: \"Zapnik\" keeps its scores and achievements on this machine\n");
    }
}

}  // namespace

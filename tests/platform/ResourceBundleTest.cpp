/*
 * Tests two resource-path helpers. hasParentComponent must match ".." only as a whole path
 * component. findResourceFolder walks the candidate folders under a base and picks the first one
 * that holds every required name as a file, reporting each folder it searched.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ResourceBundle.h"
#include "support/SoundFiles.h"

namespace {

TEST(ResourceBundle, ParentComponentsAreWholeComponentsOnly)
{
    const struct {
        const char* path;
        bool parent;
    } cases[] = {
        {"..", true},         {"../a.png", true},  {"fonts/..", true},    {"a/../b", true},  {"/x/../y", true},
        {"", false},          {"a.png", false},    {"..a/b", false},      {"a../b", false},  {"a/.../b", false},
        {"./a", false},       {"fonts/", false},   {"a//b", false},
    };
    // Dots inside a name, a triple dot, a lone dot, a trailing slash and doubled slashes are not
    // parent components.
    for (const auto& c : cases) EXPECT_EQ(platform::hasParentComponent(c.path), c.parent) << c.path;
}

TEST(ResourceBundle, ResourceFolderIsTheFirstCandidateHoldingEveryRequiredFile)
{
    testsupport::ScratchDir scratch;
    const std::string base = scratch.path();
    namespace fs = std::filesystem;
    // odd/Default.png is made a folder, so odd holds both names yet lacks a Default.png file.
    for (const char* folder : {"empty", "half", "whole", "odd/Default.png"}) fs::create_directories(scratch.file(folder));
    for (const char* file : {"half/Default.png", "whole/Default.png", "whole/bg_game.png", "odd/bg_game.png"})
        testsupport::writeFile(scratch.file(file), {1});
    const std::vector<std::string> required = {"Default.png", "bg_game.png"};

    const struct {
        std::vector<std::string> candidates;
        std::string found;  // relative to the base; empty when none
        std::vector<std::string> searched;
    } cases[] = {
        {{"missing", "empty", "half"}, "", {"missing", "empty", "half"}},
        {{"odd"}, "", {"odd"}},  // a folder where a picture should be
        {{"half", "whole", "missing"}, "whole", {"half", "whole"}},
        {{"bin/../whole/"}, "whole", {"whole"}},
        {{base + "/whole"}, "whole", {"whole"}},
    };
    for (const auto& c : cases) {
        const platform::ResourceSearch search = platform::findResourceFolder(base, c.candidates, required);
        std::vector<std::string> searched;
        // Searched paths are expected normalised under the base: bin/../whole/ becomes whole, and
        // an absolute path inside the base keeps its place. The search stops at the first match,
        // so missing after whole is never listed.
        for (const std::string& folder : c.searched) searched.push_back(base + "/" + folder);
        EXPECT_EQ(search.searched, searched) << c.candidates.front();
        EXPECT_EQ(search.folder, c.found.empty() ? "" : base + "/" + c.found) << c.candidates.front();
    }
}

}  // namespace

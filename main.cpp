// Program entry: finds the game's resources beside the executable and hands control to the
// platform's application with the game's delegate.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AppDelegate/ZapnikAppDelegate.h"
#include "ZTAutoreleasePool.h"
#include "platform/Application.h"
#include "platform/HeapPolicy.h"
#include "platform/ResourceBundle.h"
#include "platform/SystemInfo.h"

namespace {

// Pictures every build of the game has; a folder without them is not the game's.
const std::vector<std::string> kRequiredResources = {"Default.png", "bg_game.png"};

// "a", "a and b", "a, b and c" (with `last` = " and ").
std::string listed(const std::vector<std::string>& items, const char* last)
{
    std::string list;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) list += i + 1 == items.size() ? last : ", ";
        list += items[i];
    }
    return list;
}

// The resources beside the executable: "Resources" in its own folder (a build tree links the
// source tree's there), or the installed layout's data folder.
bool findResources()
{
    const platform::ResourceSearch search = platform::findResourceFolder(
        platform::executableFolder(), {"Resources", ZT_INSTALLED_RESOURCES}, kRequiredResources);
    if (search.folder.empty()) {
        std::fprintf(stderr, "%s: cannot find the game's pictures (%s) in %s\n", platform::Application::name(),
                     listed(kRequiredResources, " and ").c_str(), listed(search.searched, " or ").c_str());
        return false;
    }
    platform::ResourceBundle::mainBundle().setResourcePath(search.folder);
    return true;
}

}  // namespace

int main()
{
    // Before the first frame: the GL driver's per-draw allocations then reuse the heap.
    platform::keepFreedHeapForFrames();
    if (!findResources()) return EXIT_FAILURE;
    ZTAutoreleasePool pool;
    ZapnikAppDelegate delegate;
    return platform::Application::shared().run(delegate);
}

// The game launched as the player launches it (the application delegate on the real clock and
// run loop), reporting on stdout, in CLOCK_MONOTONIC nanoseconds: the window's first frame, the
// first frame it shows with the launch picture in it (each shown frame is read back until one
// does), the menu running with no transition over it (just after the count of its stars), and
// after the given seconds in the menu the peak resident memory; then it quits. A seed, when given,
// seeds the game's generator first, so that every launch makes the same menu.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "AppDelegate/ZapnikAppDelegate.h"
#include "MenuScene/MenuMain.h"
#include "ZTAutoreleasePool.h"
#include "ZTDirector.h"
#include "ZTScene.h"
#include "platform/HeapPolicy.h"
#include "platform/OverlayStack.h"
#include "platform/Random.h"
#include "platform/ResourceBundle.h"
#include "platform/RunLoop.h"
#include "support/LaunchPicture.h"
#include "support/PresentedFrameWatcher.h"

namespace {

long long monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

MenuMain* runningMenu()
{
    ZTScene* scene = ZTDirector::sharedDirector()->runningScene();
    if (!scene || scene->isTransition() || !scene->children()) return nullptr;
    for (ZTNode* child : scene->children()->as<ZTNode>())
        if (auto* menu = dynamic_cast<MenuMain*>(child)) return menu;
    return nullptr;
}

class ProbeDelegate : public ZapnikAppDelegate {
public:
    explicit ProbeDelegate(double menuSeconds) : menuSeconds_(menuSeconds) {}

    void applicationDidFinishLaunching() override
    {
        // Watches from the window's first frame on, which the launch itself shows.
        if (!picture_.load(std::string(ZT_RESOURCE_DIR) + "/Default.png")) std::exit(EXIT_FAILURE);
        watcher_ = std::make_shared<testsupport::PresentedFrameWatcher>([this](const testsupport::PresentedFrame& frame) {
            if (!firstShown_) {
                firstShown_ = true;
                std::printf("first-frame %lld\n", monotonicNs());
            }
            if (launchShown_ || !picture_.isShownIn(frame)) return;
            launchShown_ = true;
            std::printf("launch-picture %lld\n", monotonicNs());
        });
        platform::OverlayStack::shared().open(watcher_);
        ZapnikAppDelegate::applicationDidFinishLaunching();
        platform::RunLoop::main().setPassObserver([this] {
            watch();
            ZTAutoreleasePool::current().drain();
        });
    }

private:
    void watch()
    {
        // Read back no longer than needed; an open overlay also takes the touches.
        if (launchShown_ && watcher_) {
            platform::OverlayStack::shared().close(watcher_.get());
            watcher_.reset();
        }
        MenuMain* menu = !menuShown_ && ZTDirector::hasSharedDirector() ? runningMenu() : nullptr;
        if (menu) {
            menuShown_ = true;
            std::printf("stars %d\n", menu->starCount());
            std::printf("menu %lld\n", monotonicNs());
            std::fflush(stdout);
            platform::RunLoop::main().addTimer(menuSeconds_, false, [] {
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                std::printf("peak-rss-kb %ld\n", usage.ru_maxrss);
                std::fflush(stdout);
                platform::Application::shared().terminate();
            });
        }
    }

    double menuSeconds_;
    testsupport::LaunchPicture picture_;
    std::shared_ptr<testsupport::PresentedFrameWatcher> watcher_;
    bool firstShown_ = false;
    bool launchShown_ = false;
    bool menuShown_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    platform::keepFreedHeapForFrames();  // as the game's own entry does
    std::printf("start %lld\n", monotonicNs());
    const double menuSeconds = argc > 1 ? std::atof(argv[1]) : 60;
    if (argc > 2) platform::seedGameRandom(std::strtoull(argv[2], nullptr, 10));
    platform::ResourceBundle::mainBundle().setResourcePath(ZT_RESOURCE_DIR);
    ZTAutoreleasePool pool;
    ProbeDelegate delegate(menuSeconds);
    return platform::Application::shared().run(delegate);
}

// Program entry: finds the game's resources beside the executable and hands control to the
// platform's application, which opens a game at once until the start-up scene and the menu
// take their place.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "view/EAGLView.h"
#include "ZTAutoreleasePool.h"
#include "ZTDirector.h"
#include "GameScene/GameScene.h"
#include "GameScene/GameState.h"
#include "SimpleAudioEngine.h"
#include "ZTTexture2D.h"
#include "platform/Random.h"
#include "platform/UserDefaults.h"
#include "platform/Application.h"
#include "platform/ResourceBundle.h"
#include "platform/RunLoop.h"
#include "platform/SystemInfo.h"

namespace {

// What the start-up scene will do before the menu: choose the backdrop and its tint for the
// run, set the effects' volume and start the music; then a new game begins at once.
ZTScene* firstGame()
{
    game.rand_bg = static_cast<int>(platform::gameRandom() % 3) + 1;
    game.rand_bg_rgb1 = static_cast<int>(platform::gameRandom() % 155) + 100;
    game.rand_bg_rgb2 = static_cast<int>(platform::gameRandom() % 155) + 100;
    game.rand_bg_rgb3 = static_cast<int>(platform::gameRandom() % 155) + 100;
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA8888);
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    audio->setEffectsVolume(2.5f);
    if (game.volume_on) audio->playBackgroundMusic("Zapnik.mp3", true);
    gameStateNewGame();
    return GameScene::scene();
}

class GameDelegate : public platform::ApplicationDelegate {
public:
    void applicationDidFinishLaunching() override
    {
        platform::RunLoop::main().setPassObserver([] { ZTAutoreleasePool::current().drain(); });
        view_ = Ref(EAGLView::viewWithFrame({{0, 0}, {320, 480}}), kZTRetain);
        if (!view_) {
            // The platform has said why.
            platform::Application::shared().terminate(EXIT_FAILURE);
            return;
        }
        view_->layoutSubviews();
        view_->showWindow();
        platform::Application::shared().setTouchHandler([this](const platform::TouchSample& s) { view_->handleTouchSample(s); });
        // The display link needs a newer system; the timer driver is always there.
        if (!ZTDirector::setDirectorType(kZTDirectorTypeDisplayLink) &&
            !ZTDirector::setDirectorType(kZTDirectorTypeTimer)) {
            std::fprintf(stderr, "Zapnik: no frame driver could be made\n");
            platform::Application::shared().terminate();
            return;
        }
        ZTDirector* director = ZTDirector::sharedDirector();
        director->setOpenGLView(view_);
        director->setDeviceOrientation(kZTDeviceOrientationLandscapeLeft);
        director->setAnimationInterval(1.0f / 30);
        ZTScene* scene = firstGame();
        if (!scene) {
            std::fprintf(stderr, "Zapnik: the game's pictures are missing from %s\n",
                         platform::ResourceBundle::mainBundle().resourcePath().c_str());
            platform::Application::shared().terminate(EXIT_FAILURE);
            return;
        }
        director->runWithScene(scene);
    }
    void applicationWillResignActive() override { ZTDirector::sharedDirector()->pause(); }
    void applicationDidBecomeActive() override { ZTDirector::sharedDirector()->resume(); }
    void applicationWillTerminate() override
    {
        // Nothing to end when launching stopped before the director was made.
        if (ZTDirector::hasSharedDirector()) ZTDirector::sharedDirector()->end();
        // Closes the audio device, so the sound library has nothing left open at exit.
        SimpleAudioEngine::end();
        (void)platform::UserDefaults::standardUserDefaults().synchronize();
    }

private:
    Ref<EAGLView> view_;
};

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
    if (!findResources()) return EXIT_FAILURE;
    ZTAutoreleasePool pool;
    GameDelegate delegate;
    return platform::Application::shared().run(delegate);
}

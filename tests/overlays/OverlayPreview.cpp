// A look at the overlays in a real window, for screenshots (not run by default): with
// SDL_VIDEODRIVER=x11 under Xvfb, run
//   test_overlays --gtest_also_run_disabled_tests --gtest_filter=OverlayPreview.*
// The game's pictures are drawn by the director at 30 frames a second; after 1 s an alert
// opens, after 3 s it is answered and the dashboard opens, whose delegate stops the frame
// driver as the game's does; after 5 s the dashboard closes and after 6 s the run ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "view/EAGLView.h"
#include "ZTAutoreleasePool.h"
#include "ZTDirector.h"
#include "ZTLabel.h"
#include "ZTLayer.h"
#include "ZTScene.h"
#include "ZTSprite.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/OverlayStack.h"
#include "platform/ResourceBundle.h"
#include "platform/RunLoop.h"
#include "platform/SocialDashboard.h"
#include "support/SoundFiles.h"

namespace {

struct StoppingDelegate : platform::SocialGamingServiceDelegate {
    void dashboardDidAppear() override
    {
        ZTDirector::sharedDirector()->pause();
        ZTDirector::sharedDirector()->stopAnimation();
    }
    void dashboardDidDisappear() override
    {
        ZTDirector::sharedDirector()->resume();
        ZTDirector::sharedDirector()->startAnimation();
    }
};

struct PrintingAlertDelegate : platform::AlertViewDelegate {
    void alertView(platform::AlertView& alert, int index) override
    {
        std::printf("answered \"%s\" with %d\n", alert.title().c_str(), index);
    }
};

TEST(OverlayPreview, DISABLED_AlertThenDashboardOverTheGamesPictures)
{
    ZTAutoreleasePool pool;
    platform::ResourceBundle::mainBundle().setResourcePath(ZT_RESOURCE_DIR);
    platform::RunLoop& loop = platform::RunLoop::main();
    platform::Application& app = platform::Application::shared();
    app.installEventPump();
    loop.setPassObserver([] { ZTAutoreleasePool::current().drain(); });

    Ref<EAGLView> view(EAGLView::viewWithFrame({{0, 0}, {320, 480}}), kZTRetain);
    ASSERT_TRUE(view);
    view->layoutSubviews();
    view->showWindow();
    app.setTouchHandler([&view](const platform::TouchSample& s) { view->handleTouchSample(s); });
    ASSERT_TRUE(ZTDirector::setDirectorType(kZTDirectorTypeTimer));
    ZTDirector* director = ZTDirector::sharedDirector();
    director->setOpenGLView(view);
    director->setDeviceOrientation(kZTDeviceOrientationLandscapeLeft);
    director->setAnimationInterval(1.0 / 30);

    ZTScene* scene = ZTScene::node();
    ZTSprite* backdrop = ZTSprite::spriteWithFile("bg_game.png");
    backdrop->setPosition({240, 160});
    scene->addChild(backdrop);
    ZTSprite* earth = ZTSprite::spriteWithFile("earth01.png");
    earth->setPosition({240, 184});
    scene->addChild(earth);
    ZTLabel* title = ZTLabel::labelWithString("The game's frame lies under the overlays", "Verdana", 14);
    title->setPosition({240, 24});
    scene->addChild(title);
    director->runWithScene(scene);

    testsupport::ScratchDir scratch;
    platform::SocialGamingService service(scratch.path());
    service.initialize("", "", "Zapnik", platform::PropertyList::dictionary(), std::make_shared<StoppingDelegate>());
    // A full board and every achievement of the game.
    for (int64_t i = 0; i < 24; ++i) service.submitHighScore(1000 + (i * 7919) % 150000, "382923");
    for (int i = 0; i < 12; ++i) service.unlockAchievement(std::to_string(1048576 + i));

    std::shared_ptr<platform::AlertView> alert;
    loop.addTimer(1, false, [&] {
        alert = platform::AlertView::create("Zapnik", "Would you like to continue your current game or to start a new one?",
                                            std::make_shared<PrintingAlertDelegate>(), {"Continue", "New Game"});
        alert->show();
    });
    loop.addTimer(3, false, [&] {
        alert->dismissWithClickedButtonIndex(0);
        service.showLeaderboard("382923");
    });
    loop.addTimer(5, false, [] {
        if (auto dashboard = platform::SocialDashboard::current()) dashboard->close();
    });
    loop.addTimer(6, false, [&] { loop.stop(); });
    loop.run();

    director->end();
    ZTDirector::purgeSharedDirector();
    app.setTouchHandler(nullptr);
    platform::OverlayStack::shared().reset();
    loop.setPassObserver(nullptr);
    loop.reset();
}

}  // namespace

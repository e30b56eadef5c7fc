// Program entry: hands control to the platform's application with the engine demonstration
// until the game's own application delegate takes its place.
#include <cstdio>

#include "Support/EAGLView.h"
#include "ZTAutoreleasePool.h"
#include "ZTDirector.h"
#include "ZTLayer.h"
#include "ZTScene.h"
#include "platform/Application.h"
#include "platform/ResourceBundle.h"
#include "platform/RunLoop.h"

namespace {

// A night-sky layer with a square that jumps to each touch and changes colour.
class DemoLayer : public ZTColorLayer {
public:
    static DemoLayer* make() { return ztCreate<DemoLayer>(&DemoLayer::init); }

    bool init() override
    {
        if (!initWithColor({16, 18, 46, 255})) return false;
        square_ = ZTColorLayer::layerWithColor({255, 200, 60, 255}, 60, 60);
        square_->setPosition({210, 130});
        addChild(square_);
        isTouchEnabled_ = true;
        return true;
    }

    void ztTouchesBegan(ZTTouchSet* touches, ZTEvent*) override
    {
        ZTTouch* touch = touches->anyObject();
        const CGPoint p = ZTDirector::sharedDirector()->convertToGL(touch->locationInView(touch->view()));
        static const ztColor3B colors[] = {{255, 200, 60}, {90, 200, 255}, {120, 230, 110}, {255, 110, 150}};
        square_->setColor(colors[++presses_ % 4]);
        square_->setPosition({p.x - 30, p.y - 30});
    }

private:
    ZTColorLayer* square_ = nullptr;
    int presses_ = 0;
};

class DemoDelegate : public platform::ApplicationDelegate {
public:
    void applicationDidFinishLaunching() override
    {
        platform::RunLoop::main().setPassObserver([] { ZTAutoreleasePool::current().drain(); });
        view_ = EAGLView::viewWithFrame({{0, 0}, {320, 480}});
        if (!view_) {
            std::fprintf(stderr, "Zapnik: no OpenGL ES 1.1 window could be opened\n");
            platform::Application::shared().terminate();
            return;
        }
        view_->layoutSubviews();
        view_->showWindow();
        platform::Application::shared().setTouchHandler([this](const platform::TouchSample& s) { view_->handleTouchSample(s); });
        if (!ZTDirector::setDirectorType(kZTDirectorTypeDisplayLink)) ZTDirector::setDirectorType(kZTDirectorTypeTimer);
        ZTDirector* director = ZTDirector::sharedDirector();
        director->setOpenGLView(view_);
        director->setDeviceOrientation(kZTDeviceOrientationLandscapeLeft);
        director->setAnimationInterval(1.0f / 30);
        ZTScene* scene = ZTScene::node();
        scene->addChild(DemoLayer::make());
        director->runWithScene(scene);
    }
    void applicationWillResignActive() override { ZTDirector::sharedDirector()->pause(); }
    void applicationDidBecomeActive() override { ZTDirector::sharedDirector()->resume(); }
    void applicationWillTerminate() override { ZTDirector::sharedDirector()->end(); }

private:
    Ref<EAGLView> view_;
};

}  // namespace

int main()
{
    ZTAutoreleasePool pool;
    platform::ResourceBundle::mainBundle().setResourcePath(ZT_RESOURCE_DIR);
    DemoDelegate delegate;
    return platform::Application::shared().run(delegate);
}

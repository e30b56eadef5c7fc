#include "GameHarness.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "view/ZTTouch.h"
#include "ZTScene.h"
#include "ZTScheduler.h"
#include "ZTTouchDispatcher.h"
#include "platform/RunLoop.h"

namespace {
// One view for the whole program: closing the last window unloads the GL driver, which
// LeakSanitizer would then report.
EAGLView* sharedView()
{
    static EAGLView* view = [] {
        EAGLView* made = EAGLView::viewWithFrame({{0, 0}, {320, 480}});
        made->retain();
        // The platform lays a view out once it is on screen; that allocates its surface.
        made->layoutSubviews();
        return made;
    }();
    return view;
}
}  // namespace

GameHarness::GameHarness()
{
    platform::setClock(&clock_);
    platform::RunLoop::main().reset();
    view_ = sharedView();
    ZTDirector::purgeSharedDirector();
    EXPECT_TRUE(ZTDirector::setDirectorType(kZTDirectorTypeTimer));
    ZTDirector* d = director();
    d->setOpenGLView(view_);
    d->setDeviceOrientation(kZTDeviceOrientationLandscapeLeft);
    d->setAnimationInterval(1.0 / 30);
}

GameHarness::~GameHarness()
{
    ZTDirector::sharedDirector()->end();
    ZTDirector::purgeSharedDirector();
    ZTTouchDispatcher::sharedDispatcher()->removeAllDelegates();
    ZTScheduler::purgeSharedScheduler();
    platform::RunLoop::main().reset();
    platform::setClock(nullptr);
}

void GameHarness::run(ZTScene* scene)
{
    director()->runWithScene(scene);
    step();
}

void GameHarness::step(double dt)
{
    // Rounding each step alone would make a 1/30 s frame 33333 µs, and a one-second timer
    // would then need 31 frames.
    stepped_ += dt;
    const int64_t total = std::llround(stepped_ * 1e6);
    clock_.advanceMicroseconds(total - steppedMicros_);
    steppedMicros_ = total;
    director()->drawScene();
}

void GameHarness::steps(int count, double dt)
{
    for (int i = 0; i < count; ++i) step(dt);
}

void GameHarness::sendTouch(int phase, CGPoint viewPoint)
{
    const double now = clock_.now().toSeconds();
    if (phase == ZTTouchPhaseBegan) {
        touch_ = Ref<ZTTouch>(new ZTTouch, kZTAdopt);
        touch_->begin(view_, viewPoint, 1, now);
    } else {
        touch_->moveTo(viewPoint, static_cast<ZTTouchPhase>(phase), now);
    }
    ZTTouchSet touches(touch_);
    ZTEvent event{now};
    switch (phase) {
    case ZTTouchPhaseBegan: view_->touchesBegan(&touches, &event); break;
    case ZTTouchPhaseMoved: view_->touchesMoved(&touches, &event); break;
    default: view_->touchesEnded(&touches, &event); break;
    }
}

void GameHarness::touchBegan(CGPoint p) { sendTouch(ZTTouchPhaseBegan, p); }
void GameHarness::touchMoved(CGPoint p) { sendTouch(ZTTouchPhaseMoved, p); }
void GameHarness::touchEnded(CGPoint p) { sendTouch(ZTTouchPhaseEnded, p); }

ztColor4B GameHarness::pixelAt(float x, float y) const
{
    // Orientation 3 turns landscape point (x, y) into surface pixel (y, 480 − x).
    ztColor4B pixel;
    glReadPixels(static_cast<GLint>(y), static_cast<GLint>(480 - 1 - x), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

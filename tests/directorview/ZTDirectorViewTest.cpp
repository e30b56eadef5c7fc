/*
 * Tests how the director attaches a GL view it makes itself to host views, detaches it and
 * attaches it again. They also cover the formats and touch flags the made view takes, content
 * scaling, and the assertions raised on misuse. SetUp gives each test a fresh timer director in
 * landscape-left. TearDown ends that director, drains the pool and makes the harness's context
 * current again, so the harness can keep drawing for the tests that follow. Pixels are read only
 * after harness.step() has drawn a frame.
 */
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cmath>
#include <string>

#include "Support/ZTGLExtensions.h"
#include "support/GameHarness.h"
#include "support/HeadlessGL.h"
#include "view/EAGLView.h"
#include "view/ZTHostView.h"
#include "ZTAutoreleasePool.h"
#include "ZTDirector.h"
#include "ZTLayer.h"
#include "ZTScene.h"
#include "ZTTouchDispatcher.h"
#include "platform/EventPump.h"
#include "platform/GLSurface.h"

namespace {

// Pure, fully opaque colours, far enough apart that isColour's tolerance of 8 cannot mistake one
// for the other.
constexpr ztColor4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255};

class ZTDirectorViewTest : public ::testing::Test {
protected:
    // The harness keeps its view (and window) for the whole program; the director here starts
    // without one, as an application that lets the director make its own.
    void SetUp() override { startDirector(); }
    void TearDown() override { endDirector(); }

    static void startDirector()
    {
        // The shared director is purged first, so a view or format left by an earlier test does
        // not carry over into this one.
        ZTDirector::purgeSharedDirector();
        EXPECT_TRUE(ZTDirector::setDirectorType(kZTDirectorTypeTimer));
        // Landscape-left is why winSize below is (480, 320) while the view itself is the portrait
        // (320, 480).
        director()->setDeviceOrientation(kZTDeviceOrientationLandscapeLeft);
    }

    // The director's view goes with its host; the harness's context is current again for the
    // tests that follow.
    void endDirector()
    {
        director()->end();
        // The pool is drained after end(), so objects autoreleased during the test are let go
        // before the next test starts a director.
        pool.drain();
        harness.view()->context()->makeCurrent();
    }

    static ZTDirector* director() { return ZTDirector::sharedDirector(); }

    // A scene filled with one colour, run or swapped in.
    static void show(ztColor4B color)
    {
        ZTScene* scene = ZTScene::node();
        scene->addChild(ZTColorLayer::layerWithColor(color));
        // The first call starts the director with the scene and later calls swap it, so one test
        // can show several colours in turn.
        if (director()->runningScene()) director()->replaceScene(scene);
        else director()->runWithScene(scene);
    }

    static bool isColour(ztColor4B p, ztColor4B c)
    {
        // Each of r, g and b may differ by up to 8, so (250, 3, 0) still counts as red; alpha is
        // not compared.
        return std::abs(p.r - c.r) <= 8 && std::abs(p.g - c.g) <= 8 && std::abs(p.b - c.b) <= 8;
    }

    ZTAutoreleasePool pool;
    GameHarness harness;
};

TEST_F(ZTDirectorViewTest, DetachedViewRejoinsItsHostAndDrawingGoesOn)
{
    Ref<ZTHostView> window(ZTHostView::viewWithFrame({{0, 0}, {320, 480}}), kZTRetain);
    EXPECT_FALSE(director()->isOpenGLAttached());
    ASSERT_TRUE(director()->attachInWindow(window));
    EAGLView* view = director()->openGLView();
    ASSERT_NE(view, nullptr);
    // The director made a view of its own rather than reusing the harness's view.
    EXPECT_NE(view, harness.view());
    EXPECT_TRUE(director()->isOpenGLAttached());
    EXPECT_EQ(view->superview(), window.get());
    ASSERT_EQ(window->subviews().size(), 1u);
    EXPECT_EQ(window->subviews()[0], view);
    // Laid out when shown: the whole window, turned to landscape.
    EXPECT_EQ(view->frame(), (CGRect{{0, 0}, {320, 480}}));
    EXPECT_EQ(view->renderer()->backingSize(), (CGSize{320, 480}));
    // The portrait window of 320 x 480 is turned to landscape, so width and height swap.
    EXPECT_EQ(director()->winSize(), (CGSize{480, 320}));
    EXPECT_EQ(view->touchDelegate(), ZTTouchDispatcher::sharedDispatcher());

    show(kRed);
    harness.step();
    // (240, 160) is the centre of the 480 x 320 landscape window.
    EXPECT_TRUE(isColour(harness.pixelAt(240, 160), kRed)) << testing::PrintToString(harness.pixelAt(240, 160));

    ASSERT_TRUE(director()->detach());
    EXPECT_FALSE(director()->isOpenGLAttached());
    EXPECT_EQ(view->superview(), nullptr);
    EXPECT_TRUE(window->subviews().empty());
    // Detaching keeps the view with the director, so the next attach moves this same object
    // instead of making another.
    EXPECT_EQ(director()->openGLView(), view);  // still the director's

    // Into another host, at a frame of its own: the same view moves there.
    Ref<ZTHostView> panel(ZTHostView::viewWithFrame({{0, 0}, {640, 960}}), kZTRetain);
    // With an explicit frame, the view lands at (10, 20) inside the 640 x 960 panel rather than
    // filling it.
    ASSERT_TRUE(director()->attachInView(panel, {{10, 20}, {320, 480}}));
    EXPECT_EQ(director()->openGLView(), view);
    EXPECT_EQ(view->superview(), panel.get());
    EXPECT_EQ(view->frame(), (CGRect{{10, 20}, {320, 480}}));
    show(kGreen);
    harness.step();
    EXPECT_TRUE(isColour(harness.pixelAt(240, 160), kGreen)) << testing::PrintToString(harness.pixelAt(240, 160));

    // And back into the first one through its bounds.
    ASSERT_TRUE(director()->detach());
    // Without a frame, the host's bounds are used, here (0, 0, 320, 480).
    ASSERT_TRUE(director()->attachInView(window));
    EXPECT_EQ(view->superview(), window.get());
    EXPECT_TRUE(panel->subviews().empty());
    show(kRed);
    harness.step();
    EXPECT_TRUE(isColour(harness.pixelAt(100, 100), kRed)) << testing::PrintToString(harness.pixelAt(100, 100));
}

TEST_F(ZTDirectorViewTest, MadeViewTakesTheDirectorsFormatsAndTheHostsTouchFlags)
{
    // Each row pairs the director formats set before attaching with what the made view must
    // report. It also gives host touch flags that the view must copy.
    struct Case {
        ZTDirectorPixelFormat pixel;
        ZTDepthBufferFormat depth;
        EAGLColorFormat colour;
        GLuint depthFormat;
        bool interaction, multiTouch;
    } cases[] = {
        {kZTDirectorPixelFormatRGB565, kZTDepthBufferNone, kEAGLColorFormatRGB565, 0, true, false},
        {kZTDirectorPixelFormatRGBA8, kZTDepthBuffer16, kEAGLColorFormatRGBA8, 0x81A5, false, true},
        {kZTDirectorPixelFormatRGBA8, kZTDepthBuffer24, kEAGLColorFormatRGBA8, 0x81A6, true, true},
    };
    for (const Case& c : cases) {
        // Formats can only be set while no view is attached (see the death test), so each row
        // needs a freshly started director.
        startDirector();
        director()->setPixelFormat(c.pixel);
        director()->setDepthBufferFormat(c.depth);
        Ref<ZTHostView> host(ZTHostView::viewWithFrame({{0, 0}, {320, 480}}), kZTRetain);
        host->setUserInteractionEnabled(c.interaction);
        host->setMultipleTouchEnabled(c.multiTouch);
        ASSERT_TRUE(director()->attachInView(host));
        EAGLView* view = director()->openGLView();
        EXPECT_EQ(view->pixelFormat(), c.colour);
        EXPECT_EQ(view->depthFormat(), c.depthFormat);
        EXPECT_EQ(view->isUserInteractionEnabled(), c.interaction);
        EXPECT_EQ(ZTTouchDispatcher::sharedDispatcher()->dispatchEvents(), c.interaction);
        EXPECT_EQ(view->isMultipleTouchEnabled(), c.multiTouch);
        // Detached, the formats may change again (for a view made later).
        ASSERT_TRUE(director()->detach());
        // Once detached, changing a format must not assert, unlike the attached case in the death
        // test.
        director()->setPixelFormat(kZTDirectorPixelFormatRGB565);
        host.reset();
        endDirector();
    }
    // Leaves a started director behind, because TearDown's endDirector expects one.
    startDirector();
}

TEST_F(ZTDirectorViewTest, ContentScaleGivesTheSurfaceMorePixelsAndScalesTouches)
{
    Ref<ZTHostView> window(ZTHostView::viewWithFrame({{0, 0}, {320, 480}}), kZTRetain);
    ASSERT_TRUE(director()->attachInWindow(window));
    EAGLView* view = director()->openGLView();
    // Scale 2 doubles the backing store: 320 x 480 points become 640 x 960 pixels, and the
    // landscape winSize becomes 960 x 640.
    director()->setContentScaleFactor(2);
    EXPECT_EQ(view->contentScaleFactor(), 2.0f);
    EXPECT_EQ(view->renderer()->backingSize(), (CGSize{640, 960}));
    EXPECT_EQ(director()->displaySize(), (CGSize{640, 960}));
    EXPECT_EQ(director()->winSize(), (CGSize{960, 640}));
    // View points stay points: GL points are twice as many.
    EXPECT_EQ(director()->convertToGL({10, 20}), (CGPoint{40, 20}));
    EXPECT_EQ(director()->convertToUI({40, 20}), (CGPoint{10, 20}));

    // The landscape game's bottom-left quarter, drawn at the new density.
    ZTScene* scene = ZTScene::node();
    // A 480 x 320 layer inside the 960 x 640 window covers its bottom-left quarter.
    scene->addChild(ZTColorLayer::layerWithColor(kGreen, 480, 320));
    director()->runWithScene(scene);
    harness.step();
    // Landscape (x, y) is surface pixel (y, 960 - 1 - x).
    ztColor4B inside{}, outside{};
    // glReadPixels reads the portrait surface. Landscape (400, 300) is surface (300, 959 - 400 =
    // 559), which is inside because 400 < 480 and 300 < 320. Landscape (600, 400) is outside
    // because 600 > 480.
    glReadPixels(300, 959 - 400, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &inside);    // (400, 300)
    glReadPixels(400, 959 - 600, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &outside);  // (600, 400)
    EXPECT_TRUE(isColour(inside, kGreen)) << testing::PrintToString(inside);
    EXPECT_FALSE(isColour(outside, kGreen)) << testing::PrintToString(outside);

    director()->setContentScaleFactor(1);
    EXPECT_EQ(view->renderer()->backingSize(), (CGSize{320, 480}));
    EXPECT_EQ(director()->convertToGL({10, 20}), (CGPoint{20, 10}));
}

TEST_F(ZTDirectorViewTest, ContentScaleSetBeforeAttachingReachesTheNewView)
{
    // The scale is set before any view exists, so the director must keep it and apply it to the
    // view made at attach.
    director()->setContentScaleFactor(2);
    Ref<ZTHostView> window(ZTHostView::viewWithFrame({{0, 0}, {320, 480}}), kZTRetain);
    ASSERT_TRUE(director()->attachInWindow(window));
    EAGLView* view = director()->openGLView();
    EXPECT_EQ(view->contentScaleFactor(), 2.0f);
    EXPECT_EQ(view->renderer()->backingSize(), (CGSize{640, 960}));
    EXPECT_EQ(director()->displaySize(), (CGSize{640, 960}));
    EXPECT_EQ(director()->convertToGL({10, 20}), (CGPoint{40, 20}));
}

TEST_F(ZTDirectorViewTest, ContentScaleThatIsNotAPositiveNumberIsRefused)
{
    Ref<ZTHostView> window(ZTHostView::viewWithFrame({{0, 0}, {320, 480}}), kZTRetain);
    ASSERT_TRUE(director()->attachInWindow(window));
    for (const float bad : {0.0f, -2.0f, NAN, INFINITY}) {
        testing::internal::CaptureStderr();
        director()->setContentScaleFactor(bad);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("ignoring content scale factor"), std::string::npos)
            << bad;
        // After each refused value the scale stays 1. The display size and the mapping of GL (20,
        // 10) back to view (10, 20) are unchanged.
        EXPECT_EQ(director()->contentScaleFactor(), 1.0f) << bad;
        EXPECT_EQ(director()->displaySize(), (CGSize{320, 480})) << bad;
        EXPECT_EQ(director()->convertToUI({20, 10}), (CGPoint{10, 20})) << bad;
    }
}

// Counts the touches that reach it.
struct CountingTouchDelegate : EAGLTouchDelegate {
    void touchesBegan(ZTTouchSet*, ZTEvent*) override { ++began; }
    void touchesMoved(ZTTouchSet*, ZTEvent*) override {}
    void touchesEnded(ZTTouchSet*, ZTEvent*) override { ++ended; }
    void touchesCancelled(ZTTouchSet*, ZTEvent*) override {}
    int began = 0, ended = 0;
};

TEST_F(ZTDirectorViewTest, HostWithoutUserInteractionGivesAViewThatTakesNoTouches)
{
    Ref<ZTHostView> window(ZTHostView::viewWithFrame({{0, 0}, {320, 480}}), kZTRetain);
    // The host's flag is copied into the view at attach, so the first tap reaches no delegate.
    window->setUserInteractionEnabled(false);
    ASSERT_TRUE(director()->attachInWindow(window));
    EAGLView* view = director()->openGLView();
    CountingTouchDelegate counter;
    // A counting delegate takes the dispatcher's place, so any touch that reaches the view shows
    // up in began or ended.
    view->setTouchDelegate(&counter);
    platform::TouchSample sample;
    // The sample carries the view's window id so that the view takes it as its own.
    sample.windowId = view->windowId();
    sample.x = 10;
    sample.y = 10;
    auto tap = [&] {
        sample.phase = platform::TouchPhase::Began;
        view->handleTouchSample(sample);
        sample.phase = platform::TouchPhase::Ended;
        view->handleTouchSample(sample);
    };
    tap();
    EXPECT_EQ(counter.began + counter.ended, 0);
    // Enabling interaction on the view itself lets the same tap through: one began and one ended.
    view->setUserInteractionEnabled(true);
    tap();
    EXPECT_EQ(counter.began, 1);
    EXPECT_EQ(counter.ended, 1);
    // The dispatcher is put back because counter is destroyed when the test returns, while the
    // view lives on with the director.
    view->setTouchDelegate(ZTTouchDispatcher::sharedDispatcher());
}

using ZTDirectorViewDeathTest = ZTDirectorViewTest;

TEST_F(ZTDirectorViewDeathTest, MisusesOfTheAttachmentAssert)
{
    // The threadsafe style runs each death statement in a freshly started test process instead of
    // a fork of this one with its GL state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The director from SetUp has no view attached yet.
    EXPECT_DEATH(director()->detach(), "Can't detach the OpenGL View, because it is not attached");
    // Each block attaches in the child process, so the director in this process stays detached for
    // the next check.
    EXPECT_DEATH(
        {
            Ref<ZTHostView> host(ZTHostView::viewWithFrame({{0, 0}, {320, 480}}), kZTRetain);
            (void)director()->attachInView(host);
            (void)director()->attachInView(host);
        },
        "Can't re-attach the OpenGL View, because it is already attached");
    EXPECT_DEATH(
        {
            Ref<ZTHostView> host(ZTHostView::viewWithFrame({{0, 0}, {320, 480}}), kZTRetain);
            (void)director()->attachInView(host);
            director()->setPixelFormat(kZTDirectorPixelFormatRGBA8);
        },
        "Can't change the pixel format after the director was initialized");
    EXPECT_DEATH(
        {
            Ref<ZTHostView> host(ZTHostView::viewWithFrame({{0, 0}, {320, 480}}), kZTRetain);
            (void)director()->attachInView(host);
            director()->setDepthBufferFormat(kZTDepthBuffer16);
        },
        "Can't change the depth buffer format after the director was initialized");
}

}  // namespace

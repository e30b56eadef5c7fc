/*
 * Exercises the view that owns a 320 × 480 portrait drawing surface and shows it rotated in a
 * landscape window, under SDL's offscreen video driver. Tests paint the surface with scissored
 * clears and read it back with glReadPixels, and read the shown window through the renderer's
 * readPresentedPixels, checking orientation, scale, letterbox bars, pixel format, overlays and the
 * GL state left after presenting. Free presentation functions map points and rectangles between
 * window and view. Input is injected into the platform queue, pumped through ViewListener into
 * handleTouchSample, and the view's touch delegate, a RecordingDelegate, logs each phase it gets.
 */
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "view/EAGLView.h"
#include "Support/ZTGLExtensions.h"
#include "view/ZTPresentation.h"
#include "ZTAutoreleasePool.h"
#include "platform/EventPump.h"
#include "platform/GLSurface.h"
#include "platform/OverlayStack.h"

namespace {

// Compared without alpha; both readers drop it.
struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
};
// Lets gtest print a Pixel in failure messages.
std::ostream& operator<<(std::ostream& os, const Pixel& p) { return os << "(" << p.r << ", " << p.g << ", " << p.b << ")"; }

constexpr Pixel kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

// One delivered phase: which entry point, which touch object and where. The touch is only
// compared by address: the view lets go of it once it ended.
struct Delivery {
    std::string phase;
    ZTTouch* touch;
    // Copied at delivery, in view points.
    CGPoint location, previous;
    int tapCount;
    EAGLView* view;
};

// Keeps every delivery in the order it came, across phases and touches.
struct RecordingDelegate : EAGLTouchDelegate {
    void record(const char* phase, ZTTouchSet* touches)
    {
        // One entry per touch in the set; each value is read during the call, so the log does not
        // depend on the touch object afterwards.
        for (ZTTouch* t : *touches)
            log.push_back({phase, t, t->locationInView(t->view()), t->previousLocationInView(t->view()), t->tapCount(),
                           t->view()});
    }
    void touchesBegan(ZTTouchSet* t, ZTEvent*) override { record("began", t); }
    void touchesMoved(ZTTouchSet* t, ZTEvent*) override { record("moved", t); }
    void touchesEnded(ZTTouchSet* t, ZTEvent*) override { record("ended", t); }
    void touchesCancelled(ZTTouchSet* t, ZTEvent*) override { record("cancelled", t); }
    std::vector<Delivery> log;
};

// Routes the pump's touches to the view, as the director's event loop does.
struct ViewListener : platform::EventListener {
    explicit ViewListener(EAGLView* target) : view(target) {}
    // Each sample goes straight to the view as it is pumped; the view itself drops samples of
    // other windows and those arriving without a delegate.
    void touch(const platform::TouchSample& s) override { view->handleTouchSample(s); }
    // Counted so LosingFocusCancelsTheTouchInProgress can see the focus loss reported.
    void willResignActive() override { ++resigned; }
    EAGLView* view;
    int resigned = 0;
};

class EAGLViewTest : public ::testing::Test {
protected:
    // Runs once for the suite; overwrite 0 keeps a driver already chosen in the environment, and
    // the offscreen driver needs no display.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

    // Builds a 320 × 480 view with the given colour format, depth format and window size; the Ref
    // is empty when viewWithFrame fails, which every test asserts on first.
    Ref<EAGLView> makeView(EAGLColorFormat format = kEAGLColorFormatRGBA8, GLuint depth = 0,
                           CGSize window = kEAGLViewDefaultWindowSize)
    {
        Ref<EAGLView> view(EAGLView::viewWithFrame(CGRectMake(0, 0, 320, 480), format, depth, false, window), kZTRetain);
        if (view) view->layoutSubviews();
        return view;
    }

    // Paints a rectangle of the portrait surface (pixels from the bottom-left) in one colour.
    static void paint(int x, int y, int width, int height, Pixel color)
    {
        // The scissor confines glClear to the rectangle; it is switched off again so later clears
        // cover the whole surface.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, width, height);
        // 0 to 255 become the 0 to 1 range glClearColor takes.
        glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }

    // Paints the portrait surface: red, its top-left quarter green, its bottom-left quarter blue.
    static void paintQuarters()
    {
        glViewport(0, 0, 320, 480);
        paint(0, 0, 320, 480, kRed);
        // Surface rows count from the bottom, so rows 240 to 479 are the top half.
        paint(0, 240, 160, 240, kGreen);
        paint(0, 0, 160, 240, kBlue);
    }

    static Pixel surfacePixel(int x, int y)
    {
        unsigned char p[4] = {};
        // Reads the bound framebuffer, which after makeView is the view's default framebuffer.
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }

    static Pixel windowPixel(EAGLView* view, int x, int y)
    {
        unsigned char p[4] = {};
        // Window coordinates here count from the bottom-left: (1, 1) shows the surface's top-left
        // corner.
        EXPECT_TRUE(view->renderer()->readPresentedPixels(x, y, 1, 1, p));
        return {p[0], p[1], p[2]};
    }

    // A new listener for each pump; its focus-loss count is added to the fixture's.
    void pump(EAGLView* view)
    {
        ViewListener listener(view);
        pumpEvents.pump(listener);
        resigned += listener.resigned;
    }

    ZTAutoreleasePool pool;
    platform::EventPump pumpEvents;
    RecordingDelegate delegate;
    // Total willResignActive calls over all pumps of the test.
    int resigned = 0;
};

TEST_F(EAGLViewTest, HeadlessViewHasAPortraitSurfaceInALandscapeWindow)
{
    auto view = makeView(kEAGLColorFormatRGB565);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->surfaceSize(), CGSizeMake(320, 480));
    EXPECT_EQ(view->renderer()->backingSize(), CGSizeMake(320, 480));
    // The default window is the landscape surface at twice the size: 480 × 320 × 2.
    EXPECT_EQ(view->windowSize(), CGSizeMake(960, 640));
    EXPECT_EQ(view->pixelFormat(), kEAGLColorFormatRGB565);
    // Depth format 0 means no depth buffer.
    EXPECT_EQ(view->depthFormat(), 0u);
    EXPECT_EQ(view->renderer()->depthBuffer(), 0u);
    EXPECT_TRUE(view->context()->isCurrent());
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), view->renderer()->defaultFramebuffer());
    EXPECT_EQ(glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES));
    // The renderer's address is cut to 32 bits and printed as eight hex digits.
    EXPECT_EQ(view->renderer()->description(),
              ztFormat("<ES1Renderer = %08X | size = 320x480>",
                       static_cast<unsigned>(reinterpret_cast<uintptr_t>(view->renderer()))));
}

TEST_F(EAGLViewTest, PresentingTurnsThePortraitSurfaceIntoTheLandscapeWindow)
{
    auto view = makeView();
    ASSERT_TRUE(view);
    paintQuarters();
    // Surface rows count up: (10, 470) is in the top-left quarter, (10, 10) in the bottom-left,
    // (300, 240) in the right half.
    EXPECT_EQ(surfacePixel(10, 470), kGreen);
    EXPECT_EQ(surfacePixel(10, 10), kBlue);
    EXPECT_EQ(surfacePixel(300, 240), kRed);
    // The surface's top-left corner is the window's bottom-left one; 2x scale, no bars.
    EXPECT_EQ(windowPixel(view, 240, 160), kGreen);
    // (720, 160) is surface (80, 119), blue; window y 480 falls at surface x 240, in the red half.
    EXPECT_EQ(windowPixel(view, 720, 160), kBlue);
    EXPECT_EQ(windowPixel(view, 240, 480), kRed);
    EXPECT_EQ(windowPixel(view, 720, 480), kRed);
    // The window's bottom-left shows the surface's top-left; its top-right shows the surface's
    // bottom-right.
    EXPECT_EQ(windowPixel(view, 1, 1), kGreen);
    EXPECT_EQ(windowPixel(view, 958, 638), kRed);
}

TEST_F(EAGLViewTest, WiderWindowGetsBlackBarsLeftAndRight)
{
    // The scale is the smaller of 1000 / 480 and 500 / 320, so the height limits it and the
    // picture is centred, (1000 − 750) / 2 = 125 from the left.
    auto view = makeView(kEAGLColorFormatRGBA8, 0, CGSizeMake(1000, 500));
    ASSERT_TRUE(view);
    paintQuarters();
    // 480 x 320 scaled 1.5625 is 750 x 500, from x = 125.
    EXPECT_EQ(windowPixel(view, 60, 250), kBlack);
    // x 120 is still inside the 125-pixel left bar; x 940 is past the picture's right edge at 875.
    EXPECT_EQ(windowPixel(view, 120, 10), kBlack);
    EXPECT_EQ(windowPixel(view, 940, 250), kBlack);
    // x 135 is 10 / 1.5625 = 6.4 surface rows below the top and y 10 is 6.4 columns from the left,
    // green; x 865 is 6.4 rows above the bottom, blue.
    EXPECT_EQ(windowPixel(view, 135, 10), kGreen);
    EXPECT_EQ(windowPixel(view, 865, 10), kBlue);
    EXPECT_EQ(windowPixel(view, 500, 400), kRed);
}

TEST_F(EAGLViewTest, Rgb565SurfaceKeepsSixBitsOfGreen)
{
    auto view = makeView(kEAGLColorFormatRGB565);
    ASSERT_TRUE(view);
    // Green 0.5 is stored in 6 bits as about 31 or 32 of 63, which reads back near 126 or 130;
    // full red in 5 bits reads as 255.
    glClearColor(1, 0.5f, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The surface and the presented window must both keep that precision.
    for (Pixel p : {surfacePixel(100, 100), windowPixel(view, 480, 320)}) {
        EXPECT_EQ(p.r, 255);
        EXPECT_EQ(p.b, 0);
        EXPECT_NEAR(p.g, 128, 3);
    }
}

TEST_F(EAGLViewTest, SwapBuffersLeavesTheEnginesContextAndStateAsTheyWere)
{
    // A non-zero depth format gives the renderer a depth buffer.
    auto view = makeView(kEAGLColorFormatRGB565, 0x81A5);
    ASSERT_TRUE(view);
    EXPECT_NE(view->renderer()->depthBuffer(), 0u);
    EXPECT_TRUE(view->discardFramebufferSupported());
    // Resizing to the same size and format succeeds.
    EXPECT_TRUE(view->renderer()->resizeFromLayer({nullptr, CGSizeMake(320, 480), kEAGLColorFormatRGB565}));
    // A viewport and blending set as the engine would; after two presents both must be unchanged,
    // with no GL error and the default framebuffer bound again.
    glViewport(1, 2, 300, 400);
    glEnable(GL_BLEND);
    view->swapBuffers();
    view->swapBuffers();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(view->context()->isCurrent());
    GLint viewport[4] = {}, bound = 0;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{1, 2, 300, 400}));
    EXPECT_EQ(static_cast<GLuint>(bound), view->renderer()->defaultFramebuffer());
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

// What the engine may have set when a frame is shown, and what present must leave as it was.
struct EngineState {
    GLint viewport[4], scissorBox[4];
    GLfloat clearColor[4], projection[16], modelview[16];
    GLint matrixMode, texture, texEnvMode, arrayBuffer, framebuffer;
    GLint vertexSize, vertexStride, vertexBuffer, texCoordSize, texCoordStride, texCoordBuffer;
    GLvoid *vertexPointer, *texCoordPointer;
    GLboolean blend, depthTest, alphaTest, scissorTest, texture2D, dither, vertexArray, texCoordArray, colorArray;
    // Compares every member exactly, the raw pointers and the float matrices included.
    bool operator==(const EngineState&) const = default;

    static EngineState read()
    {
        // Value-initialised so every field has a defined value before the queries.
        EngineState s{};
        glGetIntegerv(GL_VIEWPORT, s.viewport);
        glGetIntegerv(GL_SCISSOR_BOX, s.scissorBox);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, s.clearColor);
        glGetFloatv(GL_PROJECTION_MATRIX, s.projection);
        glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview);
        glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &s.texEnvMode);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &s.arrayBuffer);
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &s.framebuffer);
        glGetIntegerv(GL_VERTEX_ARRAY_SIZE, &s.vertexSize);
        glGetIntegerv(GL_VERTEX_ARRAY_STRIDE, &s.vertexStride);
        glGetIntegerv(GL_VERTEX_ARRAY_BUFFER_BINDING, &s.vertexBuffer);
        // Gives back the pointer or buffer offset last set with glVertexPointer.
        glGetPointerv(GL_VERTEX_ARRAY_POINTER, &s.vertexPointer);
        glGetIntegerv(GL_TEXTURE_COORD_ARRAY_SIZE, &s.texCoordSize);
        glGetIntegerv(GL_TEXTURE_COORD_ARRAY_STRIDE, &s.texCoordStride);
        glGetIntegerv(GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING, &s.texCoordBuffer);
        glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &s.texCoordPointer);
        s.blend = glIsEnabled(GL_BLEND);
        s.depthTest = glIsEnabled(GL_DEPTH_TEST);
        s.alphaTest = glIsEnabled(GL_ALPHA_TEST);
        s.scissorTest = glIsEnabled(GL_SCISSOR_TEST);
        s.texture2D = glIsEnabled(GL_TEXTURE_2D);
        s.dither = glIsEnabled(GL_DITHER);
        s.vertexArray = glIsEnabled(GL_VERTEX_ARRAY);
        s.texCoordArray = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
        s.colorArray = glIsEnabled(GL_COLOR_ARRAY);
        return s;
    }
};

TEST_F(EAGLViewTest, PresentingLeavesTheEnginesDrawingStateAsItWas)
{
    auto view = makeView();
    ASSERT_TRUE(view);
    paintQuarters();
    // Unusual values everywhere the presentation draws differently: a buffer object bound,
    // pointers into it and into memory, a texture, tests and a scissor on, odd matrices.
    GLuint buffer = 0, texture = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, 64, nullptr, GL_STATIC_DRAW);
    // With buffer bound, the pointer is offset 16 into it, so the vertex array's buffer binding
    // records buffer.
    glVertexPointer(3, GL_FLOAT, 12, reinterpret_cast<const GLvoid*>(16));
    // Unbound before the texture-coordinate pointer, so that pointer points into memory and its
    // buffer binding is 0.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    static const GLfloat texCoords[12] = {};
    glTexCoordPointer(2, GL_FLOAT, 8, texCoords);
    // Bound again, so the current array-buffer binding is buffer as well.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glViewport(3, 4, 50, 60);
    glEnable(GL_SCISSOR_TEST);
    glScissor(5, 6, 7, 8);
    glClearColor(0.25f, 0.5f, 0.75f, 1);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // The projection becomes an orthographic 480 × 320 box and the modelview a (7, 8) translation,
    // and the matrix mode is left on GL_PROJECTION.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0, 480, 0, 320, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(7, 8, 0);
    glMatrixMode(GL_PROJECTION);
    // Snapshot after every change and before anything is presented.
    const EngineState before = EngineState::read();

    // The picture is whole (no scissor, test or blending of the engine's reaches it) ...
    EXPECT_EQ(windowPixel(view, 1, 1), kGreen);
    EXPECT_EQ(windowPixel(view, 958, 638), kRed);
    view->swapBuffers();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // ... and the engine finds its state again.
    const EngineState after = EngineState::read();
    // Whole-state equality first; the checks below confirm that the set values took effect and
    // name the field that differs.
    EXPECT_TRUE(before == after);
    EXPECT_EQ(std::vector<GLint>(after.viewport, after.viewport + 4), (std::vector<GLint>{3, 4, 50, 60}));
    EXPECT_EQ(std::vector<GLint>(after.scissorBox, after.scissorBox + 4), (std::vector<GLint>{5, 6, 7, 8}));
    EXPECT_EQ(after.vertexPointer, reinterpret_cast<GLvoid*>(16));
    EXPECT_EQ(after.vertexBuffer, GLint(buffer));
    EXPECT_EQ(after.texCoordPointer, texCoords);
    // The texture-coordinate array was set while no buffer was bound.
    EXPECT_EQ(after.texCoordBuffer, 0);
    EXPECT_EQ(after.arrayBuffer, GLint(buffer));
    EXPECT_EQ(after.texture, GLint(texture));
    EXPECT_EQ(after.matrixMode, GL_PROJECTION);
    EXPECT_FLOAT_EQ(after.modelview[12], 7);
    EXPECT_EQ(static_cast<GLuint>(after.framebuffer), view->renderer()->defaultFramebuffer());
    EXPECT_TRUE(after.scissorTest && after.blend && after.depthTest && after.alphaTest && after.colorArray);
    EXPECT_FALSE(after.texture2D || after.texCoordArray);

    // The test undoes its own objects and switches itself, since the fixture restores none of
    // them.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &buffer);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glDisableClientState(GL_COLOR_ARRAY);
}

// Covers the whole window, bars included, in blue.
struct ShadingOverlay : platform::Overlay {
    // RGBA from 0 to 1: opaque blue.
    void draw(platform::OverlayCanvas& canvas) override { canvas.shade({0, 0, 1, 1}); }
};

TEST_F(EAGLViewTest, BarsTurnBlackAgainOnceAnOverlayThatCoveredThemCloses)
{
    // Each case: a window size, a pixel in a bar and one just inside the picture.
    const struct {
        CGSize window;
        int barX, barY;  // a pixel in a bar
        int pictureX, pictureY;
    } cases[] = {
        {{1000, 500}, 60, 250, 130, 250},  // bars left and right
        {{960, 800}, 480, 40, 480, 90},    // bars below and above
    };
    // For 960 × 800 the scale is the smaller of 2 and 2.5, so the picture is 960 × 640 with bars
    // 80 pixels high; y 40 is in the lower bar, y 90 inside.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width << " x " << c.window.height);
        auto view = makeView(kEAGLColorFormatRGBA8, 0, c.window);
        ASSERT_TRUE(view);
        auto overlay = std::make_shared<ShadingOverlay>();
        platform::OverlayStack::shared().open(overlay);
        // The engine's clear colour is yellow and stays set for the frames below.
        glClearColor(1, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        view->swapBuffers();
        // While open, the overlay paints over the bar.
        EXPECT_EQ(windowPixel(view, c.barX, c.barY), kBlue);
        platform::OverlayStack::shared().close(overlay.get());
        // Frame after frame the engine clears to yellow; the bars are never its colour.
        for (int frame = 0; frame < 2; ++frame) {
            glClear(GL_COLOR_BUFFER_BIT);
            view->swapBuffers();
            EXPECT_EQ(windowPixel(view, c.barX, c.barY), kBlack);
            EXPECT_EQ(windowPixel(view, c.pictureX, c.pictureY), (Pixel{255, 255, 0}));
        }
        GLfloat clear[4] = {};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        // Presenting, bars included, leaves the engine's clear colour yellow.
        EXPECT_EQ(std::vector<GLfloat>(clear, clear + 4), (std::vector<GLfloat>{1, 1, 0, 1}));
        // Empties the shared stack so the next case and later tests start without overlays.
        platform::OverlayStack::shared().reset();
    }
}

TEST_F(EAGLViewTest, WholeScaleShowsEverySurfacePixelAsASharpSquare)
{
    auto view = makeView();
    ASSERT_TRUE(view);
    // One green surface pixel in red: at twice the size it is a 2 x 2 square of exactly its
    // colour, and its neighbours keep theirs (filtering would blend them).
    paint(0, 0, 320, 480, kRed);
    paint(100, 200, 1, 1, kGreen);
    // Surface (x, y) from the bottom-left shows at window (2 * (479 - y) .. + 1, 2 * x .. + 1).
    const int wx = 2 * (479 - 200), wy = 2 * 100;
    // A 4 × 4 block of window pixels: the 2 × 2 square and a one-pixel ring around it.
    for (int dy = -1; dy <= 2; ++dy) {
        for (int dx = -1; dx <= 2; ++dx) {
            const bool inside = dx >= 0 && dx <= 1 && dy >= 0 && dy <= 1;
            EXPECT_EQ(windowPixel(view, wx + dx, wy + dy), inside ? kGreen : kRed) << dx << ", " << dy;
        }
    }
}

TEST_F(EAGLViewTest, ViewFailsToInitialiseWithoutAVideoSystem)
{
    // In a fresh process: video, once started, stays up.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child names a driver that cannot exist, so video fails to start; it exits 0 only when
    // viewWithFrame returned null, and its stderr must carry the message.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            std::exit(EAGLView::viewWithFrame(CGRectMake(0, 0, 320, 480)) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "video initialisation failed");
}

TEST_F(EAGLViewTest, WindowCarriesTheApplicationsName)
{
    auto view = makeView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->windowTitle(), "Zapnik");
}

TEST_F(EAGLViewTest, ViewPointsConvertToSurfacePixelsByProportion)
{
    auto view = makeView();
    ASSERT_TRUE(view);
    // Frame and surface are both 320 × 480, so view points and surface pixels match one to one.
    EXPECT_EQ(view->convertPointFromViewToSurface(CGPointMake(10, 20)), CGPointMake(10, 20));
    EXPECT_EQ(view->convertRectFromViewToSurface(CGRectMake(1, 2, 30, 40)), CGRectMake(1, 2, 30, 40));
}

// A window size, a window point and the view point it should map to.
struct MappingCase {
    int windowWidth, windowHeight;
    CGPoint window, view;
};

// Window and view points count from their top-left with y down, and the landscape window turns
// them: view x = 320 − window y / scale, view y = window x / scale, so (20, 40) at scale 2 gives
// (300, 10).
TEST(Presentation, WindowPixelsMapBackToPortraitViewPoints)
{
    const CGSize surface{320, 480};
    const MappingCase cases[] = {
        {960, 640, {0, 0}, {320, 0}},        // window top-left: the view's top-right
        {960, 640, {960, 640}, {0, 480}},    // window bottom-right: the view's bottom-left
        {960, 640, {480, 320}, {160, 240}},  // centre to centre
        {960, 640, {20, 40}, {300, 10}},     // landscape point (10, 300) is view (300, 10)
        {480, 320, {20, 40}, {280, 20}},     // unscaled
        {1000, 500, {125, 0}, {320, 0}},     // content starts after the 125-pixel bar
        {1000, 500, {500, 250}, {160, 240}},
        {1000, 500, {10, 250}, {160, 0}},    // in the left bar: clamped to the view's top edge
        {480, 800, {0, 240}, {320, 0}},      // taller window: bars above and below
        {480, 800, {240, 100}, {320, 240}},  // in the top bar: clamped to the view's right edge
    };
    for (const MappingCase& c : cases) {
        const CGPoint p = ztPresentationWindowToView(c.window, surface, c.windowWidth, c.windowHeight, surface);
        EXPECT_FLOAT_EQ(p.x, c.view.x) << c.windowWidth << "x" << c.windowHeight << " at " << c.window.x << "," << c.window.y;
        EXPECT_FLOAT_EQ(p.y, c.view.y) << c.windowWidth << "x" << c.windowHeight << " at " << c.window.x << "," << c.window.y;
    }
    for (const MappingCase& c : cases) {
        // A point on the view's edge may have come from a clamped bar point, so it need not map
        // back to the same window point.
        if (c.view.x == 0 || c.view.x == 320 || c.view.y == 0 || c.view.y == 480) continue;  // edges may be bars
        const CGPoint back = ztPresentationViewToWindow(c.view, surface, c.windowWidth, c.windowHeight, surface);
        EXPECT_FLOAT_EQ(back.x, c.window.x);
        EXPECT_FLOAT_EQ(back.y, c.window.y);
    }
    // View (320, 0) maps to the picture's first column, just after the bar.
    EXPECT_EQ(ztPresentationViewToWindow({320, 0}, surface, 1000, 500, surface), CGPointMake(125, 0));
    EXPECT_EQ(ztPresentationRect(surface, 1000, 500), (ZTPresentationRect{125, 0, 750, 500}));
    // A 480 × 800 window keeps scale 1 and centres the 320 rows: (800 − 320) / 2 = 240 above and
    // below.
    EXPECT_EQ(ztPresentationRect(surface, 480, 800), (ZTPresentationRect{0, 240, 480, 320}));
    // A zero-sized window gives an empty rectangle.
    EXPECT_EQ(ztPresentationRect(surface, 0, 0), ZTPresentationRect{});
}

TEST_F(EAGLViewTest, MouseButtonIsOneTouchFromBeganToEnded)
{
    auto view = makeView();
    ASSERT_TRUE(view);
    view->setTouchDelegate(&delegate);
    // At scale 2: view x = 320 − 200 / 2 = 220, view y = 100 / 2 = 50, and back again.
    EXPECT_EQ(view->convertPointFromWindowToView(CGPointMake(100, 200)), CGPointMake(220, 50));
    EXPECT_EQ(view->convertPointFromViewToWindow(CGPointMake(220, 50)), CGPointMake(100, 200));
    const uint32_t win = view->windowId();
    platform::inject::mouseMotion(win, 5, 5);  // no button: no touch
    // A press with 2 clicks; the touch's tapCount is 2.
    platform::inject::mouseButton(win, 100, 200, true, 2);
    platform::inject::mouseMotion(win, 110, 210);
    // The release ends the touch, and the motion after it is not delivered.
    platform::inject::mouseButton(win, 120, 220, false);
    platform::inject::mouseMotion(win, 130, 230);
    pump(view);
    // Three deliveries: motion with no button down produces none.
    ASSERT_EQ(delegate.log.size(), 3u);
    const Delivery& began = delegate.log[0];
    const Delivery& moved = delegate.log[1];
    const Delivery& ended = delegate.log[2];
    EXPECT_EQ(began.phase, "began");
    EXPECT_EQ(moved.phase, "moved");
    EXPECT_EQ(ended.phase, "ended");
    // One touch object for the whole press.
    EXPECT_EQ(began.touch, moved.touch);
    EXPECT_EQ(began.touch, ended.touch);
    EXPECT_EQ(began.location, CGPointMake(220, 50));
    // Window (110, 210) is view (320 − 105, 55).
    EXPECT_EQ(moved.location, CGPointMake(215, 55));
    EXPECT_EQ(moved.previous, CGPointMake(220, 50));
    // Window (120, 220) is view (320 − 110, 60).
    EXPECT_EQ(ended.location, CGPointMake(210, 60));
    EXPECT_EQ(began.tapCount, 2);
    EXPECT_EQ(began.view, view.get());
}

TEST_F(EAGLViewTest, FingersKeepTheirIdentityAcrossPhases)
{
    auto view = makeView();
    ASSERT_TRUE(view);
    view->setTouchDelegate(&delegate);
    // Without this, a second finger is ignored, as the next test shows.
    view->setMultipleTouchEnabled(true);
    const uint32_t win = view->windowId();
    using platform::TouchPhase;
    // Fingers 10 and 11 press, 10 moves, 11 lifts, then 10; each must keep its own touch object
    // throughout.
    platform::inject::finger(win, TouchPhase::Began, 1, 10, 0.25f, 0.5f);
    platform::inject::finger(win, TouchPhase::Began, 1, 11, 0.75f, 0.5f);
    platform::inject::finger(win, TouchPhase::Moved, 1, 10, 0.25f, 0.25f);
    platform::inject::finger(win, TouchPhase::Ended, 1, 11, 0.75f, 0.5f);
    platform::inject::finger(win, TouchPhase::Ended, 1, 10, 0.25f, 0.25f);
    pump(view);
    ASSERT_EQ(delegate.log.size(), 5u);
    ZTTouch* a = delegate.log[0].touch;
    ZTTouch* b = delegate.log[1].touch;
    EXPECT_NE(a, b);
    EXPECT_EQ(delegate.log[2].touch, a);
    EXPECT_EQ(delegate.log[3].touch, b);
    EXPECT_EQ(delegate.log[4].touch, a);
    EXPECT_EQ(delegate.log[3].phase, "ended");
    // Window (240, 320) and (720, 320) of 960 x 640.
    EXPECT_EQ(delegate.log[0].location, CGPointMake(160, 120));
    EXPECT_EQ(delegate.log[1].location, CGPointMake(160, 360));
    // Finger 10 moved to window (240, 160), view (320 − 80, 120).
    EXPECT_EQ(delegate.log[2].location, CGPointMake(240, 120));
}

TEST_F(EAGLViewTest, WithoutMultiTouchASecondFingerIsIgnoredThroughout)
{
    auto view = makeView();
    ASSERT_TRUE(view);
    view->setTouchDelegate(&delegate);
    const uint32_t win = view->windowId();
    using platform::TouchPhase;
    // Finger 11 presses while 10 is down: its press, move and end are all dropped, and only after
    // 10 ends can 11 start a new touch.
    platform::inject::finger(win, TouchPhase::Began, 1, 10, 0.25f, 0.5f);
    platform::inject::finger(win, TouchPhase::Began, 1, 11, 0.75f, 0.5f);
    platform::inject::finger(win, TouchPhase::Moved, 1, 11, 0.7f, 0.5f);
    platform::inject::finger(win, TouchPhase::Ended, 1, 11, 0.7f, 0.5f);
    platform::inject::finger(win, TouchPhase::Ended, 1, 10, 0.25f, 0.5f);
    platform::inject::finger(win, TouchPhase::Began, 1, 11, 0.75f, 0.5f);
    pump(view);
    std::vector<std::string> phases;
    for (const Delivery& d : delegate.log) phases.push_back(d.phase);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended", "began"}));
    EXPECT_EQ(delegate.log[0].touch, delegate.log[1].touch);
}

TEST_F(EAGLViewTest, LosingFocusCancelsTheTouchInProgress)
{
    auto view = makeView();
    ASSERT_TRUE(view);
    view->setTouchDelegate(&delegate);
    const uint32_t win = view->windowId();
    platform::inject::mouseButton(win, 100, 200, true);
    // Focus loss while the button is down cancels the touch; the release after it delivers
    // nothing.
    platform::inject::focus(win, false);
    platform::inject::mouseButton(win, 100, 200, false);
    pump(view);
    ASSERT_EQ(delegate.log.size(), 2u);
    EXPECT_EQ(delegate.log[1].phase, "cancelled");
    EXPECT_EQ(delegate.log[1].touch, delegate.log[0].touch);
    // The focus loss is also reported once as willResignActive.
    EXPECT_EQ(resigned, 1);
}

TEST_F(EAGLViewTest, TouchesOfOtherWindowsAndWithoutADelegateGoNowhere)
{
    auto view = makeView();
    ASSERT_TRUE(view);
    platform::inject::mouseButton(view->windowId(), 1, 1, true);
    platform::inject::mouseButton(view->windowId(), 1, 1, false);
    pump(view);  // no delegate yet: dropped
    view->setTouchDelegate(&delegate);
    platform::TouchSample elsewhere;
    // A sample addressed to another window id is dropped even with a delegate set.
    elsewhere.windowId = view->windowId() + 100;
    view->handleTouchSample(elsewhere);
    EXPECT_TRUE(delegate.log.empty());
}

}  // namespace

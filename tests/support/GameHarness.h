// The deterministic harness: the director on an offscreen GL view, a manual clock, frames
// stepped with a fixed dt, touches injected at view points and pixels read back.
#pragma once

#include "view/EAGLView.h"
#include "ZTDirector.h"
#include "ZTTypes.h"
#include "platform/Clock.h"

class ZTScene;

class GameHarness {
public:
    // Landscape orientation 3 and a 1/30 s interval, as the game sets them.
    GameHarness();
    ~GameHarness();

    ZTDirector* director() const { return ZTDirector::sharedDirector(); }
    EAGLView* view() const { return view_; }
    platform::ManualClock& clock() { return clock_; }

    // Runs the scene and draws the first frame.
    void run(ZTScene* scene);
    // Advances the clock by dt and draws one frame. The clock counts whole microseconds, so
    // each step lands on the rounded total of all steps so far: 30 steps of 1/30 s move it
    // exactly one second, as the game's frame interval does.
    void step(double dt = 1.0 / 30);
    void steps(int count, double dt = 1.0 / 30);

    // One touch at a view point (points, origin top-left of the portrait view).
    void touchBegan(CGPoint viewPoint);
    void touchMoved(CGPoint viewPoint);
    void touchEnded(CGPoint viewPoint);

    // The colour the player sees at a point of the landscape game (GL space, origin
    // bottom-left, 480 × 320), read from the rendered surface.
    ztColor4B pixelAt(float x, float y) const;

private:
    void sendTouch(int phase, CGPoint viewPoint);

    platform::ManualClock clock_;
    double stepped_ = 0;           // seconds asked of step() so far
    int64_t steppedMicros_ = 0;    // and what the clock was moved for them
    EAGLView* view_ = nullptr;
    Ref<ZTTouch> touch_;
};

// The platform's own windows over the game (alert views, the social dashboard): a stack of
// overlays drawn over the game's frame before it is shown, and modal: every touch that begins
// while one is open, and every key, goes to the topmost one and never reaches the game.
// They keep working when the game stops drawing (director paused or its frame driver
// stopped): while one is open, a run-loop timer shows the window's last frame again with the
// overlays whenever nothing else presented since its last tick. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "EventPump.h"
#include "OverlayCanvas.h"
#include "RunLoop.h"

namespace platform {

class GLSurface;

class Overlay {
public:
    virtual ~Overlay() = default;
    // Draws the overlay; called for every shown frame, so it lays out ahead of time.
    virtual void draw(OverlayCanvas& canvas) = 0;
    // A phase of a touch that began while the overlay was on top, at a canvas point.
    virtual void touch(TouchPhase phase, float x, float y) { (void)phase, (void)x, (void)y; }
    virtual void keyPressed(Key key) { (void)key; }
};

class OverlayStack {
public:
    // The process's one stack (never destroyed, so no overlay outlives it at exit).
    static OverlayStack& shared();

    // Puts the overlay on top (once; opening an open overlay does nothing).
    void open(std::shared_ptr<Overlay> overlay);
    // Takes it off; the window is shown again at once without it.
    void close(const Overlay* overlay);
    bool empty() const { return overlays_.empty(); }
    size_t count() const { return overlays_.size(); }
    bool contains(const Overlay* overlay) const;
    // From the bottom up.
    const std::vector<std::shared_ptr<Overlay>>& overlays() const { return overlays_; }

    // The window the overlays are drawn in and measured against: the one whose presenter
    // was installed last (GLSurface::setPresenter).
    void setHost(GLSurface* surface) { host_ = surface; }
    GLSurface* host() const { return host_; }
    // The canvas's placement in the host window's points.
    OverlayFit windowFit() const;

    // Event routing, ahead of the game: true when the event was taken. Touches that were in
    // progress when the first overlay opened stay the game's until they end, so the game
    // always sees each touch from its beginning to its end.
    bool takeTouch(const TouchSample& sample);
    bool takeKey(uint32_t windowId, Key key);

    // Draws every overlay, bottom first, into the current framebuffer of the given size.
    void draw(int drawableWidth, int drawableHeight);

    // Drops every overlay without answers and forgets owned touches (test clean-up only).
    void reset();

private:
    OverlayStack() = default;
    std::vector<std::shared_ptr<Overlay>>::const_iterator find(const Overlay* overlay) const;
    void redrawTick();
    void startRedrawing();
    void stopRedrawing();
    void presentSoon();

    std::vector<std::shared_ptr<Overlay>> overlays_;
    std::vector<uint64_t> ownedTouches_;  // touches that began while an overlay was open
    GLSurface* host_ = nullptr;
    RunLoop::TimerId redrawTimer_ = 0;
    uint64_t swapsAtLastTick_ = 0;
};

}  // namespace platform

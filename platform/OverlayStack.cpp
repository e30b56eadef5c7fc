#include "OverlayStack.h"

#include <algorithm>

#include "GLSurface.h"

namespace platform {

namespace {
// How often the last frame is shown again while the game draws none: the game's own rate.
constexpr double kRedrawInterval = 1.0 / 30;
}  // namespace

OverlayStack& OverlayStack::shared()
{
    static OverlayStack* stack = new OverlayStack;
    return *stack;
}

std::vector<std::shared_ptr<Overlay>>::const_iterator OverlayStack::find(const Overlay* overlay) const
{
    return std::find_if(overlays_.begin(), overlays_.end(), [overlay](const auto& o) { return o.get() == overlay; });
}

bool OverlayStack::contains(const Overlay* overlay) const { return find(overlay) != overlays_.end(); }

void OverlayStack::open(std::shared_ptr<Overlay> overlay)
{
    if (!overlay || contains(overlay.get())) return;
    overlays_.push_back(std::move(overlay));
    startRedrawing();
    // Shown at once, whether or not the game is drawing.
    presentSoon();
}

void OverlayStack::close(const Overlay* overlay)
{
    auto it = find(overlay);
    if (it == overlays_.end()) return;
    // Held to the end of this call: the overlay may be closing itself from its own handler.
    std::shared_ptr<Overlay> closing = *it;
    overlays_.erase(it);
    if (overlays_.empty()) stopRedrawing();
    presentSoon();
}

void OverlayStack::presentSoon()
{
    // From the next pass of the loop: opening or closing may happen in the middle of the
    // game's frame, whose half-drawn picture must not be shown.
    RunLoop::main().performOnMain(
        [this] {
            if (host_) host_->present();
        },
        false);
}

void OverlayStack::startRedrawing()
{
    RunLoop& loop = RunLoop::main();
    if (redrawTimer_ && loop.hasTimer(redrawTimer_)) return;
    swapsAtLastTick_ = host_ ? host_->swapCount() : 0;
    redrawTimer_ = loop.addTimer(kRedrawInterval, true, [this] { redrawTick(); });
}

void OverlayStack::stopRedrawing()
{
    if (redrawTimer_) RunLoop::main().removeTimer(redrawTimer_);
    redrawTimer_ = 0;
}

void OverlayStack::redrawTick()
{
    if (!host_) return;
    if (host_->swapCount() == swapsAtLastTick_) host_->present();
    swapsAtLastTick_ = host_->swapCount();
}

OverlayFit OverlayStack::windowFit() const
{
    if (!host_) return {};
    int width = 0, height = 0;
    host_->windowSize(width, height);
    return OverlayFit::of(float(width), float(height));
}

bool OverlayStack::takeTouch(const TouchSample& sample)
{
    auto owned = std::find(ownedTouches_.begin(), ownedTouches_.end(), sample.id);
    if (owned == ownedTouches_.end()) {
        if (sample.phase != TouchPhase::Began || overlays_.empty()) return false;
        ownedTouches_.push_back(sample.id);
        owned = ownedTouches_.end() - 1;
    }
    if (sample.phase == TouchPhase::Ended || sample.phase == TouchPhase::Cancelled) ownedTouches_.erase(owned);
    if (overlays_.empty() || !host_ || sample.windowId != host_->windowId()) return true;
    float x = 0, y = 0;
    windowFit().toCanvas(sample.x, sample.y, x, y);
    // The overlay may close itself or open another from here.
    std::shared_ptr<Overlay> top = overlays_.back();
    top->touch(sample.phase, x, y);
    return true;
}

bool OverlayStack::takeKey(uint32_t windowId, Key key)
{
    if (overlays_.empty()) return false;
    if (host_ && windowId != host_->windowId()) return true;
    std::shared_ptr<Overlay> top = overlays_.back();
    top->keyPressed(key);
    return true;
}

void OverlayStack::draw(int drawableWidth, int drawableHeight)
{
    if (overlays_.empty()) return;
    OverlayCanvas canvas(drawableWidth, drawableHeight);
    for (const std::shared_ptr<Overlay>& overlay : overlays_) overlay->draw(canvas);
}

void OverlayStack::reset()
{
    overlays_.clear();
    ownedTouches_.clear();
    stopRedrawing();
}

}  // namespace platform

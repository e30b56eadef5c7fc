// Turns the windowing system's events into touches and application lifecycle calls. The
// left mouse button is one touch; each finger of a touch screen is a touch that keeps its
// identity from down to up. Positions are window points, origin top-left.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

enum class TouchPhase : uint8_t { Began, Moved, Ended, Cancelled };

// The keys the platform's own overlays answer to; the game itself reads no keys.
enum class Key : uint8_t { Escape, Return, Space, Tab, Left, Right, Other };

// The mouse's touch identity; fingers get 1, 2, ... in the order they go down.
inline constexpr uint64_t kMouseTouchId = 0;

struct TouchSample {
    uint64_t id = 0;
    TouchPhase phase = TouchPhase::Began;
    float x = 0, y = 0;
    int tapCount = 1;
    double timestamp = 0;  // platform clock, seconds
    uint32_t windowId = 0;
};

class EventListener {
public:
    virtual ~EventListener() = default;
    virtual void touch(const TouchSample& sample) = 0;
    virtual void quitRequested() {}
    // Focus lost or minimised; touches in progress are cancelled first.
    virtual void willResignActive() {}
    // Focus back or restored.
    virtual void didBecomeActive() {}
    // A key went down (repeats of a held key are not passed on).
    virtual void keyPressed(uint32_t windowId, Key key) { (void)windowId, (void)key; }
    // The system runs short of memory (SDL's low-memory event, where the platform sends one).
    virtual void memoryWarning() {}
    virtual void windowResized(uint32_t windowId, int width, int height) { (void)windowId, (void)width, (void)height; }
};

class EventPump {
public:
    EventPump();
    // Handles every pending event; returns how many there were.
    int pump(EventListener& listener);

private:
    struct Finger {
        int64_t touchId, fingerId;
        uint64_t id;
        float x, y;
        uint32_t windowId;
    };
    void cancelAll(EventListener& listener);
    void resignActive(EventListener& listener);

    bool mouseDown_ = false;
    TouchSample mouse_;
    std::vector<Finger> fingers_;
    uint64_t nextFingerId_ = 1;
    bool active_ = true;
};

// Queues events as the windowing system would deliver them, for tests and the harness.
namespace inject {
void mouseButton(uint32_t windowId, int x, int y, bool down, int clicks = 1);
void mouseMotion(uint32_t windowId, int x, int y);
// Finger positions are fractions of the window's size, as touch screens report them.
void finger(uint32_t windowId, TouchPhase phase, int64_t touchId, int64_t fingerId, float fx, float fy);
void focus(uint32_t windowId, bool gained);
// `repeat` marks the key as held down since an earlier press.
void key(uint32_t windowId, Key key, bool repeat = false);
void lowMemory();
void quit();
}  // namespace inject

}  // namespace platform

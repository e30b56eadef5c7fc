/*
 * Drains SDL's event queue and turns each event into calls on an EventListener: the left mouse
 * button and each touch-screen finger become TouchSamples, focus and minimise events become active
 * and resign calls, and key, quit, low-memory and resize events are passed on. The pump remembers
 * whether the mouse is down and which fingers are down, so each touch goes Began, then Moved, then
 * Ended or Cancelled. Losing focus cancels every touch before willResignActive. The inject
 * functions build SDL events and push them onto the same queue, so the next pump call handles them
 * like system events.
 */
#include "EventPump.h"

#include <SDL.h>

#include <algorithm>

#include "Clock.h"

namespace platform {

namespace {

// Touch timestamps are read from the platform clock when the event is handled, not taken from the
// SDL event.
double now() { return clock().now().toSeconds(); }

// Scales a finger position, given as fractions of the window, by the window's current size: 0.5,
// 0.25 in an 800 by 600 window gives 400, 150. Returns false when the id no longer names a window,
// and the caller then drops the event.
bool windowPoints(uint32_t windowId, float fx, float fy, float& x, float& y)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    x = fx * static_cast<float>(w);
    y = fy * static_cast<float>(h);
    return true;
}

// SDL's key codes for the keys the platform answers to.
struct KeyCode {
    Key key;
    SDL_Keycode code;
};
// Return has two codes, so both the main and the keypad Enter map to Key::Return, while codeOf
// takes the first match and gives back SDLK_RETURN.
constexpr KeyCode kKeyCodes[] = {
    {Key::Escape, SDLK_ESCAPE}, {Key::Return, SDLK_RETURN}, {Key::Return, SDLK_KP_ENTER}, {Key::Space, SDLK_SPACE},
    {Key::Tab, SDLK_TAB},       {Key::Left, SDLK_LEFT},     {Key::Right, SDLK_RIGHT},
};

Key keyOf(SDL_Keycode code)
{
    for (const KeyCode& k : kKeyCodes)
        if (k.code == code) return k.key;
    return Key::Other;
}

// Key::Other has no entry and yields SDLK_UNKNOWN, which keyOf turns back into Key::Other.
SDL_Keycode codeOf(Key key)
{
    for (const KeyCode& k : kKeyCodes)
        if (k.key == key) return k.code;
    return SDLK_UNKNOWN;
}

}  // namespace

EventPump::EventPump() { fingers_.reserve(10); }

// Sends Cancelled for a held mouse button and for every finger still down, at their last known
// positions, then forgets them. A later button up, motion or finger up for those touches matches
// nothing and is dropped.
void EventPump::cancelAll(EventListener& listener)
{
    if (mouseDown_) {
        mouseDown_ = false;
        mouse_.phase = TouchPhase::Cancelled;
        mouse_.timestamp = now();
        listener.touch(mouse_);
    }
    for (const Finger& f : fingers_) {
        listener.touch({f.id, TouchPhase::Cancelled, f.x, f.y, 1, now(), f.windowId});
    }
    fingers_.clear();
}

// Only the first focus loss or minimise acts; repeats are ignored until focus or restore comes
// back, so willResignActive is sent once per pair.
void EventPump::resignActive(EventListener& listener)
{
    if (!active_) return;
    active_ = false;
    cancelAll(listener);
    listener.willResignActive();
}

int EventPump::pump(EventListener& listener)
{
    int handled = 0;
    SDL_Event e;
    // Every polled event is counted, including types that are ignored.
    while (SDL_PollEvent(&e)) {
        ++handled;
        switch (e.type) {
        case SDL_QUIT:
            listener.quitRequested();
            break;
        case SDL_APP_LOWMEMORY:
            listener.memoryWarning();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                resignActive(listener);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                // active_ starts true, so a focus gain at start-up sends nothing; didBecomeActive
                // follows only a resign.
                if (!active_) {
                    active_ = true;
                    listener.didBecomeActive();
                }
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                listener.windowResized(e.window.windowID, e.window.data1, e.window.data2);
                break;
            default:
                break;
            }
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) listener.keyPressed(e.key.windowID, keyOf(e.key.keysym.sym));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touch screens also send mouse events; their fingers are handled as fingers.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // A press while already down, or a release while up, is dropped, so there is never a
            // second Began or an Ended without a Began.
            if (down == mouseDown_) break;
            mouseDown_ = down;
            mouse_.id = kMouseTouchId;
            mouse_.phase = down ? TouchPhase::Began : TouchPhase::Ended;
            mouse_.x = static_cast<float>(e.button.x);
            mouse_.y = static_cast<float>(e.button.y);
            // tapCount and windowId are set only on the press, so Moved and Ended samples keep
            // those of their Began; a click count of 0 becomes 1.
            if (down) {
                mouse_.tapCount = std::max<int>(1, e.button.clicks);
                mouse_.windowId = e.button.windowID;
            }
            mouse_.timestamp = now();
            listener.touch(mouse_);
            break;
        }
        case SDL_MOUSEMOTION:
            if (!mouseDown_ || e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_.phase = TouchPhase::Moved;
            mouse_.x = static_cast<float>(e.motion.x);
            mouse_.y = static_cast<float>(e.motion.y);
            mouse_.timestamp = now();
            listener.touch(mouse_);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& t = e.tfinger;
            if (t.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, already a touch of its own
            auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
                return f.touchId == t.touchId && f.fingerId == t.fingerId;
            });
            // Drops a down for a finger already tracked, and a motion or up for one that isn't.
            if ((e.type == SDL_FINGERDOWN) == (it != fingers_.end())) break;  // unknown or repeated
            float x = 0, y = 0;
            // A tracked finger stays with the window it went down in.
            const uint32_t windowId = it != fingers_.end() ? it->windowId : t.windowID;
            if (!windowPoints(windowId, t.x, t.y, x, y)) break;
            TouchSample sample{0, TouchPhase::Moved, x, y, 1, now(), windowId};
            if (e.type == SDL_FINGERDOWN) {
                // Ids keep counting up and are never reused, so a finger lifted and pressed again
                // gets a new id.
                sample.id = nextFingerId_++;
                sample.phase = TouchPhase::Began;
                fingers_.push_back({t.touchId, t.fingerId, sample.id, x, y, windowId});
            } else {
                sample.id = it->id;
                it->x = x;
                it->y = y;
                if (e.type == SDL_FINGERUP) {
                    sample.phase = TouchPhase::Ended;
                    fingers_.erase(it);
                }
            }
            listener.touch(sample);
            break;
        }
        default:
            break;
        }
    }
    return handled;
}

namespace inject {

namespace {
void push(SDL_Event& e)
{
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}
}  // namespace

void mouseButton(uint32_t windowId, int x, int y, bool down, int clicks)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId;
    // 0 is not SDL_TOUCH_MOUSEID, so the pump treats injected clicks and motion as a real mouse.
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = static_cast<Uint8>(clicks);
    e.button.x = x;
    e.button.y = y;
    push(e);
}

void mouseMotion(uint32_t windowId, int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId;
    e.motion.which = 0;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = x;
    e.motion.y = y;
    push(e);
}

void finger(uint32_t windowId, TouchPhase phase, int64_t touchId, int64_t fingerId, float fx, float fy)
{
    SDL_Event e{};
    // Any phase other than Began or Moved, Cancelled included, becomes a finger up, which the pump
    // reports as Ended.
    e.type = phase == TouchPhase::Began ? SDL_FINGERDOWN : phase == TouchPhase::Moved ? SDL_FINGERMOTION : SDL_FINGERUP;
    e.tfinger.touchId = touchId;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = fx;
    e.tfinger.y = fy;
    e.tfinger.pressure = 1;
    e.tfinger.windowID = windowId;
    push(e);
}

void focus(uint32_t windowId, bool gained)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);
}

void key(uint32_t windowId, Key key, bool repeat)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = windowId;
    e.key.state = SDL_PRESSED;
    // A repeated key is queued, but the pump does not pass it on.
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = codeOf(key);
    push(e);
}

void lowMemory()
{
    SDL_Event e{};
    e.type = SDL_APP_LOWMEMORY;
    push(e);
}

void quit()
{
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
}

}  // namespace inject

}  // namespace platform

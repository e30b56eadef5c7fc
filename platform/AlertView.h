// Alert views: a modal prompt in the game window with a title, a message and buttons in a
// row, over a shaded frame. `show` returns at once; a tap on a button (or Return on the button
// chosen with the arrow keys or Tab) closes the alert, and on the next pass of the main run
// loop the delegate hears which button it was (0 for the first). An alert closes only with an
// answer, and it holds its delegate until that answer has been delivered. While an alert is
// open the game receives no touches that begin then (see OverlayStack).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OverlayStack.h"

namespace platform {

class AlertView;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    // The answer: the index of the button chosen. The alert is already closed; the delegate
    // may show another one from here.
    virtual void alertView(AlertView& alertView, int clickedButtonAtIndex) = 0;
};

// A delegate handle that keeps an intrusively counted object (one with retain() and
// release(), such as an engine layer) alive for as long as the handle lives.
template <class Delegate, class Counted>
std::shared_ptr<Delegate> retainedDelegate(Counted* object)
{
    if (!object) return nullptr;
    object->retain();
    return std::shared_ptr<Delegate>(static_cast<Delegate*>(object), [object](Delegate*) { object->release(); });
}

class AlertView final : public Overlay, public std::enable_shared_from_this<AlertView> {
public:
    // The handle keeps the delegate alive until the answer (see retainedDelegate); a plain
    // object can be handed over as a shared_ptr of its own.
    static std::shared_ptr<AlertView> create(std::string title, std::string message,
                                             std::shared_ptr<AlertViewDelegate> delegate,
                                             std::vector<std::string> buttonTitles);

    // Opens the alert over the game and returns at once; false (and a log line) when it is
    // open or was answered already, or has no buttons to answer with. The open alert holds
    // itself, so the caller may drop its handle.
    bool show();
    bool isVisible() const { return visible_; }
    // Answers as a tap on the button does: the alert closes on the next pass of the main run
    // loop and the delegate hears the index. Out-of-range indexes and second answers are
    // refused with a log line.
    bool dismissWithClickedButtonIndex(int index);

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    const std::vector<std::string>& buttonTitles() const { return buttonTitles_; }
    int numberOfButtons() const { return static_cast<int>(buttonTitles_.size()); }
    // Where the button is drawn, in canvas points (origin top-left of the 480 × 320 canvas).
    OverlayRect buttonRect(int index) const;
    OverlayRect panelRect() const { return panel_; }

    // The alerts open now, the topmost last.
    static std::vector<std::shared_ptr<AlertView>> visibleAlerts();
    // A script that answers alerts as they are shown (headless runs): it returns the index
    // to answer with, or -1 to leave the alert to the player. Null removes it.
    using AnswerScript = std::function<int(const AlertView&)>;
    static void setAnswerScript(AnswerScript script);

    void draw(OverlayCanvas& canvas) override;
    void touch(TouchPhase phase, float x, float y) override;
    void keyPressed(Key key) override;

    AlertView(std::string title, std::string message, std::shared_ptr<AlertViewDelegate> delegate,
              std::vector<std::string> buttonTitles);

private:
    void layout();
    int buttonAt(float x, float y) const;
    void deliver(int index);

    std::string title_, message_;
    std::vector<std::string> buttonTitles_;
    std::shared_ptr<AlertViewDelegate> delegate_;
    bool visible_ = false;
    bool answered_ = false;
    int pressed_ = -1;   // the button a touch went down on
    bool pressedInside_ = false;
    int focused_ = -1;   // the button chosen with the keyboard

    OverlayRect panel_;
    OverlayText titleText_, messageText_;
    std::vector<OverlayText> buttonTexts_;
    std::vector<OverlayRect> buttons_;
};

}  // namespace platform

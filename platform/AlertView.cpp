/*
 * Lays out, shows, draws and answers a modal alert drawn as an overlay. `create` makes the alert
 * owned by a shared_ptr; `show` lays it out, opens it on the OverlayStack and lets any answer
 * script pick a button at once. A tap or key then reaches `dismissWithClickedButtonIndex`, which
 * only marks the alert answered and posts `deliver` onto the main run loop. `deliver` then closes
 * the overlay and hands the index to the delegate. `answered_` blocks every further touch, key and
 * answer from that moment on, while `visible_` stays true until delivery.
 */
#include "AlertView.h"

#include <algorithm>

#include "Log.h"

namespace platform {

namespace {

// Layout in canvas points.
constexpr float kPanelWidth = 300;
constexpr float kPadding = 14;
constexpr float kTitleSize = 17, kMessageSize = 14, kButtonTextSize = 15;
constexpr float kTitleGap = 6, kMessageGap = 14;
constexpr float kMessageMaxHeight = 150;
constexpr float kButtonHeight = 34, kButtonGap = 8;
// Up to this many buttons stand side by side; more are stacked.
constexpr int kButtonsInARow = 2;

constexpr OverlayColor kShade{0, 0, 0, 0.45f};
constexpr OverlayColor kBorder{0.72f, 0.78f, 0.95f, 1};
constexpr OverlayColor kPanel{0.10f, 0.12f, 0.20f, 0.96f};
constexpr OverlayColor kTitleColor{1, 1, 1, 1};
constexpr OverlayColor kMessageColor{0.85f, 0.88f, 0.95f, 1};
constexpr OverlayColor kButton{0.22f, 0.28f, 0.46f, 1};
constexpr OverlayColor kButtonLit{0.40f, 0.52f, 0.85f, 1};

// A function-local static holds the single script for the whole process; `setAnswerScript`
// replaces it and each `show` consults it.
AlertView::AnswerScript& answerScript()
{
    static AlertView::AnswerScript script;
    return script;
}

}  // namespace

std::shared_ptr<AlertView> AlertView::create(std::string title, std::string message,
                                             std::shared_ptr<AlertViewDelegate> delegate,
                                             std::vector<std::string> buttonTitles)
{
    // Made by make_shared so that a shared_ptr owns the alert; `show` refuses alerts without one,
    // because it and `dismissWithClickedButtonIndex` call shared_from_this.
    return std::make_shared<AlertView>(std::move(title), std::move(message), std::move(delegate),
                                       std::move(buttonTitles));
}

AlertView::AlertView(std::string title, std::string message, std::shared_ptr<AlertViewDelegate> delegate,
                     std::vector<std::string> buttonTitles)
    : title_(std::move(title)), message_(std::move(message)), buttonTitles_(std::move(buttonTitles)),
      delegate_(std::move(delegate))
{
}

// Sizes the panel from the wrapped text heights and places the buttons. With two buttons, inner =
// 300 - 28 = 272 and each button is (272 - 8) / 2 = 132 wide; three buttons are stacked full
// width, 3 × 34 + 2 × 8 = 118 high. Only `show` calls this, after refusing an empty button list,
// so count is never zero in the division.
void AlertView::layout()
{
    const float inner = kPanelWidth - 2 * kPadding;
    titleText_ = OverlayText(title_, kTitleSize, inner, TextAlignment::Center);
    messageText_ = OverlayText(message_, kMessageSize, inner, TextAlignment::Center, kMessageMaxHeight);

    const int count = numberOfButtons();
    const bool row = count <= kButtonsInARow;
    const int rows = row ? 1 : count;
    const float buttonWidth = row ? (inner - kButtonGap * float(count - 1)) / float(count) : inner;
    const float buttonsHeight = float(rows) * kButtonHeight + float(rows - 1) * kButtonGap;
    const float height =
        kPadding + titleText_.height() + kTitleGap + messageText_.height() + kMessageGap + buttonsHeight + kPadding;
    // Centred on the canvas; a panel taller than the canvas is pinned to the top rather than given
    // a negative y.
    panel_ = {(kOverlayCanvasWidth - kPanelWidth) / 2, std::max(0.0f, (kOverlayCanvasHeight - height) / 2),
              kPanelWidth, height};

    // The buttons sit at the bottom of the panel, just above its bottom padding.
    const float buttonsTop = panel_.y + height - kPadding - buttonsHeight;
    buttons_.clear();
    buttonTexts_.clear();
    for (int i = 0; i < count; ++i) {
        const OverlayRect r =
            row ? OverlayRect{panel_.x + kPadding + float(i) * (buttonWidth + kButtonGap), buttonsTop, buttonWidth,
                              kButtonHeight}
                : OverlayRect{panel_.x + kPadding, buttonsTop + float(i) * (kButtonHeight + kButtonGap), buttonWidth,
                              kButtonHeight};
        buttons_.push_back(r);
        // The label is 8 points narrower than its button, leaving the 4-point margin that `draw`
        // adds on the left.
        buttonTexts_.emplace_back(buttonTitles_[size_t(i)], kButtonTextSize, r.width - 8, TextAlignment::Center,
                                  kButtonHeight);
    }
}

bool AlertView::show()
{
    if (visible_ || answered_) {
        logLine("Alert \"%s\" is already shown", title_.c_str());
        return false;
    }
    // No shared_ptr owns this object, so the shared_from_this below could not be used.
    if (weak_from_this().expired()) {
        logLine("Alert \"%s\" was not made by AlertView::create; not shown", title_.c_str());
        return false;
    }
    if (buttonTitles_.empty()) {
        logLine("Alert \"%s\" has no button to answer with; not shown", title_.c_str());
        return false;
    }
    layout();
    visible_ = true;
    OverlayStack::shared().open(shared_from_this());
    // Even when the script answers at once, delivery waits for the run loop, so `show` still
    // returns true with the alert visible.
    if (const AnswerScript& script = answerScript()) {
        const int index = script(*this);
        if (index >= 0) dismissWithClickedButtonIndex(index);
    }
    return true;
}

bool AlertView::dismissWithClickedButtonIndex(int index)
{
    if (!visible_ || answered_) {
        logLine("Alert \"%s\" is not waiting for an answer", title_.c_str());
        return false;
    }
    if (index < 0 || index >= numberOfButtons()) {
        logLine("Alert \"%s\" has no button %d", title_.c_str(), index);
        return false;
    }
    // Set before delivery so that touches, keys and a second answer are refused while the posted
    // delivery is pending.
    answered_ = true;
    // The answer travels through the run loop, out of the event handler that chose it.
    std::shared_ptr<AlertView> self = shared_from_this();
    // The captured handle keeps the alert alive until `deliver` runs, whatever the overlay stack
    // does meanwhile.
    RunLoop::main().performOnMain([self, index] { self->deliver(index); }, false);
    return true;
}

void AlertView::deliver(int index)
{
    // Closed before the delegate hears the answer, so the delegate can show another alert from its
    // callback.
    visible_ = false;
    OverlayStack::shared().close(this);
    // The delegate is let go once it has answered (it may be its last holder).
    std::shared_ptr<AlertViewDelegate> delegate = std::move(delegate_);
    if (delegate) delegate->alertView(*this, index);
}

OverlayRect AlertView::buttonRect(int index) const
{
    return index >= 0 && size_t(index) < buttons_.size() ? buttons_[size_t(index)] : OverlayRect{};
}

int AlertView::buttonAt(float x, float y) const
{
    // The first rectangle containing the point wins; -1 means no button is there.
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].contains(x, y)) return int(i);
    return -1;
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts()
{
    std::vector<std::shared_ptr<AlertView>> alerts;
    for (const std::shared_ptr<Overlay>& overlay : OverlayStack::shared().overlays())
        if (auto alert = std::dynamic_pointer_cast<AlertView>(overlay)) alerts.push_back(std::move(alert));
    return alerts;
}

void AlertView::setAnswerScript(AnswerScript script) { answerScript() = std::move(script); }

void AlertView::draw(OverlayCanvas& canvas)
{
    canvas.shadedPanel(panel_, kShade, kBorder, kPanel);
    float y = panel_.y + kPadding;
    canvas.text(titleText_, panel_.x + kPadding, y, kTitleColor);
    y += titleText_.height() + kTitleGap;
    canvas.text(messageText_, panel_.x + kPadding, y, kMessageColor);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const OverlayRect& r = buttons_[i];
        // A button is lit while a touch that began on it is still inside it, or while it has the
        // keyboard focus.
        const bool lit = (int(i) == pressed_ && pressedInside_) || int(i) == focused_;
        canvas.fill(r, lit ? kButtonLit : kButton);
        OverlayText& label = buttonTexts_[i];
        canvas.text(label, r.x + 4, r.y + (r.height - label.height()) / 2, kTitleColor);
    }
}

void AlertView::touch(TouchPhase phase, float x, float y)
{
    if (answered_) return;
    const int under = buttonAt(x, y);
    switch (phase) {
    case TouchPhase::Began:
        pressed_ = under;
        pressedInside_ = under >= 0;
        break;
    case TouchPhase::Moved:
        // Dragging off the pressed button unlights it; dragging back on lights it again.
        pressedInside_ = pressed_ >= 0 && under == pressed_;
        break;
    case TouchPhase::Ended:
        // Only a release over the same button that the touch began on answers; a release anywhere
        // else does nothing.
        if (pressed_ >= 0 && under == pressed_) dismissWithClickedButtonIndex(pressed_);
        pressed_ = -1;
        pressedInside_ = false;
        break;
    case TouchPhase::Cancelled:
        pressed_ = -1;
        pressedInside_ = false;
        break;
    }
}

void AlertView::keyPressed(Key key)
{
    if (answered_) return;
    const int count = numberOfButtons();
    switch (key) {
    case Key::Left:
        // From no focus (-1) or from the first button, Left wraps to the last: with two buttons,
        // -1 becomes 1. Right and Tab from -1 give 0.
        focused_ = focused_ <= 0 ? count - 1 : focused_ - 1;
        break;
    case Key::Right:
    case Key::Tab:
        focused_ = (focused_ + 1) % count;
        break;
    case Key::Return:
    case Key::Space:
        // Return or Space before any button has been focused answers nothing.
        if (focused_ >= 0) dismissWithClickedButtonIndex(focused_);
        break;
    default:
        break;
    }
}

}  // namespace platform

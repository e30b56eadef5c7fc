/*
 * Tests for the platform alert, a modal overlay shown over the game's frame and answered by a
 * script, a tap on a button, the keyboard or a direct dismiss call. Each answer reaches the
 * delegate on a later pass of the run loop, never inside show or an event handler, and the alert
 * is already hidden by then. While an alert is open, touches that begin are kept from the game
 * layer; a counted delegate is kept alive until it has been answered. The fixture clears the
 * static answer script after each test so that it cannot carry into the next one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "OverlayTestSupport.h"
#include "ZTObject.h"
#include "platform/AlertView.h"

namespace {

using platform::AlertView;

struct Answer {
    std::string title;
    int index;
};

// Records each answer with the alert it came from; an optional reaction runs inside it.
struct RecordingDelegate : platform::AlertViewDelegate {
    // Records the title and visibility while the answer is delivered; react runs last, so it may
    // open another alert without the record being lost.
    void alertView(AlertView& alert, int index) override
    {
        answers.push_back({alert.title(), index});
        stillVisibleDuringAnswer = alert.isVisible();
        if (react) react(alert, index);
    }
    std::vector<Answer> answers;
    bool stillVisibleDuringAnswer = true;
    std::function<void(AlertView&, int)> react;
};

// A counted engine object as the game's layers are, implementing the delegate interface.
struct CountedDelegate : ZTObject, platform::AlertViewDelegate {
    // Both references belong to the test, which reads them after this object is destroyed.
    CountedDelegate(bool& destroyedFlag, int& answer) : destroyed(destroyedFlag), answered(answer) {}
    ~CountedDelegate() override { destroyed = true; }
    void alertView(AlertView&, int index) override { answered = index; }
    bool& destroyed;
    int& answered;
};

// Two buttons: "Yes" is index 0 and "No" is index 1.
std::shared_ptr<AlertView> makeAlert(std::shared_ptr<platform::AlertViewDelegate> delegate,
                                     std::string title = "Zapnik")
{
    return AlertView::create(std::move(title), "Would you like to see the basic tutorial?", std::move(delegate),
                             {"Yes", "No"});
}

class AlertViewTest : public OverlayTest {
protected:
    void TearDown() override
    {
        AlertView::setAnswerScript(nullptr);
        OverlayTest::TearDown();
    }
    // The centre of a button of the topmost alert, in canvas points.
    void tapButton(int index)
    {
        // The last visible alert is the topmost one; this requires at least one alert to be open.
        const platform::OverlayRect r = AlertView::visibleAlerts().back()->buttonRect(index);
        tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(AlertViewTest, ScriptReadsWhatIsShownAndItsAnswerArrivesOnTheNextPass)
{
    std::vector<std::string> seen;
    AlertView::setAnswerScript([&](const AlertView& alert) {
        seen.push_back(alert.title());
        seen.push_back(alert.message());
        for (const std::string& b : alert.buttonTitles()) seen.push_back(b);
        // Returning a button index answers with that index; the lambda also records the title,
        // message and button titles in that order.
        return 1;
    });
    EXPECT_TRUE(makeAlert(delegate)->show());
    // show returns before the delegate hears anything.
    EXPECT_TRUE(delegate->answers.empty());
    EXPECT_EQ(seen, (std::vector<std::string>{"Zapnik", "Would you like to see the basic tutorial?", "Yes", "No"}));
    pass();
    ASSERT_EQ(delegate->answers.size(), 1u);
    EXPECT_EQ(delegate->answers[0].index, 1);
    EXPECT_FALSE(delegate->stillVisibleDuringAnswer);
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
}

TEST_F(AlertViewTest, ScriptCanLeaveTheAlertToThePlayer)
{
    // A negative answer leaves the alert open and waiting for the player.
    AlertView::setAnswerScript([](const AlertView&) { return -1; });
    makeAlert(delegate)->show();
    pass();
    EXPECT_TRUE(delegate->answers.empty());
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
}

TEST_F(AlertViewTest, TapOnAButtonAnswersItsIndexFromTheRunLoopNotTheEventHandler)
{
    for (int index : {0, 1}) {
        delegate->answers.clear();
        makeAlert(delegate)->show();
        pass();
        tapButton(index);
        EXPECT_TRUE(delegate->answers.empty()) << "answered inside the event handler";
        pass();
        ASSERT_EQ(delegate->answers.size(), 1u);
        EXPECT_EQ(delegate->answers[0].index, index);
    }
    // The game layer sees no touch from any tap on a button.
    EXPECT_EQ(layer->began, 0);
}

TEST_F(AlertViewTest, KeyboardChoosesAndAnswers)
{
    makeAlert(delegate)->show();
    // Return with no button chosen answers nothing; the two Right presses end on index 1.
    key(platform::Key::Return);  // nothing chosen yet
    key(platform::Key::Right);
    key(platform::Key::Right);
    key(platform::Key::Return);
    pass();
    ASSERT_EQ(delegate->answers.size(), 1u);
    EXPECT_EQ(delegate->answers[0].index, 1);
}

TEST_F(AlertViewTest, TouchesThatBeginWhileOpenNeverReachTheGame)
{
    // A touch that began before the alert stays the game's until it ends.
    press(40, 40, true);
    platform::Application::shared().pumpEvents();
    ASSERT_EQ(layer->began, 1);
    makeAlert(delegate)->show();
    press(40, 40, false);
    platform::Application::shared().pumpEvents();
    EXPECT_EQ(layer->ended, 1);

    // Beside the panel and on it: swallowed, and a tap beside the buttons answers nothing.
    tap(40, 40);
    tap(240, 100);
    pass();
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(layer->ended, 1);
    EXPECT_TRUE(delegate->answers.empty());

    // A press on a button that slides off and ends elsewhere answers nothing either.
    const platform::OverlayRect yes = AlertView::visibleAlerts().back()->buttonRect(0);
    // Pressed inside "Yes" and released at (10, 10), away from any button.
    press(yes.x + 5, yes.y + 5, true);
    press(10, 10, false);
    platform::Application::shared().pumpEvents();
    pass();
    EXPECT_TRUE(delegate->answers.empty());

    tapButton(0);
    pass();
    ASSERT_EQ(delegate->answers.size(), 1u);
    tap(40, 40);
    // Once the answer has been given, the next tap counts as the layer's second began.
    EXPECT_EQ(layer->began, 2) << "touches reach the game again once the alert has answered";
}

TEST_F(AlertViewTest, AnAnswerMayOpenTheNextAlert)
{
    // Opens a second alert from inside the first one's answer; after the pass, that alert is the
    // only one left open.
    delegate->react = [this](AlertView& alert, int index) {
        if (alert.title() == "Zapnik" && index == 1) makeAlert(delegate, "Current game")->show();
    };
    makeAlert(delegate)->show();
    tapButton(1);
    pass();
    std::vector<std::shared_ptr<AlertView>> open = AlertView::visibleAlerts();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->title(), "Current game");
    tapButton(0);
    pass();
    ASSERT_EQ(delegate->answers.size(), 2u);
    EXPECT_EQ(delegate->answers[0].title, "Zapnik");
    EXPECT_EQ(delegate->answers[1].title, "Current game");
    EXPECT_EQ(delegate->answers[1].index, 0);
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
}

TEST_F(AlertViewTest, KeepsItsCountedDelegateAliveUntilItHasAnswered)
{
    bool destroyed = false;
    int answered = -1;
    // Made with a count of 1; the test gives up that count itself further down.
    auto* counted = new CountedDelegate(destroyed, answered);
    {
        std::shared_ptr<AlertView> alert =
            makeAlert(platform::retainedDelegate<platform::AlertViewDelegate>(counted));
        alert->show();
    }
    // One count from new and one held for the alert through retainedDelegate, still held after the
    // alert pointer has gone out of scope.
    EXPECT_EQ(counted->retainCount(), 2u);
    counted->release();  // the layer leaves the stage while the alert is up
    pass();
    EXPECT_FALSE(destroyed);
    tapButton(1);
    EXPECT_FALSE(destroyed);
    // The tap has chosen but not yet answered, so the alert's count is still held until the pass
    // delivers the answer and lets it go.
    ASSERT_EQ(counted->retainCount(), 1u);
    pass();
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(destroyed) << "the alert lets its delegate go after the answer";
}

TEST_F(AlertViewTest, ClosesOnlyWithOneValidAnswer)
{
    std::shared_ptr<AlertView> alert = makeAlert(delegate);
    // Dismiss succeeds only on a shown, unanswered alert with an index inside its buttons; an
    // alert that is already open cannot be shown again.
    EXPECT_FALSE(alert->dismissWithClickedButtonIndex(0)) << "not shown yet";
    alert->show();
    EXPECT_FALSE(alert->show());
    EXPECT_FALSE(alert->dismissWithClickedButtonIndex(2));
    EXPECT_FALSE(alert->dismissWithClickedButtonIndex(-1));
    // Passes with no answer leave the alert open.
    for (int i = 0; i < 3; ++i) pass();
    EXPECT_TRUE(alert->isVisible());
    EXPECT_TRUE(alert->dismissWithClickedButtonIndex(0));
    // Only the first valid dismiss counts; the second is refused, and the delegate hears a single
    // answer.
    EXPECT_FALSE(alert->dismissWithClickedButtonIndex(1));
    pass();
    pass();
    ASSERT_EQ(delegate->answers.size(), 1u);
    EXPECT_EQ(delegate->answers[0].index, 0);
    EXPECT_FALSE(alert->show()) << "an answered alert is not shown again";

    // An alert without buttons cannot be shown, since it could never be answered.
    EXPECT_FALSE(AlertView::create("Zapnik", "No way out", delegate, {})->show());
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
}

TEST_F(AlertViewTest, IsDrawnOverTheFrameAndGoneAfterTheAnswer)
{
    EXPECT_EQ(presentedAt(240, 160), kFrameGreen);
    std::shared_ptr<AlertView> alert = makeAlert(delegate);
    alert->show();
    const platform::OverlayRect panel = alert->panelRect();
    const platform::OverlayRect yes = alert->buttonRect(0);

    const Rgb panelColour = presentedAt(panel.x + 3, panel.y + panel.height / 2);
    const Rgb shaded = presentedAt(10, 10);
    const Rgb button = presentedAt(yes.x + 2, yes.y + 2);
    EXPECT_NE(panelColour, kFrameGreen);
    // The panel's green stays well below that of the frame, and a button differs from the panel.
    EXPECT_LT(panelColour.g, 100) << panelColour;
    EXPECT_NE(button, panelColour);
    // Beside the panel the frame shows through, shaded.
    EXPECT_GT(shaded.g, 60);
    EXPECT_LT(shaded.g, 220);
    EXPECT_EQ(shaded.r, 0);

    // The title's glyphs: some pixels of its line are lit well above the panel's colour.
    int lit = 0;
    // Counts pixels along a row inside the panel that are bright in red and blue, which the
    // panel's own colour is not.
    for (float x = panel.x + 20; x < panel.x + panel.width - 20; x += 1) {
        const Rgb p = presentedAt(x, panel.y + 14 + 10);
        if (p.r > 150 && p.b > 150) ++lit;
    }
    EXPECT_GT(lit, 5);

    alert->dismissWithClickedButtonIndex(0);
    pass();
    EXPECT_EQ(presentedAt(240, 160), kFrameGreen);
    EXPECT_EQ(presentedAt(10, 10), kFrameGreen);
}

TEST_F(AlertViewTest, KeepsBeingShownWhileTheDirectorDrawsNothing)
{
    // The frame driver stands still, as the game's dashboard delegate stops it.
    harness.director()->stopAnimation();
    // The surface the overlay stack presents to; its swap count counts the frames shown.
    platform::GLSurface* host = platform::OverlayStack::shared().host();
    ASSERT_NE(host, nullptr);
    const uint64_t before = host->swapCount();
    makeAlert(delegate)->show();
    pass();
    // The alert presents itself on the first pass even with the director stopped.
    EXPECT_EQ(host->swapCount(), before + 1) << "shown at once";
    for (int i = 0; i < 10; ++i) {
        harness.clock().advanceSeconds(0.034);
        pass();
    }
    // The first tick counts the showing above as a frame of its own.
    EXPECT_GE(host->swapCount(), before + 1 + 9);

    // Frames the director does draw are not doubled by the overlay's own.
    const uint64_t drawing = host->swapCount();
    for (int i = 0; i < 10; ++i) {
        harness.step();
        pass();
    }
    // Ten director frames with passes add at most eleven swaps, so the overlay does not present
    // each frame a second time.
    EXPECT_LE(host->swapCount(), drawing + 11);

    tapButton(0);
    pass();
    pass();  // the window is shown once more, without the alert
    const uint64_t closed = host->swapCount();
    for (int i = 0; i < 5; ++i) {
        harness.clock().advanceSeconds(0.034);
        pass();
    }
    // After the final frame without the alert, ticks with no overlay open present nothing.
    EXPECT_EQ(host->swapCount(), closed) << "no redrawing once every overlay is closed";
}

}  // namespace

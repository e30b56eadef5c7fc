// The application delegate: sets up the window, the director and the GL view in a fixed order,
// runs the start-up scene, and passes the application's lifecycle on to the director, the
// music, the texture cache, the settings and the social client.
#pragma once

#include "view/EAGLView.h"
#include "platform/Application.h"


class ZapnikAppDelegate : public platform::ApplicationDelegate {
public:
    // The director is ended at termination and stays with the process; the delegate releases
    // only its window.
    void applicationDidFinishLaunching() override;
    void applicationWillResignActive() override;
    void applicationDidBecomeActive() override;
    void applicationDidReceiveMemoryWarning() override;
    void applicationWillTerminate() override;
    void applicationSignificantTimeChange() override;

    // The main window, which the GL view fills.
    EAGLView* window() const { return window_; }
    void setWindow(EAGLView* window);

private:
    Ref<EAGLView> window_;
};

// A platform view that hosts the GL view: the desktop's stand-in for the handheld's windows
// and container views, into which the director can place a GL view it makes itself. It holds
// a counted reference to each view it hosts; a hosted view knows its host (not counted).
#pragma once

#include <vector>

#include "ZTGeometry.h"
#include "ZTObject.h"

class EAGLView;

class ZTHostView : public ZTObject {
public:
    [[nodiscard]] static ZTHostView* viewWithFrame(CGRect frame);
    ~ZTHostView() override;
    [[nodiscard]] bool initWithFrame(CGRect frame);

    CGRect frame() const { return frame_; }
    // The host's own coordinates: its frame's size at the origin.
    CGRect bounds() const { return CGRectMake(0, 0, frame_.size.width, frame_.size.height); }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }

    // Takes the view from its former host, if any, and lays it out, as the platform lays out
    // a view it shows.
    void addSubview(EAGLView* view);
    const std::vector<Ref<EAGLView>>& subviews() const { return subviews_; }

private:
    friend class EAGLView;
    // EAGLView::removeFromSuperview's half.
    void dropSubview(EAGLView* view);

    CGRect frame_;
    bool userInteractionEnabled_ = true;
    bool multipleTouchEnabled_ = false;
    std::vector<Ref<EAGLView>> subviews_;
};

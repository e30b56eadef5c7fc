/*
 * Keeps the host's frame and a list of counted references to the views it hosts, linking each view
 * back through its uncounted superview_ pointer; addSubview and dropSubview keep the list and that
 * pointer in step.
 */
#include "view/ZTHostView.h"

#include <algorithm>

#include "view/EAGLView.h"
#include "ZTMacros.h"

ZTHostView* ZTHostView::viewWithFrame(CGRect frame) { return ztCreate<ZTHostView>(&ZTHostView::initWithFrame, frame); }

ZTHostView::~ZTHostView()
{
    // Views that outlive their host are left without one.
    for (const Ref<EAGLView>& view : subviews_) view->superview_ = nullptr;
}

bool ZTHostView::initWithFrame(CGRect frame)
{
    frame_ = frame;
    return true;
}

void ZTHostView::addSubview(EAGLView* view)
{
    ZTAssert(view, "Argument must be non-nil");
    // Retaining before removeFromSuperview keeps the view alive while its former host lets go of
    // its reference.
    Ref<EAGLView> keep(view, kZTRetain);
    view->removeFromSuperview();
    subviews_.push_back(keep);
    view->superview_ = this;
    view->layoutSubviews();
}

void ZTHostView::dropSubview(EAGLView* view)
{
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [view](const Ref<EAGLView>& v) { return v == view; });
    if (it == subviews_.end()) return;
    view->superview_ = nullptr;
    subviews_.erase(it);  // may release the view: the caller holds it
}

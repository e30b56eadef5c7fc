#include "support/PresentedFrameWatcher.h"

#include <GLES/gl.h>

#include "platform/GLSurface.h"

namespace testsupport {

void PresentedFrameWatcher::draw(platform::OverlayCanvas&)
{
    platform::GLSurface* host = platform::OverlayStack::shared().host();
    if (!host || !onFrame_) return;
    host->drawableSize(frame_.width, frame_.height);
    if (frame_.width <= 0 || frame_.height <= 0) return;
    frame_.rgba.resize(static_cast<size_t>(frame_.width) * frame_.height * 4);
    // The overlays drawn before this one are part of what the window shows.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame_.width, frame_.height, GL_RGBA, GL_UNSIGNED_BYTE, frame_.rgba.data());
    onFrame_(frame_);
}

}  // namespace testsupport

// Renders into a texture: a framebuffer of its own with the texture as its colour storage.
#pragma once

#include <GLES/gl.h>

#include <cstdint>

#include "ZTObject.h"

class ZTTexture2D;

// Makes the texture the colour attachment 0 of `fbo`, then binds back the framebuffer that was
// bound; false when `fbo` is not complete with it.
[[nodiscard]] bool ztAttachColorTexture(GLuint fbo, GLuint texture);

class ZTGrabber : public ZTObject {
public:
    ~ZTGrabber() override;

    // Generates the framebuffer name; a GL context must be current.
    [[nodiscard]] bool init();

    // Attaches the texture as colour attachment 0, once. Raises "Frame Grabber" when the
    // framebuffer cannot take it.
    void grab(ZTTexture2D* texture);
    // Draws go to the texture from here on, cleared to transparent black (the clear colour is
    // left at that).
    void beforeRender(ZTTexture2D* texture);
    // Back to the framebuffer that was bound before.
    void afterRender(ZTTexture2D* texture);

    GLuint fbo() const { return fbo_; }

private:
    GLuint fbo_ = 0;
    GLint oldFBO_ = 0;
};

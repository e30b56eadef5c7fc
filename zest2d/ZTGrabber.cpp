/*
 * Wraps a framebuffer object so drawing can be sent into a texture. init creates the framebuffer
 * and grab attaches the texture. beforeRender and afterRender bracket the draws, saving and then
 * restoring whichever framebuffer was bound.
 */
#include "ZTGrabber.h"

#include "Support/ZTGLExtensions.h"
#include "ZTException.h"
#include "ZTTexture2D.h"

bool ztAttachColorTexture(GLuint fbo, GLuint texture)
{
    // The previous binding is read first and restored after the status check, so attaching never
    // changes the framebuffer later draws go to.
    GLint old = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &old);
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, fbo);
    glFramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, texture, 0);
    const bool complete = glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES) == GL_FRAMEBUFFER_COMPLETE_OES;
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, static_cast<GLuint>(old));
    return complete;
}

ZTGrabber::~ZTGrabber()
{
    if (fbo_) glDeleteFramebuffersOES(1, &fbo_);
}

bool ZTGrabber::init()
{
    glGenFramebuffersOES(1, &fbo_);
    return true;
}

void ZTGrabber::grab(ZTTexture2D* texture)
{
    if (!ztAttachColorTexture(fbo_, texture->name()))
        ZTException::raise("Frame Grabber", "Could not attach texture to framebuffer");
}

void ZTGrabber::beforeRender(ZTTexture2D*)
{
    // Saved on every render, so afterRender returns to the caller's framebuffer whichever it was.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &oldFBO_);
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, fbo_);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ZTGrabber::afterRender(ZTTexture2D*) { glBindFramebufferOES(GL_FRAMEBUFFER_OES, static_cast<GLuint>(oldFBO_)); }

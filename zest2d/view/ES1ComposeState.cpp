/*
 * Saves the engine's GL state that presenting the picture changes, and puts it back. The
 * constructor reads the framebuffer, viewport, scissor, clear colour, matrix mode, texture,
 * capabilities and both client arrays, then sets up the state for one opaque textured quad in the
 * window's framebuffer. The destructor restores the saved state, so an ES1ComposeState on the
 * stack brackets a compose and swap.
 */
#include "view/ES1ComposeState.h"

#include "Support/ZTGLExtensions.h"
#include "platform/GLSwitch.h"

namespace {

// Pushes the current matrix of the given mode before loading identity; the destructor's popMatrix
// for the same mode brings the stack back.
void pushIdentity(GLenum mode)
{
    glMatrixMode(mode);
    glPushMatrix();
    glLoadIdentity();
}

void popMatrix(GLenum mode)
{
    glMatrixMode(mode);
    glPopMatrix();
}

}  // namespace

ES1ComposeState::ES1ComposeState()
{
    // Every query runs before any change, so the values saved are the engine's own.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &framebuffer_);
    glGetIntegerv(GL_VIEWPORT, viewport_);
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox_);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor_);
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode_);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &texEnvMode_);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer_);
    blend_ = glIsEnabled(GL_BLEND);
    depthTest_ = glIsEnabled(GL_DEPTH_TEST);
    alphaTest_ = glIsEnabled(GL_ALPHA_TEST);
    scissorTest_ = glIsEnabled(GL_SCISSOR_TEST);
    texture2D_ = glIsEnabled(GL_TEXTURE_2D);
    dither_ = glIsEnabled(GL_DITHER);
    vertexArray_ = glIsEnabled(GL_VERTEX_ARRAY);
    texCoordArray_ = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
    colorArray_ = glIsEnabled(GL_COLOR_ARRAY);
    glGetIntegerv(GL_VERTEX_ARRAY_SIZE, &vertices_.size);
    glGetIntegerv(GL_VERTEX_ARRAY_TYPE, &vertices_.type);
    glGetIntegerv(GL_VERTEX_ARRAY_STRIDE, &vertices_.stride);
    glGetIntegerv(GL_VERTEX_ARRAY_BUFFER_BINDING, &vertices_.buffer);
    // The pointers are read back so the destructor can respecify each array exactly.
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &vertices_.pointer);
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_SIZE, &texCoords_.size);
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_TYPE, &texCoords_.type);
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_STRIDE, &texCoords_.stride);
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING, &texCoords_.buffer);
    glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &texCoords_.pointer);

    // Framebuffer 0 is the window's own framebuffer, not the engine's render target.
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, 0);
    pushIdentity(GL_PROJECTION);
    pushIdentity(GL_MODELVIEW);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // With no array buffer bound, compose's glVertexPointer and glTexCoordPointer take plain
    // client memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
}

ES1ComposeState::~ES1ComposeState()
{
    // Each array records the array buffer bound when its pointer is set, so each saved binding is
    // bound before its pointer, and the general binding is put back afterwards.
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(vertices_.buffer));
    glVertexPointer(vertices_.size, GLenum(vertices_.type), vertices_.stride, vertices_.pointer);
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(texCoords_.buffer));
    glTexCoordPointer(texCoords_.size, GLenum(texCoords_.type), texCoords_.stride, texCoords_.pointer);
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer_));
    platform::setGLClientState(GL_VERTEX_ARRAY, vertexArray_);
    platform::setGLClientState(GL_TEXTURE_COORD_ARRAY, texCoordArray_);
    platform::setGLClientState(GL_COLOR_ARRAY, colorArray_);
    platform::setGLCapability(GL_BLEND, blend_);
    platform::setGLCapability(GL_DEPTH_TEST, depthTest_);
    platform::setGLCapability(GL_ALPHA_TEST, alphaTest_);
    platform::setGLCapability(GL_SCISSOR_TEST, scissorTest_);
    platform::setGLCapability(GL_TEXTURE_2D, texture2D_);
    platform::setGLCapability(GL_DITHER, dither_);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, texEnvMode_);
    glBindTexture(GL_TEXTURE_2D, GLuint(texture_));
    // popMatrix changes the matrix mode, so the saved mode is restored only after both pops.
    popMatrix(GL_MODELVIEW);
    popMatrix(GL_PROJECTION);
    glMatrixMode(GLenum(matrixMode_));
    glClearColor(clearColor_[0], clearColor_[1], clearColor_[2], clearColor_[3]);
    // The scissor box and viewport are restored because clearBars and compose overwrite both.
    glScissor(scissorBox_[0], scissorBox_[1], scissorBox_[2], scissorBox_[3]);
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    // Rebinding the engine's framebuffer comes last, after every other piece of state has been
    // restored.
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, GLuint(framebuffer_));
}

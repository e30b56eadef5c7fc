// The engine's GL state that showing a frame in the window touches, saved on construction and
// put back on destruction, so the engine finds its context as it left it. In between, the
// window's framebuffer is bound with identity matrices and the state of one opaque textured
// quad: no blending, dithering, tests or colour array; client arrays of vertices and texture
// coordinates outside any buffer object.
#pragma once

#include <GLES/gl.h>

class ES1ComposeState {
public:
    ES1ComposeState();
    ~ES1ComposeState();
    ES1ComposeState(const ES1ComposeState&) = delete;
    ES1ComposeState& operator=(const ES1ComposeState&) = delete;

private:
    struct ClientArray {
        GLint size = 0, type = 0, stride = 0, buffer = 0;
        GLvoid* pointer = nullptr;
    };

    GLint framebuffer_ = 0;
    GLint viewport_[4] = {};
    GLint scissorBox_[4] = {};
    GLfloat clearColor_[4] = {};
    GLint matrixMode_ = 0, texture_ = 0, texEnvMode_ = 0, arrayBuffer_ = 0;
    GLboolean blend_ = GL_FALSE, depthTest_ = GL_FALSE, alphaTest_ = GL_FALSE, scissorTest_ = GL_FALSE;
    GLboolean texture2D_ = GL_FALSE, dither_ = GL_FALSE;
    GLboolean vertexArray_ = GL_FALSE, texCoordArray_ = GL_FALSE, colorArray_ = GL_FALSE;
    ClientArray vertices_, texCoords_;
};

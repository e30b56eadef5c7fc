// The GL view's drawable layer: what the renderer allocates its colour storage from.
#pragma once

#include "ZTGeometry.h"

namespace platform {
class GLSurface;
}

enum EAGLColorFormat {
    kEAGLColorFormatRGB565 = 0,
    kEAGLColorFormatRGBA8 = 1,
};

struct EAGLDrawable {
    platform::GLSurface* surface = nullptr;  // the window the frames are presented in
    CGSize pixelSize;                         // the screen bounds in pixels, portrait
    EAGLColorFormat colorFormat = kEAGLColorFormatRGB565;
    bool retainedBacking = false;
    bool opaque = true;
};

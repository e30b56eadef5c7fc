// How the portrait surface is shown in the landscape window: turned a quarter (the surface's
// top-left corner lands at the window's bottom-left), scaled to fit, centred, with black bars.
// Window pixels here have their origin at the top-left; the rectangle is in GL window
// coordinates (origin bottom-left).
#pragma once

#include "ZTGeometry.h"

struct ZTPresentationRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ZTPresentationRect&) const = default;
};

// The part of a window of windowWidth x windowHeight pixels that shows a surface of
// surfaceSize pixels (portrait).
ZTPresentationRect ztPresentationRect(CGSize surfaceSize, int windowWidth, int windowHeight);

// The view point (portrait, origin top-left, in view points of viewSize) under a window pixel;
// points in the bars are clamped to the view's edge.
CGPoint ztPresentationWindowToView(CGPoint windowPixel, CGSize surfaceSize, int windowWidth, int windowHeight,
                                   CGSize viewSize);

// The window pixel that shows a view point (the inverse of the above inside the picture).
CGPoint ztPresentationViewToWindow(CGPoint viewPoint, CGSize surfaceSize, int windowWidth, int windowHeight,
                                   CGSize viewSize);

// The presented quad as a triangle strip over the rectangle (bottom-left, bottom-right,
// top-left, top-right in normalised device coordinates) and the texture coordinates of the
// surface's colour texture at those corners.
extern const float kZTPresentationQuadVertices[8];
extern const float kZTPresentationQuadTexCoords[8];

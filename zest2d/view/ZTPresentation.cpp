#include "view/ZTPresentation.h"

#include <algorithm>
#include <cmath>

ZTPresentationRect ztPresentationRect(CGSize surfaceSize, int windowWidth, int windowHeight)
{
    // The landscape picture is the surface turned: its width is the surface's height.
    const float contentWidth = surfaceSize.height, contentHeight = surfaceSize.width;
    if (contentWidth <= 0 || contentHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return {};
    const float scale = std::min(windowWidth / contentWidth, windowHeight / contentHeight);
    ZTPresentationRect r;
    r.width = std::min(windowWidth, static_cast<int>(std::lround(contentWidth * scale)));
    r.height = std::min(windowHeight, static_cast<int>(std::lround(contentHeight * scale)));
    r.x = (windowWidth - r.width) / 2;
    r.y = (windowHeight - r.height) / 2;
    return r;
}

CGPoint ztPresentationWindowToView(CGPoint windowPixel, CGSize surfaceSize, int windowWidth, int windowHeight,
                                   CGSize viewSize)
{
    const ZTPresentationRect r = ztPresentationRect(surfaceSize, windowWidth, windowHeight);
    if (r.width <= 0 || r.height <= 0) return CGPointZero;
    const float top = static_cast<float>(windowHeight - r.height - r.y);
    // Fractions across the landscape picture: u left to right, v top to bottom.
    const float u = std::clamp((windowPixel.x - r.x) / r.width, 0.0f, 1.0f);
    const float v = std::clamp((windowPixel.y - top) / r.height, 0.0f, 1.0f);
    // The picture's left edge is the view's top edge, its bottom edge the view's left edge.
    return CGPointMake((1.0f - v) * viewSize.width, u * viewSize.height);
}

CGPoint ztPresentationViewToWindow(CGPoint viewPoint, CGSize surfaceSize, int windowWidth, int windowHeight,
                                   CGSize viewSize)
{
    const ZTPresentationRect r = ztPresentationRect(surfaceSize, windowWidth, windowHeight);
    if (r.width <= 0 || r.height <= 0 || viewSize.width <= 0 || viewSize.height <= 0) return CGPointZero;
    const float top = static_cast<float>(windowHeight - r.height - r.y);
    const float u = viewPoint.y / viewSize.height;
    const float v = 1.0f - viewPoint.x / viewSize.width;
    return CGPointMake(r.x + u * r.width, top + v * r.height);
}

const float kZTPresentationQuadVertices[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
const float kZTPresentationQuadTexCoords[8] = {0, 1, 0, 0, 1, 1, 1, 0};

#include "ZTDrawingPrimitives.h"

#include <GLES/gl.h>

namespace {

// Draws untextured, uncoloured vertices, then puts back the engine's default drawing state
// (colour and texture-coordinate arrays and 2D texturing on).
void drawPlain(GLenum mode, const CGPoint* points, GLsizei count)
{
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);

    static_assert(sizeof(CGPoint) == 2 * sizeof(GLfloat));
    glVertexPointer(2, GL_FLOAT, 0, points);
    glDrawArrays(mode, 0, count);

    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
}

}  // namespace

void ztDrawPoint(CGPoint point) { drawPlain(GL_POINTS, &point, 1); }

void ztDrawLine(CGPoint origin, CGPoint destination)
{
    const CGPoint vertices[2] = {origin, destination};
    drawPlain(GL_LINES, vertices, 2);
}

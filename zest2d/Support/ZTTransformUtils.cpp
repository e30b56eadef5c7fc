/*
 * Expands an affine transform into the 4×4 matrix GL expects, with the third row and column kept
 * as identity.
 */
#include "ZTTransformUtils.h"

void CGAffineToGL(const CGAffineTransform& t, GLfloat m[16])
{
    m[0] = t.a;  m[4] = t.c;  m[8] = 0;   m[12] = t.tx;
    m[1] = t.b;  m[5] = t.d;  m[9] = 0;   m[13] = t.ty;
    m[2] = 0;    m[6] = 0;    m[10] = 1;  m[14] = 0;
    m[3] = 0;    m[7] = 0;    m[11] = 0;  m[15] = 1;
}

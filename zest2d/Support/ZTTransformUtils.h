// Conversion of 2D affine transforms into GL matrices.
#pragma once

#include <GLES/gl.h>

#include "ZTGeometry.h"

// Writes t as a column-major 4×4 matrix: the 2D part in the upper-left, the translation in
// the last column, z untouched.
void CGAffineToGL(const CGAffineTransform& t, GLfloat m[16]);

// The GLU matrix helpers that OpenGL ES 1.1 lacks.
#pragma once

// Multiplies the current matrix by the standard GLU look-at: eye at (eyeX, eyeY, eyeZ)
// looking at the centre, with the given up direction.
void ztgluLookAt(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ, float upX, float upY,
                 float upZ);
// The GLU-standard perspective projection, multiplied onto the current matrix.
void ztgluPerspective(float fovyDegrees, float aspect, float zNear, float zFar);

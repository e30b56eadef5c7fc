/*
 * Builds the GLU look-at and perspective matrices and multiplies them onto the current OpenGL ES
 * matrix, using a small private vector type for the look-at basis.
 */
#include "ZTGLU.h"

#include <GLES/gl.h>

#include <cmath>

namespace {

struct Vec3 {
    float x, y, z;
};

Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

Vec3 normalized(Vec3 v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0) return v;
    return {v.x / length, v.y / length, v.z / length};
}

}  // namespace

void ztgluLookAt(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ, float upX, float upY,
                 float upZ)
{
    const Vec3 forward = normalized({centerX - eyeX, centerY - eyeY, centerZ - eyeZ});
    const Vec3 side = normalized(cross(forward, {upX, upY, upZ}));
    // Crossing two perpendicular unit vectors gives a unit vector, so up needs no normalising.
    const Vec3 up = cross(side, forward);

    // Column-major: the rows are side, up and -forward.
    const GLfloat m[16] = {
        side.x, up.x, -forward.x, 0,
        side.y, up.y, -forward.y, 0,
        side.z, up.z, -forward.z, 0,
        0,      0,    0,          1,
    };
    glMultMatrixf(m);
    glTranslatef(-eyeX, -eyeY, -eyeZ);
}

void ztgluPerspective(float fovyDegrees, float aspect, float zNear, float zFar)
{
    // Half the field of view in radians is fovy times pi over 360; at 90 degrees tan(45°) is 1, so
    // ymax equals zNear.
    const float ymax = zNear * std::tan(fovyDegrees * static_cast<float>(M_PI) / 360.0f);
    const float ymin = -ymax;
    glFrustumf(ymin * aspect, ymax * aspect, ymin, ymax, zNear, zFar);
}

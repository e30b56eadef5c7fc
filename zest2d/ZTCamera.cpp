/*
 * Holds a node camera's eye, centre and up vectors and turns them into a GL look-at. Each setter
 * marks the camera dirty, and locate multiplies the current matrix only while that flag is set.
 * restore puts the default view back and clears the flag.
 */
#include "ZTCamera.h"

#include <cfloat>

#include "Support/ZTGLU.h"

bool ZTCamera::init()
{
    restore();
    return true;
}

void ZTCamera::restore()
{
    eyeX_ = eyeY_ = 0;
    eyeZ_ = getZEye();
    centerX_ = centerY_ = centerZ_ = 0;
    upX_ = 0;
    upY_ = 1;
    upZ_ = 0;
    // Clearing dirty here makes locate a no-op until a setter runs, so a restored camera leaves
    // the node's transform untouched.
    dirty_ = false;
}

void ZTCamera::locate()
{
    if (dirty_) ztgluLookAt(eyeX_, eyeY_, eyeZ_, centerX_, centerY_, centerZ_, upX_, upY_, upZ_);
}

float ZTCamera::getZEye() { return FLT_EPSILON; }

void ZTCamera::setEyeX(float x, float y, float z)
{
    eyeX_ = x;
    eyeY_ = y;
    eyeZ_ = z;
    dirty_ = true;
}

void ZTCamera::setCenterX(float x, float y, float z)
{
    centerX_ = x;
    centerY_ = y;
    centerZ_ = z;
    dirty_ = true;
}

void ZTCamera::setUpX(float x, float y, float z)
{
    upX_ = x;
    upY_ = y;
    upZ_ = z;
    dirty_ = true;
}

void ZTCamera::eyeX(float* x, float* y, float* z) const
{
    *x = eyeX_;
    *y = eyeY_;
    *z = eyeZ_;
}

void ZTCamera::centerX(float* x, float* y, float* z) const
{
    *x = centerX_;
    *y = centerY_;
    *z = centerZ_;
}

void ZTCamera::upX(float* x, float* y, float* z) const
{
    *x = upX_;
    *y = upY_;
    *z = upZ_;
}

std::string ZTCamera::description() const
{
    return ztFormat("<%s = %08X | center = (%.2f,%.2f,%.2f)>", className().c_str(), addressTag(), centerX_, centerY_,
                    centerZ_);
}

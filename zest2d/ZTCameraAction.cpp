/*
 * Camera actions snapshot the target camera's centre, eye and up vectors when started, and the
 * orbit camera then moves only the eye. The orbit keeps radius and angles in eye-distance units
 * and degrees, converts them to radians once at init and start, and in update places the eye on a
 * sphere around the recorded centre, with radius and both angles moving linearly in t.
 * sphericalRadius reads the camera's current eye back into that form so NaN parameters can be
 * filled in at start.
 */
#include "ZTCameraAction.h"

#include <cfloat>
#include <cmath>

#include "ZTCamera.h"
#include "ZTMacros.h"
#include "ZTNode.h"

namespace {

constexpr float kOrbitRadiansPerDegree = 0.017453292f;
constexpr float kOrbitDegreesPerRadian = 57.29578f;
constexpr float kOrbitPi = 3.1415927f;

}  // namespace

void ZTCameraAction::startWithTarget(ZTNode* target)
{
    ZTIntervalAction::startWithTarget(target);
    ZTCamera* camera = target->camera();
    camera->centerX(&centerXOrig_, &centerYOrig_, &centerZOrig_);
    camera->eyeX(&eyeXOrig_, &eyeYOrig_, &eyeZOrig_);
    camera->upX(&upXOrig_, &upYOrig_, &upZOrig_);
}

ZTFiniteTimeAction* ZTCameraAction::reverse() const
{
    return ZTReverseTime::actionWithAction(ztCopy(this).get());
}

bool ZTOrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                     float angleX, float deltaAngleX)
{
    if (!ZTCameraAction::initWithDuration(duration)) return false;
    radius_ = radius;
    deltaRadius_ = deltaRadius;
    angleZ_ = angleZ;
    deltaAngleZ_ = deltaAngleZ;
    angleX_ = angleX;
    deltaAngleX_ = deltaAngleX;
    // Only the deltas are converted here: the start angles may still be NaN until startWithTarget
    // reads them from the camera.
    radDeltaZ_ = deltaAngleZ * kOrbitRadiansPerDegree;
    radDeltaX_ = deltaAngleX * kOrbitRadiansPerDegree;
    return true;
}

void ZTOrbitCamera::startWithTarget(ZTNode* target)
{
    ZTCameraAction::startWithTarget(target);
    float r = 0, zenith = 0, azimuth = 0;
    sphericalRadius(&r, &zenith, &azimuth);
    if (std::isnan(radius_)) radius_ = r;
    if (std::isnan(angleZ_)) angleZ_ = zenith * kOrbitDegreesPerRadian;
    if (std::isnan(angleX_)) angleX_ = azimuth * kOrbitDegreesPerRadian;
    radZ_ = angleZ_ * kOrbitRadiansPerDegree;
    radX_ = angleX_ * kOrbitRadiansPerDegree;
}

void ZTOrbitCamera::update(float t)
{
    if (!target_) return;
    // The radius is in eye distances, so it is scaled by getZEye: a radius of 1 puts the eye
    // FLT_EPSILON from the centre, the distance of a restored camera.
    const float r = (radius_ + deltaRadius_ * t) * ZTCamera::getZEye();
    const float za = radZ_ + radDeltaZ_ * t;
    const float xa = radX_ + radDeltaX_ * t;
    target_->camera()->setEyeX(centerXOrig_ + std::sin(za) * std::cos(xa) * r,
                               centerYOrig_ + std::sin(za) * std::sin(xa) * r, centerZOrig_ + std::cos(za) * r);
}

void ZTOrbitCamera::sphericalRadius(float* radius, float* zenith, float* azimuth) const
{
    ZTAssert(target_ != nullptr, "ZTOrbitCamera: sphericalRadius needs a started action");
    float ex = 0, ey = 0, ez = 0, cx = 0, cy = 0, cz = 0;
    ZTCamera* camera = target_->camera();
    camera->eyeX(&ex, &ey, &ez);
    camera->centerX(&cx, &cy, &cz);
    const float x = ex - cx, y = ey - cy, z = ez - cz;

    float r = std::sqrt(x * x + y * y + z * z);
    float s = std::sqrt(x * x + y * y);
    // An eye straight above or below the centre gives s == 0, and an eye on the centre gives r ==
    // 0; the epsilon keeps the divisions in asin and acos finite.
    if (s == 0) s = FLT_EPSILON;
    if (r == 0) r = FLT_EPSILON;

    *zenith = std::acos(z / r);
    *azimuth = x < 0 ? kOrbitPi - std::asin(y / s) : std::asin(y / s);
    *radius = r / ZTCamera::getZEye();
}

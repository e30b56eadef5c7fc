// Actions that move a node's camera. The orbit camera carries the eye over a sphere around
// the camera's centre; the flip transitions turn scenes with it.
#pragma once

#include "ZTIntervalAction.h"

// Records the target's camera when started.
class ZTCameraAction : public ZTActionCreator<ZTCameraAction, ZTIntervalAction> {
public:
    void startWithTarget(ZTNode* target) override;
    // Runs a copy of this action backwards, so the two can run independently.
    ZTFiniteTimeAction* reverse() const override;

protected:
    float centerXOrig_ = 0, centerYOrig_ = 0, centerZOrig_ = 0;
    float eyeXOrig_ = 0, eyeYOrig_ = 0, eyeZOrig_ = 0;
    float upXOrig_ = 0, upYOrig_ = 0, upZOrig_ = 0;
};

class ZTOrbitCamera : public ZTActionCreator<ZTOrbitCamera, ZTCameraAction> {
public:
    // The radius is in units of the camera's eye distance, angles in degrees (angleZ from the
    // z axis, angleX around it from the x axis). NaN for radius, angleZ or angleX takes that
    // value from the camera when started.
    [[nodiscard]] bool initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                                        float deltaAngleZ, float angleX, float deltaAngleX);
    [[nodiscard]] bool initCopy(ZTOrbitCamera& fresh) const
    {
        return fresh.initWithDuration(duration_, radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_);
    }

    void startWithTarget(ZTNode* target) override;
    void update(float t) override;

    // The target camera's eye relative to its centre in spherical form: the radius in units
    // of the eye distance, the zenith from the z axis and the azimuth in the x-y plane, both
    // in radians.
    void sphericalRadius(float* radius, float* zenith, float* azimuth) const;

    float radius() const { return radius_; }
    float angleZ() const { return angleZ_; }
    float angleX() const { return angleX_; }

private:
    float radius_ = 0, deltaRadius_ = 0;
    float angleZ_ = 0, deltaAngleZ_ = 0;
    float angleX_ = 0, deltaAngleX_ = 0;
    float radZ_ = 0, radDeltaZ_ = 0;
    float radX_ = 0, radDeltaX_ = 0;
};

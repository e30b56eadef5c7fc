// A node's optional view transform: a look-at from the eye towards the centre, applied inside
// the node's transform. Only a camera that was moved (dirty) changes the drawing.
#pragma once

#include "ZTObject.h"

class ZTCamera : public ZTObject {
public:
    // Same as restore.
    [[nodiscard]] bool init();
    // Eye just in front of the node looking along -z, up along +y; not dirty.
    void restore();
    // Multiplies the current GL matrix by the look-at, only when dirty. Dirty stays set, so a
    // moved camera applies at every visit.
    void locate();
    // The eye's z of a restored camera: the smallest float step.
    static float getZEye();

    void setEyeX(float x, float y, float z);
    void setCenterX(float x, float y, float z);
    void setUpX(float x, float y, float z);
    void eyeX(float* x, float* y, float* z) const;
    void centerX(float* x, float* y, float* z) const;
    void upX(float* x, float* y, float* z) const;

    bool dirty() const { return dirty_; }
    void setDirty(bool dirty) { dirty_ = dirty; }

    std::string description() const override;

private:
    float eyeX_ = 0, eyeY_ = 0, eyeZ_ = 0;
    float centerX_ = 0, centerY_ = 0, centerZ_ = 0;
    float upX_ = 0, upY_ = 0, upZ_ = 0;
    bool dirty_ = false;
};

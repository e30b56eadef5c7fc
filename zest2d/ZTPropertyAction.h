// Tweens a float property of the target named by a key. The names a node answers to are a
// fixed table (see ZTPropertyAction.cpp): "rotation", "scale", "scaleX", "scaleY", "vertexZ",
// "positionX", "positionY", "opacity" (nodes with colour) and "percentage" (progress timers).
#pragma once

#include <string>

#include "ZTIntervalAction.h"

struct ZTNamedFloatProperty;

class ZTPropertyAction : public ZTActionCreator<ZTPropertyAction, ZTIntervalAction> {
public:
    // Keeps its own copy of the key.
    [[nodiscard]] bool initWithDuration(float duration, const char* key, float from, float to);
    [[nodiscard]] bool initCopy(ZTPropertyAction& fresh) const
    {
        return fresh.initWithDuration(duration_, key_.c_str(), from_, to_);
    }

    // A key the target does not answer to is logged once; the action then changes nothing.
    void startWithTarget(ZTNode* target) override;
    // Sets to − delta × (1 − t), so the end value is exactly `to`.
    void update(float t) override;
    // From and to exchanged.
    ZTFiniteTimeAction* reverse() const override;

    const std::string& key() const { return key_; }

    // Sets a named float property of a node; false when the node has no such property.
    static bool setValueForKey(ZTNode* node, const char* key, float value);

private:
    std::string key_;
    float from_ = 0, to_ = 0, delta_ = 0;
    const ZTNamedFloatProperty* property_ = nullptr;  // resolved for the running target
};

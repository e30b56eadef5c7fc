/*
 * Tweens one float property of a node, named by a string key and looked up in a fixed table. Each
 * entry pairs a key with a test of whether the node has the property and with a setter.
 * startWithTarget resolves the entry once per run, and update then calls its setter at each step.
 * setValueForKey uses the same lookup for a single set.
 */
#include "ZTPropertyAction.h"

#include <cstring>

#include "ZTMacros.h"
#include "ZTNode.h"
#include "ZTProgressTimer.h"
#include "ZTProtocols.h"

// One settable name: whether a node has it and how to set it.
struct ZTNamedFloatProperty {
    const char* key;
    bool (*has)(ZTNode* node);
    void (*set)(ZTNode* node, float value);
};

namespace {

bool anyNodeHasIt(ZTNode*) { return true; }

template <class Kind>
bool nodeIsA(ZTNode* node)
{
    return dynamic_cast<Kind*>(node) != nullptr;
}

// A boxed float read as a byte: truncated, and kept within the byte's range.
GLubyte propertyByte(float value) { return GLubyte(value <= 0 ? 0 : value >= 255 ? 255 : value); }

// The opacity and percentage setters cast without further checks because their has-test passes
// first. Opacity goes through propertyByte, so 300 becomes 255, −5 becomes 0 and 12.9 becomes 12.
const ZTNamedFloatProperty kNodeFloatProperties[] = {
    {"rotation", anyNodeHasIt, [](ZTNode* n, float v) { n->setRotation(v); }},
    {"scale", anyNodeHasIt, [](ZTNode* n, float v) { n->setScale(v); }},
    {"scaleX", anyNodeHasIt, [](ZTNode* n, float v) { n->setScaleX(v); }},
    {"scaleY", anyNodeHasIt, [](ZTNode* n, float v) { n->setScaleY(v); }},
    {"vertexZ", anyNodeHasIt, [](ZTNode* n, float v) { n->setVertexZ(v); }},
    {"positionX", anyNodeHasIt, [](ZTNode* n, float v) { n->setPosition(CGPointMake(v, n->position().y)); }},
    {"positionY", anyNodeHasIt, [](ZTNode* n, float v) { n->setPosition(CGPointMake(n->position().x, v)); }},
    {"opacity", nodeIsA<ZTRGBAProtocol>,
     [](ZTNode* n, float v) { dynamic_cast<ZTRGBAProtocol*>(n)->setOpacity(propertyByte(v)); }},
    {"percentage", nodeIsA<ZTProgressTimer>,
     [](ZTNode* n, float v) { static_cast<ZTProgressTimer*>(n)->setPercentage(v); }},
};

const ZTNamedFloatProperty* findNodeProperty(ZTNode* node, const char* key)
{
    for (const ZTNamedFloatProperty& property : kNodeFloatProperties)
        if (std::strcmp(property.key, key) == 0) return property.has(node) ? &property : nullptr;
    return nullptr;
}

}  // namespace

bool ZTPropertyAction::setValueForKey(ZTNode* node, const char* key, float value)
{
    const ZTNamedFloatProperty* property = findNodeProperty(node, key);
    if (property) property->set(node, value);
    return property != nullptr;
}

bool ZTPropertyAction::initWithDuration(float duration, const char* key, float from, float to)
{
    ZTAssert(key != nullptr, "ZTPropertyAction needs a key");
    if (!ZTIntervalAction::initWithDuration(duration)) return false;
    key_ = key;
    from_ = from;
    to_ = to;
    return true;
}

void ZTPropertyAction::startWithTarget(ZTNode* target)
{
    ZTIntervalAction::startWithTarget(target);
    // Delta and the property are recomputed at every start, so one action can run on different
    // targets.
    delta_ = to_ - from_;
    property_ = findNodeProperty(target, key_.c_str());
    if (!property_)
        ZTLOG("%s has no float property \"%s\": the property action changes nothing", target->className().c_str(),
              key_.c_str());
}

void ZTPropertyAction::update(float t)
{
    // With from 10 and to 30 at t = 0.25, this sets 30 − 20 × 0.75 = 15.
    if (target_ && property_) property_->set(target_, to_ - delta_ * (1 - t));
}

ZTFiniteTimeAction* ZTPropertyAction::reverse() const
{
    return actionWithDuration(duration_, key_.c_str(), to_, from_);
}

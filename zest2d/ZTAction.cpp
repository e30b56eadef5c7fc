/*
 * Holds the base action's behaviour. Initialisation clears both targets and the tag, and a copy
 * carries only the tag. The default step and update only log, so real work is left to subclasses.
 */
#include "ZTAction.h"

#include "ZTMacros.h"

ZTAction* ZTAction::action() { return ztCreate<ZTAction>(&ZTAction::init); }

bool ZTAction::init()
{
    originalTarget_ = target_ = nullptr;
    tag_ = kZTActionTagInvalid;
    return true;
}

std::string ZTAction::description() const
{
    return ztFormat("<%s = %08X | Tag = %i>", className().c_str(), addressTag(), tag_);
}

Ref<ZTAction> ZTAction::copyWithZone() const
{
    Ref<ZTAction> fresh(new ZTAction(), kZTAdopt);
    // When the initialiser refuses, no action is handed back rather than a half-set one.
    if (!initCopy(*fresh)) return nullptr;
    return fresh;
}

bool ZTAction::initCopy(ZTAction& fresh) const
{
    if (!fresh.init()) return false;
    fresh.tag_ = tag_;
    return true;
}

void ZTAction::startWithTarget(ZTNode* target) { originalTarget_ = target_ = target; }

void ZTAction::stop() { target_ = nullptr; }

// An action with no step of its own counts as finished at once, so the manager stops and removes
// it after its first step.
bool ZTAction::isDone() const { return true; }

void ZTAction::step(float) { ZTLOG("[Action step]. override me"); }

void ZTAction::update(float) { ZTLOG("[Action update]. override me"); }

ZTFiniteTimeAction* ZTFiniteTimeAction::reverse() const { return nullptr; }

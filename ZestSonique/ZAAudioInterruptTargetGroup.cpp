/*
 * Keeps a list of members that adopt the mute/enable protocol and forwards each change of either
 * switch to all of them; a new member is first brought to the group's current state, and setting a
 * value already held is ignored.
 */
#include "ZAAudioInterruptTargetGroup.h"

#include "ZTMacros.h"

bool ZAAudioInterruptTargetGroup::init()
{
    mute_ = false;
    enabled_ = true;
    children_.clear();
    children_.reserve(32);
    return true;
}

void ZAAudioInterruptTargetGroup::addAudioInterruptTarget(ZTObject* target)
{
    // The cast reaches the protocol side of the same object, so the raw protocol pointer is stored
    // beside the reference that keeps the object alive.
    auto* member = dynamic_cast<ZAAudioInterruptProtocol*>(target);
    ZTAssert(member != nullptr, "audio interrupt target must adopt ZAAudioInterruptProtocol");
    member->setMute(mute_);
    member->setEnabled(enabled_);
    children_.push_back({Ref<ZTObject>(target, kZTRetain), member});
}

void ZAAudioInterruptTargetGroup::removeAudioInterruptTarget(ZTObject* target)
{
    std::erase_if(children_, [target](const Member& m) { return m.object.get() == target; });
}

void ZAAudioInterruptTargetGroup::setMute(bool muteValue)
{
    if (muteValue == mute_) return;
    mute_ = muteValue;
    // A copy, so that a member that changes the group during its call cannot disturb the walk.
    const std::vector<Member> members = children_;
    for (const Member& m : members) m.target->setMute(muteValue);
}

void ZAAudioInterruptTargetGroup::setEnabled(bool enabledValue)
{
    if (enabledValue == enabled_) return;
    enabled_ = enabledValue;
    const std::vector<Member> members = children_;
    for (const Member& m : members) m.target->setEnabled(enabledValue);
}

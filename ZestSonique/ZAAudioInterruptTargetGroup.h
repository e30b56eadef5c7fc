// Passes mute and enable switches on to a list of members.
#pragma once

#include <vector>

#include "ZAAudioInterruptProtocol.h"
#include "ZTObject.h"

class ZAAudioInterruptTargetGroup : public ZTObject, public ZAAudioInterruptProtocol {
public:
    [[nodiscard]] bool init();

    // The member must adopt ZAAudioInterruptProtocol; it takes the group's state on arrival.
    void addAudioInterruptTarget(ZTObject* target);
    // Removes every entry that is this very object.
    void removeAudioInterruptTarget(ZTObject* target);
    size_t count() const { return children_.size(); }

    bool mute() const override { return mute_; }
    void setMute(bool muteValue) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabledValue) override;

private:
    struct Member {
        Ref<ZTObject> object;
        ZAAudioInterruptProtocol* target;
    };
    bool mute_ = false;
    bool enabled_ = true;
    std::vector<Member> children_;
};

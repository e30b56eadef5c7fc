// The one runner of all actions: a per-frame update target of the scheduler that steps every
// node's actions in the order the nodes got their first action and the actions were added.
// Steps may add and remove actions anywhere, their own included: the record being stepped
// remembers its action and index, a removal during its own step keeps the action alive until
// the step returns, and a record that empties during its turn is deleted at the end of it.
#pragma once

#include <cstdint>

#include "ZTObject.h"
#include "ZTSharedInstance.h"
#include "ZTSteppedEntry.h"

class ZTAction;
class ZTNode;
struct ztActionHashElement;

class ZTActionManager : public ZTObject, public ZTSharedInstance<ZTActionManager> {
public:
    static ZTActionManager* sharedManager() { return sharedInstance(); }
    // Unregisters from the scheduler and drops the shared instance with all its actions; a
    // pass that is running keeps the object until it returns.
    static void purgeSharedManager();

    ~ZTActionManager() override;
    [[nodiscard]] bool init();

    // Appends the action and starts it (instant actions act here). `paused` is used only when
    // the target gets its record now.
    void addAction(ZTAction* action, ZTNode* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(ZTNode* target);
    // Removal releases without calling stop.
    void removeAction(ZTAction* action);
    void removeActionByTag(int32_t tag, ZTNode* target);
    ZTAction* getActionByTag(int32_t tag, ZTNode* target) const;
    uint32_t numberOfRunningActionsInTarget(ZTNode* target) const;

    void pauseTarget(ZTNode* target);
    void resumeTarget(ZTNode* target);
    void pauseAllActionsForTarget(ZTNode* target) { pauseTarget(target); }
    void resumeAllActionsForTarget(ZTNode* target) { resumeTarget(target); }

    // The per-frame pass with the scheduler's (scaled) frame time.
    void update(float dt) override;

    // For inspection by tests and tools.
    bool hasRecordForTarget(ZTNode* target) const;
    bool isTargetPaused(ZTNode* target) const;

private:
    void removeActionAtIndex(uint32_t index, ztActionHashElement* element);
    void deleteHashElement(ztActionHashElement* element);
    void actionAllocWithHashElement(ztActionHashElement* element);

    ztActionHashElement* targets_ = nullptr;
    // The record whose turn it is.
    ZTSteppedEntry<ztActionHashElement> currentTarget_{};
};

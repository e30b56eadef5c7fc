#include "ZTActionManager.h"

#include <uthash.h>

#include <cstdlib>

#include "ZTArrayRecord.h"
#include "ZTAction.h"
#include "ZTMacros.h"
#include "ZTNode.h"
#include "ZTScheduler.h"
#include "ZTSteppedEntry.h"

// One per node that has (or had, within the current pass) actions.
struct ztActionHashElement {
    ztArray* actionList;        // counted actions in the order they were added
    ZTNode* targetNode;         // counted; the key
    uint32_t stepIndex;         // index of the action being stepped
    ZTSteppedEntry<ZTAction> steppingAction;  // kept alive when removed during its own step
    bool isPaused;
    UT_hash_handle hh;
};

namespace {
constexpr uint32_t kActionListInitialCapacity = 4;

ztActionHashElement* findElement(ztActionHashElement* table, ZTNode* target)
{
    ztActionHashElement* found = nullptr;
    HASH_FIND_PTR(table, &target, found);
    return found;
}
}  // namespace

void ZTActionManager::purgeSharedManager()
{
    if (!hasSharedInstance()) return;
    Ref<ZTActionManager> manager(sharedManager(), kZTRetain);
    if (ZTScheduler::hasSharedInstance()) ZTScheduler::sharedScheduler()->unscheduleUpdateForTarget(manager);
    // Emptied now: a pass that is running keeps the object alive, and nothing more should be
    // stepped in it.
    manager->removeAllActions();
    purgeSharedInstance();
}

ZTActionManager::~ZTActionManager() { removeAllActions(); }

bool ZTActionManager::init()
{
    targets_ = nullptr;
    ZTScheduler::sharedScheduler()->scheduleUpdateForTarget(this, 0, false);
    return true;
}

// ---- records ----

void ZTActionManager::actionAllocWithHashElement(ztActionHashElement* element)
{
    if (!element->actionList) {
        element->actionList = ztArrayNew(kActionListInitialCapacity);
    } else if (element->actionList->count == element->actionList->capacity) {
        ztArrayEnsureExtraCapacity(element->actionList, 1);
    }
}

void ZTActionManager::deleteHashElement(ztActionHashElement* element)
{
    HASH_DEL(targets_, element);
    if (element->actionList) ztArrayFree(element->actionList);
    ZTNode* target = element->targetNode;
    std::free(element);
    target->release();
}

// ---- adding ----

void ZTActionManager::addAction(ZTAction* action, ZTNode* target, bool paused)
{
    ZTAssert(action, "Argument action must be non-nil");
    ZTAssert(target, "Argument target must be non-nil");
    // Held across the start: a call action's callback may stop every action of the node or
    // remove the node, which would otherwise free both inside their own start.
    Ref<ZTAction> heldAction(action, kZTRetain);
    Ref<ZTNode> heldTarget(target, kZTRetain);

    ztActionHashElement* element = findElement(targets_, target);
    if (!element) {
        element = static_cast<ztActionHashElement*>(std::calloc(1, sizeof(ztActionHashElement)));
        if (!element) {
            ZTLOG("out of memory in the action manager");
            std::abort();
        }
        element->isPaused = paused;
        element->targetNode = target;
        target->retain();
        HASH_ADD_PTR(targets_, targetNode, element);
    }
    actionAllocWithHashElement(element);
    ZTAssert(!ztArrayContainsObject(element->actionList, action), "runAction: Action already running");
    ztArrayAppendObject(element->actionList, action);
    action->startWithTarget(target);
}

// ---- removing ----

void ZTActionManager::removeAllActions()
{
    for (ztActionHashElement* element = targets_; element;) {
        auto* next = static_cast<ztActionHashElement*>(element->hh.next);
        removeAllActionsFromTarget(element->targetNode);
        element = next;
    }
}

void ZTActionManager::removeAllActionsFromTarget(ZTNode* target)
{
    if (!target) return;
    ztActionHashElement* element = findElement(targets_, target);
    if (!element) return;
    element->steppingAction.willRemoveAll();
    ztArrayRemoveAllObjects(element->actionList);
    if (!currentTarget_.willRemove(element)) deleteHashElement(element);
}

void ZTActionManager::removeAction(ZTAction* action)
{
    if (!action) return;
    ztActionHashElement* element = findElement(targets_, action->originalTarget());
    if (!element) return;
    const uint32_t index = ztArrayGetIndexOfObject(element->actionList, action);
    if (index != kZTArrayAbsent) removeActionAtIndex(index, element);
}

void ZTActionManager::removeActionByTag(int32_t tag, ZTNode* target)
{
    ZTAssert(tag != kZTActionTagInvalid, "Invalid tag");
    ZTAssert(target, "Target should be ! nil");
    ztActionHashElement* element = findElement(targets_, target);
    if (!element) return;
    ztArray* list = element->actionList;
    for (uint32_t i = 0; i < list->count; ++i) {
        auto* action = static_cast<ZTAction*>(list->elements[i]);
        if (action->tag() == tag && action->originalTarget() == target) {
            removeActionAtIndex(i, element);
            return;
        }
    }
}

void ZTActionManager::removeActionAtIndex(uint32_t index, ztActionHashElement* element)
{
    element->steppingAction.willRemove(static_cast<ZTAction*>(element->actionList->elements[index]));
    ztArrayRemoveObjectAtIndex(element->actionList, index);
    // The action that moves into the freed slot is stepped next; the unsigned index may wrap
    // before the pass's increment brings it back.
    if (element->stepIndex >= index) --element->stepIndex;

    if (element->actionList->count == 0 && !currentTarget_.willRemove(element)) deleteHashElement(element);
}

// ---- queries and pausing ----

ZTAction* ZTActionManager::getActionByTag(int32_t tag, ZTNode* target) const
{
    ZTAssert(tag != kZTActionTagInvalid, "Invalid tag");
    ztActionHashElement* element = findElement(targets_, target);
    if (!element || !element->actionList) return nullptr;
    ztArray* list = element->actionList;
    for (uint32_t i = 0; i < list->count; ++i) {
        auto* action = static_cast<ZTAction*>(list->elements[i]);
        if (action->tag() == tag) return action;
    }
    return nullptr;
}

uint32_t ZTActionManager::numberOfRunningActionsInTarget(ZTNode* target) const
{
    ztActionHashElement* element = findElement(targets_, target);
    return element && element->actionList ? element->actionList->count : 0;
}

void ZTActionManager::pauseTarget(ZTNode* target)
{
    if (ztActionHashElement* element = findElement(targets_, target)) element->isPaused = true;
}

void ZTActionManager::resumeTarget(ZTNode* target)
{
    if (ztActionHashElement* element = findElement(targets_, target)) element->isPaused = false;
}

bool ZTActionManager::hasRecordForTarget(ZTNode* target) const { return findElement(targets_, target) != nullptr; }

bool ZTActionManager::isTargetPaused(ZTNode* target) const
{
    ztActionHashElement* element = findElement(targets_, target);
    return element && element->isPaused;
}

// ---- the pass ----

void ZTActionManager::update(float dt)
{
    for (ztActionHashElement* element = targets_; element;) {
        currentTarget_.begin(element);

        if (!element->isPaused) {
            // The length is read anew each round: steps add and remove actions.
            for (element->stepIndex = 0; element->stepIndex < element->actionList->count; ++element->stepIndex) {
                ZTAction* action = static_cast<ZTAction*>(element->actionList->elements[element->stepIndex]);
                element->steppingAction.begin(action);

                action->step(dt);

                // One removed during its own step is not stopped; a finished one is stopped,
                // then removed, and lives until its step ends either way.
                if (!element->steppingAction.removed() && action->isDone()) {
                    action->stop();
                    removeAction(action);
                }
                element->steppingAction.end();
            }
        }

        // Read after the steps: they may have deleted or added records.
        auto* next = static_cast<ztActionHashElement*>(element->hh.next);
        // Emptied during its turn, and not refilled: it goes now.
        if (currentTarget_.end() && element->actionList->count == 0) deleteHashElement(element);
        element = next;
    }
}

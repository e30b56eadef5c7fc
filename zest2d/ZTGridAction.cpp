#include "ZTGridAction.h"

#include "ZTException.h"
#include "ZTMacros.h"

bool ZTGridAction::initWithSize(ztGridSize gridSize, float duration)
{
    if (!initWithDuration(duration)) return false;
    gridSize_ = gridSize;
    return true;
}

void ZTGridAction::startWithTarget(ZTNode* target)
{
    ZTIntervalAction::startWithTarget(target);
    Ref<ZTGridBase> fresh = grid();
    ZTGridBase* present = target->grid();
    if (present && present->reuseGrid() > 0) {
        const ztGridSize size = present->gridSize();
        if (present->active() && size == gridSize_ && isGridOfKind(present)) {
            present->reuse();
            return;
        }
        ZTException::raise("GridBase", "Cannot reuse grid");
    }
    if (!fresh) {
        ZTLOG("%s: no grid could be made; the node draws as it is", className().c_str());
        return;
    }
    if (present && present->active()) present->setActive(false);
    target->setGrid(fresh);
    fresh->setActive(true);
}

Ref<ZTGridBase> ZTGridAction::grid() const { ZTException::raise("GridBase", "Abstract class needs implementation"); }

bool ZTGridAction::isGridOfKind(const ZTGridBase*) const { return false; }

ZTFiniteTimeAction* ZTGridAction::reverse() const
{
    return ZTReverseTime::actionWithAction(const_cast<ZTGridAction*>(this));
}

void ZTStopGrid::startWithTarget(ZTNode* target)
{
    ZTInstantAction::startWithTarget(target);
    ZTGridBase* grid = target->grid();
    if (grid && grid->active()) grid->setActive(false);
}

bool ZTReuseGrid::initWithTimes(int32_t times)
{
    if (!init()) return false;
    t_ = times;
    return true;
}

void ZTReuseGrid::startWithTarget(ZTNode* target)
{
    ZTInstantAction::startWithTarget(target);
    ZTGridBase* grid = target->grid();
    if (grid && grid->active()) grid->setReuseGrid(grid->reuseGrid() + t_);
}

/*
 * Shared helpers for the grid effects (wave phase, random shake, in-place shuffle), the start
 * logic that decides whether a grid action keeps the node's present grid or installs a fresh one,
 * and the bodies of the two instant actions that switch a grid off or raise its reuse count.
 * startWithTarget keeps the present grid only when that grid's reuse count is above 0, so a
 * ZTReuseGrid run on the node before the next grid action starts makes that action keep the grid
 * instead of replacing it.
 */
#include "ZTGridAction.h"

#include <utility>

#include "ZTException.h"
#include "ZTMacros.h"
#include "platform/Random.h"

float ztGridWavePhase(float t, int32_t waves)
{
    // Half the phase is pi t waves, doubled on return; with t = 0.25 and waves = 2, half is pi / 2
    // and the phase is pi.
    const float half = kZTGridPi * t * static_cast<float>(waves);
    return half + half;
}

int32_t ztGridShake(int32_t range)
{
    if (range == 0) return 0;
    // Twice a large range does not fit 32 bits.
    const int64_t span = 2 * int64_t{range};
    // With range 3 the span is 6, so a draw modulo 6 in 0..5 becomes -3..2.
    return static_cast<int32_t>(platform::cRand() % span - range);
}

void ztGridShuffle(int32_t* array, int32_t n)
{
    // Each position from the end swaps with one at or below it; at i = 0 the swap is with itself,
    // and n <= 0 does nothing.
    for (int32_t i = n - 1; i >= 0; --i) {
        const int32_t j = platform::cRand() % (i + 1);
        std::swap(array[i], array[j]);
    }
}

bool ZTGridAction::initWithSize(ztGridSize gridSize, float duration)
{
    // The grid size is stored only after the duration initialisation succeeded.
    if (!initWithDuration(duration)) return false;
    gridSize_ = gridSize;
    return true;
}

void ZTGridAction::startWithTarget(ZTNode* target)
{
    ZTIntervalAction::startWithTarget(target);
    // The fresh grid is made before the reuse check, so grid() runs on every start, even when the
    // present grid is then kept.
    Ref<ZTGridBase> fresh = grid();
    ZTGridBase* present = target->grid();
    // A pending reuse is never silently skipped: a grid that is inactive or of another size or
    // kind raises instead of being replaced.
    if (present && present->reuseGrid() > 0) {
        const ztGridSize size = present->gridSize();
        if (present->active() && size == gridSize_ && isGridOfKind(present)) {
            present->reuse();
            return;
        }
        ZTException::raise("GridBase", "Cannot reuse grid");
    }
    // Without a fresh grid the node keeps whatever grid it had.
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
    // The const is cast away because the reverse-time action retains the action it is given.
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
    // The count is raised only on an active grid; times is added as given.
    if (grid && grid->active()) grid->setReuseGrid(grid->reuseGrid() + t_);
}

// The entry a walk over a table is stepping right now: a timer, an action, or the record that
// holds a target's timers or actions. A step may remove that very entry from its table (its
// own timer unschedules itself, a call action stops every action of its node); the removal
// then leaves the entry to the walk, which lets it go once the step has returned.
//
// A counted entry (an engine object) is kept alive by one reference that `end` gives back; a
// plain record is kept by leaving its deletion to the walk, which deletes it after `end`
// answers that it was removed. Zeroed storage is the idle state, so records made with calloc
// can hold one; elsewhere value-initialise it (`ZTSteppedEntry<T> entry{};`).
#pragma once

#include <type_traits>

#include "ZTObject.h"

template <class T>
class ZTSteppedEntry {
public:
    // The walk starts stepping `entry`.
    void begin(T* entry)
    {
        entry_ = entry;
        removed_ = false;
    }

    // Every removal from the table asks first. True when `entry` is the one being stepped: the
    // caller then removes it from the table but must not delete it (a counted entry has just
    // been given the reference that outlives its removal).
    bool willRemove(T* entry)
    {
        if (!entry || entry != entry_) return false;
        if (!removed_) {
            removed_ = true;
            if constexpr (std::is_base_of_v<ZTObject, T>) entry->retain();
        }
        return true;
    }

    // The entry being stepped, if any, is about to go with all the others of its table.
    void willRemoveAll() { willRemove(entry_); }

    // The step has returned. Answers whether the entry was removed during it; a counted entry
    // gives back the reference that kept it, which may free it.
    bool end()
    {
        T* entry = entry_;
        const bool removed = removed_;
        entry_ = nullptr;
        removed_ = false;
        if constexpr (std::is_base_of_v<ZTObject, T>) {
            if (removed) entry->release();
        }
        return removed;
    }

    T* entry() const { return entry_; }
    bool removed() const { return removed_; }

private:
    T* entry_;
    bool removed_;
};

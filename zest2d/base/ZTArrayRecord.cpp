/*
 * Manages ztArray, a growable buffer of object pointers that holds a counted reference to each
 * element: inserting retains and removing releases. Capacity starts at 1 or more and doubles when
 * more room is needed. Exceeding 32-bit counts or failing to allocate logs and aborts. Ordered
 * removals close the gap with memmove; the fast ones move the last element into the hole.
 */
#include "ZTArrayRecord.h"

#include <cstdlib>
#include <cstring>

#include "ZTException.h"
#include "ZTMacros.h"
#include "ZTObject.h"

namespace {
void setCapacity(ztArray* array, uint64_t capacity)
{
    // Counts are 32-bit; a request beyond that, or a failed allocation, cannot be honoured.
    if (capacity > UINT32_MAX) capacity = UINT32_MAX;
    // realloc of a null pointer allocates, which covers the first call from ztArrayNew on the
    // zeroed record.
    void* grown = std::realloc(array->elements, size_t(capacity) * sizeof(ZTObject*));
    if (!grown) {
        ZTLOG("out of memory growing an array to %llu elements", static_cast<unsigned long long>(capacity));
        std::abort();
    }
    array->elements = static_cast<ZTObject**>(grown);
    array->capacity = static_cast<uint32_t>(capacity);
}
}  // namespace

ztArray* ztArrayNew(uint32_t capacity)
{
    // calloc leaves count at zero and elements null.
    auto* array = static_cast<ztArray*>(std::calloc(1, sizeof(ztArray)));
    if (!array) std::abort();
    // At least 1, so the doubling in ztArrayEnsureExtraCapacity always grows the capacity.
    setCapacity(array, capacity == 0 ? 1 : capacity);
    return array;
}

void ztArrayFree(ztArray* array)
{
    if (!array) return;
    ztArrayRemoveAllObjects(array);
    std::free(array->elements);
    std::free(array);
}

void ztArrayEnsureExtraCapacity(ztArray* array, uint32_t extra)
{
    const uint64_t needed = uint64_t(array->count) + extra;
    if (needed <= array->capacity) return;
    uint64_t capacity = array->capacity;
    while (capacity < needed) capacity *= 2;
    if (needed > UINT32_MAX) {
        ZTLOG("array cannot hold %llu elements", static_cast<unsigned long long>(needed));
        std::abort();
    }
    setCapacity(array, capacity);
}

uint32_t ztArrayGetIndexOfObject(const ztArray* array, const ZTObject* object)
{
    // Linear search by pointer that returns the first match.
    for (uint32_t i = 0; i < array->count; ++i)
        if (array->elements[i] == object) return i;
    return kZTArrayAbsent;
}

bool ztArrayContainsObject(const ztArray* array, const ZTObject* object)
{
    return ztArrayGetIndexOfObject(array, object) != kZTArrayAbsent;
}

void ztArrayAppendObject(ztArray* array, ZTObject* object)
{
    ztArrayEnsureExtraCapacity(array, 1);
    object->retain();
    array->elements[array->count++] = object;
}

void ztArrayAppendArray(ztArray* array, const ztArray* other)
{
    // Read the count first: appending an array to itself must add each element once.
    const uint32_t n = other->count;
    ztArrayEnsureExtraCapacity(array, n);
    for (uint32_t i = 0; i < n; ++i) {
        ZTObject* object = other->elements[i];
        object->retain();
        array->elements[array->count++] = object;
    }
}

void ztArrayInsertObjectAtIndex(ztArray* array, ZTObject* object, uint32_t index)
{
    ZTAssert(index <= array->count, "Invalid index. Out of bounds");
    ztArrayEnsureExtraCapacity(array, 1);
    // Shifts the tail up one slot to open a gap at index; an index equal to count appends.
    std::memmove(&array->elements[index + 1], &array->elements[index],
                 size_t(array->count - index) * sizeof(ZTObject*));
    object->retain();
    array->elements[index] = object;
    ++array->count;
}

void ztArrayCheckIndex(const ztArray* array, uint32_t index)
{
    if (index >= array->count)
        ZTException::raise(kZTRangeException, "index out of range in objectAtIndex(%d)", int(array->count));
}

void ztArrayRemoveObjectAtIndex(ztArray* array, uint32_t index)
{
    ztArrayCheckIndex(array, index);
    ZTObject* removed = array->elements[index];
    // Count and gap are updated before the release below.
    --array->count;
    std::memmove(&array->elements[index], &array->elements[index + 1],
                 size_t(array->count - index) * sizeof(ZTObject*));
    // Released last: its destructor may look at this array again.
    removed->release();
}

void ztArrayFastRemoveObjectAtIndex(ztArray* array, uint32_t index)
{
    ztArrayCheckIndex(array, index);
    ZTObject* removed = array->elements[index];
    // Order is not kept: removing index 1 from a, b, c, d leaves a, d, c.
    array->elements[index] = array->elements[--array->count];
    removed->release();
}

void ztArrayRemoveObject(ztArray* array, const ZTObject* object)
{
    const uint32_t index = ztArrayGetIndexOfObject(array, object);
    // Removes only the first occurrence.
    if (index != kZTArrayAbsent) ztArrayRemoveObjectAtIndex(array, index);
}

void ztArrayFastRemoveObject(ztArray* array, const ZTObject* object)
{
    const uint32_t index = ztArrayGetIndexOfObject(array, object);
    if (index != kZTArrayAbsent) ztArrayFastRemoveObjectAtIndex(array, index);
}

void ztArrayRemoveArray(ztArray* array, const ztArray* other)
{
    // Each element of other removes one occurrence.
    for (uint32_t i = 0; i < other->count; ++i) ztArrayRemoveObject(array, other->elements[i]);
}

// Releases from the end and decrements count before each release, so the array is consistent if a
// destructor reaches it.
void ztArrayRemoveAllObjects(ztArray* array)
{
    while (array->count > 0) array->elements[--array->count]->release();
}

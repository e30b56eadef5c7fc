// The plain record of the retaining array and the free functions that edit it. The scheduler
// and the action manager keep and edit such records directly; ZTArray wraps one.
#pragma once

#include <cstdint>

class ZTObject;

struct ztArray {
    uint32_t count;
    uint32_t capacity;
    ZTObject** elements;  // the first `count` hold counted references
};

// The index reported for an object that is not in the array.
inline constexpr uint32_t kZTArrayAbsent = 2147483647u;

// Capacity 0 becomes 1. Running out of memory ends the process.
ztArray* ztArrayNew(uint32_t capacity);
// Releases the elements (last first) and frees the record.
void ztArrayFree(ztArray* array);
// Doubles the capacity until `extra` more elements fit.
void ztArrayEnsureExtraCapacity(ztArray* array, uint32_t extra);

uint32_t ztArrayGetIndexOfObject(const ztArray* array, const ZTObject* object);
bool ztArrayContainsObject(const ztArray* array, const ZTObject* object);

// Appends with a counted reference, growing as needed.
void ztArrayAppendObject(ztArray* array, ZTObject* object);
void ztArrayAppendArray(ztArray* array, const ztArray* other);
// Asserts index <= count; later elements move up one place.
void ztArrayInsertObjectAtIndex(ztArray* array, ZTObject* object, uint32_t index);

// Index removals raise the range error for index >= count rather than touch memory.
void ztArrayRemoveObjectAtIndex(ztArray* array, uint32_t index);
void ztArrayFastRemoveObjectAtIndex(ztArray* array, uint32_t index);
void ztArrayRemoveObject(ztArray* array, const ZTObject* object);
void ztArrayFastRemoveObject(ztArray* array, const ZTObject* object);
void ztArrayRemoveArray(ztArray* array, const ztArray* other);
// Releases every element, last first; the capacity stays.
void ztArrayRemoveAllObjects(ztArray* array);

// Raises the range error "index out of range in objectAtIndex(<count>)" when index >= count.
void ztArrayCheckIndex(const ztArray* array, uint32_t index);

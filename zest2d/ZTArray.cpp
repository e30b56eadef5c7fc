/*
 * ZTArray owns a ztArray record and forwards nearly every operation to the ztArray functions on
 * it. Factories go through ztCreate with the matching init, and every init funnels into
 * initWithCapacity, which swaps in a fresh record. Both makeObjectsPerformSelector forms and any
 * range-for walk through the header's iterator, which holds each element while it is in use.
 */
#include "ZTArray.h"

ZTArray::~ZTArray()
{
    ztArrayFree(data_);
}

ZTArray* ZTArray::array() { return ztCreate<ZTArray>(&ZTArray::init); }
ZTArray* ZTArray::arrayWithCapacity(uint32_t capacity) { return ztCreate<ZTArray>(&ZTArray::initWithCapacity, capacity); }
ZTArray* ZTArray::arrayWithArray(ZTArray* other) { return ztCreate<ZTArray>(&ZTArray::initWithArray, other); }
ZTArray* ZTArray::arrayWithNSArray(const std::vector<ZTObject*>& objects)
{
    return ztCreate<ZTArray>(&ZTArray::initWithNSArray, objects);
}

// A default array starts with room for two elements.
bool ZTArray::init() { return initWithCapacity(2); }

bool ZTArray::initWithCapacity(uint32_t capacity)
{
    // Freeing the previous record first lets an array be initialised again without keeping its old
    // storage.
    ztArrayFree(data_);
    data_ = ztArrayNew(capacity);
    return true;
}

bool ZTArray::initWithArray(ZTArray* other)
{
    // The new record is sized to the other array's count before its elements are appended.
    if (!initWithCapacity(other->count())) return false;
    addObjectsFromArray(other);
    return true;
}

bool ZTArray::initWithNSArray(const std::vector<ZTObject*>& objects)
{
    if (!initWithCapacity(static_cast<uint32_t>(objects.size()))) return false;
    addObjectsFromNSArray(objects);
    return true;
}

uint32_t ZTArray::indexOfObject(const ZTObject* object) const { return ztArrayGetIndexOfObject(data_, object); }

ZTObject* ZTArray::objectAtIndex(uint32_t index) const
{
    // Unlike lastObject, this does not answer null for a missing element; the index goes through
    // ztArrayCheckIndex before the raw read.
    ztArrayCheckIndex(data_, index);
    return data_->elements[index];
}

// An empty array yields null here rather than an index error.
ZTObject* ZTArray::lastObject() const { return data_->count > 0 ? data_->elements[data_->count - 1] : nullptr; }

bool ZTArray::containsObject(const ZTObject* object) const { return ztArrayContainsObject(data_, object); }

void ZTArray::addObject(ZTObject* object) { ztArrayAppendObject(data_, object); }
void ZTArray::addObjectsFromArray(ZTArray* other) { ztArrayAppendArray(data_, other->data_); }

void ZTArray::addObjectsFromNSArray(const std::vector<ZTObject*>& objects)
{
    // Room for all incoming pointers is reserved once, so the appends that follow one by one do
    // not grow the record repeatedly.
    ztArrayEnsureExtraCapacity(data_, static_cast<uint32_t>(objects.size()));
    for (ZTObject* object : objects) ztArrayAppendObject(data_, object);
}

void ZTArray::insertObject(ZTObject* object, uint32_t index) { ztArrayInsertObjectAtIndex(data_, object, index); }

void ZTArray::removeObject(const ZTObject* object) { ztArrayRemoveObject(data_, object); }
void ZTArray::removeObjectAtIndex(uint32_t index) { ztArrayRemoveObjectAtIndex(data_, index); }
// An empty array has no last element: the index check raises the range error.
void ZTArray::removeLastObject() { ztArrayRemoveObjectAtIndex(data_, data_->count - 1); }
void ZTArray::removeObjectsInArray(ZTArray* other) { ztArrayRemoveArray(data_, other->data_); }
void ZTArray::removeAllObjects() { ztArrayRemoveAllObjects(data_); }
void ZTArray::fastRemoveObject(const ZTObject* object) { ztArrayFastRemoveObject(data_, object); }
void ZTArray::fastRemoveObjectAtIndex(uint32_t index) { ztArrayFastRemoveObjectAtIndex(data_, index); }

void ZTArray::makeObjectsPerformSelector(ZTSelector<void()> selector)
{
    // Iterating *this uses begin() and end() from the header, so their holding and re-reading
    // rules apply here too.
    for (ZTObject* object : *this) selector(object);
}

void ZTArray::makeObjectsPerformSelector(ZTSelector<void(ZTObject*)> selector, ZTObject* argument)
{
    for (ZTObject* object : *this) selector(object, argument);
}

std::vector<ZTObject*> ZTArray::getNSArray() const
{
    // Copies the element pointers as they are; the vector holds no counted references, so its
    // pointers stay usable only while the elements live.
    return std::vector<ZTObject*>(data_->elements, data_->elements + data_->count);
}

std::string ZTArray::description() const
{
    // Produces, for example, "<ZTArray = 00A0B0C0> = ( first, second, )", with a separator after
    // every element including the last, and "( )" when the array is empty.
    std::string out = ztFormat("<%s = %08X> = ( ", className().c_str(), addressTag());
    for (uint32_t i = 0; i < data_->count; ++i) out += data_->elements[i]->description() + ", ";
    return out + ")";
}

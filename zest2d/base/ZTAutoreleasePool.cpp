#include "ZTAutoreleasePool.h"

#include <memory>

#include "ZTObject.h"

namespace {
thread_local ZTAutoreleasePool* innermost = nullptr;
}

ZTAutoreleasePool::ZTAutoreleasePool() : below_(innermost)
{
    innermost = this;
}

ZTAutoreleasePool::~ZTAutoreleasePool()
{
    drain();
    // Pools are scoped, so the innermost one is always the one ending.
    innermost = below_;
}

void ZTAutoreleasePool::addObject(ZTObject* object)
{
    objects_.push_back(object);
}

void ZTAutoreleasePool::drain()
{
    // Swapping keeps the storage of both vectors, so a drain per frame does not allocate once
    // the pool has reached its working size.
    while (!objects_.empty()) {
        draining_.swap(objects_);
        for (ZTObject* object : draining_) object->release();
        draining_.clear();
    }
}

ZTAutoreleasePool& ZTAutoreleasePool::current()
{
    if (!innermost) {
        // The thread's bottom pool lives as long as the thread.
        thread_local std::unique_ptr<ZTAutoreleasePool> bottom;
        bottom = std::make_unique<ZTAutoreleasePool>();
    }
    return *innermost;
}

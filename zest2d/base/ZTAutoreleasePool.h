// Autorelease pools: a per-thread stack. The main loop drains the bottom pool after every
// frame and every batch of platform events; a scope may push its own.
#pragma once

#include <cstddef>
#include <vector>

class ZTObject;

class ZTAutoreleasePool {
public:
    // Pushes a pool on this thread's stack; destroying it drains and pops it.
    ZTAutoreleasePool();
    ~ZTAutoreleasePool();
    ZTAutoreleasePool(const ZTAutoreleasePool&) = delete;
    ZTAutoreleasePool& operator=(const ZTAutoreleasePool&) = delete;

    void addObject(ZTObject* object);
    // Releases every object added so far, including those added by the releases themselves.
    void drain();
    size_t count() const { return objects_.size(); }

    // The innermost pool of this thread; a bottom pool is made on first use.
    static ZTAutoreleasePool& current();

private:
    std::vector<ZTObject*> objects_;
    std::vector<ZTObject*> draining_;
    ZTAutoreleasePool* below_ = nullptr;
};

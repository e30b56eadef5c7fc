// Process-wide shared instances: created on first use, released by purge; a second instance
// while one exists is a programming error.
#pragma once

#include <mutex>

#include "ZTMacros.h"
#include "ZTObject.h"

template <class T>
class ZTSharedInstance {
public:
    // T must be default-constructible and have `bool init()`.
    static T* sharedInstance()
    {
        std::lock_guard<std::recursive_mutex> guard(creationLock());
        if (!slot()) {
            T* made = new T();
            if (!made->init()) ZTAssert(false, "shared instance failed to initialise");
        }
        return slot();
    }

    static void purgeSharedInstance()
    {
        std::lock_guard<std::recursive_mutex> guard(creationLock());
        // The slot is cleared first: a caller that still holds the old instance (a running
        // tick) must not make sharedInstance() hand it out again.
        if (T* instance = slot()) {
            slotBase() = nullptr;
            instance->release();
        }
    }

    static bool hasSharedInstance() { return slot() != nullptr; }

protected:
    ZTSharedInstance()
    {
        ZTAssert(slot() == nullptr, "Attempted to allocate a second instance of a singleton.");
        slotBase() = this;
    }
    ~ZTSharedInstance()
    {
        if (slotBase() == this) slotBase() = nullptr;
    }

private:
    static ZTSharedInstance*& slotBase()
    {
        static ZTSharedInstance* instance = nullptr;
        return instance;
    }
    // Read only after construction completes, when the downcast is valid.
    static T* slot() { return static_cast<T*>(slotBase()); }
    // Recursive: a shared instance's init may reach another shared instance under the lock.
    static std::recursive_mutex& creationLock()
    {
        static std::recursive_mutex lock;
        return lock;
    }
};

// The root of the engine's object model: intrusive reference counts, counted references,
// autorelease and two-phase construction.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

class ZTObject {
public:
    ZTObject() = default;
    ZTObject(const ZTObject&) = delete;
    ZTObject& operator=(const ZTObject&) = delete;
    virtual ~ZTObject() = default;

    // A new object starts with one reference, owned by whoever allocated it.
    void retain() { ++retainCount_; }
    void release();
    uint32_t retainCount() const { return retainCount_; }

    // Hands the caller's reference to the innermost autorelease pool.
    ZTObject* autorelease();

    // The demangled dynamic class name, for descriptions and logs.
    std::string className() const;
    // One line: "<ClassName = 0x%08X>" followed by fields in subclasses.
    virtual std::string description() const;

    // Any object can be a per-frame update target of the scheduler.
    virtual void update(float dt) { (void)dt; }

protected:
    // "%08X" of the object's address, as every description shows it.
    unsigned addressTag() const { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)); }

private:
    uint32_t retainCount_ = 1;
};

// Formats a description line the way every engine object does.
std::string ztFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Counted reference: holds one reference for as long as it points at the object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) { if (ptr_) ptr_->retain(); }
    Ref(const Ref& other) : Ref(other.ptr_) {}
    Ref(Ref&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    ~Ref() { reset(); }

    Ref& operator=(const Ref& other) { assign(other.ptr_); return *this; }
    Ref& operator=(Ref&& other) noexcept
    {
        if (this != &other) {
            T* old = std::exchange(ptr_, std::exchange(other.ptr_, nullptr));
            if (old) old->release();
        }
        return *this;
    }
    Ref& operator=(T* object) { assign(object); return *this; }

    // Takes over a reference the caller already owns (a fresh allocation).
    static Ref adopt(T* object) { Ref r; r.ptr_ = object; return r; }

    void reset() { if (T* old = std::exchange(ptr_, nullptr)) old->release(); }
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    operator T*() const { return ptr_; }

private:
    void assign(T* object)
    {
        // Retain first so that assigning an object to the reference holding it is safe.
        if (object) object->retain();
        if (T* old = std::exchange(ptr_, object)) old->release();
    }

    T* ptr_ = nullptr;
};

// Two-phase construction: allocate, run the initialiser, and either hand back an autoreleased
// object or null (the initialiser refused). The static `create...` functions are built on it.
template <class T, class Init, class... Args>
T* ztCreate(Init init, Args&&... args)
{
    T* object = new T();
    if (!(object->*init)(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The same, but the caller owns the reference (allocation plus initialiser).
template <class T, class Init, class... Args>
Ref<T> ztMake(Init init, Args&&... args)
{
    T* object = new T();
    if (!(object->*init)(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    return Ref<T>::adopt(object);
}

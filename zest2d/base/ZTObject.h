// The root of the engine's object model: intrusive reference counts, counted references,
// autorelease and two-phase construction.
//
// Threads: counts are plain integers and change on the main thread only. The one engine object
// made elsewhere, the audio manager built by its asynchronous start, is new and unseen until
// that worker publishes it under the shared-instance lock; it changes no count there (a
// fresh object starts at one), and other workers post their results to the main run loop
// instead of touching objects. Builds with ZT_THREAD_CHECKS (debug and test builds) assert
// the thread on every retain and release; an atomic count would only hide the race on the
// rest of the object (its children, its pool) that the wrong thread would then run into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

class ZTObject {
public:
    ZTObject() = default;
    ZTObject(const ZTObject&) = delete;
    ZTObject& operator=(const ZTObject&) = delete;
    virtual ~ZTObject() = default;

    // A new object starts with one reference, owned by whoever allocated it.
    void retain()
    {
        assertCountingThread();
        ++retainCount_;
    }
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
#ifdef ZT_THREAD_CHECKS
    static void assertCountingThread();
#else
    static void assertCountingThread() {}
#endif

    uint32_t retainCount_ = 1;
};

// Formats a description line the way every engine object does.
std::string ztFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// How a counted reference takes the object it is given. Adopting takes over a reference the
// caller already owns (a fresh `new`, which starts at one); retaining adds a reference of its
// own (an object someone else owns: an autoreleased result, a parent, an argument). Every
// construction from a raw pointer names one of the two, so neither a leak nor an early free
// hides in an implicit conversion.
struct ZTAdoptTag {
    explicit constexpr ZTAdoptTag() = default;
};
struct ZTRetainTag {
    explicit constexpr ZTRetainTag() = default;
};
inline constexpr ZTAdoptTag kZTAdopt{};
inline constexpr ZTRetainTag kZTRetain{};

// Counted reference: holds one reference for as long as it points at the object.
//   Ref<ZTArray> stack(new ZTArray, kZTAdopt);     // takes the allocation's reference
//   children_.emplace_back(child, kZTRetain);       // adds one to an object owned elsewhere
//   texture_ = Ref(texture, kZTRetain);             // a setter: assignment names it as well
// It hands out its pointer implicitly only while it lives on (an lvalue); a temporary's
// pointer would outlive the reference, so `T* p = ztMake<T>(...)` does not compile and a
// temporary needs an explicit `.get()` within the one expression.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object, ZTAdoptTag) noexcept : ptr_(object) {}
    Ref(T* object, ZTRetainTag) : ptr_(object) { if (ptr_) ptr_->retain(); }
    Ref(const Ref& other) : Ref(other.ptr_, kZTRetain) {}
    Ref(Ref&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.ptr_, kZTRetain) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(Ref<U>&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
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

    void reset() { if (T* old = std::exchange(ptr_, nullptr)) old->release(); }
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    operator T*() const& { return ptr_; }
    operator T*() const&& = delete;

private:
    template <class U>
    friend class Ref;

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
[[nodiscard]] T* ztCreate(Init init, Args&&... args)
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
[[nodiscard]] Ref<T> ztMake(Init init, Args&&... args)
{
    T* object = new T();
    if (!(object->*init)(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    return Ref<T>(object, kZTAdopt);
}

/*
 * Implements release, autorelease, class names and descriptions for the reference-counted root,
 * plus a printf-style formatter into std::string; with ZT_THREAD_CHECKS, counts are asserted to
 * change only on the thread that ran static initialisation.
 */
#include "ZTObject.h"

#include <cxxabi.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <typeinfo>

#include "ZTAutoreleasePool.h"
#include "ZTMacros.h"

#ifdef ZT_THREAD_CHECKS
namespace {

const std::thread::id& mainThread()
{
    static const std::thread::id id = std::this_thread::get_id();
    return id;
}
// Taken during static initialisation, which runs on the main thread before any other exists.
[[maybe_unused]] const bool mainThreadTaken = (mainThread(), true);

}  // namespace

void ZTObject::assertCountingThread()
{
    ZTAssert(std::this_thread::get_id() == mainThread(), "reference counts change on the main thread only");
}
#endif

void ZTObject::release()
{
    assertCountingThread();
    ZTAssert(retainCount_ > 0, "reference count of object <= 0");
    if (--retainCount_ == 0) delete this;
}

ZTObject* ZTObject::autorelease()
{
    ZTAutoreleasePool::current().addObject(this);
    return this;
}

std::string ZTObject::className() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // If demangling fails, the mangled name is returned rather than an empty string.
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

std::string ZTObject::description() const
{
    return ztFormat("<%s = %08X>", className().c_str(), addressTag());
}

std::string ztFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The pass with a null buffer only measures; the copy of args is needed because a va_list
    // cannot be reused after vsnprintf has consumed it.
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    // size() + 1 leaves room for the terminator vsnprintf writes; std::string keeps that byte
    // beyond its size.
    if (length > 0) std::vsnprintf(out.data(), out.size() + 1, format, args);
    va_end(args);
    return out;
}

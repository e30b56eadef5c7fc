#include "ZTObject.h"

#include <cxxabi.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "ZTAutoreleasePool.h"
#include "ZTMacros.h"

void ZTObject::release()
{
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
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(out.data(), out.size() + 1, format, args);
    va_end(args);
    return out;
}

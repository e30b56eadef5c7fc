// What a property list read in either form may hold, and the reasons given for refusing more.
#pragma once

#include <string>

#include "PropertyList.h"

namespace platform {

// Deeper nesting than any real list has (the top value lies at depth 0); it keeps the
// recursion over the tree (its conversion, copies, writing) bounded.
inline constexpr int kMaxPropertyListDepth = 256;

inline constexpr const char* kPropertyListTooDeep = "property list nested too deeply";

inline std::string propertyListTooManyValues()
{
    return "property list holds more than " + std::to_string(kMaxPropertyListNodes) + " values";
}

}  // namespace platform

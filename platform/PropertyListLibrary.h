// What the parsing library (libplist) does for property lists: it reads binary lists, converted
// into PropertyList values, and writes lists in both forms (writePropertyList and
// propertyListFileCanHold, declared in PropertyList.h, live beside this). It reads XML lists
// too, but in time that grows with the square of their entity references and keys; the game
// reads those with PropertyListXMLReader, and tests compare the two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "PropertyList.h"

namespace platform {

// What the library reads from the bytes, within the limits of PropertyListLimits.h; binary
// lists that would stop the process or expand past them are refused before the library sees
// them. Nothing, with the reason in `error`, when the library reads nothing.
std::optional<PropertyList> readPropertyListWithLibrary(const uint8_t* data, size_t size, std::string* error = nullptr);

}  // namespace platform

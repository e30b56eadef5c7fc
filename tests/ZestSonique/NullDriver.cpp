// These tests hear nothing: OpenAL's null driver unless the caller chose another, set before
// anything opens a device.
#include <cstdlib>

namespace {
const bool nullDriver = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();
}  // namespace

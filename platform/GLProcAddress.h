// GL extension entry points: Mesa's GLES 1 library does not export them, so they are looked
// up at run time.
#pragma once

namespace platform {

// The entry point `name`, or null when the GL has none.
void* glProcAddress(const char* name);

}  // namespace platform

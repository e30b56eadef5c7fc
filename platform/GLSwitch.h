// Turning a GL capability or client array on or off by a flag, for code that puts back a
// state it saved. Needs a current GL ES 1.1 context.
#pragma once

namespace platform {

// glEnable or glDisable of `capability`.
void setGLCapability(unsigned capability, bool on);
// glEnableClientState or glDisableClientState of `array`.
void setGLClientState(unsigned array, bool on);

}  // namespace platform

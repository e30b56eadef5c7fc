// The shared audio device when the process ends: closed before OpenAL's own clean-up, which
// otherwise names a device left open ("1 device not closed") and tears down the locks that a
// thread still using OpenAL would take.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sanitizer/lsan_interface.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/AudioDevice.h"

// The sanitizers' leak check at exit stops the world, and in a forked child of a threaded
// process it can wait for ever on a lock another thread held at the fork. A child that sets
// this skips it: its leaks are its parent's, checked when the parent exits.
namespace {
bool leakCheckOff = false;
}
extern "C" int __lsan_is_turned_off() { return leakCheckOff; }

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

ALCdevice* exitDevice = nullptr;

// Made before the device opens, so it goes after the exit clean-up has run.
struct LateUser {
    ~LateUser() { std::fputs(platform::acquireAudioDevice() ? "opened again\n" : "stays closed\n", stderr); }
};

TEST(AudioDeviceDeathTest, AtExitItsUsersLetGoLastNamedFirstThenADeviceStillHeldIsClosed)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // OpenAL's mixer runs threads
    EXPECT_EXIT(
        {
            static LateUser late;
            exitDevice = platform::acquireAudioDevice();
            platform::acquireAudioDevice();  // a user that never lets go
            platform::letGoOfAudioDeviceAtExit([] { std::fputs("first named\n", stderr); });
            platform::letGoOfAudioDeviceAtExit([] {
                std::fputs("second named, ", stderr);
                platform::releaseAudioDevice(exitDevice);
            });
            std::exit(exitDevice ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        AllOf(HasSubstr("second named, first named\nstays closed\n"), Not(HasSubstr("not closed"))));
}

TEST(AudioDeviceDeathTest, AForkedChildThatExitsLeavesItsParentsDeviceAlone)
{
    // Forked: the child has the device without its mixer thread, perhaps with a lock that
    // thread held, so closing it there could wait for ever (the alarm would end the wait).
    // OpenAL's clean-up in the child then still finds it open: the child left it alone. The
    // child checks no leaks: that check stalled now and then in such a child (leakCheckOff).
    GTEST_FLAG_SET(death_test_style, "fast");
    ALCdevice* device = platform::acquireAudioDevice();
    ASSERT_NE(device, nullptr);
    ALCcontext* context = alcCreateContext(device, nullptr);  // starts the mixer
    ASSERT_NE(context, nullptr);
    EXPECT_EXIT(
        {
            leakCheckOff = true;
            alarm(10);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), HasSubstr("device not closed"));
    alcDestroyContext(context);
    platform::releaseAudioDevice(device);
}

}  // namespace

// What one call costs in time and memory, for tests that bad input is refused cheaply.
#pragma once

#include <gtest/gtest.h>

#include <functional>

namespace testsupport {

struct CallCost {
    bool reported = false;  // the child process ran the call and reported back
    bool answer = false;    // what the call answered
    double seconds = 0;
    long extraKilobytes = 0;  // how far the peak resident memory rose during the call
};

// Runs `call` in a forked child, so that the memory peaks of earlier tests in this process do
// not hide its own: the child's peak starts at what it holds at the fork. Under AddressSanitizer
// the figure includes the sanitizer's bookkeeping for what the call allocates, which only makes
// it larger. The child leaves with _exit: no exit handler, the leak checker's included, runs.
CallCost measureInChild(const std::function<bool()>& call);

// Success when the child reported, the call answered true, and it took less than `seconds` and
// `kilobytes`; otherwise a failure that gives the figures.
::testing::AssertionResult answeredWithin(const CallCost& cost, double seconds, long kilobytes);

}  // namespace testsupport

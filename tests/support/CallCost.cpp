/*
 * Measures one call inside a forked child through resultFromChild, so the call's answer, its wall
 * time on the steady clock and the rise of the child's peak resident memory come back as one
 * CallCost over the pipe. When the child cannot report, the caller gets a default CallCost whose
 * reported flag is false, and answeredWithin turns that into its own failure before looking at the
 * figures.
 */
#include "CallCost.h"

#include <sys/resource.h>

#include <chrono>

#include "ChildResult.h"

namespace testsupport {

namespace {

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is the process's peak resident size in kilobytes on Linux, never its current size,
    // so the difference taken later is how far the peak rose.
    return usage.ru_maxrss;
}

}  // namespace

CallCost measureInChild(const std::function<bool()>& call)
{
    const auto cost = resultFromChild<CallCost>([&] {
        const long before = peakKilobytes();
        const auto start = std::chrono::steady_clock::now();
        CallCost measured;
        measured.answer = call();
        measured.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        measured.extraKilobytes = peakKilobytes() - before;
        // Set only inside the child: the value_or default keeps it false.
        measured.reported = true;
        return measured;
    });
    return cost.value_or(CallCost{});
}

::testing::AssertionResult answeredWithin(const CallCost& cost, double seconds, long kilobytes)
{
    if (!cost.reported) return ::testing::AssertionFailure() << "the child did not report";
    // All three must hold, and both limits are strict: a call that uses exactly `seconds` fails.
    if (cost.answer && cost.seconds < seconds && cost.extraKilobytes < kilobytes) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "answered " << std::boolalpha << cost.answer << " in " << cost.seconds
                                         << " s (limit " << seconds << ") with " << cost.extraKilobytes
                                         << " KiB more (limit " << kilobytes << ")";
}

}  // namespace testsupport

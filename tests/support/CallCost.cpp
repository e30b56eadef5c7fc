#include "CallCost.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace testsupport {

namespace {

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

CallCost measureInChild(const std::function<bool()>& call)
{
    CallCost cost;
    int channel[2];
    if (pipe(channel) != 0) return cost;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const long before = peakKilobytes();
        const auto start = std::chrono::steady_clock::now();
        CallCost measured;
        measured.answer = call();
        measured.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        measured.extraKilobytes = peakKilobytes() - before;
        measured.reported = true;
        const bool sent = write(channel[1], &measured, sizeof measured) == ssize_t(sizeof measured);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    if (child > 0) {
        if (read(channel[0], &cost, sizeof cost) != ssize_t(sizeof cost)) cost = CallCost{};
        int status = 0;
        waitpid(child, &status, 0);
    }
    close(channel[0]);
    return cost;
}

::testing::AssertionResult answeredWithin(const CallCost& cost, double seconds, long kilobytes)
{
    if (!cost.reported) return ::testing::AssertionFailure() << "the child did not report";
    if (cost.answer && cost.seconds < seconds && cost.extraKilobytes < kilobytes) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "answered " << std::boolalpha << cost.answer << " in " << cost.seconds
                                         << " s (limit " << seconds << ") with " << cost.extraKilobytes
                                         << " KiB more (limit " << kilobytes << ")";
}

}  // namespace testsupport

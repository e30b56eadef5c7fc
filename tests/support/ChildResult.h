// A result worked out in a forked child process and handed back through a pipe: for figures
// that earlier work in this process would spoil (a memory peak) or settings it cannot undo.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <type_traits>

namespace testsupport {

// Runs `work` in a forked child and returns what it returned, or nothing when the child could
// not report. The child leaves with _exit: no exit handler, the leak checker's included, runs.
// `usage`, when given, receives the child's resource use (its peak resident memory among it).
template <class Result, class Work>
std::optional<Result> resultFromChild(Work&& work, rusage* usage = nullptr)
{
    static_assert(std::is_trivially_copyable_v<Result>, "the result crosses a pipe as bytes");
    int channel[2];
    if (pipe(channel) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const Result result = work();
        const bool sent = write(channel[1], &result, sizeof result) == ssize_t(sizeof result);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    std::optional<Result> received;
    if (child > 0) {
        Result result;
        if (read(channel[0], &result, sizeof result) == ssize_t(sizeof result)) received = result;
        int status = 0;
        rusage ignored{};
        wait4(child, &status, 0, usage ? usage : &ignored);
    }
    close(channel[0]);
    return received;
}

}  // namespace testsupport

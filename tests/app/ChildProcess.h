// A program run in a child process with an environment of its own and its error output kept in
// a file. Every wait has a limit and a child that outlives it is killed, so a program that hangs
// fails its test instead of blocking the run.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class ChildProcess {
public:
    // Starts `path` with this process's environment without the variables named in `unset`,
    // and with the "NAME=value" entries of `set`. Its error output goes to `errorFile`.
    ChildProcess(const std::string& path, const std::vector<std::string>& unset, const std::vector<std::string>& set,
                 std::string errorFile);
    // Kills a child that is still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Whether the child ended within `seconds`; when not, it is killed.
    bool waitForExit(double seconds);
    // Whether the child has put in its own handler for `signal` within `seconds` (it is then
    // far enough in its start to quit cleanly on it); false when it ended first.
    bool waitUntilHandling(int signal, double seconds);
    void sendSignal(int signal);

    // The exit status of a child that ended by exiting; -1 otherwise (still running, killed).
    int exitStatus() const;
    // Everything the child wrote to its error output.
    std::string errorOutput() const;

private:
    bool reap(bool block);

    pid_t pid_ = -1;
    int waitStatus_ = 0;
    bool ended_ = false;
    std::string errorFile_;
};

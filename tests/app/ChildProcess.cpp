/*
 * Starts a program with posix_spawn under an environment derived from this process's own, with
 * input and output sent to /dev/null and error output written to a file, then follows it through
 * waitpid. reap is the only caller of waitpid, and it records the wait status and the ended flag
 * once, so later kills, waits and status reads check that flag instead of acting on a pid already
 * collected. Waits poll every 10 ms against a steady-clock deadline. waitForExit kills and reaps a
 * child that outlasts its deadline, and the destructor does the same for a child still running.
 */
#include "app/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point deadlineAfter(double seconds)
{
    // Fractional seconds are converted to the clock's own tick, so 0.5 becomes 500 ms rather than
    // being truncated to 0.
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

void nap() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

std::string variableName(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// The mask of signals the process catches, from its status file; 0 when unreadable.
unsigned long long caughtSignals(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("SigCgt:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
    return 0;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& path, const std::vector<std::string>& unset,
                           const std::vector<std::string>& set, std::string errorFile)
    : errorFile_(std::move(errorFile))
{
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) {
        const std::string name = variableName(*e);
        const auto named = [&](const std::string& other) { return variableName(other) == name; };
        // A variable named in set is dropped here and appended below, so "HOME=/x" in set replaces
        // the inherited HOME rather than adding a second one.
        if (std::find(unset.begin(), unset.end(), name) == unset.end() && std::none_of(set.begin(), set.end(), named))
            entries.push_back(*e);
    }
    entries.insert(entries.end(), set.begin(), set.end());
    std::vector<char*> envp;
    // envp points into the strings held by entries, so entries must stay alive and unchanged until
    // posix_spawn has run.
    for (std::string& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    // posix_spawn reports failure through its return value. Setting pid_ to -1 makes started()
    // false, so no later call waits on that pid or sends it a signal.
    if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess()
{
    if (!started() || ended_) return;
    kill(pid_, SIGKILL);
    reap(true);
}

bool ChildProcess::reap(bool block)
{
    if (ended_) return true;
    // With WNOHANG, waitpid returns 0 while the child runs. Only a return equal to pid_ marks the
    // end, so waitStatus_ is trusted only after that.
    if (waitpid(pid_, &waitStatus_, block ? 0 : WNOHANG) == pid_) ended_ = true;
    return ended_;
}

bool ChildProcess::waitForExit(double seconds)
{
    if (!started()) return false;
    const Clock::time_point deadline = deadlineAfter(seconds);
    while (!reap(false)) {
        if (Clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            // The killed child is reaped with a blocking wait, which collects it and sets ended_;
            // exitStatus() then gives -1 because it did not exit.
            reap(true);
            return false;
        }
        nap();
    }
    return true;
}

bool ChildProcess::waitUntilHandling(int signal, double seconds)
{
    if (!started()) return false;
    const Clock::time_point deadline = deadlineAfter(seconds);
    // A child that ends before its handler shows up in the mask makes the loop stop and the call
    // return false.
    while (!reap(false) && Clock::now() < deadline) {
        if (caughtSignals(pid_) & (1ull << (signal - 1))) return true;
        nap();
    }
    return false;
}

void ChildProcess::sendSignal(int signal)
{
    if (started() && !ended_) kill(pid_, signal);
}

int ChildProcess::exitStatus() const { return ended_ && WIFEXITED(waitStatus_) ? WEXITSTATUS(waitStatus_) : -1; }

std::string ChildProcess::errorOutput() const
{
    std::ifstream in(errorFile_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/*
 * Checks link text and starts xdg-open on it. openURL runs isOpenableURL (length, control bytes,
 * an http or https scheme, then hasValidHost on the authority), then the one-second limit against
 * lastOpen_, then posix_spawnp. Only a started child moves the limit and raises the shared running
 * count, which a detached thread lowers once it has reaped that child.
 */
#include "URLOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "Log.h"

extern char** environ;

namespace platform {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char c) { return std::tolower(static_cast<unsigned char>(c)) == p; });
}

bool isHostCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;  // internationalised names
}

// The host of the authority "[user@]host[:port]": a name, or an IPv6 address in brackets.
bool hasValidHost(std::string_view authority, std::string* reason)
{
    // The last '@' ends any user part, so "a@b@host" leaves "host".
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority, port;
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string_view::npos || close == 1) {
            *reason = "bad IPv6 host";
            return false;
        }
        const std::string_view inside = host.substr(1, close - 1);
        if (!std::all_of(inside.begin(), inside.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; })) {
            *reason = "bad IPv6 host";
            return false;
        }
        port = host.substr(close + 1);
        if (!port.empty() && port.front() != ':') {
            *reason = "bad port";
            return false;
        }
    } else {
        const size_t colon = host.find(':');
        if (colon != std::string_view::npos) {
            port = host.substr(colon);
            host = host.substr(0, colon);
        }
        if (host.empty()) {
            *reason = "no host";
            return false;
        }
        if (!std::all_of(host.begin(), host.end(), isHostCharacter)) {
            *reason = "bad host";
            return false;
        }
    }
    if (!port.empty()) {
        port.remove_prefix(1);  // the colon
        // At most five digits; a bare colon leaves an empty port, which passes.
        if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            *reason = "bad port";
            return false;
        }
    }
    return true;
}

}  // namespace

URLOpener& URLOpener::shared()
{
    static URLOpener opener;
    return opener;
}

double URLOpener::now() const { return (clock_ ? *clock_ : clock()).now().toSeconds(); }

bool URLOpener::isOpenableURL(std::string_view url, std::string* reason)
{
    std::string ignored;
    // Reasons go to a local string when the caller passes null, so every branch below can assign
    // to why unconditionally.
    std::string& why = reason ? *reason : ignored;
    if (url.size() > kMaxURLBytes) {
        why = "longer than 2048 bytes";
        return false;
    }
    if (std::any_of(url.begin(), url.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte <= 0x20 || byte == 0x7F;
        })) {
        why = "holds a control character or a space";
        return false;
    }
    size_t rest;
    if (startsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (startsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        why = "not an http or https URL";
        return false;
    }
    const std::string_view authority = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    return hasValidHost(authority, &why);
}

bool URLOpener::openURL(std::string_view url)
{
    std::string reason;
    if (!isOpenableURL(url, &reason)) {
        // The refused text is not repeated: it may be long or hold control characters.
        logLine("URL opener: link refused: %s", reason.c_str());
        return false;
    }
    const double t = now();
    // Refused while under kMinInterval since the last start: with lastOpen_ 10.0, t 10.4 is
    // refused and t 11.0 is not. A clock that went back (t below lastOpen_) never blocks.
    if (opened_ && t - lastOpen_ < kMinInterval && t >= lastOpen_) {
        logLine("URL opener: link refused: less than a second after the last one");
        return false;
    }
    // A copy is taken because a string_view need not end in NUL, and argv needs NUL-ended strings.
    const std::string argument(url);
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(argument.c_str()), nullptr};
    // The browser reads nothing from the game's input.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    // posix_spawnp searches PATH and returns its error number instead of setting errno, hence
    // strerror(error).
    const int error = posix_spawnp(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        logLine("URL opener: cannot start xdg-open: %s", std::strerror(error));
        return false;
    }
    // The limit and the count move only once a child exists, so a failed start leaves the next
    // link free.
    opened_ = true;
    lastOpen_ = t;
    running_->fetch_add(1);
    // The thread holds its own copy of the counter, so it may finish after this opener is gone.
    std::thread([child, running = running_] {
        // Waits again only on EINTR; any other failure, such as no such child when the system
        // already reaped it, ends the wait.
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
        running->fetch_sub(1);
    }).detach();
    return true;
}

}  // namespace platform

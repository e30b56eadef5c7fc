// Fetches small HTTPS resources off the main thread, over libcurl's multi interface on one
// worker thread. Each request gets a 5 s budget and a body cap (64 KiB unless the caller asks
// for another), and follows redirects only to the same host. Plain http is refused except to a
// loopback address (tests serve from 127.0.0.1). Every request ends in exactly one completion on
// the main run loop, unless it was cancelled first: after cancel() nothing of it arrives.
//
// Main thread: load, cancel, pending. The worker touches only its own transfers and the queues.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct URLResult {
    bool ok = false;           // a 2xx reply arrived whole
    long status = 0;           // the HTTP status, 0 when none came
    std::string url;           // the URL last fetched (after redirects)
    std::string error;         // why it failed
    std::vector<uint8_t> body;
};

class URLLoader {
public:
    using RequestId = uint64_t;
    using Completion = std::function<void(const URLResult&)>;

    static constexpr size_t kMaxBodyBytes = 64 * 1024;
    static constexpr long kTimeoutMilliseconds = 5000;
    static constexpr int kMaxRedirects = 5;

    URLLoader();
    // Stops the worker; completions not yet delivered never are.
    ~URLLoader();
    URLLoader(const URLLoader&) = delete;
    URLLoader& operator=(const URLLoader&) = delete;

    // The game's loader: never destroyed, so no completion outlives it; its worker stops at exit.
    static URLLoader& shared();

    // Starts fetching `url`; `done` runs on the main run loop. A refused URL fails the same way,
    // through the run loop, with the reason in the result.
    RequestId load(const std::string& url, Completion done, size_t maxBodyBytes = kMaxBodyBytes);
    // The request's completion will not run; its transfer is dropped. Unknown ids are ignored.
    void cancel(RequestId id);
    bool pending(RequestId id) const;
    size_t pendingCount() const;

    // Whether the loader would fetch `url`; otherwise `reason` says why.
    static bool isAllowedURL(std::string_view url, std::string* reason = nullptr);

private:
    struct Worker;
    struct Deliveries;
    void deliver(RequestId id, URLResult result);

    std::shared_ptr<Deliveries> deliveries_;
    std::unique_ptr<Worker> worker_;
    RequestId nextId_ = 1;
};

// URL helpers over libcurl's URL parser.
struct URLParts {
    std::string scheme;  // lower case
    std::string host;    // lower case, without brackets
};
bool parseURL(std::string_view url, URLParts& parts);
// `reference` (absolute, or relative to `base`) as an absolute URL; empty when either is bad.
std::string resolveURL(std::string_view base, std::string_view reference);
// Both parse and name the same host.
bool sameHost(std::string_view a, std::string_view b);

}  // namespace platform

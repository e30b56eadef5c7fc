/*
 * Fetches URLs in the background with libcurl and hands the results back on the main run loop.
 * load gives each request an id and stores its completion in Deliveries; a URL that fails
 * isAllowedURL is answered at once through the run loop, and any other goes to a Worker thread
 * that runs every transfer on one curl multi handle. The worker takes new transfers and
 * cancellations from lock-guarded queues, follows same-host redirects itself, and posts each
 * finished result through deliver. A completion runs only if its id is still waiting, so a request
 * that is cancelled before its result lands is never answered.
 */
#include "URLLoader.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "Log.h"
#include "RunLoop.h"

namespace platform {

namespace {

using SteadyTime = std::chrono::steady_clock::time_point;

std::string lowered(std::string text)
{
    // The cast to unsigned char keeps bytes above 0x7F from reaching tolower as negative values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// One libcurl URL handle, freed on every path.
struct CurlURL {
    // curl_url can return null, so part and every caller check the handle first.
    CURLU* handle = curl_url();
    ~CurlURL() { curl_url_cleanup(handle); }
    std::string part(CURLUPart which) const
    {
        char* text = nullptr;
        // An absent part or a null handle reads as an empty string.
        if (!handle || curl_url_get(handle, which, &text, 0) != CURLUE_OK) return {};
        std::string out = text;
        curl_free(text);
        return out;
    }
};

bool isLoopback(const std::string& host)
{
    // parseURL strips the brackets from IPv6 hosts, so "::1" is the form that arrives from there.
    return host == "127.0.0.1" || host == "localhost" || host == "::1" || host == "[::1]";
}

void initCurlOnce()
{
    static std::once_flag once;
    // call_once makes the global init run once even when several threads are the first to load.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

bool parseURL(std::string_view url, URLParts& parts)
{
    // An embedded NUL would cut the c_str copy short and parse a different URL, so such input is
    // refused outright.
    if (url.empty() || url.find('\0') != std::string_view::npos) return false;
    CurlURL u;
    if (!u.handle || curl_url_set(u.handle, CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) return false;
    parts.scheme = lowered(u.part(CURLUPART_SCHEME));
    parts.host = lowered(u.part(CURLUPART_HOST));
    if (parts.host.size() > 2 && parts.host.front() == '[' && parts.host.back() == ']')
        parts.host = parts.host.substr(1, parts.host.size() - 2);
    // A URL that has no host part is refused here, so every allowed URL names a host.
    return !parts.scheme.empty() && !parts.host.empty();
}

std::string resolveURL(std::string_view base, std::string_view reference)
{
    if (reference.find('\0') != std::string_view::npos || base.find('\0') != std::string_view::npos) return {};
    CurlURL u;
    if (!u.handle || curl_url_set(u.handle, CURLUPART_URL, std::string(base).c_str(), 0) != CURLUE_OK) return {};
    // Setting a relative URL on a handle that holds an absolute one resolves it.
    if (curl_url_set(u.handle, CURLUPART_URL, std::string(reference).c_str(), 0) != CURLUE_OK) return {};
    return u.part(CURLUPART_URL);
}

bool sameHost(std::string_view a, std::string_view b)
{
    URLParts pa, pb;
    // Only the lowercased hosts are compared; scheme and port may differ. Either URL failing to
    // parse counts as a different host.
    return parseURL(a, pa) && parseURL(b, pb) && pa.host == pb.host;
}

// The checks run in order (length, parse, scheme), and `reason` is written only when the URL is
// refused.
bool URLLoader::isAllowedURL(std::string_view url, std::string* reason)
{
    auto refuse = [&](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    URLParts parts;
    if (url.size() > 2048) return refuse("the URL is longer than 2048 bytes");
    if (!parseURL(url, parts)) return refuse("not a URL with a scheme and host");
    if (parts.scheme == "https") return true;
    if (parts.scheme == "http" && isLoopback(parts.host)) return true;
    if (parts.scheme == "http") return refuse("plain http is only fetched from this machine");
    return refuse("only https URLs are fetched");
}

// One transfer on the worker.
struct Transfer {
    URLLoader::RequestId id = 0;
    CURL* easy = nullptr;
    // The body limit in bytes, enforced both by libcurl and by the write callback.
    size_t maxBody = 0;
    bool tooLarge = false;
    // Counts the redirects followed so far; the limit applies to the whole chain.
    int redirects = 0;
    // One deadline for the request and all its redirects together.
    SteadyTime deadline;
    char errorText[CURL_ERROR_SIZE] = {};
    URLResult result;

    ~Transfer()
    {
        if (easy) curl_easy_cleanup(easy);
    }

    static size_t write(char* data, size_t size, size_t count, void* self)
    {
        auto* t = static_cast<Transfer*>(self);
        // With maxBody 1000, 900 bytes kept and a 200-byte chunk, 1100 exceeds the limit, so
        // tooLarge is set and the transfer is stopped.
        const size_t bytes = size * count;
        if (t->result.body.size() + bytes > t->maxBody) {
            t->tooLarge = true;
            return 0;  // libcurl ends the transfer with a write error
        }
        t->result.body.insert(t->result.body.end(), data, data + bytes);
        return bytes;
    }

    // Points the handle at `url` with what is left of the time budget; false when none is.
    bool aim(const std::string& url)
    {
        // Each hop gets only the time left until the shared deadline, so a chain of redirects
        // cannot go past kTimeoutMilliseconds in total.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        result.url = url;
        // Clears what an earlier hop's response left, so only the final response's body is kept.
        result.body.clear();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
        return true;
    }
};

// Main thread only: the completions of requests not yet delivered or cancelled.
struct URLLoader::Deliveries {
    std::unordered_map<RequestId, Completion> waiting;
};

struct URLLoader::Worker {
    using Post = std::function<void(RequestId, URLResult)>;

    // The thread is started last, once the multi handle it polls exists.
    explicit Worker(Post postResult) : post(std::move(postResult))
    {
        initCurlOnce();
        multi = curl_multi_init();
        thread = std::thread([this] { run(); });
    }

    ~Worker()
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        // active belongs to the worker thread, so it is touched only after the join; each handle
        // leaves the multi before its Transfer frees it, and no result is posted for these
        // transfers.
        thread.join();
        for (auto& t : active) curl_multi_remove_handle(multi, t->easy);
        active.clear();
        curl_multi_cleanup(multi);
    }

    void add(std::unique_ptr<Transfer> transfer)
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            incoming.push_back(std::move(transfer));
        }
        // Wakes a worker that may be blocked in curl_multi_poll for up to a second, so the
        // transfer starts at once.
        curl_multi_wakeup(multi);
    }

    void cancel(RequestId id)
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            cancels.push_back(id);
        }
        curl_multi_wakeup(multi);
    }

    void start(std::unique_ptr<Transfer> t)
    {
        t->easy = curl_easy_init();
        // When no handle can be made, the failure is posted right away and nothing is queued.
        if (!t->easy) {
            t->result.error = "cannot make a transfer";
            post(t->id, std::move(t->result));
            return;
        }
        CURL* e = t->easy;
        // CURLOPT_PRIVATE lets finished map a completed handle back to its Transfer, and that
        // pointer stays valid while the Transfer sits in active.
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // redirects are checked here, one by one
        // NOSIGNAL keeps libcurl from using signals for timeouts, which it would otherwise do from
        // this worker thread.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // Loopback addresses never go through a configured proxy.
        curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBody));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Zapnik");
        // The deadline is set before aim so the first hop gets the full budget.
        t->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMilliseconds);
        t->aim(t->result.url);
        curl_multi_add_handle(multi, e);
        active.push_back(std::move(t));
    }

    void drop(RequestId id)
    {
        auto it = std::find_if(active.begin(), active.end(), [&](const auto& t) { return t->id == id; });
        if (it == active.end()) return;
        // The handle leaves the multi before erasing the Transfer, whose destructor frees it. An
        // id no longer active, such as one already finished, is ignored.
        curl_multi_remove_handle(multi, (*it)->easy);
        active.erase(it);
    }

    // A redirect to follow: true when the transfer was sent on to the new place.
    bool followed(Transfer& t, long status)
    {
        if (status < 300 || status > 399) return false;
        char* location = nullptr;
        // CURLINFO_REDIRECT_URL gives the Location target as an absolute URL, or null when the
        // response has none.
        curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
        if (!location) return false;
        const std::string next = location;
        std::string reason;
        if (++t.redirects > kMaxRedirects) {
            t.result.error = "too many redirects";
        } else if (!sameHost(t.result.url, next)) {
            t.result.error = "redirect to another host refused";
        } else if (!URLLoader::isAllowedURL(next, &reason)) {
            t.result.error = "redirect refused: " + reason;
        } else {
            // The handle must leave the multi before it can be restarted with the new URL.
            curl_multi_remove_handle(multi, t.easy);
            if (!t.aim(next)) {
                t.result.error = "timed out";
                return false;
            }
            curl_multi_add_handle(multi, t.easy);
            return true;
        }
        return false;
    }

    void finished(CURL* easy, CURLcode code)
    {
        Transfer* t = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &t);
        if (!t) return;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        t->result.status = status;
        // Only a transfer that completed without a libcurl error can be sent on to a redirect; in
        // that case it stays active and nothing is posted.
        if (code == CURLE_OK && followed(*t, status)) return;
        // The error is chosen in a fixed order: a refused redirect, then an oversized body, then a
        // libcurl error, then a status outside 200–299; only when none applies is the result ok.
        if (!t->result.error.empty()) {
            // set while checking a redirect
        } else if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            t->result.error = "body larger than " + std::to_string(t->maxBody) + " bytes";
        } else if (code != CURLE_OK) {
            t->result.error = t->errorText[0] ? t->errorText : curl_easy_strerror(code);
        } else if (status < 200 || status > 299) {
            t->result.error = "HTTP status " + std::to_string(status);
        } else {
            t->result.ok = true;
        }
        // Callers only ever see a body together with ok.
        if (!t->result.ok) t->result.body.clear();
        const RequestId id = t->id;
        // The result is moved out before drop destroys the Transfer that holds it.
        URLResult result = std::move(t->result);
        drop(id);
        post(id, std::move(result));
    }

    void run()
    {
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> starting;
            std::vector<RequestId> cancelling;
            {
                std::lock_guard<std::mutex> guard(lock);
                if (stopping) return;
                // Swapping the queues out under the lock keeps add and cancel from waiting on
                // network work.
                starting.swap(incoming);
                cancelling.swap(cancels);
            }
            // Starts run before cancels, so a cancel that arrives in the same batch as its request
            // still finds it.
            for (auto& t : starting) start(std::move(t));
            for (RequestId id : cancelling) drop(id);
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE) finished(message->easy_handle, message->data.result);
            // Sleeps until there is socket activity, a wakeup from add, cancel or the destructor,
            // or one second has passed.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }

    Post post;
    CURLM* multi = nullptr;
    std::mutex lock;
    std::vector<std::unique_ptr<Transfer>> incoming;
    std::vector<RequestId> cancels;
    bool stopping = false;
    std::vector<std::unique_ptr<Transfer>> active;  // worker thread only
    std::thread thread;
};

// Deliveries is shared so that queued deliveries can tell, through a weak pointer, whether the
// loader is gone.
URLLoader::URLLoader() : deliveries_(std::make_shared<Deliveries>()) {}

// Stopping the worker first, before any member is destroyed, means its thread can no longer call
// deliver on this loader.
URLLoader::~URLLoader() { worker_.reset(); }

URLLoader& URLLoader::shared()
{
    // The shared loader is allocated once and never deleted; only its worker is stopped at exit.
    static URLLoader* loader = [] {
        // The run loop is made first, so it outlives the worker stopped below at exit.
        RunLoop::main();
        std::atexit([] { shared().worker_.reset(); });
        return new URLLoader;
    }();
    return *loader;
}

// Called from the worker thread and from load alike, and always deferred to the main run loop.
void URLLoader::deliver(RequestId id, URLResult result)
{
    std::weak_ptr<Deliveries> weak = deliveries_;
    RunLoop::main().performOnMain(
        [weak, id, result = std::move(result)] {
            auto deliveries = weak.lock();
            if (!deliveries) return;
            auto it = deliveries->waiting.find(id);
            if (it == deliveries->waiting.end()) return;  // cancelled meanwhile
            Completion done = std::move(it->second);
            // The entry is erased before the completion runs, so inside it pending(id) is already
            // false.
            deliveries->waiting.erase(it);
            done(result);
        },
        false);
}

URLLoader::RequestId URLLoader::load(const std::string& url, Completion done, size_t maxBodyBytes)
{
    // The completion is stored before the URL check, so a refused URL is answered the same way as
    // any other result, later on the run loop and never inside load.
    const RequestId id = nextId_++;
    deliveries_->waiting.emplace(id, std::move(done));
    URLResult refused;
    refused.url = url;
    if (!isAllowedURL(url, &refused.error)) {
        logLine("URL loader: %s refused: %s", url.substr(0, 200).c_str(), refused.error.c_str());
        deliver(id, std::move(refused));
        return id;
    }
    // The worker thread and curl are started on the first allowed request only.
    if (!worker_) worker_ = std::make_unique<Worker>([this](RequestId r, URLResult result) { deliver(r, std::move(result)); });
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->maxBody = maxBodyBytes;
    transfer->result.url = url;
    worker_->add(std::move(transfer));
    return id;
}

void URLLoader::cancel(RequestId id)
{
    // Only a request still waiting is forwarded to the worker; a result already queued on the run
    // loop is dropped by deliver when it finds no entry.
    if (deliveries_->waiting.erase(id) && worker_) worker_->cancel(id);
}

bool URLLoader::pending(RequestId id) const { return deliveries_->waiting.count(id) != 0; }

// Counts requests whose completion has neither run nor been cancelled.
size_t URLLoader::pendingCount() const { return deliveries_->waiting.size(); }

}  // namespace platform

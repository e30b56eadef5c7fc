/*
 * Serves canned HTTP/1.0 replies on a loopback port the system picks. The constructor binds,
 * listens, reads back the port and starts acceptLoop, which polls in 20 ms slices so it notices
 * stopping_ or the end of its lifetime, and gives each accepted connection its own thread running
 * answer. answer reads the request head, records the path and looks up its reply under lock_ (404
 * when none is set), waits out any delay, then writes the reply. The destructor sets stopping_,
 * joins the acceptor before the connection threads, and closes the listener.
 */
#include "TestHTTPServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

// Counted from the start of acceptLoop; after it no new connection is accepted, even while the
// object still exists.
constexpr auto kLifetime = std::chrono::seconds(60);

// Any status other than these three gets the generic phrase.
std::string statusText(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
    }
}

}  // namespace

TestHTTPServer::TestHTTPServer()
{
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed address leaves sin_port at 0, so bind takes a free port, and getsockname reads it
    // back into the same struct.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // On any failure port_ stays 0 and no acceptor thread starts.
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

TestHTTPServer::~TestHTTPServer()
{
    // The flag is set first so every poll and delay loop ends within about 20 ms; the acceptor is
    // joined before connections_ is walked because it is the only thread adding to it.
    stopping_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread& t : connections_) t.join();
    if (listener_ >= 0) close(listener_);
}

std::string TestHTTPServer::base() const { return "http://127.0.0.1:" + std::to_string(port_); }

void TestHTTPServer::set(const std::string& path, Reply reply)
{
    std::lock_guard<std::mutex> guard(lock_);
    replies_[path] = std::move(reply);
}

std::vector<std::string> TestHTTPServer::requests() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return requests_;
}

int TestHTTPServer::count(const std::string& path) const
{
    int n = 0;
    // Exact match on the recorded path, e.g. requests "/a", "/b", "/a" give count("/a") == 2.
    for (const std::string& p : requests()) n += p == path;
    return n;
}

void TestHTTPServer::acceptLoop()
{
    const auto end = std::chrono::steady_clock::now() + kLifetime;
    while (!stopping_ && std::chrono::steady_clock::now() < end) {
        pollfd waiting{listener_, POLLIN, 0};
        if (poll(&waiting, 1, 20) <= 0) continue;
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        // Only this thread adds, and the destructor joins it first.
        connections_.emplace_back([this, connection] {
            answer(connection);
            close(connection);
        });
    }
}

void TestHTTPServer::answer(int connection)
{
    std::string request;
    char buffer[1024];
    const auto start = std::chrono::steady_clock::now();
    // Reads until the blank line that ends the head; any body is ignored. After 5 s without it, or
    // on end of stream, a read error or a stop, the connection is closed with no reply and nothing
    // recorded.
    while (request.find("\r\n\r\n") == std::string::npos && !stopping_) {
        pollfd readable{connection, POLLIN, 0};
        if (poll(&readable, 1, 20) <= 0) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5)) return;
            continue;
        }
        const ssize_t n = read(connection, buffer, sizeof buffer);
        if (n <= 0) return;
        request.append(buffer, size_t(n));
    }
    // The path is the text between the first two spaces, so "GET /ad.png HTTP/1.1" gives
    // "/ad.png", query string included.
    const size_t pathStart = request.find(' ');
    const size_t pathEnd = pathStart == std::string::npos ? pathStart : request.find(' ', pathStart + 1);
    if (pathEnd == std::string::npos) return;
    const std::string path = request.substr(pathStart + 1, pathEnd - pathStart - 1);
    Reply reply;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Recorded before the lookup, so requests for unset paths are counted too.
        requests_.push_back(path);
        auto it = replies_.find(path);
        if (it != replies_.end()) reply = it->second;
        else reply = Reply{404, "not here", "text/plain"};
    }
    // The delay is slept in 10 ms steps that check stopping_; a stop closes the connection without
    // any reply.
    const auto due = std::chrono::steady_clock::now() + std::chrono::duration<double>(reply.delaySeconds);
    while (std::chrono::steady_clock::now() < due) {
        if (stopping_) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string head = "HTTP/1.0 " + std::to_string(reply.status) + " " + statusText(reply.status) + "\r\n" +
                       "Content-Type: " + reply.contentType + "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                       "\r\n";
    if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
    const std::string whole = head + "\r\n" + reply.body;
    // send may write only part of the data, so it loops; MSG_NOSIGNAL makes a closed peer return
    // an error instead of raising SIGPIPE.
    for (size_t sent = 0; sent < whole.size();) {
        const ssize_t n = send(connection, whole.data() + sent, whole.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += size_t(n);
    }
}

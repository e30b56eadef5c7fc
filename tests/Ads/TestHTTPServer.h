// A tiny HTTP/1.0 server on 127.0.0.1 for the banner's tests: canned replies by path, each
// connection answered on its own thread and closed. A reply may be slow: it answers only after
// its delay (or never, when the server stops first). Everything ends when the server is
// destroyed, and no connection lives longer than the server's own time limit.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TestHTTPServer {
public:
    struct Reply {
        Reply(int status_ = 200, std::string body_ = {}, std::string contentType_ = "text/html",
              std::string location_ = {}, double delaySeconds_ = 0)
            : status(status_), body(std::move(body_)), contentType(std::move(contentType_)),
              location(std::move(location_)), delaySeconds(delaySeconds_)
        {
        }
        int status;
        std::string body;
        std::string contentType;
        std::string location;  // sent for redirects
        double delaySeconds;   // before the answer
    };

    TestHTTPServer();
    ~TestHTTPServer();

    int port() const { return port_; }
    // "http://127.0.0.1:port"
    std::string base() const;
    void set(const std::string& path, Reply reply);
    // Paths requested so far, in order.
    std::vector<std::string> requests() const;
    int count(const std::string& path) const;

private:
    void acceptLoop();
    void answer(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex lock_;
    std::map<std::string, Reply> replies_;
    std::vector<std::string> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

// Named application notifications (lifecycle events) delivered to registered observers on the
// main thread.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

inline constexpr const char* UIApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
inline constexpr const char* UIApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* UIApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";

class NotificationCenter {
public:
    using Handler = std::function<void(const std::string& name)>;

    static NotificationCenter& defaultCenter();

    void addObserver(const void* observer, const std::string& name, Handler handler);
    // Removes every registration of the observer.
    void removeObserver(const void* observer);
    // Calls the observers of the name in registration order; one removed by an earlier call is skipped.
    void postNotification(const std::string& name);
    size_t observerCount() const;

private:
    struct Entry {
        const void* observer;
        std::string name;
        Handler handler;
        unsigned long serial;
    };
    mutable std::mutex lock_;
    std::vector<Entry> entries_;
    unsigned long nextSerial_ = 0;
};

}  // namespace platform

/*
 * Keeps a locked list of observer entries, each tagged with a rising serial number. Posting copies
 * the matching handlers out under the lock and then calls them unlocked, so a handler may add or
 * remove observers. Before each call the serial is looked up again, so an entry removed meanwhile
 * is skipped.
 */
#include "NotificationCenter.h"

#include <algorithm>

namespace platform {

NotificationCenter& NotificationCenter::defaultCenter()
{
    // Never destroyed: the audio device's exit clean-up (AudioDevice.h) ends an audio manager
    // that still observes it, after static objects made later than the device have gone.
    static NotificationCenter* const center = new NotificationCenter;
    return *center;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name, Handler handler)
{
    std::lock_guard guard(lock_);
    // Serials are never reused, so a removed entry never matches a newer registration of the same
    // observer.
    entries_.push_back({observer, name, std::move(handler), nextSerial_++});
}

void NotificationCenter::removeObserver(const void* observer)
{
    std::lock_guard guard(lock_);
    std::erase_if(entries_, [observer](const Entry& e) { return e.observer == observer; });
}

void NotificationCenter::postNotification(const std::string& name)
{
    std::vector<std::pair<unsigned long, Handler>> pending;
    {
        std::lock_guard guard(lock_);
        for (const Entry& e : entries_)
            if (e.name == name) pending.emplace_back(e.serial, e.handler);
    }
    for (auto& [serial, handler] : pending) {
        bool stillRegistered;
        {
            std::lock_guard guard(lock_);
            // Checking by serial rather than by observer pointer tells a removed registration
            // apart from a fresh one with the same observer and name.
            stillRegistered = std::any_of(entries_.begin(), entries_.end(),
                                          [id = serial](const Entry& e) { return e.serial == id; });
        }
        if (stillRegistered) handler(name);
    }
}

size_t NotificationCenter::observerCount() const
{
    std::lock_guard guard(lock_);
    return entries_.size();
}

}  // namespace platform

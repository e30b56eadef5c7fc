#include "ZTSelector.h"

#include <mutex>
#include <string>
#include <unordered_set>

const char* ztInternName(const char* name)
{
    static std::mutex lock;
    // Node-based set: element addresses stay put as it grows.
    static std::unordered_set<std::string> names;
    std::lock_guard<std::mutex> guard(lock);
    return names.emplace(name).first->c_str();
}

/*
 * Tasks go into one global queue under a mutex; the runner swaps the whole queue out and runs it
 * unlocked, so tasks posted meanwhile wait for the next call.
 */
#include "MainQueue.h"

#include <deque>
#include <mutex>

namespace platform {

namespace {
std::mutex queueLock;
std::deque<std::function<void()>> queue;
}  // namespace

void postToMainThread(std::function<void()> task)
{
    std::lock_guard guard(queueLock);
    queue.push_back(std::move(task));
}

size_t runMainThreadTasks()
{
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard guard(queueLock);
        batch.swap(queue);
    }
    for (auto& task : batch) task();
    return batch.size();
}

}  // namespace platform

#include "Platform/Application/GameCenterResultQueue.h"
#include <deque>
#include <mutex>

namespace
{
struct Entry
{
    const char* name;
    int32_t value;
};

struct Queue
{
    std::recursive_mutex mutex;
    std::deque<Entry> entries;
    GameCenterResultDeliverer deliverer = nullptr;
};

Queue& TheQueue()
{
    static Queue queue;
    return queue;
}
} // namespace

void PushGameCenterResult(const char* name, int32_t value)
{
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.entries.push_back({name, value});
}

void PushGameCenterResultNoArgument(const char* name) { PushGameCenterResult(name, kGameCenterNoArgument); }

void SetGameCenterResultDeliverer(GameCenterResultDeliverer deliverer)
{
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.deliverer = deliverer;
}

void DeliverGameCenterResult()
{
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    if (q.entries.empty())
        return;
    const Entry front = q.entries.front();
    q.entries.pop_front();
    if (front.name && q.deliverer)
        q.deliverer(front.name, front.value);
}

int GameCenterQueuedResultCount()
{
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return static_cast<int>(q.entries.size());
}

void ClearGameCenterResults()
{
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.entries.clear();
}

/*
 * Holds results in arrival order behind one mutex, which the functions here also take to install
 * or read the deliverer. Pushing only stores the name's pointer; a script is reached only from
 * DeliverGameCenterResult.
 */
#include "Platform/Application/GameCenterResultQueue.h"

#include "Platform/Application/PlatformCallbacks.h"

namespace
{
GameCenterResults& TheQueue() { return GetGameCenterResults(); }
} // namespace

void PushGameCenterResult(const char* name, int32_t value)
{
    GameCenterResults& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.entries.push_back({name, value});
}

void PushGameCenterResultNoArgument(const char* name) { PushGameCenterResult(name, kGameCenterNoArgument); }

void SetGameCenterResultDeliverer(GameCenterResultDeliverer deliverer)
{
    GameCenterResults& q = TheQueue();
    std::lock_guard lock(q.mutex);
    GetPlatformCallbacks().gameCenterResults = deliverer;
}

void DeliverGameCenterResult()
{
    GameCenterResults& q = TheQueue();
    std::lock_guard lock(q.mutex);
    if (q.entries.empty())
        return;
    // The entry is copied and removed before the call, so a deliverer that pushes again, or
    // delivers, works on the entries behind it.
    const GameCenterResults::Entry front = q.entries.front();
    q.entries.pop_front();
    if (GameCenterResultDeliverer deliver = GetPlatformCallbacks().gameCenterResults; front.name && deliver)
        deliver(front.name, front.value);
}

int GameCenterQueuedResultCount()
{
    GameCenterResults& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return static_cast<int>(q.entries.size());
}

#pragma once
// The queue through which Game Center completions reach scripts: entries of
// (script method name, integer argument or kGameCenterNoArgument), pushed
// from any thread, delivered on the main thread one per frame. The
// deliverer (installed by the script bindings) runs under the queue's lock,
// which is recursive, so a delivered call may push again.
#include <cstdint>
#include <deque>
#include <mutex>

inline constexpr int32_t kGameCenterNoArgument = -1000;

// name must be a string that lives for the whole run (a literal).
void PushGameCenterResult(const char* name, int32_t value);
void PushGameCenterResultNoArgument(const char* name);

using GameCenterResultDeliverer = void (*)(const char* name, int32_t value);
void SetGameCenterResultDeliverer(GameCenterResultDeliverer deliverer);

// Delivers the oldest entry, if any, and removes it. Entries are dropped
// while no deliverer is installed. Main thread, once per frame.
void DeliverGameCenterResult();
int GameCenterQueuedResultCount();

// The queued entries; owned by the platform's services.
struct GameCenterResults
{
    struct Entry
    {
        const char* name;
        int32_t value;
    };
    std::recursive_mutex mutex;
    std::deque<Entry> entries;
};
// The platform services' one (see PlatformServices.h).
GameCenterResults& GetGameCenterResults();

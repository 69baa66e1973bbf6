#include "Platform/Application/Reachability.h"

#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/PlatformUtilities.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace
{
constexpr int64_t kNoOverride = -1;
std::atomic<int64_t> gReachabilityOverride{kNoOverride};

struct StartedNotifiers
{
    std::mutex mutex;
    std::vector<const Reachability*> notifiers;
};

StartedNotifiers& Started()
{
    static StartedNotifiers started;
    return started;
}
} // namespace

NetworkStatus NetworkStatusFromFlags(uint32_t flags)
{
    switch (InternetReachabilityFromFlags(true, flags))
    {
    case 1: return ReachableViaWWAN;
    case 2: return ReachableViaWiFi;
    default: return NotReachable;
    }
}

uint32_t GetReachabilityFlags()
{
    const int64_t flags = gReachabilityOverride.load();
    return flags == kNoOverride ? GetDeviceProfile().reachabilityFlags : uint32_t(flags);
}

uint32_t ReachabilityFlagsFor(NetworkStatus status)
{
    switch (status)
    {
    case ReachableViaWiFi: return kReachabilityReachable;
    case ReachableViaWWAN: return kReachabilityReachable | kReachabilityIsWWAN;
    default: return 0;
    }
}

void ClearReachabilityOverride() { gReachabilityOverride.store(kNoOverride); }

void SetReachabilityFlags(uint32_t flags)
{
    gReachabilityOverride.store(flags);
    std::vector<const Reachability*> notifiers;
    {
        std::lock_guard<std::mutex> lock(Started().mutex);
        notifiers = Started().notifiers;
    }
    for (const Reachability* notifier : notifiers)
        GetDefaultNotificationCenter().Post(kReachabilityChangedNotification, notifier);
}

Reachability::~Reachability() { stopNotifier(); }

NetworkStatus Reachability::currentReachabilityStatus() const { return NetworkStatusFromFlags(GetReachabilityFlags()); }

void Reachability::startNotifier()
{
    std::lock_guard<std::mutex> lock(Started().mutex);
    if (std::find(Started().notifiers.begin(), Started().notifiers.end(), this) == Started().notifiers.end())
        Started().notifiers.push_back(this);
}

void Reachability::stopNotifier()
{
    std::lock_guard<std::mutex> lock(Started().mutex);
    std::erase(Started().notifiers, this);
}

/*
 * Reports network status from the profile's flags or an override, and tells registered notifiers
 * when the override is set. The override and the notifier list live in the shared reachability
 * state; a mutex guards the list.
 */
#include "Platform/Application/Reachability.h"

#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/PlatformUtilities.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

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
    // Loaded once, so the test and the result use the same value even if another thread changes
    // it.
    const int64_t flags = GetReachabilityState().overrideFlags.load();
    return flags == ReachabilityState::kNoOverride ? GetDeviceProfile().reachabilityFlags : uint32_t(flags);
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

// Posts no notification, unlike SetReachabilityFlags.
void ClearReachabilityOverride() { GetReachabilityState().overrideFlags.store(ReachabilityState::kNoOverride); }

void SetReachabilityFlags(uint32_t flags)
{
    ReachabilityState& state = GetReachabilityState();
    // Stored before posting, so an observer that asks for the status sees the new flags.
    state.overrideFlags.store(flags);
    std::vector<const Reachability*> notifiers;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        // Copied so that posting happens without the lock: an observer may then call startNotifier
        // or stopNotifier, which take the same mutex.
        notifiers = state.notifiers;
    }
    for (const Reachability* notifier : notifiers)
        GetDefaultNotificationCenter().Post(kReachabilityChangedNotification, notifier);
}

// The list holds plain pointers, so the object must leave it before it is gone.
Reachability::~Reachability() { stopNotifier(); }

NetworkStatus Reachability::currentReachabilityStatus() const { return NetworkStatusFromFlags(GetReachabilityFlags()); }

void Reachability::startNotifier()
{
    ReachabilityState& state = GetReachabilityState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Starting twice registers once, giving one post per change.
    if (std::find(state.notifiers.begin(), state.notifiers.end(), this) == state.notifiers.end())
        state.notifiers.push_back(this);
}

void Reachability::stopNotifier()
{
    ReachabilityState& state = GetReachabilityState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Does nothing when this object was not registered.
    std::erase(state.notifiers, this);
}

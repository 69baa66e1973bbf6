#pragma once
// The internet reachability notifier of this host. The flags come from the
// device profile until a run changes them (a recorded "network" line, a
// test); a change posts kReachabilityChangedNotification, on the calling
// (main) thread, once for every started notifier with that notifier as the
// object. Status reads are thread-safe.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

enum NetworkStatus
{
    NotReachable = 0,
    ReachableViaWiFi = 1,
    ReachableViaWWAN = 2,
};

inline constexpr const char* kReachabilityChangedNotification = "kNetworkReachabilityChangedNotification";

class Reachability
{
public:
    Reachability() = default;
    ~Reachability(); // stops the notifier
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    NetworkStatus currentReachabilityStatus() const;
    void startNotifier();
    void stopNotifier();
};

// The status the given flags stand for.
NetworkStatus NetworkStatusFromFlags(uint32_t flags);
// The flags in force: the last set, else the device profile's.
uint32_t GetReachabilityFlags();
// Main thread: replaces the flags and tells every started notifier.
void SetReachabilityFlags(uint32_t flags);
// The flags of a status: none, Wi-Fi (reachable) or cellular (reachable over WWAN).
uint32_t ReachabilityFlagsFor(NetworkStatus status);
// Back to the device profile's flags, without a notification.
void ClearReachabilityOverride();

// The flags set and the started notifiers; owned by the platform's services.
struct ReachabilityState
{
    static constexpr int64_t kNoOverride = -1;
    std::atomic<int64_t> overrideFlags{kNoOverride};
    std::mutex mutex;  // guards notifiers
    std::vector<const Reachability*> notifiers;
};
// The platform services' one (see PlatformServices.h).
ReachabilityState& GetReachabilityState();

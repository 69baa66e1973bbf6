#pragma once
// A UDP relay for tests on 127.0.0.1: datagrams sent to Port() go on to the
// target from one socket per sender, answers come back the same way, and a
// seeded generator drops, duplicates and holds back (reorders) a share of
// them in both directions. Runs on its own thread.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

#include "Platform/NetworkKit/SystemAddress.h"

struct LossyRelayOdds
{
    double drop = 0.0;
    double duplicate = 0.0;
    double reorder = 0.0;
};

class LossyRelay
{
public:
    LossyRelay(const SystemAddress& target, std::uint32_t seed, LossyRelayOdds odds);
    ~LossyRelay();
    LossyRelay(const LossyRelay&) = delete;
    LossyRelay& operator=(const LossyRelay&) = delete;

    std::uint16_t Port() const { return m_Port; }
    // Datagrams seen and dropped so far, both directions.
    std::uint64_t Forwarded() const { return m_Forwarded; }
    std::uint64_t Dropped() const { return m_Dropped; }

private:
    void Run();

    SystemAddress m_Target;
    LossyRelayOdds m_Odds;
    std::uint32_t m_Seed;
    int m_Front = -1;
    std::uint16_t m_Port = 0;
    std::atomic<bool> m_Quit{false};
    std::atomic<std::uint64_t> m_Forwarded{0};
    std::atomic<std::uint64_t> m_Dropped{0};
    std::thread m_Thread;
};

#include "Runtime/Player/PlayerProcess.h"

namespace
{
// Never destroyed (see PlayerProcess.h).
constinit std::atomic<PlayerProcess*> gRunning{nullptr};
} // namespace

PlayerProcess& GetPlayerProcess()
{
    if (PlayerProcess* running = gRunning.load(std::memory_order_acquire))
        return *running;
    // Two threads may ask first at once: the first to publish wins.
    PlayerProcess* made = new PlayerProcess();
    PlayerProcess* expected = nullptr;
    if (gRunning.compare_exchange_strong(expected, made, std::memory_order_acq_rel))
        return *made;
    delete made;
    return *expected;
}

#include "Runtime/Base/BaseServices.h"

namespace
{
// Readable without a lock: the log asks for it on every line. Never
// destroyed (see BaseServices.h).
constinit std::atomic<BaseServices*> gRunning{nullptr};
} // namespace

BaseServices& GetBaseServices()
{
    if (BaseServices* running = gRunning.load(std::memory_order_acquire))
        return *running;
    // Two threads may ask first at once: the first to publish wins.
    BaseServices* made = new BaseServices();
    BaseServices* expected = nullptr;
    if (gRunning.compare_exchange_strong(expected, made, std::memory_order_acq_rel))
        return *made;
    delete made;
    return *expected;
}

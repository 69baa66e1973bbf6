#include "Platform/ProceduralTextureKit/FailureInjection.h"

#include <array>
#include <mutex>

namespace ProceduralTextureKit
{
namespace
{
struct InjectionTable
{
    std::mutex mutex;
    std::array<int, std::size_t(Operation::kCount)> callsLeft{}; // 0 disarmed
    int allocationsLeft = 0;
    bool allocationsFromThenOn = false;
    bool allocationsFailing = false;
};

InjectionTable& Injections()
{
    static InjectionTable table;
    return table;
}
} // namespace

void FailNthCall(Operation operation, int n)
{
    InjectionTable& table = Injections();
    std::lock_guard lock(table.mutex);
    table.callsLeft[std::size_t(operation)] = n;
}

void FailNthAllocation(int n, bool fromThenOn)
{
    InjectionTable& table = Injections();
    std::lock_guard lock(table.mutex);
    table.allocationsLeft = n;
    table.allocationsFromThenOn = fromThenOn;
    table.allocationsFailing = false;
}

bool ShouldFail(Operation operation)
{
    InjectionTable& table = Injections();
    std::lock_guard lock(table.mutex);
    int& left = table.callsLeft[std::size_t(operation)];
    if (left == 0)
        return false;
    return --left == 0;
}

bool ShouldFailAllocation()
{
    InjectionTable& table = Injections();
    std::lock_guard lock(table.mutex);
    if (table.allocationsFailing)
        return true;
    if (table.allocationsLeft == 0)
        return false;
    if (--table.allocationsLeft != 0)
        return false;
    table.allocationsFailing = table.allocationsFromThenOn;
    return true;
}
} // namespace ProceduralTextureKit

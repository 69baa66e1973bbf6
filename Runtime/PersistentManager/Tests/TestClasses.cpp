/*
 * Implements the wake-ups of TestAsset, which tests can hold up or slow down, and lists the
 * classes that tests register. The threaded wake-up can wait for a signal, while the main-thread
 * one records its mode and order and can take a set time. The switches are static, so a value left
 * set carries over into the next test.
 */
#include "Runtime/PersistentManager/Tests/TestClasses.h"

#include "Runtime/Base/Thread.h"

#include <chrono>

double TestAsset::awakeSeconds = 0;
// At rest this is -1, so an asset written with the value -1 would wait as well.
std::atomic<int> TestAsset::blockedValue{-1};
std::atomic<bool> TestAsset::blocked{false};
std::atomic<bool> TestAsset::release{false};
std::function<void()> TestAsset::onBlocked;
std::atomic<int> TestAsset::destroyedCount{0};

void TestAsset::AwakeFromLoadThreaded()
{
    threadedAwakes.fetch_add(1);
    if (value != blockedValue.load())
        return;
    // The hook runs before blocked is set, so a test that sees blocked knows that the hook has
    // returned. Set the hook before the loading thread starts, since it is a plain function object
    // without a lock.
    if (onBlocked)
        onBlocked();
    blocked.store(true);
    while (!release.load())
        Thread::Sleep(0.001);
}

std::vector<int>& TestAsset::WakeOrder()
{
    // Grows across tests, so clear it before the wake-ups to be measured.
    static std::vector<int> order;
    return order;
}

void TestAsset::AwakeFromLoad(AwakeFromLoadMode mode)
{
    awakeModes.push_back(mode);
    WakeOrder().push_back(GetInstanceID());
    if (awakeSeconds > 0)
    {
        // Busy so that the clock, not the scheduler, decides.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(awakeSeconds);
        while (std::chrono::steady_clock::now() < end)
        {
        }
    }
}

namespace
{
using G = GlobalGameManager;
using L = LevelGameManager;
} // namespace

// TestManager reads its type name from FindEngineClassRow(ID) without testing for null, so each ID
// listed here needs a row in the engine's class table.
std::vector<ClassImplementation> GetTestClassImplementations()
{
    return {
        MakeClassImplementation<TestAsset>(), MakeClassImplementation<TestAudioClip>(),
        MakeClassImplementation<TestManager<129, G>>(), MakeClassImplementation<TestManager<13, G>>(),
        MakeClassImplementation<TestManager<78, G>>(),  MakeClassImplementation<TestManager<11, G>>(),
        MakeClassImplementation<TestManager<94, G>>(),  MakeClassImplementation<TestManager<116, G>>(),
        MakeClassImplementation<TestManager<30, G>>(),  MakeClassImplementation<TestManager<5, G>>(),
        MakeClassImplementation<TestManager<98, G>>(),  MakeClassImplementation<TestManager<55, G>>(),
        MakeClassImplementation<TestManager<141, G>>(), MakeClassImplementation<TestManager<47, G>>(),
        MakeClassImplementation<TestManager<147, G>>(), MakeClassImplementation<TestManager<149, G>>(),
        MakeClassImplementation<TestManager<155, G>>(), MakeClassImplementation<TestManager<126, G>>(),
        MakeClassImplementation<TestManager<19, G>>(),  MakeClassImplementation<TestManager<29, L>>(),
        MakeClassImplementation<TestManager<104, L>>(), MakeClassImplementation<TestManager<127, L>>(),
        MakeClassImplementation<TestManager<157, L>>(), MakeClassImplementation<TestManager<196, L>>(),
    };
}


#include "Runtime/Base/Log.h"
#include "Runtime/Base/SpinLock.h"
#include "Runtime/Base/Testing/ContractCheck.h"
#include "Runtime/Base/Tests/LockContention.h"
#include "Runtime/Base/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdarg>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
TEST(SpinLock, SecondLockerWaitsUntilTheHolderLetsGo)
{
    SpinLock lock;
    lock.Lock();
    std::atomic<bool> started{false};
    std::atomic<bool> entered{false};
    std::thread second([&] {
        started = true;
        std::lock_guard<SpinLock> hold(lock);
        entered = true;
    });
    while (!started.load())
        Thread::Sleep(0.001);
    Thread::Sleep(0.02);  // long past its first attempt, so it is spinning or yielding
    EXPECT_FALSE(entered.load());
    lock.Unlock();
    second.join();
    EXPECT_TRUE(entered.load());
    // Free again: this thread takes it at once.
    lock.Lock();
    lock.Unlock();
}

TEST(SpinLock, ExcludesUnderContention)
{
    SpinLock lock;
    EXPECT_EQ(CountUnderContention(lock), 80000);
}

TEST(SpinLockContract, OnlyItsHolderLetsGoAndTheHolderDoesNotTakeItAgain)
{
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    SpinLock lock;
    EXPECT_EQ(BrokenContract([&] { lock.Unlock(); }), "m_Holder.IsCurrentThread()") << "never taken";
    lock.Lock();
    EXPECT_EQ(BrokenContract([&] { lock.Lock(); }), "!m_Holder.IsCurrentThread()");
    std::string elsewhere;
    std::thread([&] { elsewhere = BrokenContract([&] { lock.Unlock(); }); }).join();
    EXPECT_EQ(elsewhere, "m_Holder.IsCurrentThread()");
    lock.Unlock();
    lock.Lock();  // free again after the refused calls
    lock.Unlock();
}

SpinLock gHookLock;

// A hook that asserts while it holds its lock; the assertion's report prints
// through this hook again.
int AssertUnderTheHooksLock(int, const char*, va_list)
{
    std::lock_guard<SpinLock> hold(gHookLock);
    AssertionFailed("written where it is kept", "Keep.cpp", 3);
    return 0;
}

[[noreturn]] void PrintThroughTheLockingHook()
{
    SetConsoleOutputHook(&AssertUnderTheHooksLock);
    LogPrintf("x");
    std::abort();
}

// Taking the lock again on the holding thread is reported on the standard
// error and aborts, where it would otherwise spin for ever.
TEST(SpinLockDeathTest, AnAssertionReportedWhileTheLockIsHeldAbortsInsteadOfHanging)
{
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(PrintThroughTheLockingHook(), "Assertion failed: !m_Holder.IsCurrentThread\\(\\)");
}
} // namespace

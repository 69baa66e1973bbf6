// The re-entrant monitor: its holder enters again, other threads wait.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Platform/ScriptRuntime/Monitor.h"

TEST(Monitor, TheHolderEntersAgainAndOthersWaitUntilTheLastExit)
{
    ScriptRuntime::Monitor monitor;
    long counter = 0;
    {
        ScriptRuntime::MonitorLock outer(monitor);
        ScriptRuntime::MonitorLock inner(monitor);  // would deadlock if not re-entrant
        ++counter;
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i)
            {
                ScriptRuntime::MonitorLock outer(monitor);
                ScriptRuntime::MonitorLock inner(monitor);
                ++counter;  // a lost update shows as a short count
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 1 + 4 * 20000);
}

#include "Runtime/Base/RuntimeInitializeAndCleanup.h"
#include "Runtime/Base/Testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string gTrace;
RuntimeInitializeAndCleanupTable* gTableUnderTest = nullptr;

void InitA() { gTrace += "+A"; }
void InitB() { gTrace += "+B"; }
void InitC() { gTrace += "+C"; }
void CleanA() { gTrace += "-A"; }
void CleanB() { gTrace += "-B"; }
void CleanC() { gTrace += "-C"; }
void InitLate() { gTrace += "+L"; }
void InitAppending()
{
    gTrace += "+P";
    gTableUnderTest->Register(InitLate, nullptr, -100);
}

TEST(RuntimeInitializeAndCleanup, RunsByOrderAndCleansUpInReverse)
{
    RuntimeInitializeAndCleanupTable table;
    gTrace.clear();
    table.Register(InitC, CleanC, 5);
    table.Register(InitA, CleanA, -1);
    table.Register(nullptr, CleanB, 2);
    table.Register(InitB, nullptr, 2);
    table.ExecuteInitializations();
    EXPECT_EQ(gTrace, "+A+B+C");
    gTrace.clear();
    table.ExecuteCleanups();
    EXPECT_EQ(gTrace, "-C-B-A");
    EXPECT_EQ(table.GetCount(), 4); // the table is not emptied
}

TEST(RuntimeInitializeAndCleanup, RunsOnceUntilItsCleanups)
{
    RuntimeInitializeAndCleanupTable table;
    gTrace.clear();
    table.Register(InitA, CleanA, 0);
    table.ExecuteInitializations();
    table.ExecuteInitializations();  // a second start keeps the tables in use
    EXPECT_EQ(gTrace, "+A");
    table.ExecuteCleanups();
    table.ExecuteInitializations();  // a start after the stop makes them anew
    EXPECT_EQ(gTrace, "+A-A+A");
    table.ExecuteCleanups();
}

TEST(RuntimeInitializeAndCleanup, EntriesAppendedWhileRunningRunAtTheEnd)
{
    RuntimeInitializeAndCleanupTable table;
    gTableUnderTest = &table;
    gTrace.clear();
    table.Register(InitAppending, nullptr, 0);
    table.Register(InitA, nullptr, 1);
    table.ExecuteInitializations();
    EXPECT_EQ(gTrace, "+P+A+L");
}

TEST(RuntimeInitializeAndCleanup, RefusesPastItsCapacity)
{
    RuntimeInitializeAndCleanupTable table;
    for (int i = 0; i < RuntimeInitializeAndCleanupTable::kCapacity; ++i)
        ASSERT_TRUE(table.Register(nullptr, nullptr, 0));
    LogCapture capture;
    EXPECT_FALSE(table.Register(InitA, CleanA, 0));
    EXPECT_EQ(table.GetCount(), RuntimeInitializeAndCleanupTable::kCapacity);
    EXPECT_NE(capture.Text().find("the table is full (256 entries); registration refused"), std::string::npos);
    gTrace.clear();
    table.ExecuteInitializations();
    EXPECT_EQ(gTrace, "");
}

// The program's table takes registrations made during static initialisation.
int gStaticInits = 0;
void CountStaticInit() { ++gStaticInits; }
RegisterRuntimeInitializeAndCleanup sRegisterAtStart(CountStaticInit, nullptr);

TEST(RuntimeInitializeAndCleanup, StaticRegistrationReachesTheProgramTable)
{
    EXPECT_GE(GetRuntimeInitializeAndCleanupTable().GetCount(), 1);
    int before = gStaticInits;
    ExecuteRuntimeInitializations();
    EXPECT_EQ(gStaticInits, before + 1);
    ExecuteRuntimeCleanups();
}
} // namespace

namespace
{
// Entries of one order run as they were registered, whatever the sort does
// with many of them: the program's table relies on it for the entries that
// take the default order.
TEST(RuntimeInitializeAndCleanup, EntriesOfOneOrderKeepTheirRegistrationOrder)
{
    static std::string trace;
    trace.clear();
    RuntimeInitializeAndCleanupTable table;
    constexpr RuntimeCallback kMarks[] = {
        [] { trace += "a"; }, [] { trace += "b"; }, [] { trace += "c"; }, [] { trace += "d"; },
        [] { trace += "e"; }, [] { trace += "f"; }, [] { trace += "g"; }, [] { trace += "h"; },
    };
    // Enough entries that an unstable sort would shuffle the equal ones.
    for (int round = 0; round < 8; ++round)
        for (RuntimeCallback mark : kMarks)
            table.Register(mark, nullptr, round % 2 == 0 ? 1 : 0);
    table.ExecuteInitializations();
    std::string expected;
    for (int half = 0; half < 2; ++half)
        for (int round = half == 0 ? 1 : 0; round < 8; round += 2)
            expected += "abcdefgh";
    EXPECT_EQ(trace, expected);
}
} // namespace

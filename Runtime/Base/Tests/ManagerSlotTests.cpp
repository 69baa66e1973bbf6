/*
 * Checks one global slot that owns at most one manager at a time. The test manager's destructor
 * looks back into the slot and appends what it finds to a shared list, so the order of emptying,
 * replacing and destroying becomes text the tests can compare. The fixture empties both the slot
 * and the list after each test, since they outlive it.
 */
#include "Runtime/Base/ManagerSlot.h"
#include "Runtime/Base/Testing/ContractCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Watched;
// Declared while the manager type is still incomplete, because that type's destructor has to name
// the slot.
ManagerSlot<Watched> gSlot;
std::vector<std::string> gSeen;

// Records, as it goes, what the slot holds while it is being destroyed.
struct Watched
{
    explicit Watched(std::string name = "default") : name(std::move(name)) {}
    ~Watched()
    {
        const Watched* current = gSlot.GetIfExists();
        gSeen.push_back(name + " ended, slot holds " + (current ? current->name : "nothing"));
    }
    std::string name;
};

class ManagerSlotTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Destroy comes before the clear: ending a leftover manager appends one more line, which
        // would otherwise leak into the next test.
        gSlot.Destroy();
        gSeen.clear();
    }
};

TEST_F(ManagerSlotTest, CreateHandsItsArgumentsOnAndGetReadsTheMadeManager)
{
    EXPECT_FALSE(gSlot.Exists());
    EXPECT_EQ(gSlot.GetIfExists(), nullptr);
    Watched& made = gSlot.Create("first");
    EXPECT_TRUE(gSlot.Exists());
    EXPECT_EQ(&gSlot.Get(), &made);
    EXPECT_EQ(gSlot.Get().name, "first");
}

TEST_F(ManagerSlotTest, DestroyEndsTheManagerWithTheSlotAlreadyEmpty)
{
    gSlot.Create("first");
    gSlot.Destroy();
    EXPECT_THAT(gSeen, ::testing::ElementsAre("first ended, slot holds nothing"));
    EXPECT_FALSE(gSlot.Exists());
    gSlot.Destroy(); // nothing to end
    EXPECT_EQ(gSeen.size(), 1u);
}

TEST_F(ManagerSlotTest, ASecondCreateEndsTheFirstOnlyOnceTheNewOneIsInPlace)
{
    gSlot.Create("first");
    gSlot.Create("second");
    EXPECT_THAT(gSeen, ::testing::ElementsAre("first ended, slot holds second"));
    EXPECT_EQ(gSlot.Get().name, "second");
}

TEST_F(ManagerSlotTest, GetOrCreateMakesTheManagerOnlyWhenThereIsNone)
{
    Watched& made = gSlot.GetOrCreate();
    EXPECT_EQ(made.name, "default");
    EXPECT_EQ(&gSlot.GetOrCreate(), &made);
    gSlot.Destroy();
    gSlot.Create("kept");
    EXPECT_EQ(gSlot.GetOrCreate().name, "kept");
    // The manager named "kept" is still alive here, so only the end of the default one has been
    // recorded.
    EXPECT_THAT(gSeen, ::testing::ElementsAre("default ended, slot holds nothing"));
}

TEST_F(ManagerSlotTest, GettingAManagerThatIsNotThereBreaksTheContract)
{
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    EXPECT_THAT(BrokenContract([] { gSlot.Get(); }), ::testing::HasSubstr("m_Object != nullptr"));
}
} // namespace

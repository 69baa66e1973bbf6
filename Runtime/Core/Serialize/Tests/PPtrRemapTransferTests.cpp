/*
 * Drives the remap visitor over a small object and checks which pointer IDs reach the functor,
 * with which meta flags, and whether new IDs are stored. Holder's Transfer passes its fields to
 * the visitor, each TestPPtr inside them hands over its ID, and OffsetFunctor records the call and
 * answers with the shifted ID. The functor is set before the transfer starts.
 */
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"

#include <gtest/gtest.h>

namespace
{
// Adds 1000 to every ID and records the meta flags it was given.
class OffsetFunctor : public GenerateIDFunctor
{
public:
    int GenerateInstanceID(int oldInstanceID, TransferMetaFlags metaFlags) override
    {
        calls.push_back({oldInstanceID, metaFlags});
        return oldInstanceID + 1000;
    }
    std::vector<std::pair<int, TransferMetaFlags>> calls;
};

struct Holder
{
    TestPPtr direct;
    std::vector<TestPPtr> list;
    std::vector<std::pair<std::int32_t, TestPPtr>> components;
    std::string name = "not visited";
    static const char* GetTypeString() { return "Holder"; }
    template<class T> void Transfer(T& transfer)
    {
        transfer.Transfer(direct, "direct");
        transfer.Transfer(list, "list", 0x10);
        transfer.Transfer(components, "m_Component", 0x10041);
        transfer.Transfer(name, "name");
    }
};

Holder MakeHolder()
{
    Holder holder;
    holder.direct.m_InstanceID = 2;
    holder.list = {TestPPtr{4}, TestPPtr{6}};
    // The pair key 4 equals the ID of a list pointer but is a plain integer, so it must not reach
    // the functor.
    holder.components = {{4, TestPPtr{8}}};
    return holder;
}
} // namespace

TEST(PPtrRemapTransfer, VisitsEveryPointerWithTheEnclosingMetaFlags)
{
    Holder holder = MakeHolder();
    OffsetFunctor functor;
    PPtrRemapTransfer transfer(kTransferForCloning, true);
    transfer.SetGenerateIDFunctor(&functor);
    transfer.Transfer(holder, "Base");

    // Calls come in the order of Holder's Transfer. Each ID has the flags of the field around it,
    // so both list elements report 0x10, and the string causes no call.
    const std::vector<std::pair<int, TransferMetaFlags>> expected = {{2, 0}, {4, 0x10}, {6, 0x10}, {8, 0x10041}};
    EXPECT_EQ(functor.calls, expected);
    EXPECT_EQ(holder.direct.m_InstanceID, 1002);
    EXPECT_EQ(holder.list[1].m_InstanceID, 1006);
    EXPECT_EQ(holder.components[0].first, 4);    // plain data is left alone
    EXPECT_EQ(holder.components[0].second.m_InstanceID, 1008);
    EXPECT_EQ(transfer.GetMetaFlags(), 0u);      // balanced back to the bottom entry
}

TEST(PPtrRemapTransfer, WithoutReadBackFieldsStayUnchanged)
{
    Holder holder = MakeHolder();
    OffsetFunctor functor;
    PPtrRemapTransfer transfer(0, false);
    transfer.SetGenerateIDFunctor(&functor);
    transfer.Transfer(holder, "Base");
    // The functor still sees all four pointers; only the storing of its answers is left out.
    EXPECT_EQ(functor.calls.size(), 4u);
    EXPECT_EQ(holder.direct.m_InstanceID, 2);
    EXPECT_EQ(holder.list[0].m_InstanceID, 4);
    EXPECT_EQ(holder.components[0].second.m_InstanceID, 8);
}

TEST(PPtrRemapTransfer, MetaFlagStackOrsAndNeverLosesItsBottom)
{
    PPtrRemapTransfer transfer(0, true);
    transfer.PushMetaFlag(0x1);
    transfer.PushMetaFlag(0x40);
    // 0x1 | 0x40 = 0x41: an entry holds its own flag combined with those below it, so one pop
    // restores 0x1.
    EXPECT_EQ(transfer.GetMetaFlags(), 0x41u);
    transfer.PopMetaFlag();
    EXPECT_EQ(transfer.GetMetaFlags(), 0x1u);
    transfer.PopMetaFlag();
    // The bottom entry 0 survives this extra pop, so the next push gives 0 | 0x2 = 0x2.
    transfer.PopMetaFlag();   // unbalanced
    EXPECT_EQ(transfer.GetMetaFlags(), 0u);
    transfer.PushMetaFlag(0x2);
    EXPECT_EQ(transfer.GetMetaFlags(), 0x2u);
}

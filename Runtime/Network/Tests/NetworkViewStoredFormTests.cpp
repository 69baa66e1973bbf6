// A view's stored form, byte for byte: the behaviour's fields, then the
// synchronisation mode, the observed component and the view ID (ID and
// type; the level prefix is not stored).
#include "Runtime/Network/Tests/NetworkTestSupport.h"

#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"

namespace
{
struct StoredViewTest : NetworkTest
{
    void SetUp() override
    {
        NetworkTest::SetUp();
        view = static_cast<NetworkView*>(Object::Produce(NetworkView::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }
    void TearDown() override
    {
        DestroySingleObject(view);
        NetworkTest::TearDown();
    }
    NetworkView* view = nullptr;
};

// "name:type" of each child of a type-tree node, in order.
std::vector<std::string> StoredChildren(const TypeTree& node)
{
    std::vector<std::string> children;
    for (const TypeTree& child : node.m_Children)
        children.push_back(std::string(child.m_Name.c_str()) + ":" + child.m_Type.c_str());
    return children;
}
} // namespace

TEST_F(StoredViewTest, TheStoredFormIsTheModeTheObservedComponentAndTheViewIDsIDAndType)
{
    Bytes stored;
    Le32(stored, 0); // m_GameObject
    Le32(stored, 0);
    stored.insert(stored.end(), {1, 0, 0, 0}); // m_Enabled, aligned
    Le32(stored, 2);  // m_StateSynchronization
    Le32(stored, 0);  // m_Observed
    Le32(stored, 0);
    Le32(stored, 9);  // m_ViewID.m_ID
    Le32(stored, 1);  // m_ViewID.m_Type
    const ReadResult read = ReadObject(*view, stored);
    EXPECT_EQ(stored.size(), read.end);
    EXPECT_FALSE(read.outOfBounds);
    EXPECT_EQ(kStateSyncUnreliable, view->GetStateSynchronization());
    EXPECT_EQ((NetworkViewID{0, 9, 1}), view->GetViewID());
    EXPECT_EQ(stored, WriteObject(*view));

    TypeTree tree;
    TypeTreeTransfer types(tree, 0, view, int(sizeof(NetworkView)));
    view->VirtualTransfer(types);
    EXPECT_EQ(tree.m_Type, "NetworkView");
    EXPECT_EQ((std::vector<std::string>{"m_GameObject:PPtr<GameObject>", "m_Enabled:UInt8", "m_StateSynchronization:int",
                                        "m_Observed:PPtr<Component>", "m_ViewID:NetworkViewID"}),
              StoredChildren(tree));
    const TypeTree& viewID = tree.m_Children.back();
    EXPECT_EQ(16u, viewID.m_MetaFlag & 16u);
    EXPECT_EQ((std::vector<std::string>{"m_ID:unsigned int", "m_Type:unsigned int"}), StoredChildren(viewID));
}

TEST_F(StoredViewTest, ANewViewSynchronisesReliablyAndHasNoID)
{
    EXPECT_EQ(kStateSyncReliableDeltaCompressed, view->GetStateSynchronization());
    EXPECT_TRUE(view->GetViewID().IsNone());
    EXPECT_FALSE(view->HasOwner());
    EXPECT_TRUE(view->GetEnabled());
}
